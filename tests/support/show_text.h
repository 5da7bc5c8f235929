#pragma once
// UTF-16 text made readable in a failure message: printable ASCII as it
// is, anything else as \uXXXX.
#include <cstdio>
#include <string>
#include <string_view>

inline std::string show(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
            out += buf;
        }
    }
    return out;
}
