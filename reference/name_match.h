#pragma once
// Finding names in a reference list as the author types: the filter line
// keeps the rows whose name holds the text, and typing in a list goes to
// the next name that starts with the letters. Both ignore letter case one
// code unit at a time, so no match changes a length.
#include "platform/caseless_text.h"

#include <cstdint>
#include <string>
#include <string_view>

// The filter line's text, lower-cased once for a pass over every row.
class NameFilter {
public:
    NameFilter() = default;
    explicit NameFilter(std::u16string_view text);

    bool empty() const { return m_text.empty(); }
    // Only a number looks at the IDs.
    bool looksAtIds() const { return m_number; }
    // Whether every row this keeps, `wider` keeps too (this text holds the
    // other's), so only the rows `wider` kept need to be tried.
    bool narrows(const NameFilter& wider) const;
    // Whether a row stays: its name as shown (`prefix`, such as "@", then
    // the name) holds the text, or the text is a number and the ID holds it.
    bool matches(std::u16string_view prefix, std::u16string_view name, std::u16string_view id) const;

private:
    std::u16string m_text;
    bool m_number = false;
};

// The first row from `from` on, going round past the end, whose name starts
// with `typed`, ignoring case and an "@" before either; -1 when none does.
// `nameAt(row)` gives a row's name.
template <typename NameAt>
int findRowStartingWith(int rows, int from, std::u16string_view typed, NameAt&& nameAt)
{
    if (!typed.empty() && typed.front() == u'@')
        typed.remove_prefix(1);
    if (rows <= 0 || typed.empty())
        return -1;
    const std::u16string needle = caseless_text::folded(typed);
    from = from < 0 || from >= rows ? 0 : from;
    for (int i = 0; i < rows; ++i) {
        const int row = (from + i) % rows;
        std::u16string_view name = nameAt(row);
        if (!name.empty() && name.front() == u'@')
            name.remove_prefix(1);
        if (caseless_text::startsWithFolded(name, needle))
            return row;
    }
    return -1;
}

// The letters typed in a list in one go, as one search.
class TypeAhead {
public:
    struct Search {
        std::u16string letters;
        // A new search, or one letter typed again, moves on from the current
        // row; more letters of the same search may stay on it.
        bool fromNextRow;
    };

    // `text` typed at `now` milliseconds; a pause longer than `interval`
    // starts a new search.
    Search type(std::u16string_view text, std::int64_t now, std::int64_t interval);
    void reset() { m_letters.clear(); }

private:
    std::u16string m_letters;
    std::int64_t m_last = 0;
};
