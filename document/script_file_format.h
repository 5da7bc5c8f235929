#pragma once
// The script file: the byte-order mark FF FE, then the text as UTF-16 code
// units, low byte first. No header, no length, no terminator, no trailer.
#include <cstddef>
#include <string>
#include <string_view>

namespace script_file {

inline constexpr unsigned char kMark[2] = {0xFF, 0xFE};

bool startsWithMark(std::string_view bytes);

// The bytes of a file holding `text`.
std::string encode(std::u16string_view text);

} // namespace script_file
