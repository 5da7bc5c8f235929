#include "editor/colorizer.h"

#include "document/name_words.h"
#include "document/tokenizer.h"
#include "editor/colour_target.h"
#include "editor/name_tokens.h"
#include "platform/long_lines.h"
#include "platform/wide_ctype.h"

#include <algorithm>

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

// How far apart a long line's resume points are, at least.
constexpr int kResumeStep = 4096;

// Where the token after the one starting at `pos` starts, read as colouring
// reads it; -1 when a comment from `pos` takes the rest of the line.
int afterToken(std::u16string_view text, int pos)
{
    const int length = int(text.size());
    const Token token = GetNextToken(text, pos);
    if (token.empty())
        return length;
    const std::u16string_view word
        = text.substr(std::size_t(token.start), std::size_t(std::min(token.end + 1, length) - token.start));
    if (word == u"//")
        return -1;
    if (word == u"/*") {
        const auto close = findCommentEnd(text, std::size_t(token.start) + 1);
        return close == std::u16string_view::npos ? -1 : int(close) + 2;
    }
    return token.end + 1;
}

// Item and NPC names are kept with their "@", page names in their double
// quotes: no other token can be one.
bool mayBeName(std::u16string_view token)
{
    return !token.empty() && (token[0] == u'@' || token[0] == u'"');
}

} // namespace

CSyntaxColorizer::CSyntaxColorizer()
    : m_setKeywords(std::begin(kKeywords), std::end(kKeywords)), m_setItemNames(&kNoNames), m_setNpcNames(&kNoNames),
      m_setHtmlNames(&kNoNames)
{
}

CSyntaxColorizer::~CSyntaxColorizer() = default;

void CSyntaxColorizer::SetNameSets(const WordSet& itemNames, const WordSet& npcNames, const WordSet& htmlNames)
{
    m_setItemNames = &itemNames;
    m_setNpcNames = &npcNames;
    m_setHtmlNames = &htmlNames;
    m_last.reset();
}

TokenClass CSyntaxColorizer::Classify(std::u16string_view token) const
{
    auto in = [token](const WordSet& set) { return !set.empty() && set.contains(token); };
    if (in(m_setKeywords))
        return TokenClass::Keyword;
    if (mayBeName(token)) {
        if (in(*m_setItemNames))
            return TokenClass::ItemName;
        if (in(*m_setNpcNames))
            return TokenClass::NpcName;
        if (in(*m_setHtmlNames))
            return TokenClass::HtmlName;
    }
    if (token.empty())
        return TokenClass::Plain;
    if (token[0] == u'"' || token[0] == u'\'')
        return TokenClass::String;
    if (wide_ctype::isDigit(token[0]))
        return TokenClass::Number;
    return TokenClass::Plain;
}

// Colours the tokens of `text` from `pos` on, outside any comment, until the
// line ends or `linedUp(pos)` says that the tokens from `pos` on are known.
// Returns true in that case.
template <typename LinedUp>
bool CSyntaxColorizer::colourTokens(std::u16string_view text, int pos, LineColouring& result, LinedUp&& linedUp) const
{
    const int length = int(text.size());
    while (pos < length) {
        if (linedUp(pos))
            return true;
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
                return false;
            }
            pos = int(close) + 2;
            result.spans.push_back({token.start, pos, TokenClass::Comment});
            continue;
        }
        result.spans.push_back({token.start, token.end + 1, Classify(word)});
        pos = token.end + 1;
    }
    return false;
}

// The comment a line starts in, up to its first "*/": the position after
// it, or -1 when the comment runs over the whole line.
int CSyntaxColorizer::colourOpenComment(std::u16string_view text, LineColouring& result) const
{
    const int length = int(text.size());
    const auto close = findCommentEnd(text, 0);
    if (close == std::u16string_view::npos) {
        result.spans.push_back({0, length + 1, TokenClass::Comment});
        result.endsInComment = true;
        return -1;
    }
    result.spans.push_back({0, int(close) + 2, TokenClass::Comment});
    return int(close) + 2;
}

LineColouring CSyntaxColorizer::ColourLine(std::u16string_view text, bool startsInComment) const
{
    LineColouring result;
    result.startsInComment = startsInComment;
    result.spans.reserve(text.size() / 3 + 2);
    const int pos = startsInComment ? colourOpenComment(text, result) : 0;
    if (pos >= 0)
        colourTokens(text, pos, result, [](int) { return false; });
    return result;
}

