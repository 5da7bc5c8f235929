#include "reference/name_match.h"

#include "platform/wide_ctype.h"

#include <array>
#include <memory>

namespace name_match {
namespace {

// Every code unit's lower case, worked out once: the filter runs over
// every name on each keystroke.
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

} // namespace name_match

NameFilter::NameFilter(std::u16string_view text) : m_text(name_match::folded(text))
{
    m_number = !m_text.empty();
    for (char16_t c : m_text)
        m_number = m_number && c >= u'0' && c <= u'9';
}

bool NameFilter::narrows(const NameFilter& wider) const
{
    return !wider.empty() && m_text.find(wider.m_text) != std::u16string::npos;
}

bool NameFilter::matches(std::u16string_view prefix, std::u16string_view name, std::u16string_view id) const
{
    using namespace name_match;
    if (m_text.empty())
        return true;
    if (containsFolded(name, m_text) || (m_number && containsFolded(id, m_text)))
        return true;
    // The text may begin inside the prefix and go on into the name.
    const std::u16string_view text(m_text);
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const std::u16string_view head = prefix.substr(i);
        if (text.size() <= head.size()) {
            if (startsWithFolded(head, text))
                return true;
        } else if (startsWithFolded(head, text.substr(0, head.size()))
                   && startsWithFolded(name, text.substr(head.size()))) {
            return true;
        }
    }
    return false;
}

TypeAhead::Search TypeAhead::type(std::u16string_view text, std::int64_t now, std::int64_t interval)
{
    const bool fresh = m_letters.empty() || now - m_last > interval;
    m_last = now;
    if (fresh)
        m_letters.clear();
    m_letters.append(text);
    if (fresh)
        return {m_letters, true};
    // The same letter again goes round the names that start with it.
    bool repeated = true;
    for (char16_t c : m_letters)
        repeated = repeated && name_match::fold(c) == name_match::fold(m_letters.front());
    if (repeated)
        return {m_letters.substr(0, 1), true};
    return {m_letters, false};
}
