#pragma once
// Selections made the way a drag makes them: anchor first, then the caret.
#include <QPlainTextEdit>
#include <QTextCursor>

inline void select(QPlainTextEdit& edit, int anchor, int caret)
{
    QTextCursor c = edit.textCursor();
    c.setPosition(anchor);
    c.setPosition(caret, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
}

inline void caretAt(QPlainTextEdit& edit, int position)
{
    select(edit, position, position);
}
