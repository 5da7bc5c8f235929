#include "platform/plain_text_box.h"

#include <QMimeData>

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    // Text implies a format, so Qt's insertion has one to look at.
    if (source && source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
}
