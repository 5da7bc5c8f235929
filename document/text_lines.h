#pragma once
// The lines of a whole text, cut at the line breaks the editing control
// takes: LF, CR, CR LF and U+2029. A text has one line more than breaks.
#include <string_view>

template <typename F>
void forEachLine(std::u16string_view text, F&& f)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\n' && c != u'\r' && c != 0x2029)
            continue;
        f(text.substr(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    f(text.substr(start));
}
