#include "document/line_reading.h"

#include "document/name_words.h"
#include "document/tokenizer.h"
#include "platform/wide_ctype.h"

#include <array>

namespace {

using TokenType = LineReader::TokenType;

// The first character of a token tells what it is, as in GetNextToken;
// for ASCII from a table made once, so that a line costs no more calls to
// the character classes than its tokens do.
enum class Lead : std::uint8_t { Space, Quote, Square, Slash, At, Letter, Digit, Punct, Other };

const std::array<Lead, 128> kLeadOf = [] {
    std::array<Lead, 128> leads{};
    for (char16_t c = 0; c < 128; ++c) {
        if (wide_ctype::isSpace(c))
            leads[c] = Lead::Space;
        else if (c == u'"' || c == u'\'')
            leads[c] = Lead::Quote;
        else if (c == u'[')
            leads[c] = Lead::Square;
        else if (c == u'/')
            leads[c] = Lead::Slash;
        else if (c == u'@')
            leads[c] = Lead::At;
        else if (wide_ctype::isAlpha(c))
            leads[c] = Lead::Letter;
        else if (wide_ctype::isDigit(c))
            leads[c] = Lead::Digit;
        else if ((c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126))
            leads[c] = Lead::Punct;
        else
            leads[c] = Lead::Other;
    }
    return leads;
}();

Lead leadOf(char16_t c)
{
    if (c < 128)
        return kLeadOf[c];
    if (wide_ctype::isSpace(c))
        return Lead::Space;
    if (wide_ctype::isAlpha(c))
        return Lead::Letter;
    if (wide_ctype::isDigit(c))
        return Lead::Digit;
    return Lead::Other;
}

int openIndex(char16_t c)
{
    return c == u'{' ? 0 : c == u'(' ? 1 : c == u'[' ? 2 : -1;
}

int closeIndex(char16_t c)
{
    return c == u'}' ? 0 : c == u')' ? 1 : c == u']' ? 2 : -1;
}

// Words that begin statements of their own and so never a declaration's type.
bool isStatementWord(std::u16string_view word)
{
    static constexpr std::u16string_view kWords[] = {
        u"return", u"if", u"else", u"while", u"for", u"break", u"continue", u"select", u"case",
        u"class", u"EventHandler", u"parameter", u"property", u"handler",
    };
    for (std::u16string_view w : kWords)
        if (w == word)
            return true;
    return false;
}

int sectionOf(std::u16string_view word)
{
    if (word == u"parameter")
        return int(SectionKind::Parameter);
    if (word == u"property")
        return int(SectionKind::Property);
    if (word == u"handler")
        return int(SectionKind::Handler);
    return -1;
}

} // namespace

void LineReader::read(std::u16string_view text, LineChunk& into)
{
    into.endReading(readFrom(text, 0, into), false);
    // A line inside a block comment is code only after its first "*/".
    const auto close = text.find(u"*/");
    if (close == std::u16string_view::npos) {
        into.endReading(LineReading{0, -1, false}, true);
        into.endLine(-1);
        return;
    }
    into.endReading(readFrom(text, int(close) + 2, into), true);
    into.endLine(int(close));
}

LineReading LineReader::readFrom(std::u16string_view text, int from, LineChunk& into)
{
    LineReading reading;
    m_tokens.clear();
    const int length = int(text.size());
    int pos = from;
    while (pos < length) {
        const char16_t c = text[std::size_t(pos)];
        const Lead lead = leadOf(c);
        if (lead == Lead::Space && (c == u' ' || c == u'\t')) {
            ++pos;
            continue;
        }
        const Token token = GetNextToken(text, pos);
        if (token.empty())
            break;
        const int end = std::min(token.end + 1, length);
        TokenType type = TokenType::Other;
        switch (lead) {
        case Lead::Space:
            pos = end;
            continue;
        case Lead::Slash:
            if (token.length() == 2) {
                if (text[std::size_t(pos) + 1] == u'/') {
                    pos = length;
                    continue;
                }
                const auto close = text.find(u"*/", std::size_t(pos) + 1);
                if (close == std::u16string_view::npos) {
                    reading.commentOpen = pos;
                    pos = length;
                    continue;
                }
                pos = int(close) + 2;
                continue;
            }
            type = TokenType::Punct;
            break;
        case Lead::Quote: type = IsUnclosedString(text, token) ? TokenType::OpenString : TokenType::String; break;
        case Lead::At: type = TokenType::At; break;
        case Lead::Letter: type = TokenType::Word; break;
        case Lead::Digit: type = TokenType::Number; break;
        case Lead::Punct: type = TokenType::Punct; break;
        case Lead::Square:
        case Lead::Other: type = TokenType::Other; break;
        }
        m_tokens.push_back({pos, end, type});
        pos = token.end + 1;
    }
    reading.hasCode = !m_tokens.empty();
    recognise(text, into);
    return reading;
}

std::u16string_view LineReader::tokenText(std::u16string_view text, std::size_t i) const
{
    const CodeToken& t = m_tokens[i];
    return text.substr(std::size_t(t.start), std::size_t(t.end - t.start));
}