LineColouring CSyntaxColorizer::RecolourLine(std::u16string_view before, const LineColouring& old,
                                             std::u16string_view text, bool startsInComment) const
{
    if (old.startsInComment != startsInComment || old.spans.empty())
        return ColourLine(text, startsInComment);
    const int oldLength = int(before.size());
    const int length = int(text.size());
    const int shortest = std::min(oldLength, length);
    int prefix = 0;
    while (prefix < shortest && before[std::size_t(prefix)] == text[std::size_t(prefix)])
        ++prefix;
    int suffix = 0;
    while (suffix < shortest - prefix
           && before[std::size_t(oldLength - 1 - suffix)] == text[std::size_t(length - 1 - suffix)])
        ++suffix;
    const int shift = length - oldLength;

    // A token reads one character past its end (to see where a word stops):
    // the old ones that end before the first difference are the same now.
    const auto& spans = old.spans;
    const auto firstRedone = std::size_t(
        std::lower_bound(spans.begin(), spans.end(), prefix, [](const ColouredSpan& s, int p) { return s.end < p; })
        - spans.begin());
    if (firstRedone == spans.size())
        return ColourLine(text, startsInComment);

    LineColouring result;
    result.startsInComment = startsInComment;
    result.spans.reserve(spans.size() + 16);
    result.spans.assign(spans.begin(), spans.begin() + std::ptrdiff_t(firstRedone));
    int pos = firstRedone == 0 ? (startsInComment ? colourOpenComment(text, result) : 0) : spans[firstRedone].start;

    // From a position in the unchanged tail where an old token began, the
    // tokens are the old ones moved by the edit's length. The first old span
    // of a line that starts in a comment began inside it, and lines up with nothing.
    std::size_t next = firstRedone;
    const std::size_t firstStart = startsInComment ? 1 : 0;
    auto linedUp = [&](int at) {
        if (at < length - suffix)
            return false;
        const int oldAt = at - shift;
        while (next < spans.size() && spans[next].start < oldAt)
            ++next;
        return next < spans.size() && next >= firstStart && spans[next].start == oldAt;
    };
    if (pos >= 0 && colourTokens(text, pos, result, linedUp)) {
        for (std::size_t i = next; i < spans.size(); ++i)
            result.spans.push_back({spans[i].start + shift, spans[i].end + shift, spans[i].tokenClass});
        result.endsInComment = old.endsInComment;
    }

    // The name sets may have changed since: the kept tokens that can be
    // names are looked up again.
    for (ColouredSpan& span : result.spans) {
        if (span.tokenClass == TokenClass::Comment || span.start >= length)
            continue;
        const std::u16string_view word
            = text.substr(std::size_t(span.start), std::size_t(std::min(span.end, length) - span.start));
        if (mayBeName(word))
            span.tokenClass = Classify(word);
    }
    return result;
}

int CSyntaxColorizer::resumePointFor(std::u16string_view text, bool startsInComment, int from) const
{
    // From the line's start nothing needs to be kept.
    if (from <= 0 && !startsInComment)
        return 0;
    LongLineScan& scan = m_scan;
    if (scan.startsInComment != startsInComment || scan.resumeAt.empty()) {
        scan = {};
    } else if (scan.text != text) {
        // A point stays where the text before it and the character at it
        // are as they were: a token reads one character past its end.
        const auto shorter = std::min(scan.text.size(), text.size());
        const int changed = int(std::mismatch(text.begin(), text.begin() + std::ptrdiff_t(shorter), scan.text.begin()).first
                                - text.begin());
        scan.resumeAt.erase(std::lower_bound(scan.resumeAt.begin(), scan.resumeAt.end(), changed), scan.resumeAt.end());
        scan.restIsComment = -1;
        scan.reachedEnd = false;
    }
    if (scan.text != text)
        scan.text.assign(text);
    scan.startsInComment = startsInComment;
    const int length = int(text.size());
    if (scan.resumeAt.empty()) {
        int first = 0;
        if (startsInComment) {
            const auto close = findCommentEnd(text, 0);
            if (close == std::u16string_view::npos)
                return -1; // all of it in the comment
            first = int(close) + 2;
        }
        scan.resumeAt.push_back(first);
    }
    if (scan.restIsComment >= 0 && scan.restIsComment <= from)
        return scan.restIsComment;
    auto point = std::upper_bound(scan.resumeAt.begin(), scan.resumeAt.end(), from);
    if (point != scan.resumeAt.begin())
        --point;
    if (point + 1 != scan.resumeAt.end() || scan.reachedEnd)
        return *point;
    // Read on from the last point, leaving points behind, up to the last
    // token that starts at or before `from`.
    int pos = *point;
    int last = pos;
    for (;;) {
        const int next = afterToken(text, pos);
        if (next < 0) {
            scan.restIsComment = pos;
            break;
        }
        if (next >= length)
            scan.reachedEnd = true;
        if (next > from || next >= length)
            break;
        pos = next;
        if (pos - last >= kResumeStep) {
            scan.resumeAt.push_back(pos);
            last = pos;
        }
    }
    if (pos != scan.resumeAt.back())
        scan.resumeAt.push_back(pos);
    return pos;
}

