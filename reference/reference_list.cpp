#include "reference/reference_list.h"

#include "platform/text_units.h"
#include "reference/sortable_list_model.h"
#include "reference/text_width.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

ReferenceList::ReferenceList(QWidget* parent) : QTreeView(parent)
{
    m_clock.start();
    connect(header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (!m_fitting && m_list && section == m_list->nameColumn())
            m_setFromOutside = true;
    });
}

void ReferenceList::setModel(QAbstractItemModel* model)
{
    disconnect(m_loads);
    QTreeView::setModel(model);
    m_list = qobject_cast<SortableListModel*>(model);
    if (m_list)
        m_loads = connect(m_list, &QAbstractItemModel::modelReset, this, &ReferenceList::measureNames);
}

int ReferenceList::textMargins() const
{
    // As the item delegate leaves them on either side of a cell's text.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

void ReferenceList::measureNames()
{
    // A load: the names are measured once, every record of them, not only
    // the rows in view.
    m_setFromOutside = false;
    const SortableListModel* list = m_list;
    const int name = list->nameColumn();
    m_namesWidth = list->recordCount() == 0
                       ? -1
                       : widestTextWidth(font(), list->shownPrefix(), list->recordCount(),
                                         [list, name](int record) { return list->sortText(record, name); })
                             + textMargins();
    fitNameColumn();
}

void ReferenceList::fitNameColumn()
{
    if (!m_list || m_namesWidth < 0 || m_setFromOutside)
        return;
    const int column = m_list->nameColumn();
    const int first = m_list->columns()[std::size_t(column)].width;
    const int wanted = std::max(m_namesWidth, header()->sectionSizeHint(column));
    int width = 0;
    if (m_list->columnCount() == 1) {
        // Nothing else wants the room.
        width = std::max(first, std::min(wanted, viewport()->width()));
    } else {
        // Short names leave room to the other columns; long ones take up to
        // half the list, or the first width where that is less.
        width = std::min(wanted, std::max(first, viewport()->width() / 2));
    }
    m_fitting = true;
    setColumnWidth(column, width);
    m_fitting = false;
}

QString ReferenceList::cellTipAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    const QString text = index.data().toString();
    // The part of the cell on screen: the list may be scrolled sideways.
    const int shown = visualRect(index).intersected(viewport()->rect()).width();
    return textWidth(QFontMetricsF(font()), text) + textMargins() > shown ? text : QString();
}

bool ReferenceList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = cellTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(indexAt(help->pos())));
        return true;
    }
    const bool handled = QTreeView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        fitNameColumn(); // half the list is another width now
    return handled;
}

void ReferenceList::keyboardSearch(const QString& search)
{
    const auto* list = qobject_cast<const SortableListModel*>(model());
    if (!list || search.isEmpty()) {
        m_typed.reset();
        return;
    }
    const TypeAhead::Search step =
        m_typed.type(qtext::units(search), m_clock.elapsed(), QApplication::keyboardInputInterval());
    const QModelIndex current = currentIndex();
    const int from = !current.isValid() ? 0 : step.fromNextRow ? current.row() + 1 : current.row();
    const int name = list->nameColumn();
    const int row = findRowStartingWith(list->rowCount(), from, step.letters,
                                        [list, name](int r) { return list->sortText(list->recordAt(r), name); });
    if (row < 0)
        return;
    const QModelIndex found = list->index(row, current.isValid() ? current.column() : 0);
    setCurrentIndex(found); // one row at a time: this selects it
    scrollTo(found);
}

void ReferenceList::focusOutEvent(QFocusEvent* event)
{
    m_typed.reset();
    QTreeView::focusOutEvent(event);
}
