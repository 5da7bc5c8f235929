#include "reference/sortable_list_model.h"

#include "reference/list_sorting.h"

#include <algorithm>
#include <numeric>

SortableListModel::SortableListModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

QString SortableListModel::displayText(int record, int column) const
{
    const std::u16string_view text = sortText(record, column);
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

void SortableListModel::endReload()
{
    m_order.resize(std::size_t(recordCount()));
    std::iota(m_order.begin(), m_order.end(), 0);
    endResetModel();
}

void SortableListModel::sort(const ListSortInfo& info)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> recordsBefore;
    for (const QModelIndex& index : before)
        recordsBefore.push_back(recordAt(index.row()));

    // Each cell is fetched (and a number read) once, not once per comparison;
    // the comparison is CompareListItems' own.
    if (info.bNumeric) {
        std::vector<int> numbers(m_order.size());
        for (std::size_t record = 0; record < numbers.size(); ++record)
            numbers[record] = wtoi(sortText(int(record), info.nColumn));
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            return compareNumbers(numbers[std::size_t(a)], numbers[std::size_t(b)], info) < 0;
        });
    } else {
        std::vector<std::u16string_view> texts(m_order.size());
        for (std::size_t record = 0; record < texts.size(); ++record)
            texts[record] = sortText(int(record), info.nColumn);
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            return compareCells(texts[std::size_t(a)], texts[std::size_t(b)], info) < 0;
        });
    }

    // Selection and current row follow their records.
    std::vector<int> rowOf(m_order.size());
    for (std::size_t row = 0; row < m_order.size(); ++row)
        rowOf[std::size_t(m_order[row])] = int(row);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(rowOf[std::size_t(recordsBefore[std::size_t(i)])], before[i].column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int SortableListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int SortableListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SortableListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return displayText(recordAt(index.row()), index.column());
}

QVariant SortableListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[std::size_t(section)].heading;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}
