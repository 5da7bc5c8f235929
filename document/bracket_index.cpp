#include "document/bracket_index.h"

#include "document/code_part.h"
#include "document/control_lines.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::u16string_view kTracked = u"{}()[]:";
constexpr char16_t kOpens[3] = {u'{', u'(', u'['};
constexpr char16_t kCloses[3] = {u'}', u')', u']'};

// Every character of a text passes through here when it loads: one look-up
// says whether it is tracked and, for a bracket, which pair and which side.
struct Kind {
    signed char bit = -1;  // in kTracked
    signed char pair = -1; // in kOpens / kCloses
    bool open = false;
};
constexpr std::array<Kind, 128> kKindOf = [] {
    std::array<Kind, 128> kinds{};
    for (std::size_t i = 0; i < kTracked.size(); ++i)
        kinds[kTracked[i]].bit = static_cast<signed char>(i);
    for (std::size_t p = 0; p < 3; ++p) {
        kinds[kOpens[p]].pair = kinds[kCloses[p]].pair = static_cast<signed char>(p);
        kinds[kOpens[p]].open = true;
    }
    return kinds;
}();

Kind kindOf(char16_t c)
{
    return c < kKindOf.size() ? kKindOf[c] : Kind{};
}

int trackedBit(char16_t c)
{
    return kindOf(c).bit;
}

int pairOf(char16_t close, char16_t open)
{
    for (int p = 0; p < 3; ++p)
        if (kCloses[p] == close && kOpens[p] == open)
            return p;
    return -1;
}

} // namespace

bool BracketIndex::answers(char16_t close, char16_t open)
{
    return close == 0 ? trackedBit(open) >= 0 : pairOf(close, open) >= 0;
}

BracketIndex::Summary BracketIndex::summarise(std::u16string_view code)
{
    Summary s;
    for (std::size_t i = code.size(); i-- > 0;) {
        const Kind kind = kindOf(code[i]);
        if (kind.bit < 0)
            continue;
        s.present |= 1u << kind.bit;
        if (kind.pair < 0)
            continue;
        s.pairs[std::size_t(kind.pair)].meet(kind.open);
    }
    return s;
}

void BracketIndex::setLine(int line, std::u16string_view text)
{
    const Summary s = summarise(codePart(text));
    if (s.present == 0)
        m_lines.erase(line);
    else
        m_lines.set(line, s);
    setWhole(line, text);
}

std::optional<BracketIndex::WholeLine> BracketIndex::summariseWhole(std::u16string_view text)
{
    WholeLine w;
    bool any = false;
    // From the end, a close counts up and an open may end the search; from
    // the start the other way round.
    for (std::size_t i = text.size(); i-- > 0;) {
        const Kind kind = kindOf(text[i]);
        if (kind.pair < 0)
            continue;
        any = true;
        w.fromEnd[std::size_t(kind.pair)].meet(kind.open);
    }
    if (!any)
        return std::nullopt;
    for (const char16_t c : text) {
        const Kind kind = kindOf(c);
        if (kind.pair < 0)
            continue;
        w.fromStart[std::size_t(kind.pair)].meet(!kind.open);
    }
    return w;
}

void BracketIndex::setWhole(int line, std::u16string_view text)
{
    if (const auto w = summariseWhole(text))
        m_whole.set(line, *w);
    else
        m_whole.erase(line);
}

BracketIndex::Reach BracketIndex::findPartnerLine(int fromLine, char16_t bracket, int depth) const
{
    int p = 0;
    bool forward = false;
    for (; p < 3; ++p) {
        if (bracket == kOpens[p] || bracket == kCloses[p]) {
            forward = bracket == kOpens[p];
            break;
        }
    }
    if (p == 3)
        return {};
    const auto& entries = m_whole.entries();
    const auto cmp = [](const auto& e, int line) { return e.first < line; };
    // The partner lies on the first line where the count, dropping by one
    // at each bracket of the other kind, comes to none (as findOpeningLine).
    if (forward) {
        for (auto it = std::lower_bound(entries.begin(), entries.end(), fromLine + 1, cmp); it != entries.end(); ++it) {
            const PairSummary& pair = it->second.fromStart[std::size_t(p)];
            if (pair.endsWalkAt(depth))
                return {it->first, depth};
            depth += pair.net;
        }
    } else {
        for (auto it = std::lower_bound(entries.begin(), entries.end(), fromLine, cmp); it != entries.begin();) {
            --it;
            const PairSummary& pair = it->second.fromEnd[std::size_t(p)];
            if (pair.endsWalkAt(depth))
                return {it->first, depth};
            depth += pair.net;
        }
    }
    return {};
}

void BracketIndex::replaceLines(int first, int oldCount, std::u16string_view text)
{
    std::vector<LineMap<Summary>::Entry> summaries;
    std::vector<LineMap<WholeLine>::Entry> wholeLines;
    int line = first;
    const int count = forEachControlLine(text, [&](std::u16string_view lineText) {
        if (const Summary s = summarise(codePart(lineText)); s.present != 0)
            summaries.emplace_back(line, s);
        if (const auto w = summariseWhole(lineText))
            wholeLines.emplace_back(line, *w);
        ++line;
    });
    m_lines.replaceLines(first, oldCount, count, std::move(summaries));
    m_whole.replaceLines(first, oldCount, count, std::move(wholeLines));
}

int BracketIndex::findOpeningLine(int fromLine, char16_t close, char16_t open) const
{
    const auto& entries = m_lines.entries();
    auto it = std::lower_bound(entries.begin(), entries.end(), fromLine,
                               [](const auto& e, int line) { return e.first < line; });
    if (close == 0) {
        const unsigned bit = 1u << trackedBit(open);
        while (it != entries.begin()) {
            --it;
            if (it->second.present & bit)
                return it->first;
        }
        return -1;
    }
    // An open is found on the first line where the closes still unmatched
    // from below, plus those the line has before one of its opens, come to
    // none: the count drops by one at each open, so it passes every value
    // down to its lowest.
    const std::size_t p = std::size_t(pairOf(close, open));
    int depth = 0;
    while (it != entries.begin()) {
        --it;
        const PairSummary& pair = it->second.pairs[p];
        if (pair.endsWalkAt(depth))
            return it->first;
        depth += pair.net;
    }
    return -1;
}
