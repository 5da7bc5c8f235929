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
    matchRecords();
    pickShownRows();
    endResetModel();
}

template <typename F>
void SortableListModel::changeRows(QAbstractItemModel::LayoutChangeHint hint, F&& change)
{
    Q_EMIT layoutAboutToBeChanged({}, hint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> recordsBefore;
    for (const QModelIndex& index : before)
        recordsBefore.push_back(recordAt(index.row()));

    change();

    QModelIndexList after;
    if (!before.isEmpty()) {
        std::vector<int> rowOf(std::size_t(recordCount()), -1);
        const std::vector<int>& shown = rows();
        for (std::size_t row = 0; row < shown.size(); ++row)
            rowOf[std::size_t(shown[row])] = int(row);
        for (qsizetype i = 0; i < before.size(); ++i) {
            const int row = rowOf[std::size_t(recordsBefore[std::size_t(i)])];
            after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
        }
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, hint);
}

void SortableListModel::setFilter(std::u16string_view text)
{
    NameFilter filter(text);
    changeRows(QAbstractItemModel::NoLayoutChangeHint, [&] {
        // A letter typed on the end (or anywhere) can only drop rows: only
        // the rows shown are tried again.
        const bool narrower = filter.narrows(m_filter);
        m_filter = std::move(filter);
        if (!narrower) {
            matchRecords();
            pickShownRows();
            return;
        }
        std::size_t kept = 0;
        for (int record : m_shown) {
            const bool match = matches(record);
            m_matches[std::size_t(record)] = match;
            if (match)
                m_shown[kept++] = record;
        }
        m_shown.resize(kept);
    });
}

bool SortableListModel::matches(const NameFilter& filter, int record) const
{
    const int id = filter.looksAtIds() ? idColumn() : -1;
    return filter.matches(shownPrefix(), sortText(record, nameColumn()),
                          id < 0 ? std::u16string_view() : sortText(record, id));
}

int SortableListModel::countMatches(std::u16string_view text) const
{
    const NameFilter filter(text);
    if (filter.empty())
        return recordCount();
    int count = 0;
    for (int record = 0; record < recordCount(); ++record)
        count += matches(filter, record) ? 1 : 0;
    return count;
}

void SortableListModel::matchRecords()
{
    if (m_filter.empty()) {
        m_matches.clear();
        return;
    }
    const std::size_t count = std::size_t(recordCount());
    m_matches.resize(count);
    for (std::size_t record = 0; record < count; ++record)
        m_matches[record] = matches(int(record));
}

void SortableListModel::pickShownRows()
{
    m_shown.clear();
    if (m_filter.empty())
        return;
    for (int record : m_order)
        if (m_matches[std::size_t(record)])
            m_shown.push_back(record);
}

void SortableListModel::sort(const ListSortInfo& info)
{
    changeRows(QAbstractItemModel::VerticalSortHint, [&] { sortOrder(info); });
}

void SortableListModel::sortOrder(const ListSortInfo& info)
{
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
    pickShownRows();
}

int SortableListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows().size());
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

Qt::ItemFlags SortableListModel::flags(const QModelIndex& index) const
{
    // Said outright, the tree view skips its per-row look for expanded rows
    // when it lays the rows out again after each filter keystroke.
    return QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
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
