#pragma once
// The lines of a text as the editing control breaks it: at LF, CR, CR LF
// and U+2029. A text with n breaks makes n + 1 lines, the last one empty
// when the text ends with a break.
#include <cstddef>
#include <string_view>

// Calls `f` with each line's text, break excluded; returns how many lines.
template <typename F>
int forEachControlLine(std::u16string_view text, F&& f)
{
    int lines = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\n' && c != u'\r' && c != 0x2029)
            continue;
        f(text.substr(start, i - start));
        ++lines;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    f(text.substr(start));
    return lines + 1;
}
