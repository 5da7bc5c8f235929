#include "document/line_reading.h"

#include "document/name_words.h"
#include "document/tokenizer.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using TokenType = LineReader::TokenType;

// What an ASCII punctuation character does to the line's events.
struct PunctRole {
    signed char open = -1;  // index of the opening bracket it is
    signed char close = -1; // of the closing bracket
    bool endsStatement = false;
};

const std::array<PunctRole, 128> kPunctRoles = [] {
    std::array<PunctRole, 128> roles;
    roles.fill(PunctRole{});
    for (std::uint8_t b = 0; b < 3; ++b) {
        roles[kOpenBrackets[b]].open = static_cast<signed char>(b);
        roles[kCloseBrackets[b]].close = static_cast<signed char>(b);
    }
    for (const char16_t c : {u';', u'{', u'}', u':'})
        roles[c].endsStatement = true;
    return roles;
}();

PunctRole punctRole(char16_t c)
{
    return c < 128 ? kPunctRoles[c] : PunctRole{};
}

// The words that begin a statement of their own, looked up by length
// first: every word at a statement's start is looked up.
enum class Keyword : std::uint8_t { None, Class, EventHandler, Parameter, Property, Handler, Statement };

Keyword keywordOf(std::u16string_view word)
{
    auto is = [&](std::u16string_view k) { return word == k; };
    switch (word.size()) {
    case 2: return is(u"if") ? Keyword::Statement : Keyword::None;
    case 3: return is(u"for") ? Keyword::Statement : Keyword::None;
    case 4: return is(u"else") || is(u"case") ? Keyword::Statement : Keyword::None;
    case 5:
        if (is(u"class"))
            return Keyword::Class;
        return is(u"while") || is(u"break") ? Keyword::Statement : Keyword::None;
    case 6: return is(u"return") || is(u"select") ? Keyword::Statement : Keyword::None;
    case 7: return is(u"handler") ? Keyword::Handler : Keyword::None;
    case 8:
        if (is(u"property"))
            return Keyword::Property;
        return is(u"continue") ? Keyword::Statement : Keyword::None;
    case 9: return is(u"parameter") ? Keyword::Parameter : Keyword::None;
    case 12: return is(u"EventHandler") ? Keyword::EventHandler : Keyword::None;
    default: return Keyword::None;
    }
}

// The first "*/" at or after `from`. Every line is searched, inside a
// comment or not: eight units at a time where the processor allows.
std::size_t findCommentEnd(std::u16string_view text, std::size_t from)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i star = _mm_set1_epi16(short(u'*'));
    const __m128i slash = _mm_set1_epi16(short(u'/'));
    for (; i + 9 <= text.size(); i += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 1));
        const int mask = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(here, star), _mm_cmpeq_epi16(next, slash)));
        if (mask != 0)
            return i + std::size_t(__builtin_ctz(unsigned(mask))) / 2;
    }
#endif
    for (; i + 1 < text.size(); ++i)
        if (text[i] == u'*' && text[i + 1] == u'/')
            return i;
    return std::u16string_view::npos;
}

} // namespace

void LineReader::read(std::u16string_view text, LineChunk& into)
{
    into.endReading(readFrom(text, 0, into), false);
    // A line inside a block comment is code only after its first "*/".
    const auto close = findCommentEnd(text, 0);
    if (close == std::u16string_view::npos) {
        into.endReading(LineReading{}, true);
        into.endLine(false);
        return;
    }
    into.endReading(readFrom(text, int(close) + 2, into), true);
    into.endLine(true);
}

