#include "document/tokenizer.h"

#include "platform/wide_ctype.h"

namespace {

bool isAsciiPunctuation(char16_t c)
{
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

bool isWordChar(char16_t c)
{
    return wide_ctype::isAlpha(c) || wide_ctype::isDigit(c) || c == u'_';
}

TokenLead leadByRules(char16_t c)
{
    if (wide_ctype::isSpace(c))
        return TokenLead::Space;
    if (c == u'"' || c == u'\'')
        return TokenLead::Quote;
    if (c == u'[')
        return TokenLead::Square;
    if (c == u'/')
        return TokenLead::Slash;
    if (c == u'@')
        return TokenLead::At;
    if (wide_ctype::isAlpha(c))
        return TokenLead::Letter;
    if (wide_ctype::isDigit(c))
        return TokenLead::Digit;
    if (isAsciiPunctuation(c))
        return TokenLead::Punctuation;
    return TokenLead::Other;
}

} // namespace

const std::array<TokenLead, 128> kAsciiTokenLeads = [] {
    std::array<TokenLead, 128> leads;
    for (char16_t c = 0; c < 128; ++c)
        leads[c] = leadByRules(c);
    return leads;
}();

TokenLead LeadOfNonAscii(char16_t c)
{
    return leadByRules(c);
}

Token GetNextToken(std::u16string_view text, int pos)
{
    const int length = int(text.size());
    Token token{pos, pos - 1};
    if (pos < 0)
        return token;

    int i = pos;
    while (i < length && wide_ctype::isSpace(text[i]))
        ++i;
    if (i > pos) {
        token.end = i - 1;
        return token;
    }
    if (pos >= length)
        return token;

    const char16_t c = text[pos];
    auto runWhile = [&](int from, auto&& belongs) {
        int j = from;
        while (j < length && belongs(text[j]))
            ++j;
        return j - 1;
    };

    if (c == u'"' || c == u'\'') {
        int j = pos + 1;
        while (j < length) {
            if (text[j] == u'\\') {
                j += 2;
                continue;
            }
            if (text[j] == c) {
                token.end = j;
                return token;
            }
            ++j;
        }
        // Unclosed: the rest of the line, or one past it after a final backslash.
        token.end = j - 1;
        return token;
    }
    if (c == u'[') {
        const auto close = text.find(u']', std::size_t(pos) + 1);
        token.end = close == std::u16string_view::npos ? length - 1 : int(close);
        return token;
    }
    if (c == u'/') {
        const bool pair = pos + 1 < length && (text[pos + 1] == u'/' || text[pos + 1] == u'*');
        token.end = pair ? pos + 1 : pos;
        return token;
    }
    if (c == u'@') {
        token.end = runWhile(pos + 1, [](char16_t ch) { return isWordChar(ch) || ch == u'\''; });
        return token;
    }
    if (wide_ctype::isAlpha(c)) {
        token.end = runWhile(pos + 1, isWordChar);
        return token;
    }
    if (wide_ctype::isDigit(c)) {
        token.end = runWhile(pos + 1, [](char16_t ch) { return wide_ctype::isDigit(ch) || ch == u'.'; });
        return token;
    }
    if (isAsciiPunctuation(c)) {
        token.end = pos;
        return token;
    }
    token.end = runWhile(pos + 1, [](char16_t ch) {
        return ch != u' ' && ch != u'\t' && ch != u'\r' && ch != u'\n';
    });
    return token;
}

bool IsUnclosedString(std::u16string_view text, Token token)
{
    const int length = int(text.size());
    if (token.end <= token.start || token.end >= length || text[token.end] != text[token.start])
        return true;
    // The scan stops at a quote it lands on; it can end on an escaped one
    // only where the line ends, after an odd run of backslashes.
    if (token.end + 1 < length)
        return false;
    int backslashes = 0;
    for (int i = token.end - 1; i > token.start && text[i] == u'\\'; --i)
        ++backslashes;
    return backslashes % 2 == 1;
}
