#pragma once
// The reference pane beside the editor: a tab strip with the item, NPC and
// HTML page lists, each with a filter line above it, and a box showing every
// field of the chosen entry. A double-click or Enter puts the entry's name
// into the script.
#include "platform/command_target.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string_view>

class DataLoader;
struct DataFileLoad;
class FilterLine;
class PageListModel;
class Profile;
class Prompts;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QTabBar;
class QTreeView;
class RecordListModel;
class ReferenceNames;
class SortableListModel;

class CAIFormView : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    CAIFormView(Profile& profile, Prompts& prompts, QWidget* parent = nullptr);
    ~CAIFormView() override;

    // Sets the pane up and loads its lists, the first time only.
    void OnInitialUpdate();

    void ShowCurrentList();
    void ArrangeControls(int cx, int cy);

    // The data files are read beside the window: these start a load (false
    // when no file is set) and the list fills when it is done. A newer load
    // of a list replaces one still running.
    bool LoadItemData();
    bool LoadNPCData();
    bool LoadHtmlFiles();
    // A data file is still being read.
    bool isLoading() const;
    // What reads them, for tests that set its quiet interval or hold a load.
    DataLoader& dataLoader() const { return *m_loader; }

    // The data location choosers of the Config menu.
    void SelectItemDataFile();
    void SelectNpcDataFile();
    void SelectHtmlFolder();

    void OnSelchangeTabData();
    void OnItemchangedListItem(int row);
    void OnItemchangedListNPC(int row);
    void OnItemchangedListHtml(int row);
    void OnDblclkListItem();
    void OnDblclkListNPC();
    void OnDblclkListHtml();
    void OnColumnclickListItem(int column);
    void OnColumnclickListNPC(int column);
    void OnColumnclickListHtml(int column);

    // Shows a record (by its place in the data) on its tab (0 items, 1 NPCs,
    // 2 pages): selected, in view, in the detail box. False when there is none.
    bool showRecord(int tab, int record);
    int pageRecord(std::u16string_view name) const; // -1: not listed

    QTreeView* m_listHtml;
    QTreeView* m_listNPC;
    QTreeView* m_listItem;
    QPlainTextEdit* m_editInfo;
    QTabBar* m_tabData;
    QString m_strItemData;
    QString m_strNPCData;
    QString m_strHtmlFile; // ends with "/" once chosen
    int m_nItemSortCol = -1;
    int m_nNPCSortCol = -1;
    int m_nHtmlSortCol = -1;

    RecordListModel& itemModel() const { return *m_items; }
    RecordListModel& npcModel() const { return *m_npcs; }
    PageListModel& pageModel() const { return *m_pages; }
    // The names of the loaded lists, as the script uses them.
    const ReferenceNames& names() const { return *m_names; }
    // The filter line above the list of a tab, and its count of rows shown.
    QLineEdit* filterLine(int tab) const;
    QLabel* filterCount(int tab) const;
    // Where F6 stops in the pane: the shown tab's filter line and list.
    struct FocusStops {
        QWidget* filter;
        QWidget* list;
    };
    FocusStops focusStops() const;

Q_SIGNALS:
    // A name to put into the script at the caret (empty: none chosen); the
    // keyboard goes back to the script either way.
    void insertRequested(const QString& text);
    // For the status bar: "Loading <file name>…" once a load takes more than
    // a moment, empty when it is over.
    void loadProgress(const QString& text);
    // Every data file asked for is in its list (or has been reported).
    void loadsFinished();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* makeList(SortableListModel* model);
    void makeFilter(int tab);
    const SortableListModel& listModel(int tab) const;
    void showFilterCount(int tab);
    void fitFilterCount(int tab);
    void watchList(QTreeView* list, void (CAIFormView::*changed)(int), void (CAIFormView::*doubleClicked)(),
                   void (CAIFormView::*headerClicked)(int));
    void takeRecords(DataFileLoad&& load);
    void sortList(QTreeView* list, int column, int& lastColumn, bool numeric);
    void showCurrentRow(QTreeView* list);
    void insertIntoScript(const QString& text);
    int firstSelectedRecord(QTreeView* list) const;

    Profile& m_profile;
    Prompts& m_prompts;
    ReferenceNames* m_names;
    RecordListModel* m_items;
    RecordListModel* m_npcs;
    PageListModel* m_pages;
    DataLoader* m_loader;
    // The first arrangement hides the lists of the other tabs. The pane is
    // one per program, so this stands for a flag of the whole program.
    bool m_bFirstSize = true;
    std::map<QObject*, void (CAIFormView::*)()> m_doubleClicks; // list viewport -> handler
    // By tab, as the lists.
    FilterLine* m_filters[3] = {};
    QLabel* m_counts[3] = {};
    QString m_countTexts[3]; // whole, as the labels may show them cut
};
