#include "platform/control_text.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qtext {

std::size_t findParagraphSeparator(std::u16string_view text, std::size_t from)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i separator = _mm_set1_epi16(short(kParagraphSeparator));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(units, separator));
        if (mask != 0)
            return i + std::size_t(__builtin_ctz(unsigned(mask))) / 2;
    }
#endif
    for (; i < text.size(); ++i)
        if (text[i] == kParagraphSeparator)
            return i;
    return std::u16string_view::npos;
}


QString toWindowText(const QString& raw)
{
    QString out;
    out.reserve(raw.size() + raw.size() / 32);
    qsizetype from = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i).unicode() != kParagraphSeparator)
            continue;
        out.append(QStringView(raw).mid(from, i - from));
        out.append(u"\r\n");
        from = i + 1;
    }
    out.append(QStringView(raw).mid(from));
    return out;
}

bool toWindowTextPieces(std::u16string_view raw, const std::function<bool(std::u16string_view)>& sink)
{
    // Half a piece of input makes at most a piece of output. The buffer is
    // reused, so it stays in the cache; runs without a break are copied
    // eight units at a time.
    constexpr std::size_t kInput = kWindowTextPiece / 2;
    std::u16string buffer(kWindowTextPiece, u'\0');
    for (std::size_t from = 0; from < raw.size(); from += kInput) {
        const std::size_t end = std::min(raw.size(), from + kInput);
        const char16_t* in = raw.data();
        char16_t* out = buffer.data();
        std::size_t i = from;
#if defined(__SSE2__)
        const __m128i separator = _mm_set1_epi16(short(kParagraphSeparator));
        for (; i + 8 <= end; i += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(units, separator)) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
                out += 8;
                continue;
            }
            for (std::size_t k = i; k < i + 8; ++k) {
                if (in[k] == kParagraphSeparator) {
                    *out++ = u'\r';
                    *out++ = u'\n';
                } else {
                    *out++ = in[k];
                }
            }
        }
#endif
        for (; i < end; ++i) {
            if (in[i] == kParagraphSeparator) {
                *out++ = u'\r';
                *out++ = u'\n';
            } else {
                *out++ = in[i];
            }
        }
        if (!sink(std::u16string_view(buffer.data(), std::size_t(out - buffer.data()))))
            return false;
    }
    return true;
}

