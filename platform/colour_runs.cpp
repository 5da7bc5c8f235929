#include "platform/colour_runs.h"

#include <algorithm>

namespace colour_runs {

int span(const ColourRuns& runs)
{
    int total = 0;
    for (const ColourRun& run : runs)
        total += run.length;
    return total;
}

ColourPair at(const ColourRuns& runs, int offset)
{
    for (const ColourRun& run : runs) {
        if (offset < run.length)
            return {run.foreground, run.background};
        offset -= run.length;
    }
    return {};
}

void append(ColourRuns& runs, ColourPair colours, int count)
{
    if (count <= 0)
        return;
    if (!runs.empty() && runs.back().foreground == colours.foreground
        && runs.back().background == colours.background) {
        runs.back().length += count;
        return;
    }
    runs.push_back({count, colours.foreground, colours.background});
}

void append(ColourRuns& runs, const ColourRuns& tail, int count)
{
    if (tail.empty()) {
        append(runs, ColourPair{}, count);
        return;
    }
    for (const ColourRun& run : tail) {
        if (count <= 0)
            return;
        const int take = std::min(run.length, count);
        append(runs, ColourPair{run.foreground, run.background}, take);
        count -= take;
    }
    append(runs, ColourPair{}, count); // a short source reads as default
}

ColourRuns slice(const ColourRuns& runs, int from, int to)
{
    ColourRuns out;
    if (runs.empty() || to <= from)
        return out;
    int start = 0;
    for (const ColourRun& run : runs) {
        const int end = start + run.length;
        const int a = std::max(start, from);
        const int b = std::min(end, to);
        if (a < b)
            append(out, ColourPair{run.foreground, run.background}, b - a);
        if (end >= to)
            break;
        start = end;
    }
    append(out, ColourPair{}, (to - from) - span(out));
    return out;
}

void paint(ColourRuns& runs, int lineSpan, int from, int to, Colour foreground,
           std::optional<Colour> background)
{
    from = std::max(from, 0);
    to = std::min(to, lineSpan);
    if (from >= to)
        return;
    ColourRuns source = runs.empty() ? ColourRuns{{lineSpan, kBlack, kWhite}} : runs;
    ColourRuns out;
    append(out, slice(source, 0, from), from);
    for (const ColourRun& run : slice(source, from, to))
        append(out, ColourPair{foreground, background.value_or(run.background)}, run.length);
    append(out, slice(source, to, lineSpan), lineSpan - to);
    runs = std::move(out);
    normalise(runs);
}

void overlay(ColourRuns& runs, int lineSpan, int from, const ColourRuns& top)
{
    from = std::max(from, 0);
    const int to = std::min(lineSpan, from + span(top));
    if (from >= to)
        return;
    ColourRuns out;
    out.reserve(top.size() + 4);
    append(out, slice(runs, 0, from), from);
    append(out, top, to - from);
    append(out, slice(runs, to, lineSpan), lineSpan - to);
    runs = std::move(out);
    normalise(runs);
}

void normalise(ColourRuns& runs)
{
    const bool allDefault = std::all_of(runs.begin(), runs.end(), [](const ColourRun& r) {
        return r.foreground == kBlack && r.background == kWhite;
    });
    if (allDefault)
        runs.clear();
}

} // namespace colour_runs
