#pragma once
// Line breaks between the editing control, which holds one paragraph
// separator per break, and the outside, which writes CR LF.
#include <QString>
#include <string>

namespace qtext {

inline constexpr char16_t kParagraphSeparator = 0x2029;
inline constexpr char16_t kLineSeparator = 0x2028;

std::u16string toStd(const QString& text);
QString fromStd(std::u16string_view text);

// Control text (raw, with paragraph separators) to CR LF text.
QString toWindowText(const QString& raw);

// Every CR LF, CR, LF, U+2028 and U+2029 becomes one LF, so that the
// length of the result is the number of positions it takes in the control.
QString normaliseBreaks(const QString& text);

} // namespace qtext
