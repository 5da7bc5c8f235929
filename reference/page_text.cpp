#include "reference/page_text.h"

file_reading::ReadResult textAfterMark(QIODevice& file, qint64 cap, QString& text)
{
    const file_reading::ReadResult result = file_reading::readUnitsToEnd(file, cap, text);
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return result;
}
