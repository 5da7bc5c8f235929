#include "reference/reference_tab.h"

#include "platform/filter_line.h"
#include "platform/text_units.h"
#include "reference/list_sorting.h"
#include "reference/reference_list.h"
#include "reference/sortable_list_model.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace {

// Between the filter line and the list below it, and before its count.
constexpr int kFilterGap = 4;

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

ReferenceTab::ReferenceTab(const QString& title, Rows rows, QWidget* pane)
    : QObject(pane), m_rows(std::move(rows)), m_list(new ReferenceList(pane)), m_filter(new FilterLine(pane)),
      m_count(new QLabel(pane))
{
    SortableListModel* model = m_rows.model;
    m_list->setModel(model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true); // no per-row work, whatever the row count
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSortingEnabled(false);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (std::size_t c = 0; c < model->columns().size(); ++c)
        m_list->setColumnWidth(int(c), model->columns()[c].width);
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const QString list = title + QStringLiteral(" list"), filter = title + QStringLiteral(" filter");
    m_list->setObjectName(list);
    m_list->setAccessibleName(list);
    m_filter->setObjectName(filter);
    m_filter->setAccessibleName(filter);
    m_count->setObjectName(title + QStringLiteral(" count"));

    // The row losing the selection is told first, then the row gaining it.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& index : deselected.indexes())
                    if (index.column() == 0)
                        OnItemchangedList(index.row());
                for (const QModelIndex& index : selected.indexes())
                    if (index.column() == 0)
                        OnItemchangedList(index.row());
            });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &ReferenceTab::OnColumnclickList);
    // The filter text is the session's only; the profile never sees it.
    connect(m_filter, &QLineEdit::textChanged, model,
            [model](const QString& text) { model->setFilter(qtext::units(text)); });
    connect(m_filter, &FilterLine::toList, m_list, [this] { m_list->setFocus(Qt::TabFocusReason); });
}

bool ReferenceTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list) {
        // Coming to the list from the keyboard shows where the arrow keys
        // start; a click picks its own row.
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            showCurrentRow();
        // Enter inserts as a double-click does; the list's own Enter (its
        // "activated") is never connected, so nothing is inserted twice.
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            OnDblclkList();
            return true;
        }
    } else if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The press before it has selected the row under the pointer; what
        // is inserted is the selected row, wherever the double-click was.
        OnDblclkList();
    }
    return QObject::eventFilter(watched, event);
}

// ---- layout -------------------------------------------------------------------

void ReferenceTab::setFilterShown(bool shown)
{
    m_filter->setVisible(shown);
    m_count->setVisible(shown);
}

void ReferenceTab::arrange(int x, int y, int w, int h)
{
    const int fh = m_filter->sizeHint().height();
    const int top = fh + kFilterGap;
    const QFontMetrics metrics = m_count->fontMetrics();
    // Room for every count up to all rows shown, so the line keeps its width
    // as it filters, and for the other tabs' hits when they are told; the
    // filter line keeps a quarter of the column.
    const QString widest = QStringLiteral("%1 of %1").arg(model().recordCount());
    const int needed = std::max(metrics.horizontalAdvance(widest), metrics.horizontalAdvance(m_countText)) + 2;
    const int countWidth = std::min(std::max(w - w / 4 - kFilterGap, 0), needed);
    // A pane narrower than its margins gets empty controls, not negative ones.
    m_filter->setGeometry(x, y, std::max(w - countWidth - kFilterGap, 0), fh);
    m_count->setGeometry(x + std::max(w, 0) - countWidth, y, countWidth, fh);
    fitCount();
    m_list->setGeometry(x, y + top, std::max(w, 0), std::max(h - top, 0));
}

bool ReferenceTab::setCountText(const QString& text)
{
    if (text == m_countText)
        return false;
    m_countText = text;
    m_count->setText(text);
    m_count->setToolTip(QString());
    return true;
}

void ReferenceTab::fitCount()
{
    // Cut at its end where the room is short, and whole in its tip.
    const QString shown = m_count->fontMetrics().elidedText(m_countText, Qt::ElideRight, m_count->width());
    m_count->setText(shown);
    m_count->setToolTip(shown == m_countText ? QString() : m_countText);
}

// ---- the rows -------------------------------------------------------------------

void ReferenceTab::showCurrentRow()
{
    // The first row becomes current and selected, so the detail box shows it.
    if (!m_list->currentIndex().isValid() && model().rowCount() > 0)
        m_list->setCurrentIndex(model().index(0, 0));
}

int ReferenceTab::rowShowing(int record)
{
    if (record < 0 || record >= model().recordCount())
        return -1;
    const auto rowOf = [this, record] {
        for (int row = 0; row < model().rowCount(); ++row)
            if (model().recordAt(row) == record)
                return row;
        return -1;
    };
    int row = rowOf();
    if (row < 0 && !m_filter->text().isEmpty()) {
        m_filter->clear(); // the filter hides it
        row = rowOf();
    }
    return row;
}

void ReferenceTab::chooseRow(int row)
{
    const QModelIndex index = model().index(row, 0);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
    // Selecting the row already selected tells nobody: the box is filled here.
    OnItemchangedList(row);
}

void ReferenceTab::OnItemchangedList(int row)
{
    if (const std::optional<QString> detail = m_rows.detailOf(model().recordAt(row)))
        Q_EMIT detailChanged(*detail);
}

void ReferenceTab::OnDblclkList()
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        Q_EMIT insertRequested(QString());
        return;
    }
    const auto first = std::min_element(rows.begin(), rows.end(),
                                        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    Q_EMIT insertRequested(m_rows.nameOf(model().recordAt(first->row())));
}

// ---- sorting ------------------------------------------------------------------

void ReferenceTab::OnColumnclickList(int column)
{
    // A click on the column sorted last turns the order round, once.
    const bool descending = column == m_nSortCol;
    m_nSortCol = descending ? -1 : column;
    sort(column, descending);
}

void ReferenceTab::sortAscending(int column)
{
    sort(column, false);
    m_nSortCol = column;
}

void ReferenceTab::sort(int column, bool descending)
{
    const auto& numeric = m_rows.numericColumns;
    const bool byNumber = std::find(numeric.begin(), numeric.end(), column) != numeric.end();
    model().sort(ListSortInfo{&model(), column, descending ? 1 : 0, byNumber ? 1 : 0});
}
