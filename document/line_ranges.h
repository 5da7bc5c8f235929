#pragma once
// A set of line numbers kept as sorted runs, for something lines have or lack
// in long stretches (a screenful coloured, then the next one). The runs move
// with their lines when lines are inserted or removed above them.
#include <algorithm>
#include <vector>

class LineRanges {
public:
    bool contains(int line) const
    {
        const auto it = firstEndingAfter(line);
        return it != m_runs.end() && it->first <= line;
    }

    bool empty() const { return m_runs.empty(); }
    void clear() { m_runs.clear(); }

    // Adds [first, end).
    void insert(int first, int end)
    {
        if (first >= end)
            return;
        // The runs that touch or overlap [first, end) become one.
        auto from = std::lower_bound(m_runs.begin(), m_runs.end(), first,
                                     [](const Run& run, int line) { return run.end < line; });
        auto to = from;
        while (to != m_runs.end() && to->first <= end) {
            first = std::min(first, to->first);
            end = std::max(end, to->end);
            ++to;
        }
        if (from == to) {
            m_runs.insert(from, Run{first, end});
            return;
        }
        *from = Run{first, end};
        m_runs.erase(from + 1, to);
    }
    void insert(int line) { insert(line, line + 1); }

    // Lines [first, first + oldCount) became newCount lines, which are in the
    // set when `kept`; the lines after them move by newCount - oldCount.
    void replaceLines(int first, int oldCount, int newCount, bool kept)
    {
        const int oldEnd = first + oldCount;
        const int shift = newCount - oldCount;
        std::vector<Run> runs;
        runs.reserve(m_runs.size() + 1);
        for (const Run& run : m_runs) {
            if (run.first < first)
                runs.push_back({run.first, std::min(run.end, first)});
            if (run.end > oldEnd)
                runs.push_back({std::max(run.first, oldEnd) + shift, run.end + shift});
        }
        m_runs.clear();
        for (const Run& run : runs)
            insert(run.first, run.end);
        if (kept)
            insert(first, first + newCount);
    }

private:
    struct Run {
        int first;
        int end; // exclusive
    };

    std::vector<Run>::const_iterator firstEndingAfter(int line) const
    {
        return std::upper_bound(m_runs.begin(), m_runs.end(), line,
                                [](int l, const Run& run) { return l < run.end; });
    }

    std::vector<Run> m_runs;
};
