#pragma once
// One reference list as the keyboard sees it: typing letters goes to the
// next name that starts with them, and the filter line above it narrows
// the rows.
#include "reference/name_match.h"

#include <QElapsedTimer>
#include <QTreeView>

class SortableListModel;

// Its name column is as wide as the widest name, at most half the list or
// its first width where that is more (a list of one column: at least its
// first width, at most the list); a width set from outside holds until the
// next load. Resting on a cut cell shows its whole text.
class ReferenceList : public QTreeView {
    Q_OBJECT
public:
    explicit ReferenceList(QWidget* parent = nullptr);

    // A SortableListModel.
    void setModel(QAbstractItemModel* model) override;
    // Looks in the name column, not the current cell's, and ignores the
    // "@" and the case.
    void keyboardSearch(const QString& search) override;
    // The tip over a point of the viewport: the cell's whole text where it
    // is cut, else none.
    QString cellTipAt(const QPoint& point) const;

protected:
    // Letters typed after leaving the list start a new search.
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void measureNames();
    void fitNameColumn();
    int textMargins() const;

    SortableListModel* m_list = nullptr;
    QMetaObject::Connection m_loads; // its resets: a load, or a list emptied
    TypeAhead m_typed;
    QElapsedTimer m_clock;
    int m_namesWidth = -1; // what the widest name needs; -1: no rows
    bool m_fitting = false;
    bool m_setFromOutside = false;
};
