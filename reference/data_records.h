#pragma once
// The item and NPC data files: UTF-16 text, one record a line, fields
// separated by TAB. Records are kept as their lines, with the places of
// the fields shown; nothing is copied per cell.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class DataKind { Item, Npc };

namespace data_records {

// The line without its trailing white space.
std::u16string_view trimRight(std::u16string_view line);
// Field 3 without its first and last character ("@" is put before it when shown).
std::u16string_view innerName(std::u16string_view nameField);
// The text after the first "=", or the whole field without one.
std::u16string_view valuePart(std::u16string_view field);
// Every field on a line of its own: each TAB becomes CR LF.
std::u16string detailText(std::u16string_view record);

// The titles of the list's columns, in their order.
std::span<const std::u16string_view> columnTitles(DataKind kind);
// The field each column shows, in the columns' order.
std::span<const int> columnFields(DataKind kind);
// What a column shows of its field: the name without its delimiters (the
// "@" is put before it when shown), the value of a level or race, any
// other field whole.
std::u16string_view columnPart(DataKind kind, int column, std::u16string_view field);
// The fields for a person to read, one a line (LF): first those a column
// shows, in the columns' order and as they show them, each after its title
// ("ID: 57", "Name: @long_sword"); then the others as they stand. The
// record's markers are left out: its tag (field 0) and a closing tag (a
// last field after the name that holds no "=" and no column shows).
std::u16string labelledFields(DataKind kind, std::u16string_view record);

} // namespace data_records

class RecordTable {
public:
    explicit RecordTable(DataKind kind);

    DataKind kind() const { return m_kind; }
    int columnCount() const { return m_kind == DataKind::Item ? 3 : 5; }
    int rowCount() const { return int(m_rows.size()); }

    void clear();
    // Takes a file's text (after the mark) as its records: lines end at LF,
    // a zero unit ends its line's record, trailing white space is dropped,
    // empty lines are skipped. Calls `onName` with each record's name
    // (without its "@"). The text is kept as it is, and the cells point
    // into it.
    template <typename F>
    void setText(std::u16string text, F&& onName);

    // The cell as sorted: the name column without its "@".
    std::u16string_view sortText(int row, int column) const;
    std::u16string detail(int row) const;
    std::u16string labelledFields(int row) const;
    std::u16string displayName(int row) const;

private:
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };
    struct Row {
        Span line;
        std::array<Span, 5> cells; // in column order, the name without delimiters
    };

    void addRecord(std::size_t start, std::size_t length);
    std::u16string_view text(Span span) const { return std::u16string_view(m_text).substr(span.start, span.length); }

    DataKind m_kind;
    std::u16string m_text; // every record's line, one after the other
    std::vector<Row> m_rows;
};

template <typename F>
void RecordTable::setText(std::u16string text, F&& onName)
{
    clear();
    m_text = std::move(text);
    const std::u16string_view all(m_text);
    std::size_t from = 0;
    std::size_t zero = all.find(u'\0');
    while (from < all.size()) {
        std::size_t end = all.find(u'\n', from);
        if (end == std::u16string_view::npos)
            end = all.size();
        // A zero unit ends its line's record, as it ends a string: the rest
        // of that line is lost, never the lines after it.
        if (zero < from)
            zero = all.find(u'\0', from);
        const std::u16string_view record = data_records::trimRight(all.substr(from, std::min(end, zero) - from));
        if (!record.empty()) {
            addRecord(from, record.size());
            onName(sortText(rowCount() - 1, 1));
        }
        from = end + 1;
    }
}
