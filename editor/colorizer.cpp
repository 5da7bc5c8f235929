#include "editor/colorizer.h"

#include "editor/colour_target.h"
#include "editor/name_tokens.h"
#include "editor/tokenizer.h"
#include "platform/wide_ctype.h"

namespace {

constexpr const char16_t* kKeywords[] = {
    u"parameter", u"property", u"handler", u"int", u"float", u"string", u"TelPosList",
    u"BuySellList", u"return", u"if", u"else", u"while", u"for", u"break", u"continue",
    u"class", u"EventHandler", u"select", u"case",
};

// Index of "*/" at or after `from`, or npos.
std::size_t findCommentEnd(std::u16string_view text, std::size_t from)
{
    return from > text.size() ? std::u16string_view::npos : text.find(u"*/", from);
}

const WordSet kNoNames;

} // namespace

CSyntaxColorizer::CSyntaxColorizer()
    : m_setItemNames(&kNoNames), m_setNpcNames(&kNoNames), m_setHtmlNames(&kNoNames)
{
    for (const char16_t* word : kKeywords)
        m_setKeywords.insert(word);
}

CSyntaxColorizer::~CSyntaxColorizer() = default;

void CSyntaxColorizer::SetNameSets(const WordSet& itemNames, const WordSet& npcNames, const WordSet& htmlNames)
{
    m_setItemNames = &itemNames;
    m_setNpcNames = &npcNames;
    m_setHtmlNames = &htmlNames;
}

TokenClass CSyntaxColorizer::Classify(std::u16string_view token) const
{
    auto in = [token](const WordSet& set) { return !set.empty() && set.contains(token); };
    if (in(m_setKeywords))
        return TokenClass::Keyword;
    if (in(*m_setItemNames))
        return TokenClass::ItemName;
    if (in(*m_setNpcNames))
        return TokenClass::NpcName;
    if (in(*m_setHtmlNames))
        return TokenClass::HtmlName;
    if (token.empty())
        return TokenClass::Plain;
    if (token[0] == u'"' || token[0] == u'\'')
        return TokenClass::String;
    if (wide_ctype::isDigit(token[0]))
        return TokenClass::Number;
    return TokenClass::Plain;
}

LineColouring CSyntaxColorizer::ColourLine(std::u16string_view text, bool startsInComment) const
{
    LineColouring result;
    const int length = int(text.size());
    result.spans.reserve(std::size_t(length / 3 + 2));
    int pos = 0;

    if (startsInComment) {
        const auto close = findCommentEnd(text, 0);
        if (close == std::u16string_view::npos) {
            result.spans.push_back({0, length + 1, TokenClass::Comment});
            result.endsInComment = true;
            return result;
        }
        pos = int(close) + 2;
        result.spans.push_back({0, pos, TokenClass::Comment});
    }

    while (pos < length) {
        const Token token = GetNextToken(text, pos);
        if (token.empty())
            break;
        const std::u16string_view word = text.substr(std::size_t(token.start),
                                                     std::size_t(std::min(token.end + 1, length) - token.start));
        if (word == u"//") {
            result.spans.push_back({token.start, length, TokenClass::Comment});
            break;
        }
        if (word == u"/*") {
            // The opening asterisk may close it too, so "/*/" is complete.
            const auto close = findCommentEnd(text, std::size_t(token.start) + 1);
            if (close == std::u16string_view::npos) {
                result.spans.push_back({token.start, length + 2, TokenClass::Comment});
                result.endsInComment = true;
                return result;
            }
            pos = int(close) + 2;
            result.spans.push_back({token.start, pos, TokenClass::Comment});
            continue;
        }
        result.spans.push_back({token.start, token.end + 1, Classify(word)});
        pos = token.end + 1;
    }
    return result;
}

bool CSyntaxColorizer::ColorizeLine(ColourTarget& target, int line, bool startsInComment) const
{
    const std::u16string text = target.GetLineText(line);
    const int lineStart = target.LineIndex(line);
    const LineColouring colouring = ColourLine(text, startsInComment);
    // The spans follow each other from the line's start: lay them down in one go.
    ColourRuns runs;
    runs.reserve(colouring.spans.size());
    for (const ColouredSpan& span : colouring.spans) {
        const ClassColours colours = coloursOf(span.tokenClass);
        colour_runs::append(runs, ColourPair{colours.foreground, colours.background}, span.end - span.start);
    }
    target.SetRangeColors(lineStart, runs);
    target.SetLineMarks(lineStart, UnknownNameMarks(colouring, text));
    return colouring.endsInComment;
}

LineMarks CSyntaxColorizer::UnknownNameMarks(const LineColouring& colouring, std::u16string_view text) const
{
    LineMarks marks;
    const bool atNames = !m_setItemNames->empty() && !m_setNpcNames->empty();
    const bool pages = !m_setHtmlNames->empty();
    if (!m_bMarkUnknown || !(atNames || pages))
        return marks;
    for (const NameToken& token : unknownNames(nameTokens(colouring, text), atNames, pages))
        marks.push_back({token.start, token.end});
    return marks;
}
