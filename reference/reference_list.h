#pragma once
// One reference list as the keyboard sees it: typing letters goes to the
// next name that starts with them, and the filter line above it narrows
// the rows.
#include "reference/name_match.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeView>

class ReferenceList : public QTreeView {
    Q_OBJECT
public:
    explicit ReferenceList(QWidget* parent = nullptr);

    // Looks in the name column, not the current cell's, and ignores the
    // "@" and the case.
    void keyboardSearch(const QString& search) override;

protected:
    // Letters typed after leaving the list start a new search.
    void focusOutEvent(QFocusEvent* event) override;

private:
    TypeAhead m_typed;
    QElapsedTimer m_clock;
};

// Escape empties it; Enter and Down go on to the list.
class FilterLine : public QLineEdit {
    Q_OBJECT
public:
    explicit FilterLine(QWidget* parent = nullptr);

Q_SIGNALS:
    void toList();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
