#include "reference/page_text.h"

namespace {

UnicodeTextRead upToZero(UnicodeTextRead read, QString& text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return read;
}

} // namespace

UnicodeTextRead readPageText(QIODevice& page, const QString& name, Prompts& prompts, qint64 maxUnits, QString& text)
{
    return upToZero(ReadUnicodeText(page, name, prompts, maxUnits, text), text);
}

UnicodeTextRead readPageText(const QString& path, Prompts& prompts, qint64 maxUnits, QString& text)
{
    return upToZero(ReadUnicodeText(path, prompts, maxUnits, text), text);
}
