#include "find_in_files/unit_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace unit_scan {
namespace {

bool isLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029;
}

#if defined(__SSE2__)
__m128i load(const char16_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The index of the first unit whose lane is set in a compare's result.
std::size_t firstLane(__m128i matched)
{
    return std::size_t(__builtin_ctz(unsigned(_mm_movemask_epi8(matched)))) / 2;
}
#endif

} // namespace

std::size_t findZero(std::u16string_view text, std::size_t from)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i matched = _mm_cmpeq_epi16(load(text.data() + i), zero);
        if (_mm_movemask_epi8(matched) != 0)
            return i + firstLane(matched);
    }
#endif
    for (; i < text.size(); ++i)
        if (text[i] == 0)
            return i;
    return npos;
}

std::size_t findLineBreak(std::u16string_view text, std::size_t from)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(short(u'\r'));
    const __m128i lf = _mm_set1_epi16(short(u'\n'));
    // U+2028 and U+2029 differ in their last bit only.
    const __m128i separators = _mm_set1_epi16(short(0x2028));
    const __m128i lastBitAside = _mm_set1_epi16(short(0xFFFE));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = load(text.data() + i);
        const __m128i matched = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf)),
            _mm_cmpeq_epi16(_mm_and_si128(units, lastBitAside), separators));
        if (_mm_movemask_epi8(matched) != 0)
            return i + firstLane(matched);
    }
#endif
    for (; i < text.size(); ++i)
        if (isLineBreak(text[i]))
            return i;
    return npos;
}

} // namespace unit_scan
