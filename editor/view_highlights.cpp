// What the view shows over the text without changing it: the caret's line,
// the bracket beside the caret and its partner, and the hits of the last
// search on the lines on screen. The line is a background painted under the
// text, the others are extra selections; all of them are drawn, never part
// of the text, the undo history or the modified flag.
#include "editor/rich_editor_view.h"

#include "document/colour_layer.h"
#include "document/line_change_tracker.h"
#include "document/script_buffer.h"
#include "document/search_text_cache.h"
#include "editor/bracket_match.h"
#include "editor/find_dialog.h"
#include "editor/find_replace.h"
#include "platform/control_text.h"
#include "platform/prompts.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <functional>

namespace {

const QColor kCurrentLine{238, 243, 252};
const QColor kFindHit{255, 200, 90};
const QColor kBracketPair{180, 215, 255};
const QColor kUnmatchedBracket{255, 140, 140};

QTextEdit::ExtraSelection marked(QTextDocument* document, int from, int to, const QColor& background)
{
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document);
    mark.cursor.setPosition(from);
    mark.cursor.setPosition(to, QTextCursor::KeepAnchor);
    mark.format.setBackground(background);
    return mark;
}

// Rebuilds the marks once the event that changed the text or the caret is
// handled (colouring included), and before the repaint it asked for, so
// that one paint shows both.
class Refresh : public QObject {
public:
    explicit Refresh(std::function<void()> run, QObject* parent) : QObject(parent), m_run(std::move(run)) {}
    static QEvent::Type type()
    {
        static const auto t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    bool event(QEvent* e) override
    {
        if (e->type() != type())
            return QObject::event(e);
        m_run();
        return true;
    }

private:
    std::function<void()> m_run;
};

} // namespace

void CRichEditorView::watchHighlights()
{
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    connect(layout, &QAbstractTextDocumentLayout::update, this, [this] { ++m_layoutChanges; });
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { ++m_layoutChanges; });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CRichEditorView::scheduleHighlights);
    connect(this, &QPlainTextEdit::selectionChanged, this, &CRichEditorView::scheduleHighlights);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_findHitsShown)
            scheduleHighlights();
    });
    // Colouring changes the backgrounds the caret's line must keep showing.
    connect(document(), &QTextDocument::contentsChange, this, &CRichEditorView::scheduleHighlights);
    connect(&m_buffer, &ScriptBuffer::linesChanged, this, [this] { m_findHitsShown = false; });
    m_highlightRefresh = new Refresh([this] { refreshHighlights(); }, this);
    scheduleHighlights();
}

void CRichEditorView::scheduleHighlights()
{
    // One rebuild for the many signals of one edit, once colouring is done.
    if (m_highlightsPending)
        return;
    m_highlightsPending = true;
    QCoreApplication::postEvent(m_highlightRefresh, new QEvent(Refresh::type()), Qt::HighEventPriority);
}

int CRichEditorView::caretLineShown() const
{
    const QTextCursor caret = textCursor();
    return m_caretMarks && !caret.hasSelection() ? caret.blockNumber() : -1;
}

QRectF CRichEditorView::lineGeometry(const QTextBlock& block) const
{
    // Qt finds a line's place by adding up the heights of the lines above it
    // on screen, and the caret's line is asked for several times a
    // keystroke. The sum holds until the view scrolls or the layout reports
    // a line whose height may have changed; a keystroke that keeps its
    // line's height is reported for that line alone.
    if (!block.isValid())
        return {};
    const int topLine = verticalScrollBar()->value();
    const int line = block.blockNumber();
    if (m_linePlace.layoutChanges != m_layoutChanges || m_linePlace.topLine != topLine || m_linePlace.line != line)
        m_linePlace = {m_layoutChanges, topLine, line, blockBoundingGeometry(block).top()};
    QRectF rect = document()->documentLayout()->blockBoundingRect(block);
    rect.moveTop(m_linePlace.top);
    return rect.translated(contentOffset());
}

QRect CRichEditorView::lineBand(int line) const
{
    const QTextBlock block = line < 0 ? QTextBlock() : document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    const QRectF rect = lineGeometry(block);
    return QRect(0, int(rect.top()), viewport()->width(), int(rect.height()));
}

void CRichEditorView::repaintLine(int line)
{
    const QRect band = lineBand(line);
    if (!band.isEmpty())
        viewport()->update(band.adjusted(0, 0, 0, 1)); // the pixel row a fraction may reach
}

QRect CRichEditorView::characterRect(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    if (!layout)
        return {};
    const int column = position - block.position();
    const QTextLine line = layout->lineForTextPosition(column);
    if (!line.isValid())
        return {};
    // Where the view draws the block's layout, as its paint places it.
    const QPointF origin = lineGeometry(block).topLeft() + layout->position();
    const qreal left = line.cursorToX(column), right = line.cursorToX(column + 1);
    return QRectF(origin.x() + left, origin.y() + line.y(), right - left, line.height()).toAlignedRect();
}

