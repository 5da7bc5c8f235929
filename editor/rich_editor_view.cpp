#include "editor/rich_editor_view.h"

#include "document/colour_layer.h"
#include "document/line_change_tracker.h"
#include "document/precise_document_layout.h"
#include "document/script_buffer.h"
#include "document/search_text_cache.h"
#include "editor/completion_popup.h"
#include "editor/editor_ids.h"
#include "editor/line_number_area.h"
#include "platform/command_router.h"
#include "platform/control_text.h"
#include "platform/profile.h"
#include "platform/prompts.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace {

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

// Does the event carry a character, as the original's character messages did?
bool carriesCharacter(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return !e->text().isEmpty();
    }
}

QString firstLocalFile(const QMimeData* source)
{
    if (source && source->hasUrls())
        for (const QUrl& url : source->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
    return {};
}

// A dragged file is opened, never moved: a move would have the file
// manager delete it.
bool acceptFileDrag(QDropEvent* e)
{
    if (firstLocalFile(e->mimeData()).isEmpty())
        return false;
    e->setDropAction(e->possibleActions().testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::LinkAction);
    e->accept();
    return true;
}

// Qt joins an insertion to the typing before it, and typing to an edit
// block that ends in an insertion. A replacement is a block of its own,
// closed by a step that does nothing: typing never joins a step of another
// kind.
class StepEnd : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

CRichEditorView::CRichEditorView(ScriptBuffer& buffer, Profile& profile, Prompts& prompts, QWidget* parent)
    : QPlainTextEdit(parent), m_profile(profile), m_prompts(prompts), m_buffer(buffer), m_bufferAlive(&buffer)
{
    // Unwrapped before the text is shown: a change of the wrap mode lays
    // out the whole text again.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setDocument(buffer.textDocument());
    setFrameShape(QFrame::StyledPanel);

    // The colour table assumes black text on a white base.
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    setTabStopDistance(tabStopAtNoZoom());

    m_buffer.searchText().readAfterPaintsOf(viewport());
    connect(&m_buffer, &ScriptBuffer::linesChanged, this, &CRichEditorView::followChange);

    m_bAutoIndent = m_profile.readInt(kOptionSection, QStringLiteral("AutoIndent"), 1) != 0;
    m_bColorize = m_profile.readInt(kOptionSection, QStringLiteral("Colorize"), 0) != 0;
    m_colorizer.SetMarkUnknownNames(m_profile.readInt(kOptionSection, QStringLiteral("MarkUnknownNames"), 1) != 0);
    m_bNameTips = m_profile.readInt(kOptionSection, QStringLiteral("NameTips"), 1) != 0;
    m_completion = new CompletionPopup(*this, [this](int line, int column) {
        return m_colorizer.ColourAround(GetLineText(line), IsInBlockComment(line), column, column + 1);
    });
    m_completion->setEnabled(m_profile.readInt(kOptionSection, QStringLiteral("CompleteNames"), 1) != 0);

    m_lineNumbers = new LineNumberArea(this);
    m_lineNumbers->setShown(m_profile.readInt(kOptionSection, QStringLiteral("LineNumbers"), 1) != 0);

    watchHighlights();
    watchSettling();
    followParts();
    colourLinesAsLaidOut();

    m_colorizeTimer.setInterval(1000);
    connect(&m_colorizeTimer, &QTimer::timeout, this, &CRichEditorView::OnTimer);
    m_colorizeTimer.start();

    declareCommands(editorCommands());
}

CRichEditorView::~CRichEditorView()
{
    // The text and its layout stay with the buffer for its other views.
    if (!m_bufferAlive)
        return;
    m_buffer.colours().dropCaretSource(this);
    if (auto* layout = qobject_cast<PreciseDocumentLayout*>(document()->documentLayout()))
        layout->dropBeforeLayout(this);
}

void CRichEditorView::setCommandRouter(CommandRouter* router)
{
    m_router = router;
}

// ---- text access ---------------------------------------------------------

int CRichEditorView::lineCount() const
{
    return m_buffer.lineCount();
}

int CRichEditorView::textLength() const
{
    return m_buffer.textLength();
}

int CRichEditorView::LineFromChar(int position) const
{
    return m_buffer.lineOf(position < 0 ? textCursor().selectionStart() : position);
}

int CRichEditorView::LineIndex(int line) const
{
    return m_buffer.lineStart(line < 0 ? LineFromChar(-1) : line);
}

std::u16string CRichEditorView::GetLineText(int line) const
{
    return m_buffer.lineText(line < 0 ? LineFromChar(-1) : line);
}

std::u16string CRichEditorView::GetTextRange(int start, int end) const
{
    if (start == -1) {
        start = textCursor().selectionStart();
        end = textCursor().selectionEnd();
    }
    return m_buffer.textRange(start, end);
}

bool CRichEditorView::isLoading() const
{
    return m_buffer.isLoading();
}

// ---- insertion -----------------------------------------------------------

bool CRichEditorView::wouldPassLimit(int insertedPositions) const
{
    const QTextCursor cursor = textCursor();
    return m_buffer.wouldPassLimit(cursor.selectionEnd() - cursor.selectionStart(), insertedPositions);
}

bool CRichEditorView::ReplaceSel(const QString& text)
{
    if (m_buffer.isReplacing()) {
        m_prompts.beep();
        return false;
    }
    const QString controlText = qtext::toControlText(text);
    if (wouldPassLimit(int(qtext::positionCount(controlText)))) {
        m_prompts.beep();
        return false;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(controlText);
    document()->appendUndoItem(new StepEnd);
    cursor.endEditBlock();
    return true;
}

QMimeData* CRichEditorView::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(qtext::toWindowText(textCursor().selectedText()));
    return data;
}

void CRichEditorView::insertReferenceName(const QString& text)
{
    // The line is coloured as if it began outside any comment, as the pane
    // always has; the next tick puts a commented line right.
    if (!text.isEmpty() && ReplaceSel(text) && m_bColorize)
        m_colorizer.ColorizeLine(*this, -1, false);
    setFocus(Qt::OtherFocusReason);
}

bool CRichEditorView::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void CRichEditorView::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const QString text = qtext::upToFirstZero(source->text());
    if (!text.isEmpty())
        ReplaceSel(text);
}

