// The caret's line and column and the top line, kept when a file is read
// again. Without wrapping, the scroll bar counts lines.
#include "editor/rich_editor_view.h"

#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

PanePlace CRichEditorView::place() const
{
    const QTextCursor caret = textCursor();
    return {caret.blockNumber(), caret.positionInBlock(), verticalScrollBar()->value()};
}

void CRichEditorView::setPlace(const PanePlace& place)
{
    // The place may lie in lines still to come: it is taken again then.
    if (isLoading())
        m_placeAfterLoad = place;
    const QTextBlock line = document()->findBlockByNumber(std::clamp(place.caretLine, 0, document()->blockCount() - 1));
    QTextCursor caret(line);
    caret.setPosition(line.position() + std::clamp(place.caretColumn, 0, line.length() - 1));
    setTextCursor(caret);
    verticalScrollBar()->setValue(place.topLine);
}
