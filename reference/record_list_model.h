#pragma once
#include "reference/data_records.h"
#include "reference/sortable_list_model.h"

#include <memory>

// The item or NPC list.
class RecordListModel : public SortableListModel {
    Q_OBJECT
public:
    explicit RecordListModel(DataKind kind, QObject* parent = nullptr);

    const RecordTable& table() const { return *m_table; }

    void clear();
    // Records parsed elsewhere (beside the window) take the place of these;
    // other lists may show the same table.
    void setTable(std::shared_ptr<const RecordTable> table);

    int recordCount() const override { return m_table->rowCount(); }
    std::u16string_view sortText(int record, int column) const override { return m_table->sortText(record, column); }
    QString displayText(int record, int column) const override;
    int nameColumn() const override { return 1; }
    std::u16string_view shownPrefix() const override { return u"@"; }
    int idColumn() const override { return 0; }

private:
    std::shared_ptr<const RecordTable> m_table;
};

// The HTML page list: file names only.
class PageListModel : public SortableListModel {
    Q_OBJECT
public:
    explicit PageListModel(QObject* parent = nullptr);

    using Pages = std::vector<std::u16string>;

    void setPages(Pages names);
    void setPages(std::shared_ptr<const Pages> names);
    const std::u16string& page(int record) const { return (*m_pages)[std::size_t(record)]; }

    int recordCount() const override { return int(m_pages->size()); }
    std::u16string_view sortText(int record, int) const override { return (*m_pages)[std::size_t(record)]; }

private:
    std::shared_ptr<const Pages> m_pages;
};
