#include "reference/record_list_model.h"

namespace {

std::vector<SortableListModel::Column> columnsFor(DataKind kind)
{
    if (kind == DataKind::Item)
        return {{QStringLiteral("ID"), 64}, {QStringLiteral("Name"), 128}, {QStringLiteral("Item Type"), 128}};
    return {{QStringLiteral("ID"), 64},
            {QStringLiteral("Name"), 128},
            {QStringLiteral("Class"), 128},
            {QStringLiteral("Level"), 42},
            {QStringLiteral("Race"), 64}};
}

} // namespace

RecordListModel::RecordListModel(DataKind kind, QObject* parent)
    : SortableListModel(columnsFor(kind), parent), m_table(kind)
{
}

void RecordListModel::clear()
{
    beginReload();
    m_table.clear();
    endReload();
}

void RecordListModel::setTable(RecordTable table)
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

PageListModel::PageListModel(QObject* parent) : SortableListModel({{QStringLiteral("Name"), 200}}, parent) {}

void PageListModel::setPages(std::vector<std::u16string> names)
{
    beginReload();
    m_pages = std::move(names);
    endReload();
}
