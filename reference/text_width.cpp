#include "reference/text_width.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace {

// Enough that a text made narrower by kerning than its sum says is still
// among them.
constexpr std::size_t kMeasuredWhole = 16;

QString joined(std::u16string_view prefix, std::u16string_view text)
{
    QString whole;
    whole.reserve(qsizetype(prefix.size() + text.size()));
    whole.append(QStringView(prefix.data(), qsizetype(prefix.size())));
    whole.append(QStringView(text.data(), qsizetype(text.size())));
    return whole;
}

} // namespace

int textWidth(const QFontMetricsF& metrics, const QString& text)
{
    return int(std::ceil(metrics.horizontalAdvance(text)));
}

int widestTextWidth(const QFont& font, std::u16string_view prefix, int count,
                    const std::function<std::u16string_view(int)>& textAt)
{
    const QFontMetrics metrics(font);
    std::vector<int> advances(0x10000, -1);
    // A surrogate half alone has no advance of its own: taken at half the
    // widest glyph, a text with pairs is rather measured whole than missed.
    const int half = (metrics.maxWidth() + 1) / 2;
    const auto sumOf = [&](std::u16string_view text) {
        int sum = 0;
        for (char16_t unit : text) {
            int& advance = advances[unit];
            if (advance < 0)
                advance = QChar::isSurrogate(unit) ? half : metrics.horizontalAdvance(QChar(unit));
            sum += advance;
        }
        return sum;
    };
    const int prefixSum = sumOf(prefix);
    // The widest by their sums, the narrowest of them on top.
    using Candidate = std::pair<int, int>; // sum, index
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> widest;
    for (int i = 0; i < count; ++i) {
        const int sum = prefixSum + sumOf(textAt(i));
        if (widest.size() < kMeasuredWhole) {
            widest.push({sum, i});
        } else if (sum > widest.top().first) {
            widest.pop();
            widest.push({sum, i});
        }
    }
    const QFontMetricsF exact(font);
    int most = 0;
    for (; !widest.empty(); widest.pop())
        most = std::max(most, textWidth(exact, joined(prefix, textAt(widest.top().second))));
    return most;
}