bool LineReader::isPunct(std::u16string_view text, std::size_t i, char16_t c) const
{
    return i < m_tokens.size() && m_tokens[i].type == TokenType::Punct && text[std::size_t(m_tokens[i].start)] == c;
}

Follow LineReader::followAfter(std::u16string_view text, std::size_t last) const
{
    if (last + 1 >= m_tokens.size())
        return Follow::LineEnd;
    return isPunct(text, last + 1, u'{') ? Follow::Brace : Follow::Other;
}

void LineReader::recognise(std::u16string_view text, LineChunk& into)
{
    auto bracketAt = [&](int column, bool leading) {
        const char16_t c = text[std::size_t(column)];
        if (const int open = openIndex(c); open >= 0)
            into.addEvent({LineEventKind::Open, std::uint8_t(open), leading, column, 0});
        else if (const int close = closeIndex(c); close >= 0)
            into.addEvent({LineEventKind::Close, std::uint8_t(close), false, column, 0});
    };
    bool statementStart = true;
    std::size_t speakFrom = 0; // a header's own tokens start no statement
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        const CodeToken& t = m_tokens[i];
        switch (t.type) {
        case TokenType::Punct: {
            bracketAt(t.start, i == 0);
            const char16_t c = text[std::size_t(t.start)];
            statementStart = i >= speakFrom && (c == u';' || c == u'{' || c == u'}' || c == u':');
            continue;
        }
        case TokenType::Other:
            // The colouring shows "[...]" and runs of other characters as
            // plain code, brackets within them included.
            for (int column = t.start; column < t.end; ++column)
                bracketAt(column, false);
            break;
        case TokenType::OpenString:
            into.addEvent({LineEventKind::OpenString, 0, false, t.start, 0});
            break;
        case TokenType::String:
        case TokenType::At: {
            const std::u16string_view name = tokenText(text, i);
            if (t.type == TokenType::At ? name_words::isAtWord(name) : name_words::isQuotedPageName(name))
                into.addEvent({LineEventKind::Name, 0, false, t.start,
                               into.addWord(text, t.start, t.end - t.start)});
            break;
        }
        case TokenType::Word:
            if (statementStart)
                speakFrom = std::max(speakFrom, statementAt(text, i, into) + 1);
            break;
        case TokenType::Number: break;
        }
        statementStart = false;
    }
}

// The header, label or declaration that the word at `i` begins, if any:
// its event, and the index of its last token (`i` when none).
std::size_t LineReader::statementAt(std::u16string_view text, std::size_t i, LineChunk& into)
{
    const std::u16string_view first = tokenText(text, i);
    const int column = m_tokens[i].start;
    auto wordOf = [&](std::size_t k) {
        return into.addWord(text, m_tokens[k].start, m_tokens[k].end - m_tokens[k].start);
    };
    if (first == u"class") {
        if (!isWord(i + 1))
            return i;
        std::size_t last = i + 1;
        const std::uint32_t name = wordOf(i + 1);
        if (isPunct(text, i + 2, u':') && isWord(i + 3)) {
            last = i + 3;
            wordOf(i + 3);
        } else {
            // A colon with no parent yet is part of the header being typed.
            if (isPunct(text, i + 2, u':'))
                last = i + 2;
            into.addWord(text, m_tokens[i + 1].end, 0);
        }
        into.addEvent({LineEventKind::ClassHeader, std::uint8_t(followAfter(text, last)), false, column, name});
        return last;
    }
    if (first == u"EventHandler") {
        if (!isWord(i + 1) || !isPunct(text, i + 2, u'('))
            return i;
        std::size_t close = i + 3;
        while (close < m_tokens.size() && !isPunct(text, close, u')'))
            ++close;
        if (close == m_tokens.size())
            return i;
        const std::uint32_t name = wordOf(i + 1);
        // The arguments as written between the parentheses, blanks trimmed.
        int from = m_tokens[i + 2].end;
        int to = m_tokens[close].start;
        if (close > i + 3) {
            from = m_tokens[i + 3].start;
            to = m_tokens[close - 1].end;
        }
        into.addWord(text, from, to - from);
        into.addEvent({LineEventKind::HandlerHeader, std::uint8_t(followAfter(text, close)), false, column, name});
        return close;
    }
    if (const int section = sectionOf(first); section >= 0) {
        if (isPunct(text, i + 1, u':'))
            into.addEvent({LineEventKind::Label, std::uint8_t(section), false, column, 0});
        return i;
    }
    if (isStatementWord(first) || !isWord(i + 1))
        return i;
    // TYPE NAME, then ";", "=" or nothing more on the line.
    Follow follow = Follow::Other;
    if (isPunct(text, i + 2, u'='))
        follow = followAfter(text, i + 2);
    else if (i + 2 < m_tokens.size() && !isPunct(text, i + 2, u';'))
        return i;
    const std::uint32_t type = wordOf(i);
    wordOf(i + 1);
    into.addEvent({LineEventKind::Declaration, std::uint8_t(follow), false, column, type});
    return i;
}