namespace {

constexpr char16_t kFrameStart = 0xFDD0;
constexpr char16_t kFrameEnd = 0xFDD1;
// U+2028 and U+2029, like U+FDD0 and U+FDD1, differ in the last bit only.
static_assert((kLineSeparator | 1) == kParagraphSeparator && (kFrameStart | 1) == kFrameEnd);

// One pass over a text for everything a load asks of it. A break is a CR,
// an LF not after a CR, U+2028 or U+2029.
struct Scan {
    qsizetype end = 0; // the first zero unit, when the scan stops there
    qsizetype breaks = 0;
    qsizetype crLf = 0;
    bool marks = false;
    bool lineSeparators = false;
};

Scan scan(QStringView text, bool stopAtZero)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    Scan s;
    s.end = size;
    // One unit, after the one before it; false at a zero that ends the scan.
    const auto take = [&](qsizetype k) {
        const char16_t c = units[k];
        if (c == u'\0' && stopAtZero) {
            s.end = k;
            return false;
        }
        if (c == u'\n' && k > 0 && units[k - 1] == u'\r')
            ++s.crLf;
        else if (c == u'\n' || c == u'\r' || (c | 1) == kParagraphSeparator)
            ++s.breaks, s.lineSeparators |= c == kLineSeparator;
        else if ((c | 1) == kFrameEnd)
            s.marks = true;
        return true;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight units at a time, each compared with the one before it for CR
    // LF. The counts add up in 16-bit lanes, one at most a block, and are
    // moved out before a lane can overflow.
    if (size > 0 && !take(i++))
        return s;
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lastBit = _mm_set1_epi16(1);
    const __m128i separators = _mm_set1_epi16(short(kParagraphSeparator));
    const __m128i frame = _mm_set1_epi16(short(kFrameEnd));
    const __m128i lineSeparator = _mm_set1_epi16(short(kLineSeparator));
    const __m128i zero = _mm_setzero_si128();
    __m128i breaks = zero, pairs = zero, marks = zero, lineSeparators = zero;
    const auto total = [](__m128i lanes) {
        const __m128i sums = _mm_madd_epi16(lanes, _mm_set1_epi16(1));
        alignas(16) int four[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(four), sums);
        return qsizetype(four[0]) + four[1] + four[2] + four[3];
    };
    const auto moveOut = [&] {
        s.breaks += total(breaks);
        s.crLf += total(pairs);
        s.marks |= _mm_movemask_epi8(marks) != 0;
        s.lineSeparators |= _mm_movemask_epi8(lineSeparators) != 0;
        breaks = pairs = marks = lineSeparators = zero;
    };
    int blocks = 0;
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        if (stopAtZero && _mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)) != 0) {
            moveOut();
            for (qsizetype k = i;; ++k)
                if (!take(k))
                    return s;
        }
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i - 1));
        const __m128i odd = _mm_or_si128(v, lastBit);
        const __m128i isLf = _mm_cmpeq_epi16(v, lf);
        // Each compare gives -1 where it holds.
        const __m128i found = _mm_add_epi16(_mm_add_epi16(isLf, _mm_cmpeq_epi16(v, cr)), _mm_cmpeq_epi16(odd, separators));
        const __m128i pair = _mm_and_si128(isLf, _mm_cmpeq_epi16(before, cr));
        breaks = _mm_add_epi16(_mm_sub_epi16(breaks, found), pair); // an LF after a CR is no break of its own
        pairs = _mm_sub_epi16(pairs, pair);
        marks = _mm_or_si128(marks, _mm_cmpeq_epi16(odd, frame));
        lineSeparators = _mm_or_si128(lineSeparators, _mm_cmpeq_epi16(v, lineSeparator));
        if (++blocks == 0x4000) {
            moveOut();
            blocks = 0;
        }
    }
    moveOut();
#endif
    for (; i < size; ++i)
        if (!take(i))
            return s;
    return s;
}

} // namespace

TextSurvey survey(QStringView text)
{
    const Scan s = scan(text, true);
    return {s.end, s.end - s.crLf, 1 + s.breaks, s.marks, s.lineSeparators};
}

QString toControlText(const QString& text)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    // Nearly every text needs no change: look for the first unit that does.
    qsizetype first = 0;
    const auto changes = [](char16_t c) { return c == kLineSeparator || (c | 1) == kFrameEnd; };
#if defined(__SSE2__)
    const __m128i lastBit = _mm_set1_epi16(1);
    const __m128i lineSeparator = _mm_set1_epi16(short(kLineSeparator));
    const __m128i marks = _mm_set1_epi16(short(kFrameEnd));
    for (; first + 8 <= size; first += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + first));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(v, lineSeparator), _mm_cmpeq_epi16(_mm_or_si128(v, lastBit), marks));
        if (_mm_movemask_epi8(found) != 0)
            break;
    }
#endif
    while (first < size && !changes(units[first]))
        ++first;
    if (first == size)
        return text;
    QString out = text;
    char16_t* changed = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = first; i < out.size(); ++i) {
        // Not LF: after a CR that would join it into one break.
        if (changed[i] == kLineSeparator)
            changed[i] = kParagraphSeparator;
        else if ((changed[i] | 1) == kFrameEnd)
            changed[i] = 0xFFFD;
    }
    return out;
}

qsizetype positionCount(QStringView text)
{
    return text.size() - scan(text, false).crLf;
}

qsizetype lineCount(QStringView text)
{
    return 1 + scan(text, false).breaks;
}

QString upToFirstZero(QString text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

} // namespace qtext
