// The view's side of colouring: the colour target the colorizer paints on,
// and the timer pass over the lines on screen.
#include "editor/rich_editor_view.h"

#include "platform/colour_layer.h"

#include <QTextBlock>

bool CRichEditorView::IsInBlockComment(int line) const
{
    if (line < 0)
        line = LineFromChar(-1);
    return m_commentIndex.startsInComment(line);
}

void CRichEditorView::SetRangeColor(Colour foreground, std::optional<Colour> background, int start, int end)
{
    if (start == -1) {
        start = textCursor().selectionStart();
        end = textCursor().selectionEnd();
    } else if (end == -1) {
        end = document()->characterCount();
    }
    m_layer->setRange(start, end, foreground, background);
}

void CRichEditorView::beginColouring()
{
    m_layer->beginBatch();
}

void CRichEditorView::endColouring()
{
    m_layer->endBatch();
}

ColourPair CRichEditorView::colourAt(int position) const
{
    return m_layer->colourAt(position);
}

int CRichEditorView::FirstVisibleLine() const
{
    return firstVisibleBlock().blockNumber();
}

// The line of the character nearest to the bottom-left corner.
int CRichEditorView::LastVisibleLine() const
{
    return cursorForPosition(viewport()->rect().bottomLeft()).blockNumber();
}

void CRichEditorView::OnTimer()
{
    // Scrolling and selecting never wait for colouring.
    if (mouseButtonHeld() || !m_heldNavigationKeys.isEmpty())
        return;
    if (!m_bColorize)
        return;
    const int top = FirstVisibleLine();
    if (top == m_nLastTopLine)
        return;

    setUpdatesEnabled(false);
    const int last = LastVisibleLine();
    bool state = IsInBlockComment(top);
    {
        ColourLayer::Batch batch(*m_layer);
        for (int line = top; line <= last; ++line)
            state = m_colorizer.ColorizeLine(*this, line, state);
    }
    m_nLastTopLine = top;
    setUpdatesEnabled(true);
}
