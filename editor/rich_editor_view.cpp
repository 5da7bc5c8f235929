#include "editor/rich_editor_view.h"

#include "editor/completion_popup.h"
#include "editor/editor_ids.h"
#include "editor/line_number_area.h"
#include "editor/search_text_cache.h"
#include "platform/colour_layer.h"
#include "platform/command_router.h"
#include "platform/control_text.h"
#include "platform/line_change_tracker.h"
#include "platform/precise_document_layout.h"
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

CRichEditorView::CRichEditorView(Profile& profile, Prompts& prompts, QWidget* parent)
    : QPlainTextEdit(parent), m_profile(profile), m_prompts(prompts)
{
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new PreciseDocumentLayout(text));
    setDocument(text);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFrameShape(QFrame::StyledPanel);

    // The colour table assumes black text on a white base.
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    setTabStopDistance(tabStopAtNoZoom());

    m_tracker = new LineChangeTracker(document());
    m_layer = new ColourLayer(document());
    m_layer->setCaretSource([this] {
        const QTextCursor caret = textCursor();
        return std::pair(caret.blockNumber(), caret.positionInBlock());
    });
    m_searchText = std::make_unique<SearchTextCache>(document(), viewport());
    connect(m_tracker, &LineChangeTracker::linesChanged, this, &CRichEditorView::followChange);
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_lookup.valid = false; });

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
    colourLinesAsLaidOut();

    connect(&m_loadTimer, &QTimer::timeout, this, &CRichEditorView::loadNextParts);

    m_colorizeTimer.setInterval(1000);
    connect(&m_colorizeTimer, &QTimer::timeout, this, &CRichEditorView::OnTimer);
    m_colorizeTimer.start();

    declareCommands(editorCommands());
}

CRichEditorView::~CRichEditorView() = default;

void CRichEditorView::setCommandRouter(CommandRouter* router)
{
    m_router = router;
}

// ---- text access ---------------------------------------------------------

int CRichEditorView::lineCount() const
{
    return document()->blockCount();
}

int CRichEditorView::textLength() const
{
    return document()->characterCount() - 1;
}

int CRichEditorView::LineFromChar(int position) const
{
    if (position < 0)
        position = textCursor().selectionStart();
    return document()->findBlock(std::min(position, textLength())).blockNumber();
}

// Colouring a line asks for the same line several times in a row; finding a
// block walks a tree as deep as the text is long, so the last one is kept
// until the text or the caret moves.
QTextBlock CRichEditorView::lineBlock(int line) const
{
    const int caret = line < 0 ? textCursor().selectionStart() : -1;
    if (m_lookup.valid && m_lookup.line == line && m_lookup.caret == caret)
        return m_lookup.block;
    const QTextBlock block = line < 0 ? document()->findBlock(std::min(caret, textLength()))
                                      : document()->findBlockByNumber(line);
    m_lookup = {true, line, caret, block};
    return block;
}

int CRichEditorView::LineIndex(int line) const
{
    const QTextBlock block = lineBlock(line);
    return block.isValid() ? block.position() : -1;
}

std::u16string CRichEditorView::GetLineText(int line) const
{
    const QTextBlock block = lineBlock(line);
    if (!block.isValid())
        return {};
    const QString text = block.text();
    return qtext::toStd(text);
}

std::u16string CRichEditorView::GetTextRange(int start, int end) const
{
    if (start == -1) {
        start = textCursor().selectionStart();
        end = textCursor().selectionEnd();
    }
    start = std::clamp(start, 0, textLength());
    end = std::clamp(end, start, textLength());
    QTextCursor range(document());
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    std::u16string text = qtext::toStd(range.selectedText());
    for (char16_t& c : text)
        if (c == qtext::kParagraphSeparator)
            c = u'\r';
    return text;
}

QString CRichEditorView::windowText() const
{
    // The text is the same whether its last parts are in or not: whoever
    // asks for all of it gets all of it.
    const_cast<CRichEditorView*>(this)->completeLoad();
    return qtext::toWindowText(document()->toRawText());
}

