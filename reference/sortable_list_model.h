#pragma once
// The rows of one reference list, shown in the order of the last header
// click. Rows are never moved: the model keeps the order as a permutation.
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

    int recordAt(int row) const { return m_order[std::size_t(row)]; }
    void sort(const ListSortInfo& info);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    // Around any change of the records: the order starts again as read.
    void beginReload() { beginResetModel(); }
    void endReload();

private:
    std::vector<Column> m_columns;
    std::vector<int> m_order;
};
