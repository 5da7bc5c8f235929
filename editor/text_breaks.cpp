#include "editor/text_breaks.h"

namespace qtext {

std::u16string toStd(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

QString fromStd(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

QString toWindowText(const QString& raw)
{
    QString out;
    out.reserve(raw.size() + raw.size() / 32);
    qsizetype from = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i).unicode() != kParagraphSeparator)
            continue;
        out.append(QStringView(raw).mid(from, i - from));
        out.append(u"\r\n");
        from = i + 1;
    }
    out.append(QStringView(raw).mid(from));
    return out;
}

QString normaliseBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out.append(u'\n');
        } else if (c == kLineSeparator || c == kParagraphSeparator) {
            out.append(u'\n');
        } else {
            out.append(QChar(c));
        }
    }
    return out;
}

} // namespace qtext
