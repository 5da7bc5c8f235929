#include "find_in_files/hit_text.h"

#include "find_in_files/file_search.h"

#include <algorithm>

namespace {

// Characters of the line shown before a hit when the line is cut.
constexpr int kLeadIn = 40;
const QString kEllipsis = QStringLiteral("\u2026");

int indentation(const QString& line)
{
    int n = 0;
    while (n < line.size() && (line[n] == u'\t' || line[n] == u' '))
        ++n;
    return n;
}

} // namespace

ShownHit shownHit(const FindHit& hit)
{
    if (!hit.problem.isEmpty())
        return {QStringLiteral("%1: %2").arg(hit.line).arg(hit.problem), 0, 0};
    const QString& line = hit.lineText;
    const int size = int(line.size());
    const int start = std::clamp(hit.column - 1, 0, size);
    const int indent = indentation(line);
    // A hit inside the indentation shows it from the hit on.
    int from = std::min(indent, start);
    if (size - from > kShownLineUnits)
        from = std::max(from, std::min(start - kLeadIn, size - kShownLineUnits));
    const int to = std::min(size, from + kShownLineUnits);

    ShownHit shown;
    shown.text = QStringLiteral("%1: ").arg(hit.line);
    if (from > indent)
        shown.text += kEllipsis;
    const int textStart = int(shown.text.size());
    shown.text += line.mid(from, to - from).replace(u'\t', u' ');
    if (to < size)
        shown.text += kEllipsis;
    const int end = std::min(start + hit.length, to);
    shown.highlightStart = textStart + std::clamp(start - from, 0, to - from);
    shown.highlightLength = std::max(0, end - std::max(start, from));
    return shown;
}
