#pragma once
// The scans that every file searched goes through from end to end: for its
// first zero unit and for its line breaks. Eight units at a time where the
// processor allows, since a folder of scripts is read through in full.
#include <cstddef>
#include <string_view>

namespace unit_scan {

inline constexpr std::size_t npos = std::u16string_view::npos;

// The first zero unit at or after `from`; npos when none.
std::size_t findZero(std::u16string_view text, std::size_t from = 0);
// The first CR, LF, U+2028 or U+2029 at or after `from`; npos when none.
std::size_t findLineBreak(std::u16string_view text, std::size_t from);

} // namespace unit_scan
