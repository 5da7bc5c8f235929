// Showing one record of a list on request: its tab, its row selected and in
// view, its fields in the detail box.
#include "reference/ai_form_view.h"

#include "reference/record_list_model.h"
#include "reference/reference_tab.h"

#include <QTabBar>

bool CAIFormView::showRecord(int tab, int record)
{
    if (tab < 0 || tab > 2)
        return false;
    ReferenceTab& shown = *m_tabs[std::size_t(tab)];
    const int row = shown.rowShowing(record);
    if (row < 0)
        return false;
    if (m_tabData->currentIndex() != tab)
        m_tabData->setCurrentIndex(tab); // empties the detail box
    shown.chooseRow(row);
    return true;
}

int CAIFormView::pageRecord(std::u16string_view name) const
{
    for (int record = 0; record < m_pages->recordCount(); ++record)
        if (m_pages->page(record) == name)
            return record;
    return -1;
}
