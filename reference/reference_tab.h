#pragma once
// One tab of the reference pane: its list, the filter line above it with
// the count of the rows shown, the rows' model, and what happens when a row
// is chosen, when a double-click or Enter takes it and when a header is
// clicked. The pane makes three that differ only in what their rows are.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class FilterLine;
class QLabel;
class QWidget;
class ReferenceList;
class SortableListModel;

class ReferenceTab : public QObject {
    Q_OBJECT
public:
    // What the rows of a tab are; all else is the same on every tab.
    struct Rows {
        SortableListModel* model; // the pane's
        // The columns a header click compares as numbers.
        std::vector<int> numericColumns;
        // What a double-click on a record puts into the script.
        std::function<QString(int record)> nameOf;
        // The detail box's text for a record; none leaves the box as it is.
        std::function<std::optional<QString>(int record)> detailOf;
    };

    // Its widgets are the pane's children, named after `title` ("Item list",
    // "Item filter", "Item count") for assistive tools.
    ReferenceTab(const QString& title, Rows rows, QWidget* pane);

    ReferenceList* list() const { return m_list; }
    FilterLine* filter() const { return m_filter; }
    SortableListModel& model() const { return *m_rows.model; }

    // The filter line and its count; the list is shown on its own.
    void setFilterShown(bool shown);
    // The filter line and its count side by side at (x, y), the list below
    // them, in a column of w x h.
    void arrange(int x, int y, int w, int h);
    // The count beside the filter line, whole, until the next arrangement
    // fits it to its room; false when it says that already.
    bool setCountText(const QString& text);

    // As a first click on the header of `column` sorts.
    void sortAscending(int column);
    // The row that shows `record`, the filter emptied where it hides it;
    // -1 when there is none.
    int rowShowing(int record);
    // `row` chosen and in view, and its record in the detail box.
    void chooseRow(int row);

Q_SIGNALS:
    void detailChanged(const QString& text);
    // A name for the script at the caret (empty: no row chosen).
    void insertRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnItemchangedList(int row);
    void OnDblclkList();
    void OnColumnclickList(int column);
    void sort(int column, bool descending);
    void showCurrentRow();
    void fitCount();

    Rows m_rows;
    ReferenceList* m_list;
    FilterLine* m_filter;
    QLabel* m_count;
    QString m_countText; // whole, as the label may show it cut
    int m_nSortCol = -1; // the column sorted last in ascending order; -1: none
};
