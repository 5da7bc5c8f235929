#pragma once
// A sparse table of values keyed by line number, for the few lines that carry
// something (colours, comment marks). Entries move with their lines when
// lines are inserted or removed above them.
#include <algorithm>
#include <utility>
#include <vector>

template <typename T>
class LineMap {
public:
    using Entry = std::pair<int, T>;

    T* find(int line)
    {
        auto it = lowerBound(line);
        return it != m_entries.end() && it->first == line ? &it->second : nullptr;
    }
    const T* find(int line) const { return const_cast<LineMap*>(this)->find(line); }

    void set(int line, T value)
    {
        // A table filled top to bottom appends.
        if (m_entries.empty() || m_entries.back().first < line) {
            m_entries.emplace_back(line, std::move(value));
            return;
        }
        auto it = lowerBound(line);
        if (it != m_entries.end() && it->first == line)
            it->second = std::move(value);
        else
            m_entries.insert(it, Entry(line, std::move(value)));
    }

    void erase(int line)
    {
        auto it = lowerBound(line);
        if (it != m_entries.end() && it->first == line)
            m_entries.erase(it);
    }

    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

    // The entry with the greatest line below `line`, or null.
    const Entry* lastBefore(int line) const
    {
        auto it = const_cast<LineMap*>(this)->lowerBound(line);
        return it == m_entries.begin() ? nullptr : &*std::prev(it);
    }

    // Lines [first, first + oldCount) became newCount lines: their entries
    // are dropped and every later entry moves by newCount - oldCount.
    void replaceLines(int first, int oldCount, int newCount)
    {
        auto from = lowerBound(first);
        auto to = lowerBound(first + oldCount);
        const int shift = newCount - oldCount;
        for (auto it = to; it != m_entries.end() && shift != 0; ++it)
            it->first += shift;
        m_entries.erase(from, to);
    }

    // Entries with first <= line < last.
    template <typename F>
    void forEachIn(int first, int last, F&& f) const
    {
        for (auto it = const_cast<LineMap*>(this)->lowerBound(first);
             it != m_entries.end() && it->first < last; ++it)
            f(it->first, it->second);
    }

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    typename std::vector<Entry>::iterator lowerBound(int line)
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), line,
                                [](const Entry& e, int l) { return e.first < l; });
    }

    std::vector<Entry> m_entries;
};
