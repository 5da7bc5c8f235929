#include "reference/name_match.h"

NameFilter::NameFilter(std::u16string_view text) : m_text(caseless_text::folded(text))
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
    if (m_text.empty())
        return true;
    if (caseless_text::containsFolded(name, m_text) || (m_number && caseless_text::containsFolded(id, m_text)))
        return true;
    // The text may begin inside the prefix and go on into the name.
    const std::u16string_view text(m_text);
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const std::u16string_view head = prefix.substr(i);
        if (text.size() <= head.size()) {
            if (caseless_text::startsWithFolded(head, text))
                return true;
        } else if (caseless_text::startsWithFolded(head, text.substr(0, head.size()))
                   && caseless_text::startsWithFolded(name, text.substr(head.size()))) {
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
        repeated = repeated && caseless_text::fold(c) == caseless_text::fold(m_letters.front());
    if (repeated)
        return {m_letters.substr(0, 1), true};
    return {m_letters, false};
}
