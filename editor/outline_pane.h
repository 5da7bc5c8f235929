#pragma once
// The outline beside the script: a filter line over a tree of the script's
// classes with their handlers and property lists. It is told the structure
// and each change of it, and the caret's line; it asks to go to a name when
// an entry is clicked or Enter is pressed on it, and leaves the keyboard to
// whoever answers.
// moc cannot read the standard library's concepts, which the structure
// reaches through <compare>; it needs none of it.
#ifndef Q_MOC_RUN
#include "document/script_structure.h"
#endif

#include <QWidget>

class FilterLine;
class OutlineFilter;
class OutlineModel;
class QTreeView;

class OutlinePane : public QWidget {
    Q_OBJECT
public:
    explicit OutlinePane(QWidget* parent = nullptr);
    ~OutlinePane() override;

    // A whole new structure: a load, a new script.
    void reset(const ScriptStructure& structure);
    // `structure` followed an edit; `change` is what its apply returned.
    void follow(const ScriptStructure& structure, const ScriptStructure::Change& change);
    // Selects the entry that holds `line` (its class while the class is
    // collapsed or its member filtered out), leaving the keyboard where it
    // is, and again for that line as the filter changes. Told after each
    // change, with the caret's line as the edit left it.
    void showPlace(int line);

    FilterLine* filter() const { return m_filter; }
    QTreeView* tree() const { return m_tree; }

Q_SIGNALS:
    // The name of the entry clicked or entered begins there.
    void goToRequested(int line, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectPlace();
    void filterChanged(const QString& text);
    void openRows(int first, int last);
    void remember(const QModelIndex& index, bool open);
    void goTo(const QModelIndex& index);

    OutlineModel* m_model;
    OutlineFilter* m_shown;
    FilterLine* m_filter;
    QTreeView* m_tree;
    bool m_opening = false; // the expansion is being set, not chosen
    int m_place = -1;       // the line last shown; none yet
};