LineReading LineReader::readFrom(std::u16string_view text, int from, LineChunk& into)
{
    LineReading reading;
    int opening = 0;
    m_tokens.clear();
    m_statements.clear();
    const std::size_t firstEvent = into.eventCount();
    auto bracketAt = [&](int column, PunctRole role, bool leading) {
        if (role.open >= 0)
            into.addEvent({LineEventKind::Open, std::uint8_t(role.open), leading, column, 0});
        else if (role.close >= 0)
            into.addEvent({LineEventKind::Close, std::uint8_t(role.close), false, column, 0});
    };
    bool statementStart = true;
    const int length = int(text.size());
    int pos = from;
    while (pos < length) {
        const char16_t c = text[std::size_t(pos)];
        const TokenLead lead = LeadOf(c);
        if (lead == TokenLead::Space && (c == u' ' || c == u'\t')) {
            ++pos;
            continue;
        }
        // The commonest tokens, single punctuation characters, need no call.
        if (lead == TokenLead::Punctuation) {
            const PunctRole role = punctRole(c);
            bracketAt(pos, role, m_tokens.empty());
            statementStart = role.endsStatement;
            m_tokens.push_back({pos, pos + 1, TokenType::Punct});
            ++pos;
            continue;
        }
        const Token token = GetNextToken(text, pos);
        if (token.empty())
            break;
        const int end = std::min(token.end + 1, length);
        TokenType type = TokenType::Other;
        switch (lead) {
        case TokenLead::Space:
            pos = end;
            continue;
        case TokenLead::Slash:
            if (token.length() == 2) {
                if (text[std::size_t(pos) + 1] == u'/') {
                    pos = length;
                    continue;
                }
                const auto close = findCommentEnd(text, std::size_t(pos) + 1);
                if (close == std::u16string_view::npos) {
                    reading.opensComment = true;
                    opening = pos;
                    pos = length;
                    continue;
                }
                pos = int(close) + 2;
                continue;
            }
            type = TokenType::Punct;
            break;
        case TokenLead::Quote:
            if (IsUnclosedString(text, token)) {
                type = TokenType::OpenString;
                into.addEvent({LineEventKind::OpenString, 0, false, pos, 0});
                break;
            }
            [[fallthrough]];
        case TokenLead::At: {
            type = lead == TokenLead::At ? TokenType::At : TokenType::String;
            const std::u16string_view name = text.substr(std::size_t(pos), std::size_t(end - pos));
            if (lead == TokenLead::At ? name_words::isAtWord(name) : name_words::isQuotedPageName(name))
                into.addEvent({LineEventKind::Name, 0, false, pos, into.addWord(text, pos, end - pos)});
            break;
        }
        case TokenLead::Letter:
            type = TokenType::Word;
            if (statementStart)
                m_statements.push_back(m_tokens.size());
            break;
        case TokenLead::Digit: type = TokenType::Number; break;
        case TokenLead::Punctuation: type = TokenType::Punct; break;
        case TokenLead::Square:
        case TokenLead::Other:
            // The colouring shows "[...]" and runs of other characters as
            // plain code, brackets within them included.
            for (int column = pos; column < end; ++column)
                bracketAt(column, punctRole(text[std::size_t(column)]), false);
            break;
        }
        statementStart = false;
        m_tokens.push_back({pos, end, type});
        pos = token.end + 1;
    }
    reading.hasCode = !m_tokens.empty();
    // Headers, labels and declarations, then merged with the events found
    // so far, both in column order: a long line of many statements costs
    // no more than a short one each.
    const std::size_t statementEvents = into.eventCount();
    std::size_t speakFrom = 0; // a header's own tokens start no statement
    for (const std::size_t i : m_statements) {
        if (i > 0 && i - 1 < speakFrom)
            continue;
        // Only a word followed by a word or a colon can begin one: most
        // statements begin with a call or an assignment.
        if (isWord(i + 1) || isPunct(text, i + 1, u':'))
            speakFrom = std::max(speakFrom, statementAt(text, i, into) + 1);
    }
    into.mergeEvents(firstEvent, statementEvents);
    if (reading.opensComment)
        into.addEvent({LineEventKind::CommentOpen, 0, false, opening, 0});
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

// The header, label or declaration that the word at `i` begins, if any:
// its event, and the index of its last token (`i` when none).
std::size_t LineReader::statementAt(std::u16string_view text, std::size_t i, LineChunk& into)
{
    const Keyword keyword = keywordOf(tokenText(text, i));
    const int column = m_tokens[i].start;
    auto wordOf = [&](std::size_t k) {
        return into.addWord(text, m_tokens[k].start, m_tokens[k].end - m_tokens[k].start);
    };
    if (keyword == Keyword::Class) {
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
        const auto follow = std::uint8_t(followAfter(text, last));
        into.addEvent({LineEventKind::ClassHeader, follow, false, column, name});
        return last;
    }
    if (keyword == Keyword::EventHandler) {
        if (!isWord(i + 1) || !isPunct(text, i + 2, u'('))
            return i;
        // The arguments end at the ")"; what ends a statement ends the search.
        std::size_t close = i + 3;
        const auto endsStatement = [&](std::size_t k) {
            return m_tokens[k].type == TokenType::Punct && punctRole(text[std::size_t(m_tokens[k].start)]).endsStatement;
        };
        while (close < m_tokens.size() && !isPunct(text, close, u')') && !endsStatement(close))
            ++close;
        if (close == m_tokens.size() || !isPunct(text, close, u')'))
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
        const auto follow = std::uint8_t(followAfter(text, close));
        into.addEvent({LineEventKind::HandlerHeader, follow, false, column, name});
        return close;
    }
    if (keyword == Keyword::Parameter || keyword == Keyword::Property || keyword == Keyword::Handler) {
        const SectionKind section = keyword == Keyword::Parameter ? SectionKind::Parameter
                                    : keyword == Keyword::Property ? SectionKind::Property
                                                                   : SectionKind::Handler;
        if (isPunct(text, i + 1, u':'))
            into.addEvent({LineEventKind::Label, std::uint8_t(section), false, column, 0});
        return i;
    }
    if (keyword != Keyword::None || !isWord(i + 1))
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
