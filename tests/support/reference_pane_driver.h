#pragma once
// The reference pane as a person works it: the tabs by their texts, the
// list, filter line and count on show, the rows as they read, clicks and
// keys on them, and the detail box. The widgets are found by the names
// they carry for assistive tools, never through the pane's members.
#include "reference/ai_form_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

class ReferencePaneDriver {
public:
    explicit ReferencePaneDriver(CAIFormView& pane) : m_pane(pane) {}

    QTabBar* tabs() const { return find<QTabBar>(QStringLiteral("Tabs")); }
    // The text of the tab shown.
    QString shownTab() const { return tabs()->tabText(tabs()->currentIndex()); }
    // A click on the tab of that text.
    void chooseTab(const QString& text) const
    {
        QTabBar* bar = tabs();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == text)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        if (shownTab() != text)
            qFatal("the tab \"%s\" could not be chosen", qPrintable(text));
    }

    // The widgets of a tab, by default of the one shown.
    QTreeView* list(const QString& tab = {}) const { return find<QTreeView>(of(tab) + QStringLiteral(" list")); }
    QLineEdit* filter(const QString& tab = {}) const { return find<QLineEdit>(of(tab) + QStringLiteral(" filter")); }
    QLabel* count(const QString& tab = {}) const { return find<QLabel>(of(tab) + QStringLiteral(" count")); }
    QPlainTextEdit* detailBox() const { return find<QPlainTextEdit>(QStringLiteral("Details")); }
    QString detail() const { return detailBox()->toPlainText(); }

    // What the shown list shows.
    int rowCount() const { return list()->model()->rowCount(); }
    QString cell(int row, int column) const { return list()->model()->index(row, column).data().toString(); }
    QStringList column(int column) const
    {
        QStringList out;
        for (int row = 0; row < rowCount(); ++row)
            out << cell(row, column);
        return out;
    }
    QStringList headings() const
    {
        QStringList out;
        for (int c = 0; c < list()->model()->columnCount(); ++c)
            out << list()->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The cell of the chosen row (empty: none chosen), and of the current one.
    QString chosen(int column) const
    {
        const QModelIndexList rows = list()->selectionModel()->selectedRows(column);
        return rows.size() == 1 ? rows.front().data().toString() : QString();
    }
    QString current(int column) const
    {
        const QModelIndex at = list()->currentIndex();
        return at.isValid() ? cell(at.row(), column) : QString();
    }

    // Mouse clicks on the shown list: a row is scrolled into view first.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rowPoint(row));
    }
    // As a mouse gives it: a click, then the double-click, then the button
    // let go (QTest ends its double-click on the press, and Qt would go on
    // taking the button for held).
    void doubleClickRow(int row) const
    {
        const QPoint at = rowPoint(row);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, at);
    }
    // Below the last row, where no row is.
    void doubleClickBelowTheRows() const
    {
        QWidget* rows = list()->viewport();
        const QPoint at(rows->width() / 2, rows->height() - 2);
        QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
    }
    void clickHeader(int column) const
    {
        QHeaderView* header = list()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // Real key events; a letter beyond ASCII comes as its text with no key
    // code, as a keyboard layout gives it.
    static void typeKeys(QWidget* widget, const QString& text)
    {
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(widget, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void typeInFilter(const QString& text) const { typeKeys(filter(), text); }

private:
    QString of(const QString& tab) const { return tab.isEmpty() ? shownTab() : tab; }

    template <typename Widget>
    Widget* find(const QString& name) const
    {
        Widget* widget = m_pane.findChild<Widget*>(name);
        if (!widget)
            qFatal("the reference pane has no \"%s\"", qPrintable(name));
        return widget;
    }

    QPoint rowPoint(int row) const
    {
        QTreeView* view = list();
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        // Where the row shows: a narrow list cuts its cells.
        return view->visualRect(index).intersected(view->viewport()->rect()).center();
    }

    CAIFormView& m_pane;
};
