#pragma once
// A record cut into its fields the plain way, one field at a time, and a
// cell as the list shows it: the checks the one-pass parse of the data
// files is held to.
#include "reference/data_records.h"

#include <string>
#include <string_view>

namespace record_fields {

// Field `index` (from 0) of a TAB-separated record; empty when it has fewer.
inline std::u16string_view field(std::u16string_view record, int index)
{
    std::size_t from = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t tab = record.find(u'\t', from);
        if (tab == std::u16string_view::npos)
            return {};
        from = tab + 1;
    }
    const std::size_t tab = record.find(u'\t', from);
    return record.substr(from, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - from);
}

// A cell of `table` as shown: the name column with its "@".
inline std::u16string cellText(const RecordTable& table, int row, int column)
{
    return column == 1 ? table.displayName(row) : std::u16string(table.sortText(row, column));
}

} // namespace record_fields
