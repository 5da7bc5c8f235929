#pragma once
// A sparse table of values keyed by line number, for the few lines that carry
// something (colours, comment marks). Entries move with their lines when
// lines are inserted or removed above them.
#include <algorithm>
#include <cstddef>
#include <iterator>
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

    // Lines [first, first + oldCount) became newCount lines, which carry
    // `entries` (in line order, each within the new lines): the old lines'
    // entries are dropped and every later entry moves by newCount - oldCount.
    // One pass over the table, however many lines came or went.
    void replaceLines(int first, int oldCount, int newCount, std::vector<Entry> entries = {})
    {
        auto from = lowerBound(first);
        auto to = lowerBound(first + oldCount);
        const int shift = newCount - oldCount;
        for (auto it = to; it != m_entries.end() && shift != 0; ++it)
            it->first += shift;
        // The new entries take the old ones' places first, so that the
        // entries after them move once, or not at all.
        const auto reused = std::min(std::size_t(to - from), entries.size());
        from = std::move(entries.begin(), entries.begin() + std::ptrdiff_t(reused), from);
        if (reused < entries.size())
            m_entries.insert(from, std::make_move_iterator(entries.begin() + std::ptrdiff_t(reused)),
                             std::make_move_iterator(entries.end()));
        else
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
