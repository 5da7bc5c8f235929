#include "platform/control_text.h"

#include <algorithm>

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
}

bool holdsStructureMarks(QStringView text)
{
    // U+FDD0 and U+FDD1 differ in the last bit only: one test a unit.
    static_assert((kFrameStart | 1) == kFrameEnd);
    const char16_t* units = text.utf16();
    bool found = false;
    for (qsizetype i = 0; i < text.size(); ++i)
        found |= (units[i] | 1) == kFrameEnd; // no early exit, so the loop vectorises
    return found;
}

QString toControlText(const QString& text)
{
    qsizetype first = 0;
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (; first < text.size(); ++first) {
        const char16_t c = units[first];
        if (c >= kLineSeparator && (c == kLineSeparator || (c | 1) == kFrameEnd))
            break;
    }
    if (first == text.size())
        return text;
    QString out = text;
    char16_t* changed = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = first; i < out.size(); ++i) {
        // Not LF: after a CR that would join it into one break.
        if (changed[i] == kLineSeparator)
            changed[i] = kParagraphSeparator;
        else if (changed[i] == kFrameStart || changed[i] == kFrameEnd)
            changed[i] = 0xFFFD;
    }
    return out;
}

qsizetype positionCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i) == u'\r' && text.at(i + 1) == u'\n')
            --count;
    return count;
}

qsizetype lineCount(QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype lines = 1;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c > u'\r' && c < kLineSeparator)
            continue; // nearly every unit: no break
        if (c == u'\r' && i + 1 < size && units[i + 1] == u'\n')
            continue; // CR LF is one break, counted at its LF
        if (c == u'\r' || c == u'\n' || c == kLineSeparator || c == kParagraphSeparator)
            ++lines;
    }
    return lines;
}

QString upToFirstZero(QString text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

} // namespace qtext
