#include "document/name_words.h"

#include "platform/wide_ctype.h"

namespace name_words {

namespace {

bool endsWithFolded(std::u16string_view text, std::u16string_view tail)
{
    if (text.size() < tail.size())
        return false;
    const std::u16string_view end = text.substr(text.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (wide_ctype::toLower(end[i]) != tail[i])
            return false;
    return true;
}

} // namespace

bool isAtWord(std::u16string_view token)
{
    return token.size() > 1 && token.front() == u'@';
}

bool isQuotedPageName(std::u16string_view token)
{
    // Most strings are no page name: their last letter tells, before any
    // letter case is folded. Only "M" and "L" fold to "m" and "l".
    if (token.size() < 6)
        return false;
    const char16_t last = token[token.size() - 2] | 0x20;
    if (last != u'm' && last != u'l')
        return false;
    return token.front() == u'"' && token.back() == u'"'
        && (endsWithFolded(token, u".htm\"") || endsWithFolded(token, u".html\""));
}

} // namespace name_words
