// Bytes of an item or NPC data file (after the mark) -> the records the
// reference pane lists: rows, the names shown and the detail texts.
//
// Input: the first byte's low bit picks NPC over item; the rest are UTF-16
// code units, little-endian (an odd last byte is dropped).
#include "reference/data_records.h"
#include "support/record_fields.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool isSubstringOf(std::u16string_view part, std::u16string_view whole)
{
    return part.empty() || whole.find(part) != std::u16string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const DataKind kind = size > 0 && (data[0] & 1) != 0 ? DataKind::Npc : DataKind::Item;
    std::u16string text;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        text.push_back(char16_t(data[i] | data[i + 1] << 8));

    // The lines with something on them, each up to its first zero unit and
    // without its trailing blanks.
    std::vector<std::u16string_view> lines;
    {
        const std::u16string_view all(text);
        for (std::size_t from = 0; from < all.size();) {
            std::size_t end = all.find(u'\n', from);
            if (end == std::u16string_view::npos)
                end = all.size();
            // A zero unit ends its line's record.
            std::u16string_view whole = all.substr(from, end - from);
            whole = whole.substr(0, std::min(whole.size(), whole.find(u'\0')));
            const std::u16string_view line = data_records::trimRight(whole);
            if (!line.empty())
                lines.push_back(line);
            from = end + 1;
        }
    }

    RecordTable table(kind);
    std::vector<std::u16string> names;
    table.setText(text, [&names](std::u16string_view inner) { names.emplace_back(inner); });

    require(table.rowCount() == int(lines.size()));
    require(names.size() == lines.size());
    for (int row = 0; row < table.rowCount(); ++row) {
        const std::u16string_view line = lines[std::size_t(row)];
        require(line.find(u'\n') == std::u16string_view::npos);
        for (int column = 0; column < table.columnCount(); ++column) {
            const std::u16string_view cell = table.sortText(row, column);
            require(isSubstringOf(cell, line));
            require(cell.find(u'\t') == std::u16string_view::npos);
        }
        require(table.sortText(row, 0) == record_fields::field(line, 2));
        require(table.sortText(row, 1) == data_records::innerName(record_fields::field(line, 3)));
        require(table.sortText(row, 2) == record_fields::field(line, 1));
        require(table.sortText(row, 1) == names[std::size_t(row)]);
        require(table.displayName(row) == u'@' + names[std::size_t(row)]);

        std::u16string detail;
        for (char16_t c : line)
            detail += c == u'\t' ? std::u16string(u"\r\n") : std::u16string(1, c);
        require(table.detail(row) == detail);
    }

    // A second load replaces the first entirely.
    table.setText(u"a\tb\tc\t[d]", [](std::u16string_view) {});
    require(table.rowCount() == 1 && table.displayName(0) == u"@d");
    return 0;
}
