// Go To Line: script errors name line numbers, so a line is reached by its
// number, by keyboard alone.
#include "editor/rich_editor_view.h"

#include "platform/prompts.h"

#include <QTextBlock>
#include <QTextCursor>

void CRichEditorView::GoToLine()
{
    const int count = lineCount();
    const std::optional<int> asked = m_prompts.askLineNumber(textCursor().blockNumber() + 1, count);
    if (!asked || *asked < 1 || *asked > count)
        return;
    const int line = *asked - 1;
    // A line already in full view stays where it is; one out of view comes
    // to the middle, with the lines around it.
    const bool inView = line >= FirstVisibleLine() && line < LastVisibleLine();
    setTextCursor(QTextCursor(document()->findBlockByNumber(line)));
    if (!inView)
        centerCursor();
}