bool CRichEditorView::windowTextChunks(const std::function<bool(std::u16string_view)>& sink) const
{
    const_cast<CRichEditorView*>(this)->completeLoad();
    // The copy the searches read: only what changed since it was last read is read again.
    const QString& copy = m_searchText->text();
    // The bytes of a save are not left to the copy's following of the edits
    // alone: a copy of another length than the text is not used.
    if (copy.size() != document()->characterCount() - 1) {
        const QString raw = document()->toRawText();
        return qtext::toWindowTextPieces(qtext::units(raw), sink);
    }
    return qtext::toWindowTextPieces(qtext::units(copy), sink);
}

// ---- insertion -----------------------------------------------------------

bool CRichEditorView::wouldPassLimit(int insertedPositions) const
{
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    return qint64(textLength()) - selected + insertedPositions > kTextLimit;
}

bool CRichEditorView::ReplaceSel(const QString& text)
{
    if (isLoading()) {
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
    // A text still coming in can be read and moved through, not changed.
    if (isLoading()) {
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
    if (isLoading()) {
        e->ignore();
        return;
    }
    const QString commit = qtext::upToFirstZero(e->commitString());
    if (!commit.isEmpty() && wouldPassLimit(int(qtext::positionCount(qtext::toControlText(commit))))) {
        m_prompts.beep();
        QInputMethodEvent ended; // end the composition, insert nothing
        QPlainTextEdit::inputMethodEvent(&ended);
        m_layer->relayLine(LineFromChar(-1));
        return;
    }
    // A composition that changes no text still makes Qt report its line as
    // changed; the text is the same, so the tables must not move.
    const bool changesText = !commit.isEmpty() || e->replacementLength() != 0;
    m_tracker->setSuspended(!changesText);
    const QString controlText = qtext::toControlText(commit);
    if (controlText != e->commitString()) {
        QInputMethodEvent held(e->preeditString(), e->attributes());
        held.setCommitString(controlText, e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&held);
    } else {
        QPlainTextEdit::inputMethodEvent(e);
    }
    m_tracker->setSuspended(false);

    m_completion->composed(!commit.isEmpty());
    if (!commit.isEmpty() && m_bColorize)
        m_colorizer.ColorizeLine(*this, -1, IsInBlockComment(-1));
    else if (e->preeditString().isEmpty())
        m_layer->relayLine(LineFromChar(-1)); // Qt replaced the line's formats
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

void CRichEditorView::rebuildLineIndexes(std::u16string_view text)
{
    m_commentIndex.rebuild(text);
    m_bracketIndex.rebuild(text);
}

void CRichEditorView::followChange(const LineChange& change)
{
    m_lookup.valid = false; // this runs before the view's own notice of the change
    m_layer->followChange(change);
    m_searchText->followChange(change);
    // A part of a load is indexed from the text it came from.
    if (m_takingLoadedText)
        return;

    // An edit block (Replace All, an indented selection) arrives as one
    // change over all its lines; over most of the text, one pass over a copy
    // of the whole beats reading each of its lines out of the control.
    if (m_editLeavesLineIndexes && change.oldLineCount == change.newLineCount) {
        // Every line holds the same brackets, colons and comment marks.
    } else if (change.newLineCount > 256 && change.newLineCount > lineCount() / 2) {
        const QString raw = document()->toRawText();
        rebuildLineIndexes(
            qtext::units(raw));
    } else {
        // The changed lines go into the indexes together: one at a time, each
        // would move all the entries after it.
        QTextBlock block = document()->findBlockByNumber(change.firstLine);
        QString lines = block.text();
        for (int i = 1; i < change.newLineCount && (block = block.next()).isValid(); ++i)
            lines.append(QChar(qtext::kParagraphSeparator)).append(block.text());
        m_commentIndex.replaceLines(change.firstLine, change.oldLineCount, qtext::units(lines));
        m_bracketIndex.replaceLines(change.firstLine, change.oldLineCount, qtext::units(lines));
    }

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
