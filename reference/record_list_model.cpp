#include "reference/record_list_model.h"

#include "platform/text_units.h"

#include <span>

namespace {

std::vector<SortableListModel::Column> columnsFor(DataKind kind)
{
    static constexpr int kItemWidths[] = {64, 128, 128};
    static constexpr int kNpcWidths[] = {64, 128, 128, 42, 64};
    const std::span<const int> widths = kind == DataKind::Item ? std::span<const int>(kItemWidths) : kNpcWidths;
    const std::vector<std::u16string> titles = data_records::columnTitles(kind);
    std::vector<SortableListModel::Column> columns;
    for (std::size_t c = 0; c < titles.size(); ++c)
        columns.push_back({qtext::fromStd(titles[c]), widths[c]});
    return columns;
}

} // namespace

RecordListModel::RecordListModel(DataKind kind, QObject* parent)
    : SortableListModel(columnsFor(kind), parent), m_table(std::make_shared<const RecordTable>(kind))
{
}

void RecordListModel::clear()
{
    setTable(std::make_shared<const RecordTable>(m_table->kind()));
}

void RecordListModel::setTable(std::shared_ptr<const RecordTable> table)
{
    beginReload();
    m_table = std::move(table);
    endReload();
}

QString RecordListModel::displayText(int record, int column) const
{
    const QString text = SortableListModel::displayText(record, column);
    return column == 1 ? QStringLiteral("@") + text : text;
}

PageListModel::PageListModel(QObject* parent)
    : SortableListModel({{tr("Name"), 200}}, parent), m_pages(std::make_shared<const Pages>())
{
}

void PageListModel::setPages(Pages names)
{
    setPages(std::make_shared<const Pages>(std::move(names)));
}

void PageListModel::setPages(std::shared_ptr<const Pages> names)
{
    beginReload();
    m_pages = std::move(names);
    endReload();
}
