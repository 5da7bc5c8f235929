#include "platform/caseless_text.h"

#include "platform/wide_ctype.h"

#include <array>
#include <cstdint>
#include <memory>

namespace caseless_text {
namespace {

// Every code unit's lower case, worked out once: filters fold every name
// they pass on each keystroke.
const std::array<char16_t, 0x10000>& foldTable()
{
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::uint32_t c = 0; c < 0x10000; ++c)
            (*t)[c] = wide_ctype::toLower(char16_t(c));
        return t;
    }();
    return *table;
}

} // namespace

char16_t fold(char16_t c)
{
    return foldTable()[c];
}

std::u16string folded(std::u16string_view text)
{
    const auto& table = foldTable();
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = table[text[i]];
    return out;
}

bool startsWithFolded(std::u16string_view text, std::u16string_view needle)
{
    if (needle.size() > text.size())
        return false;
    const auto& table = foldTable();
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (table[text[i]] != needle[i])
            return false;
    return true;
}

bool containsFolded(std::u16string_view text, std::u16string_view needle)
{
    if (needle.empty())
        return true;
    if (needle.size() > text.size())
        return false;
    const auto& table = foldTable();
    const char16_t first = needle.front();
    const std::size_t last = text.size() - needle.size();
    for (std::size_t i = 0; i <= last; ++i) {
        if (table[text[i]] != first)
            continue;
        std::size_t k = 1;
        while (k < needle.size() && table[text[i + k]] == needle[k])
            ++k;
        if (k == needle.size())
            return true;
    }
    return false;
}

} // namespace caseless_text
