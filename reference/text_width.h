#pragma once
// How wide the widest of many texts is drawn, found without laying each one
// out: a list's column fits its names this way with 100,000 rows.
#include <QFontMetrics>
#include <functional>
#include <string_view>

// The pixels `text` takes, rounded up as a laid out line is.
int textWidth(const QFontMetricsF& metrics, const QString& text);

// The width of the widest of `count` texts (`textAt(i)`), each shown after
// `prefix`. Each code unit is measured once and a text taken as the sum of
// its units; the few widest by that sum are then measured whole, so that
// kerning and shaping count.
int widestTextWidth(const QFont& font, std::u16string_view prefix, int count,
                    const std::function<std::u16string_view(int)>& textAt);
