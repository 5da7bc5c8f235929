#include "reference/data_records.h"

#include "platform/wide_ctype.h"

#include <algorithm>

namespace data_records {

std::u16string_view trimRight(std::u16string_view line)
{
    std::size_t end = line.size();
    while (end > 0 && wide_ctype::isSpace(line[end - 1]))
        --end;
    return line.substr(0, end);
}

std::u16string_view innerName(std::u16string_view nameField)
{
    return nameField.size() < 3 ? std::u16string_view() : nameField.substr(1, nameField.size() - 2);
}

std::u16string_view valuePart(std::u16string_view f)
{
    const std::size_t equals = f.find(u'=');
    return equals == std::u16string_view::npos ? f : f.substr(equals + 1);
}

std::u16string detailText(std::u16string_view record)
{
    std::u16string out;
    out.reserve(record.size() + 32);
    for (char16_t c : record) {
        if (c == u'\t')
            out += u"\r\n";
        else
            out += c;
    }
    return out;
}

namespace {

constexpr std::u16string_view kItemTitles[] = {u"ID", u"Name", u"Item Type"};
constexpr std::u16string_view kNpcTitles[] = {u"ID", u"Name", u"Class", u"Level", u"Race"};
constexpr int kItemFields[] = {2, 3, 1};
constexpr int kNpcFields[] = {2, 3, 1, 4, 9};
constexpr int kNameColumn = 1;

} // namespace

std::span<const std::u16string_view> columnTitles(DataKind kind)
{
    if (kind == DataKind::Item)
        return kItemTitles;
    return kNpcTitles;
}

std::span<const int> columnFields(DataKind kind)
{
    if (kind == DataKind::Item)
        return kItemFields;
    return kNpcFields;
}

std::u16string_view columnPart(DataKind kind, int column, std::u16string_view field)
{
    if (column == kNameColumn)
        return innerName(field);
    if (kind == DataKind::Npc && column >= 3) // level and race
        return valuePart(field);
    return field;
}

std::u16string labelledFields(DataKind kind, std::u16string_view record)
{
    std::vector<std::u16string_view> fields;
    for (std::size_t from = 0;;) {
        const std::size_t tab = record.find(u'\t', from);
        fields.push_back(record.substr(from, tab == std::u16string_view::npos ? tab : tab - from));
        if (tab == std::u16string_view::npos)
            break;
        from = tab + 1;
    }
    const std::span<const int> shown = columnFields(kind);
    const std::span<const std::u16string_view> titles = columnTitles(kind);
    const auto isShown = [shown](std::size_t f) { return std::find(shown.begin(), shown.end(), int(f)) != shown.end(); };

    std::u16string out;
    const auto line = [&out](std::u16string_view text) {
        if (!out.empty())
            out += u'\n';
        out += text;
    };
    for (std::size_t c = 0; c < shown.size(); ++c) {
        const std::size_t f = std::size_t(shown[c]);
        if (f >= fields.size())
            continue;
        std::u16string labelled(titles[c]);
        labelled += c == kNameColumn ? u": @" : u": ";
        labelled += columnPart(kind, int(c), fields[f]);
        line(labelled);
    }
    std::size_t end = fields.size();
    if (end > 4 && !isShown(end - 1) && fields[end - 1].find(u'=') == std::u16string_view::npos)
        --end; // the closing tag
    for (std::size_t f = 1; f < end; ++f)
        if (!isShown(f) && !fields[f].empty())
            line(fields[f]);
    return out;
}

} // namespace data_records

RecordTable::RecordTable(DataKind kind) : m_kind(kind) {}

void RecordTable::clear()
{
    m_text.clear();
    m_text.shrink_to_fit();
    m_rows.clear();
    m_rows.shrink_to_fit();
}

void RecordTable::addRecord(std::size_t start, std::size_t length)
{
    using namespace data_records;
    const std::u16string_view record = std::u16string_view(m_text).substr(start, length);
    Row row;
    row.line = {std::uint32_t(start), std::uint32_t(length)};
    auto spanOf = [&](std::u16string_view part) {
        return Span{std::uint32_t(row.line.start + (part.empty() ? 0 : part.data() - record.data())),
                    std::uint32_t(part.size())};
    };
    // The fields up to the last one shown, found in one pass.
    const std::span<const int> shown = columnFields(m_kind);
    std::array<std::u16string_view, 10> fields{};
    const std::size_t wanted = std::size_t(*std::max_element(shown.begin(), shown.end())) + 1;
    std::size_t from = 0;
    for (std::size_t f = 0; f < wanted && from <= record.size(); ++f) {
        const std::size_t tab = record.find(u'\t', from);
        const std::size_t end = tab == std::u16string_view::npos ? record.size() : tab;
        fields[f] = record.substr(from, end - from);
        if (tab == std::u16string_view::npos)
            break;
        from = tab + 1;
    }
    for (std::size_t c = 0; c < shown.size(); ++c)
        row.cells[c] = spanOf(columnPart(m_kind, int(c), fields[std::size_t(shown[c])]));
    m_rows.push_back(row);
}

std::u16string_view RecordTable::sortText(int row, int column) const
{
    return text(m_rows[std::size_t(row)].cells[std::size_t(column)]);
}

std::u16string RecordTable::displayName(int row) const
{
    const std::u16string_view name = sortText(row, 1);
    std::u16string shown;
    shown.reserve(name.size() + 1);
    shown.push_back(u'@');
    shown.append(name.begin(), name.end());
    return shown;
}

std::u16string RecordTable::detail(int row) const
{
    return data_records::detailText(text(m_rows[std::size_t(row)].line));
}

std::u16string RecordTable::labelledFields(int row) const
{
    return data_records::labelledFields(m_kind, text(m_rows[std::size_t(row)].line));
}
