#pragma once
// A QString's code units as the system's plain C++ sees them, and back.
// QString is UTF-16 already: these copy or view, never convert.
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace qtext {

inline std::u16string_view units(QStringView text)
{
    return {text.utf16(), std::size_t(text.size())};
}

inline std::u16string toStd(QStringView text)
{
    return std::u16string(units(text));
}

inline QString fromStd(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

} // namespace qtext