void CRichEditorView::dragEnterEvent(QDragEnterEvent* e)
{
    if (!acceptFileDrag(e))
        QPlainTextEdit::dragEnterEvent(e);
}

void CRichEditorView::dragMoveEvent(QDragMoveEvent* e)
{
    if (!acceptFileDrag(e))
        QPlainTextEdit::dragMoveEvent(e);
}

void CRichEditorView::dropEvent(QDropEvent* e)
{
    if (!acceptFileDrag(e)) {
        QPlainTextEdit::dropEvent(e);
        return;
    }
    Q_EMIT fileDropped(firstLocalFile(e->mimeData()));
}

// ---- keys, mouse, input method --------------------------------------------

bool CRichEditorView::event(QEvent* e)
{
    // The frame's accelerators win over the control's own keys, so Ctrl+Z,
    // Ctrl+C and the rest run as commands on every platform plugin.
    if (e->type() == QEvent::ShortcutOverride && m_router) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const QKeySequence pressed(ke->keyCombination());
        const QKeySequence withoutKeypad(QKeyCombination(ke->modifiers() & ~Qt::KeypadModifier, Qt::Key(ke->key())));
        for (const QKeySequence& shortcut : m_router->shortcuts()) {
            if (shortcut == pressed || shortcut == withoutKeypad) {
                m_router->updateStates();
                e->ignore();
                return true;
            }
        }
    }
    return QPlainTextEdit::event(e);
}

void CRichEditorView::keyPressEvent(QKeyEvent* e)
{
    if (isNavigationKey(e->key()))
        m_heldNavigationKeys.insert(e->key());
    m_defaultDoneFor = nullptr;
    // The end of the text is the end of all of it.
    if (isLoading() && (e->matches(QKeySequence::MoveToEndOfDocument) || e->matches(QKeySequence::SelectEndOfDocument)))
        m_buffer.completeLoad();
    // A Replace All still going in can be read and moved through, not changed.
    if (m_buffer.isReplacing()) {
        DefaultKeyPress(e);
        return;
    }
    if (OnKeyDown(e))
        return;
    if (carriesCharacter(e))
        OnChar(e);
    else
        DefaultKeyPress(e);
}

void CRichEditorView::DefaultKeyPress(QKeyEvent* e)
{
    if (m_defaultDoneFor == e)
        return;
    m_defaultDoneFor = e;
    QPlainTextEdit::keyPressEvent(e);
}

