#include "document/script_file_format.h"

#include <bit>
#include <cstring>

namespace script_file {

bool startsWithMark(std::string_view bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kMark[0]
        && static_cast<unsigned char>(bytes[1]) == kMark[1];
}

std::string encode(std::u16string_view text)
{
    std::string bytes;
    bytes.resize(2 + 2 * text.size());
    bytes[0] = char(kMark[0]);
    bytes[1] = char(kMark[1]);
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty())
            std::memcpy(bytes.data() + 2, text.data(), 2 * text.size());
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes[2 + 2 * i] = char(text[i] & 0xFF);
            bytes[3 + 2 * i] = char(text[i] >> 8);
        }
    }
    return bytes;
}

} // namespace script_file
