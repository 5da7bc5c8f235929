#include "editor/outline_pane.h"

#include "editor/outline_filter.h"
#include "editor/outline_model.h"
#include "platform/filter_line.h"
#include "platform/text_units.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

OutlinePane::OutlinePane(QWidget* parent)
    : QWidget(parent), m_model(new OutlineModel(this)), m_shown(new OutlineFilter(*m_model, this)),
      m_filter(new FilterLine(this)), m_tree(new QTreeView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_filter);
    layout->addWidget(m_tree);

    m_tree->setModel(m_shown);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true); // no per-row work, whatever the row count
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setExpandsOnDoubleClick(false); // a click goes to the name; the arrow opens
    m_tree->header()->setStretchLastSection(true);
    m_tree->installEventFilter(this);

    m_filter->setObjectName(QStringLiteral("Outline filter"));
    m_filter->setAccessibleName(m_filter->objectName());
    m_tree->setObjectName(QStringLiteral("Outline"));
    m_tree->setAccessibleName(m_tree->objectName());

    connect(m_filter, &QLineEdit::textChanged, this, &OutlinePane::filterChanged);
    connect(m_filter, &FilterLine::toList, this, [this] {
        if (!m_tree->currentIndex().isValid() && m_shown->rowCount() > 0)
            m_tree->setCurrentIndex(m_shown->index(0, 0));
        m_tree->setFocus(Qt::TabFocusReason);
    });
    connect(m_tree, &QTreeView::clicked, this, &OutlinePane::goTo);
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) { remember(index, true); });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) { remember(index, false); });
    // Classes that come into view, by an edit or the filter, open as they
    // were left.
    connect(m_shown, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            openRows(first, last);
    });
    connect(m_shown, &QAbstractItemModel::modelReset, this, [this] { openRows(0, m_shown->rowCount() - 1); });
}

OutlinePane::~OutlinePane() = default;

void OutlinePane::reset(const ScriptStructure& structure)
{
    m_place = -1;
    m_model->reset(structure);
}

void OutlinePane::follow(const ScriptStructure& structure, const ScriptStructure::Change& change)
{
    m_model->follow(structure, change);
}

void OutlinePane::showPlace(int line)
{
    m_place = line;
    selectPlace();
}

void OutlinePane::selectPlace()
{
    // A member the filter leaves out, or one in a closed class, is shown by
    // its class.
    const QModelIndex holding = m_place < 0 ? QModelIndex() : m_model->entryHolding(m_place);
    QModelIndex entry = m_shown->mapFromSource(holding);
    if (!entry.isValid() && holding.parent().isValid())
        entry = m_shown->mapFromSource(holding.parent());
    if (entry.parent().isValid() && !m_tree->isExpanded(entry.parent()))
        entry = entry.parent();
    QItemSelectionModel* selection = m_tree->selectionModel();
    if (!entry.isValid()) {
        selection->clear();
        return;
    }
    if (entry == m_tree->currentIndex() && selection->isSelected(entry))
        return;
    selection->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    m_tree->scrollTo(entry);
}

void OutlinePane::filterChanged(const QString& text)
{
    m_shown->setText(qtext::units(text));
    // A filter shows every class it keeps open, so that the members it kept
    // are in view; emptied, each class is as it was left.
    openRows(0, m_shown->rowCount() - 1);
    // The rows the filter took away may have held the selection.
    selectPlace();
}

void OutlinePane::openRows(int first, int last)
{
    m_opening = true;
    const bool filtering = m_shown->isFiltering();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_shown->index(row, 0);
        const bool open = filtering || m_model->isOpen(m_shown->mapToSource(index).row());
        if (m_tree->isExpanded(index) != open)
            m_tree->setExpanded(index, open);
    }
    m_opening = false;
}

void OutlinePane::remember(const QModelIndex& index, bool open)
{
    // What a filter opens is its own; the author's choice is kept for after.
    if (m_opening || m_shown->isFiltering() || index.parent().isValid())
        return;
    m_model->setOpen(m_shown->mapToSource(index).row(), open);
}

void OutlinePane::goTo(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const TextPoint at = m_model->nameAt(m_shown->mapToSource(index));
    Q_EMIT goToRequested(at.line, at.column);
}

bool OutlinePane::eventFilter(QObject* watched, QEvent* event)
{
    // The tree's own Enter ("activated") is never connected: on some
    // platforms a single click activates too, and would go twice.
    if (watched == m_tree && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        goTo(m_tree->currentIndex());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