LineColouring CSyntaxColorizer::ColourAround(std::u16string_view text, bool startsInComment, int from, int to) const
{
    const int length = int(text.size());
    if (length <= long_lines::kLongLine)
        return ColourLine(text, startsInComment);
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    LineColouring result;
    result.startsInComment = startsInComment;
    const int resume = resumePointFor(text, startsInComment, from);
    if (resume < 0) {
        result.spans.push_back({0, length + 1, TokenClass::Comment});
        result.endsInComment = true;
        return result;
    }
    // A line that starts in a comment has it up to its first point.
    if (startsInComment && from < m_scan.resumeAt.front())
        result.spans.push_back({0, m_scan.resumeAt.front(), TokenClass::Comment});
    colourTokens(text, resume, result, [to](int pos) { return pos >= to; });
    // The tokens that end before the stretch were read only to reach it.
    const auto firstShown = std::find_if(result.spans.begin(), result.spans.end(),
                                         [from](const ColouredSpan& span) { return span.end > from; });
    result.spans.erase(result.spans.begin(), firstShown);
    return result;
}

bool CSyntaxColorizer::ColorizeLine(ColourTarget& target, int line, bool startsInComment)
{
    std::u16string text = target.GetLineText(line);
    const int lineStart = target.LineIndex(line);
    if (int(text.size()) > long_lines::kLongLine) {
        // Only the stretch that shows its colours, read from the nearest
        // point before it.
        const int centre = target.ColouringCentre(line);
        const LineColouring colouring = ColourAround(text, startsInComment, centre - long_lines::kColouredAround,
                                                     centre + long_lines::kColouredAround);
        m_last.reset();
        if (!colouring.spans.empty()) {
            ColourRuns runs;
            runs.reserve(colouring.spans.size());
            for (const ColouredSpan& span : colouring.spans) {
                const ClassColours colours = coloursOf(span.tokenClass);
                colour_runs::append(runs, ColourPair{colours.foreground, colours.background}, span.end - span.start);
            }
            target.SetRangeColors(lineStart + colouring.spans.front().start, runs);
        }
        target.SetLineMarks(lineStart, UnknownNameMarks(colouring, text));
        const bool readToTheEnd = !colouring.spans.empty() && colouring.spans.back().end >= int(text.size());
        if (readToTheEnd || line < 0)
            return colouring.endsInComment;
        return target.IsInBlockComment(line + 1);
    }
    // Typing colours the same line again and again: from the last colouring,
    // only the tokens around the edit are taken again.
    LineColouring colouring = m_last ? RecolourLine(m_last->text, m_last->colouring, text, startsInComment)
                                     : ColourLine(text, startsInComment);
    // The spans follow each other from the line's start: lay them down in one go.
    ColourRuns runs;
    runs.reserve(colouring.spans.size());
    for (const ColouredSpan& span : colouring.spans) {
        const ClassColours colours = coloursOf(span.tokenClass);
        colour_runs::append(runs, ColourPair{colours.foreground, colours.background}, span.end - span.start);
    }
    target.SetRangeColors(lineStart, runs);
    target.SetLineMarks(lineStart, UnknownNameMarks(colouring, text));
    const bool endsInComment = colouring.endsInComment;
    m_last = LastLine{std::move(text), std::move(colouring)};
    return endsInComment;
}

LineMarks CSyntaxColorizer::UnknownNameMarks(const LineColouring& colouring, std::u16string_view text) const
{
    LineMarks marks;
    const bool atNames = name_words::atWordsTold(*m_setItemNames, *m_setNpcNames);
    const bool pages = name_words::pageNamesTold(*m_setHtmlNames);
    if (!m_bMarkUnknown || !(atNames || pages))
        return marks;
    for (const NameToken& token : unknownNames(nameTokens(colouring, text), atNames, pages))
        marks.push_back({token.start, token.end});
    return marks;
}
