// Lines are coloured as they are shown, whatever brought them on screen: a
// jump, the scroll bar, the wheel, a resize, a new font. Qt lays a line out
// before it shows it, the first time and again after every change, so the
// line is coloured just before that, and laid out once, with its colours.
// A line laid out before it could be coloured (colouring was off, the names
// changed, a load was putting it in) is coloured by the paint that shows it,
// before Qt draws it. The timer pass over the screen stays for the rest: a
// comment opened or closed above lines already coloured.
#include "editor/rich_editor_view.h"

#include "document/colour_layer.h"
#include "document/precise_document_layout.h"
#include "document/script_buffer.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextBlock>
#include <vector>

void CRichEditorView::colourLinesAsLaidOut()
{
    // The views of one buffer share its layout and its colours: the view
    // the author works in colours what is laid out, around its caret.
    auto* layout = qobject_cast<PreciseDocumentLayout*>(document()->documentLayout());
    layout->setBeforeLayout(this, [this](const QTextBlock& block) { colourBeforeLayout(block); });
    m_buffer.colours().setCaretSource(this, [this] {
        const QTextCursor caret = textCursor();
        return std::pair(caret.blockNumber(), caret.positionInBlock());
    });
}

void CRichEditorView::colourBeforeLayout(const QTextBlock& block)
{
    // A load's part is still going in: its lines are not indexed yet.
    if (!m_bColorize || m_buffer.isTakingLoadedText() || m_colouringShownLines)
        return;
    const int line = block.blockNumber();
    if (m_buffer.colours().isLineColoured(line))
        return;
    const QScopedValueRollback once(m_colouringShownLines, true);
    m_colorizer.ColorizeLine(*this, line, IsInBlockComment(line));
}

void CRichEditorView::colourLinesToPaint(const QRect& region)
{
    if (!m_bColorize || m_buffer.isTakingLoadedText() || m_colouringShownLines)
        return;
    // The lines the paint will draw, found as Qt's paint finds them; those
    // not laid out yet are laid out here, coloured first.
    std::vector<int> uncoloured;
    qreal top = contentOffset().y();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && top <= region.bottom(); block = block.next()) {
        const qreal height = blockBoundingRect(block).height();
        if (block.isVisible() && top + height >= region.top() && !m_buffer.colours().isLineColoured(block.blockNumber()))
            uncoloured.push_back(block.blockNumber());
        top += height;
    }
    if (uncoloured.empty())
        return;
    const QScopedValueRollback once(m_colouringShownLines, true);
    // The paint under way lays these lines out again and draws them: the
    // repaints the layout would ask for are already being done.
    const QSignalBlocker paintUnderWay(document()->documentLayout());
    ColourLayer::Batch batch(m_buffer.colours());
    int next = -1;
    bool state = false;
    for (int line : uncoloured) {
        if (line != next)
            state = IsInBlockComment(line);
        state = m_colorizer.ColorizeLine(*this, line, state);
        next = line + 1;
    }
}

void CRichEditorView::focusInEvent(QFocusEvent* e)
{
    colourLinesAsLaidOut(); // another view of the buffer may have held the hooks
    QPlainTextEdit::focusInEvent(e);
}
