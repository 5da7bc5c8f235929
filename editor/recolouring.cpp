// The view's side of colouring: the colour target the colorizer paints on,
// and the timer pass over the lines on screen.
#include "editor/rich_editor_view.h"

#include "document/colour_layer.h"
#include "document/script_buffer.h"

#include <QTextBlock>

bool CRichEditorView::IsInBlockComment(int line) const
{
    return m_buffer.startsInComment(line < 0 ? LineFromChar(-1) : line);
}

void CRichEditorView::SetRangeColor(Colour foreground, std::optional<Colour> background, int start, int end)
{
    if (start == -1) {
        start = textCursor().selectionStart();
        end = textCursor().selectionEnd();
    } else if (end == -1) {
        end = document()->characterCount();
    }
    m_buffer.colours().setRange(start, end, foreground, background);
}

void CRichEditorView::SetRangeColors(int start, const ColourRuns& runs)
{
    m_buffer.colours().setRuns(start, runs);
    // The colorizer lays a line's runs down from its start.
    m_buffer.colours().setLineColoured(LineFromChar(start));
}

int CRichEditorView::ColouringCentre(int line) const
{
    const QTextCursor caret = textCursor();
    return line < 0 || line == caret.blockNumber() ? caret.positionInBlock() : 0;
}

void CRichEditorView::setNameSets(const WordSet& itemNames, const WordSet& npcNames, const WordSet& htmlNames)
{
    m_colorizer.SetNameSets(itemNames, npcNames, htmlNames);
    m_buffer.colours().forgetColouredLines();
    m_nLastTopLine = -1;
}

void CRichEditorView::colorizeCaretLine()
{
    if (m_bColorize)
        m_colorizer.ColorizeLine(*this, -1, IsInBlockComment(-1));
}

// Colouring the line after the key would lay it out a second time: the
// change's own layout comes after this, and takes the colours laid down here.
// The key's colouring afterwards finds the line as it leaves it.
ColourPair CRichEditorView::colourAt(int position) const
{
    return m_buffer.colours().colourAt(position);
}

int CRichEditorView::FirstVisibleLine() const
{
    return firstVisibleBlock().blockNumber();
}

// The line at the bottom edge of the viewport (the last one, if the text
// ends above it). Walks the laid-out lines rather than hit-testing, which
// would also place a cursor.
int CRichEditorView::LastVisibleLine() const
{
    const qreal bottom = viewport()->rect().bottom();
    QTextBlock block = firstVisibleBlock();
    qreal top = contentOffset().y();
    int last = block.blockNumber();
    for (; block.isValid() && top <= bottom; block = block.next()) {
        last = block.blockNumber();
        top += blockBoundingRect(block).height();
    }
    return last;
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
        ColourLayer::Batch batch(m_buffer.colours());
        for (int line = top; line <= last; ++line)
            state = m_colorizer.ColorizeLine(*this, line, state);
    }
    m_nLastTopLine = top;
    setUpdatesEnabled(true);
}
