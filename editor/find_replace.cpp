#include "editor/find_replace.h"

#include "platform/wide_ctype.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace find_replace {
namespace {

// Folding a long text unit by unit through the C library is slow; the table
// holds the same answers.
const std::vector<char16_t>& foldTable()
{
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000);
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = wide_ctype::toLower(char16_t(c));
        return t;
    }();
    return table;
}

constexpr char16_t kLineBreak = 0x2029;

// Folded text is searched in windows of this many starts.
constexpr std::size_t kWindow = std::size_t(1) << 16;

bool equalUnits(const char16_t* a, const char16_t* b, std::size_t n)
{
    return std::memcmp(a, b, n * sizeof(char16_t)) == 0;
}

// The first start in [from, n - m] where the pattern occurs; npos when none.
// Candidates are those whose first and last units both match, eight starts
// at a time where the processor allows.
std::size_t searchUnits(const char16_t* text, std::size_t n, const char16_t* pattern, std::size_t m, std::size_t from)
{
    if (m == 0 || m > n || from > n - m)
        return npos;
    const std::size_t lastStart = n - m;
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(pattern[0]));
    const __m128i last = _mm_set1_epi16(short(pattern[m - 1]));
    for (; i + 7 <= lastStart; i += 8) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + m - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(heads, first), _mm_cmpeq_epi16(tails, last))));
        while (mask != 0) {
            const unsigned bit = unsigned(__builtin_ctz(mask));
            const std::size_t at = i + bit / 2;
            if (m <= 2 || equalUnits(text + at + 1, pattern + 1, m - 2))
                return at;
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i <= lastStart; ++i)
        if (text[i] == pattern[0] && equalUnits(text + i, pattern, m))
            return i;
    return npos;
}

} // namespace

char16_t fold(char16_t c)
{
    return foldTable()[c];
}

std::u16string folded(std::u16string_view text)
{
    const std::vector<char16_t>& table = foldTable();
    std::u16string out(text.size(), u'\0');
    std::transform(text.begin(), text.end(), out.begin(), [&table](char16_t c) { return table[c]; });
    return out;
}

bool sameText(std::u16string_view a, std::u16string_view b, bool matchCase)
{
    if (matchCase)
        return a == b;
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

Finder::Finder(std::u16string_view text, std::u16string_view pattern, bool matchCase)
    : m_text(text), m_pattern(matchCase ? std::u16string(pattern) : folded(pattern)), m_matchCase(matchCase)
{
}

void Finder::foldWindow(std::size_t base)
{
    const std::vector<char16_t>& table = foldTable();
    const std::size_t length = std::min(m_text.size() - base, kWindow + m_pattern.size() - 1);
    m_window.resize(length);
    std::transform(m_text.begin() + std::ptrdiff_t(base), m_text.begin() + std::ptrdiff_t(base + length),
                   m_window.begin(), [&table](char16_t c) { return table[c]; });
    m_windowBase = base;
}

std::size_t Finder::next(std::size_t from)
{
    const std::size_t m = m_pattern.size();
    if (m == 0 || m > m_text.size())
        return npos;
    if (m_matchCase)
        return searchUnits(m_text.data(), m_text.size(), m_pattern.data(), m, from);
    const std::size_t lastStart = m_text.size() - m;
    while (from <= lastStart) {
        if (m_windowBase == npos || from < m_windowBase || from > m_windowBase + m_window.size() - m)
            foldWindow(from);
        const std::size_t hit = searchUnits(m_window.data(), m_window.size(), m_pattern.data(), m, from - m_windowBase);
        if (hit != npos)
            return m_windowBase + hit;
        from = m_windowBase + m_window.size() - m + 1;
    }
    return npos;
}

std::size_t Finder::previous(std::size_t before)
{
    const std::size_t m = m_pattern.size();
    if (m == 0 || m > m_text.size() || before == 0)
        return npos;
    const std::size_t lastStart = std::min(before - 1, m_text.size() - m);
    if (m_matchCase)
        return m_text.rfind(m_pattern, lastStart);
    // Windows from the end backwards, each holding the starts below `end`.
    for (std::size_t end = lastStart + 1; end > 0;) {
        const std::size_t base = end > kWindow ? end - kWindow : 0;
        foldWindow(base);
        const std::u16string_view window(m_window.data(), m_window.size());
        const std::size_t hit = window.rfind(m_pattern, end - 1 - base);
        if (hit != npos)
            return base + hit;
        end = base;
    }
    return npos;
}

std::optional<std::size_t> findText(std::u16string_view text, std::u16string_view pattern, std::size_t start,
                                    bool matchCase, bool searchDown)
{
    if (pattern.empty())
        return std::nullopt;
    Finder finder(text, pattern, matchCase);
    const std::size_t hit = searchDown ? finder.next(start + 1) : finder.previous(start);
    if (hit == npos)
        return std::nullopt;
    return hit;
}

std::size_t countAll(std::u16string_view text, std::u16string_view pattern, bool matchCase)
{
    if (pattern.empty())
        return 0;
    Finder finder(text, pattern, matchCase);
    std::size_t count = 0;
    for (std::size_t hit = finder.next(0); hit != npos; hit = finder.next(hit + pattern.size()))
        ++count;
    return count;
}

ReplaceAllResult replaceAll(std::u16string_view text, std::u16string_view pattern, std::u16string_view replacement,
                            bool matchCase, const ChangeSink& sink)
{
    ReplaceAllResult result;
    if (pattern.empty())
        return result;
    Finder finder(text, pattern, matchCase);
    std::size_t hit = finder.next(0);
    if (hit == npos)
        return result;
    result.firstHit = hit;

    // The text after an inserted replacement is the old text after its hit,
    // so searching on in the old text finds what the next search would.
    const char16_t lineBreak = kLineBreak;
    std::u16string changed;
    std::ptrdiff_t growth = 0;
    while (hit != npos) {
        // The hits that begin on the line of this one, its break included.
        std::size_t lineEnd = searchUnits(text.data(), text.size(), &lineBreak, 1, hit);
        if (lineEnd == npos)
            lineEnd = text.size();
        const std::size_t from = hit;
        std::size_t to = hit;
        changed.clear();
        while (hit != npos && hit <= lineEnd) {
            changed.append(text.substr(to, hit - to));
            changed.append(replacement);
            to = hit + pattern.size();
            ++result.count;
            hit = finder.next(to);
        }
        growth += std::ptrdiff_t(changed.size()) - std::ptrdiff_t(to - from);
        result.lastHitEnd = to;

        // Leave out what stays as it was.
        const std::u16string_view before = text.substr(from, to - from);
        std::size_t head = 0;
        const std::size_t shorter = std::min(before.size(), changed.size());
        while (head < shorter && before[head] == changed[head])
            ++head;
        std::size_t tail = 0;
        while (tail < shorter - head && before[before.size() - 1 - tail] == changed[changed.size() - 1 - tail])
            ++tail;
        if (head + tail < std::max(before.size(), changed.size()))
            sink(from + head, to - tail, std::u16string_view(changed).substr(head, changed.size() - head - tail));
    }
    result.caret = std::size_t(std::ptrdiff_t(result.lastHitEnd) + growth);
    return result;
}

} // namespace find_replace