void CRichEditorView::paintEvent(QPaintEvent* e)
{
    colourLinesToPaint(e->rect()); // before anything is drawn
    // Beneath the text: the layer's backgrounds and the selections are
    // drawn over it. The caret's line is the one refreshHighlights last
    // chose, so that a paint between a caret move and its refresh leaves no
    // stale line behind.
    const QRect band = lineBand(m_caretLinePainted) & e->rect();
    if (!band.isEmpty() || !m_bracketsPainted.empty()) {
        QPainter painter(viewport());
        if (!band.isEmpty())
            painter.fillRect(band, kCurrentLine);
        for (const PaintedMark& mark : m_bracketsPainted)
            painter.fillRect(characterRect(mark.at.position()) & e->rect(), mark.colour);
    }
    QPlainTextEdit::paintEvent(e);
}

void CRichEditorView::showCaretMarks(bool on)
{
    m_caretMarks = on;
    refreshHighlights();
}

void CRichEditorView::showFindHits()
{
    m_findHitsShown = true;
    refreshHighlights();
}

void CRichEditorView::watchFindText(FindReplaceDialog* dialog)
{
    connect(dialog->findWhatEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty() && m_findHitsShown) {
            m_findHitsShown = false;
            refreshHighlights();
        }
    });
}

void CRichEditorView::reportNotFound()
{
    m_prompts.beep();
    Q_EMIT statusMessage(tr("Cannot find \"%1\"").arg(m_strFind));
}

void CRichEditorView::refreshHighlights()
{
    m_highlightsPending = false;
    QList<QTextEdit::ExtraSelection> marks;
    const QTextCursor caret = textCursor();
    const bool caretOnly = !caret.hasSelection();
    // A very long line has and shows its colours around the caret only:
    // where the caret went far, they are made before the line is shown
    // again, and laid out with it.
    {
        ColourLayer::Batch batch(m_buffer.colours());
        if (m_buffer.colours().followCaret() && m_bColorize && !m_buffer.isTakingLoadedText())
            m_colorizer.ColorizeLine(*this, caret.blockNumber(), IsInBlockComment(caret.blockNumber()));
    }

    // The caret's line is painted under the text rather than selected:
    // a selection would draw the line's text a second time on every
    // keystroke and hide the names' own backgrounds.
    const int caretLine = caretLineShown();
    if (caretLine != m_caretLinePainted) {
        repaintLine(m_caretLinePainted);
        m_caretLinePainted = caretLine;
        repaintLine(caretLine);
    }

    if (m_findHitsShown && !m_strFind.isEmpty()) {
        std::u16string pattern(qtext::units(m_strFind));
        for (char16_t& c : pattern)
            if (c == u'\r')
                c = qtext::kParagraphSeparator;
        const std::u16string_view text = qtext::units(m_buffer.searchText().text());
        const std::size_t from = std::size_t(LineIndex(FirstVisibleLine()));
        const QTextBlock lastBlock = document()->findBlockByNumber(LastVisibleLine());
        const std::size_t to = std::min(text.size(), std::size_t(lastBlock.position() + lastBlock.length()));
        // Hits that begin on screen, whole.
        const std::u16string_view window = text.substr(from, std::min(text.size() - from, to - from + pattern.size()));
        find_replace::Finder finder(window, pattern, m_bMatchCase);
        for (std::size_t hit = finder.next(0); hit != find_replace::npos && from + hit < to; hit = finder.next(hit + 1))
            marks.append(marked(document(), int(from + hit), int(from + hit + pattern.size()), kFindHit));
    }

    // The brackets too are painted under the text, for the same reason.
    std::vector<std::pair<int, QColor>> brackets; // positions and backgrounds
    if (m_caretMarks && caretOnly) {
        const int line = caret.blockNumber();
        const auto match = bracket_match::atCaret(
            m_buffer.brackets(), [this](int n) { return GetLineText(n); }, line, caret.positionInBlock());
        if (match) {
            const int at = LineIndex(match->bracket.line) + match->bracket.column;
            if (match->partner) {
                brackets.emplace_back(at, kBracketPair);
                brackets.emplace_back(LineIndex(match->partner->line) + match->partner->column, kBracketPair);
            } else {
                brackets.emplace_back(at, kUnmatchedBracket);
            }
        }
    }
    const bool same = std::equal(brackets.begin(), brackets.end(), m_bracketsPainted.begin(), m_bracketsPainted.end(),
                                 [](const std::pair<int, QColor>& mark, const PaintedMark& painted) {
                                     return mark.first == painted.at.position() && mark.second == painted.colour;
                                 });
    if (!same) {
        // The cursors followed the edits since, so the old marks are
        // found where their characters went.
        for (const PaintedMark& mark : m_bracketsPainted)
            viewport()->update(characterRect(mark.at.position()));
        m_bracketsPainted.clear();
        for (const auto& [position, colour] : brackets) {
            QTextCursor at(document());
            at.setPosition(position);
            m_bracketsPainted.push_back({at, colour});
            viewport()->update(characterRect(position));
        }
    }
    setExtraSelections(marks);
}