void CRichEditorView::keyTyped(QKeyEvent* e)
{
    m_defaultDoneFor = e;
    e->accept();
}

void CRichEditorView::keyReleaseEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat())
        m_heldNavigationKeys.remove(e->key());
    QPlainTextEdit::keyReleaseEvent(e);
}

void CRichEditorView::focusOutEvent(QFocusEvent* e)
{
    m_heldNavigationKeys.clear();
    QPlainTextEdit::focusOutEvent(e);
}

void CRichEditorView::mousePressEvent(QMouseEvent* e)
{
    m_heldButtons = e->buttons();
    QPlainTextEdit::mousePressEvent(e);
}

void CRichEditorView::mouseReleaseEvent(QMouseEvent* e)
{
    m_heldButtons = e->buttons();
    QPlainTextEdit::mouseReleaseEvent(e);
}

bool CRichEditorView::mouseButtonHeld() const
{
    constexpr Qt::MouseButtons watched = Qt::LeftButton | Qt::MiddleButton | Qt::RightButton;
    return ((QGuiApplication::mouseButtons() | m_heldButtons) & watched) != 0;
}

void CRichEditorView::inputMethodEvent(QInputMethodEvent* e)
{
    if (m_buffer.isReplacing()) {
        e->ignore();
        return;
    }
    const QString commit = qtext::upToFirstZero(e->commitString());
    if (!commit.isEmpty() && wouldPassLimit(int(qtext::positionCount(qtext::toControlText(commit))))) {
        m_prompts.beep();
        QInputMethodEvent ended; // end the composition, insert nothing
        QPlainTextEdit::inputMethodEvent(&ended);
        m_buffer.colours().relayLine(LineFromChar(-1));
        return;
    }
    // A composition that changes no text still makes Qt report its line as
    // changed; the text is the same, so the tables must not move.
    const bool changesText = !commit.isEmpty() || e->replacementLength() != 0;
    m_buffer.setTrackingSuspended(!changesText);
    const QString controlText = qtext::toControlText(commit);
    if (controlText != e->commitString()) {
        QInputMethodEvent held(e->preeditString(), e->attributes());
        held.setCommitString(controlText, e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&held);
    } else {
        QPlainTextEdit::inputMethodEvent(e);
    }
    m_buffer.setTrackingSuspended(false);

    m_completion->composed(!commit.isEmpty());
    if (!commit.isEmpty() && m_bColorize)
        m_colorizer.ColorizeLine(*this, -1, IsInBlockComment(-1));
    else if (e->preeditString().isEmpty())
        m_buffer.colours().relayLine(LineFromChar(-1)); // Qt replaced the line's formats
}

void CRichEditorView::resizeEvent(QResizeEvent* e)
{
    // Without wrapping no line depends on the width, yet Qt lays every line
    // out again whenever the width changes, which on a line laid out in rows
    // (hundreds of thousands of characters) costs a good part of a second;
    // there Qt is told of the height's change only.
    const auto* layout = qobject_cast<const PreciseDocumentLayout*>(document()->documentLayout());
    if (e->oldSize().width() != e->size().width() && layout && layout->laysOutLinesInRows()) {
        QResizeEvent heightOnly(e->size(), QSize(e->size().width(), e->oldSize().height()));
        QPlainTextEdit::resizeEvent(&heightOnly);
    } else {
        QPlainTextEdit::resizeEvent(e);
    }
    m_nLastTopLine = -1;
    restartSettling();
}

// ---- following the text --------------------------------------------------

void CRichEditorView::followChange(const LineChange& change)
{
    // A part of a load is no edit of the lines on screen.
    if (m_buffer.isTakingLoadedText())
        return;

    // An edit block arrives as one merged change whose colours are only
    // approximated: let the next tick recolour what is on screen.
    if (change.added + change.removed > 1)
        m_nLastTopLine = -1;

    // A typed character's line takes its colours inside the edit, before Qt
    // lays the line out: coloured after it, the line would be laid out (and
    // shaped) a second time on every keystroke.
    ++m_changesFollowed;
    if (m_colourTypedLine && change.oldLineCount == 1 && change.newLineCount == 1) {
        m_colorizer.ColorizeLine(*this, change.firstLine, IsInBlockComment(change.firstLine));
        m_colouredInChange = {change.firstLine, m_changesFollowed};
    }
}
