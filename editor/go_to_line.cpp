// Go To Line: script errors name line numbers, so a line is reached by its
// number, by keyboard alone.
#include "editor/rich_editor_view.h"

#include "document/script_buffer.h"
#include "platform/prompts.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

void CRichEditorView::GoToLine()
{
    // Any line of the script can be asked for: the rest of it goes in first.
    m_buffer.completeLoad();
    const int count = lineCount();
    const std::optional<int> asked = m_prompts.askLineNumber(textCursor().blockNumber() + 1, count);
    if (!asked || *asked < 1 || *asked > count)
        return;
    const int line = *asked - 1;
    const QTextBlock block = document()->findBlockByNumber(line);
    setTextCursor(QTextCursor(block));
    // Wherever it came from, the line lands in one place, a third of the way
    // down, with the lines before it above it; near the ends of the text the
    // view stops short of that.
    const qreal lineHeight = blockBoundingRect(block).height();
    const int rows = lineHeight > 0 ? int(viewport()->height() / lineHeight) : 0;
    verticalScrollBar()->setValue(std::max(0, line - rows / 3));
}
