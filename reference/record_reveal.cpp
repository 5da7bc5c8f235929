// Showing one record of a list on request: its tab, its row selected and in
// view, its fields in the detail box.
#include "reference/ai_form_view.h"

#include "reference/record_list_model.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeView>

bool CAIFormView::showRecord(int tab, int record)
{
    QTreeView* lists[] = {m_listItem, m_listNPC, m_listHtml};
    if (tab < 0 || tab > 2 || record < 0)
        return false;
    QTreeView* list = lists[tab];
    auto* model = static_cast<SortableListModel*>(list->model());
    if (record >= model->recordCount())
        return false;
    auto rowOf = [model, record] {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->recordAt(row) == record)
                return row;
        return -1;
    };
    int row = rowOf();
    if (row < 0 && !filterLine(tab)->text().isEmpty()) {
        filterLine(tab)->clear(); // the filter hides it
        row = rowOf();
    }
    if (row < 0)
        return false;
    if (m_tabData->currentIndex() != tab)
        m_tabData->setCurrentIndex(tab); // empties the detail box
    const QModelIndex index = model->index(row, 0);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(index);
    // Selecting the row already selected tells nobody: the box is filled here.
    if (tab == 0)
        OnItemchangedListItem(row);
    else if (tab == 1)
        OnItemchangedListNPC(row);
    else
        OnItemchangedListHtml(row);
    return true;
}

int CAIFormView::pageRecord(std::u16string_view name) const
{
    for (int record = 0; record < m_pages->recordCount(); ++record)
        if (m_pages->page(record) == name)
            return record;
    return -1;
}
