#include "reference/reference_list.h"

#include "platform/text_units.h"
#include "reference/sortable_list_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

ReferenceList::ReferenceList(QWidget* parent) : QTreeView(parent)
{
    m_clock.start();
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

FilterLine::FilterLine(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("Filter"));
    setClearButtonEnabled(true);
}

void FilterLine::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Down)) {
        Q_EMIT toList();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
