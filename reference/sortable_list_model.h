#pragma once
// The rows of one reference list, shown in the order of the last header
// click and narrowed to the filter line's text. Rows are never moved: the
// model keeps the order as a permutation, and the rows shown as the records
// of that order which match.
#include "reference/name_match.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <string_view>
#include <vector>

struct ListSortInfo;

class SortableListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString heading;
        int width;
    };

    SortableListModel(std::vector<Column> columns, QObject* parent = nullptr);

    const std::vector<Column>& columns() const { return m_columns; }

    // Cells of a record, by its place in the data rather than on screen.
    virtual int recordCount() const = 0;
    virtual std::u16string_view sortText(int record, int column) const = 0;
    virtual QString displayText(int record, int column) const;

    // Where the filter and the keyboard look: the name, shown after the
    // prefix, and the ID (-1: none).
    virtual int nameColumn() const { return 0; }
    virtual std::u16string_view shownPrefix() const { return {}; }
    virtual int idColumn() const { return -1; }

    int recordAt(int row) const { return rows()[std::size_t(row)]; }
    void sort(const ListSortInfo& info);
    // Shows only the rows that match; an empty text shows them all. Kept
    // over a reload.
    void setFilter(std::u16string_view text);
    // The records a filter of `text` would show, leaving the rows as they are.
    int countMatches(std::u16string_view text) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    // Around any change of the records: the order starts again as read.
    void beginReload() { beginResetModel(); }
    void endReload();

private:
    const std::vector<int>& rows() const { return m_filter.empty() ? m_order : m_shown; }
    void sortOrder(const ListSortInfo& info);
    bool matches(int record) const { return matches(m_filter, record); }
    bool matches(const NameFilter& filter, int record) const;
    void matchRecords();
    void pickShownRows();
    // Runs `change` on the rows; the selection and the current row follow
    // their records, and leave a row that is no longer shown.
    template <typename F>
    void changeRows(QAbstractItemModel::LayoutChangeHint hint, F&& change);

    std::vector<Column> m_columns;
    std::vector<int> m_order; // every record, sorted
    NameFilter m_filter;
    std::vector<char> m_matches; // by record, while filtered
    std::vector<int> m_shown;    // the matching records of m_order, in its order
};
