#include "reference/page_text.h"

#include <QIODevice>
#include <algorithm>

QString textAfterMark(QIODevice& file)
{
    const qint64 units = std::max<qint64>(0, (file.size() - 2) / 2);
    QString text(qsizetype(units), Qt::Uninitialized);
    const qint64 read = file.read(reinterpret_cast<char*>(text.data()), units * 2);
    text.truncate(read > 0 ? qsizetype(read / 2) : 0);
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}
