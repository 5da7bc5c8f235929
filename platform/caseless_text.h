#pragma once
// Text compared without regard to letter case (case folding, not code
// folding), one code unit at a time by wide_ctype's lower case, so that no
// match changes a length.
#include <string>
#include <string_view>

namespace caseless_text {

char16_t fold(char16_t c);
std::u16string folded(std::u16string_view text);

// `needle` is folded already; the text is folded as it is read.
bool startsWithFolded(std::u16string_view text, std::u16string_view needle);
bool containsFolded(std::u16string_view text, std::u16string_view needle);

} // namespace caseless_text
