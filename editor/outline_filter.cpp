#include "editor/outline_filter.h"

#include "editor/outline_model.h"
#include "platform/caseless_text.h"

OutlineFilter::OutlineFilter(OutlineModel& outline, QObject* parent) : QSortFilterProxyModel(parent), m_outline(outline)
{
    setSourceModel(&outline);
    setRecursiveFilteringEnabled(true); // a member kept keeps its class
    setAutoAcceptChildRows(true);       // a class kept keeps its members
}

void OutlineFilter::setText(std::u16string_view text)
{
    std::u16string folded = caseless_text::folded(text);
    if (folded == m_text)
        return;
    m_text = std::move(folded);
    invalidateFilter();
}

bool OutlineFilter::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    return m_text.empty() || caseless_text::containsFolded(m_outline.nameOf(row, parent), m_text);
}
