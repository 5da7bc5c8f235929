#pragma once
// The reference pane beside the editor: a tab strip with the item, NPC and
// HTML page lists, each with a filter line above it, and a box showing every
// field of the chosen entry. A double-click or Enter puts the entry's name
// into the script.
#include "platform/command_target.h"

#include <QWidget>
#include <array>
#include <optional>
#include <string_view>

enum class DataKind;

class PageListModel;
class Profile;
class Prompts;
class QPlainTextEdit;
class QTabBar;
class RecordListModel;
class ReferenceData;
class ReferenceNames;
class ReferenceTab;

class CAIFormView : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    // A pane with lists of its own.
    CAIFormView(Profile& profile, Prompts& prompts, QWidget* parent = nullptr);
    // A pane that shows `data`, which other panes may show too.
    CAIFormView(ReferenceData& data, Prompts& prompts, QWidget* parent = nullptr);
    ~CAIFormView() override;

    // Sets the pane up and loads its lists, the first time only (the lists
    // the first time any pane of theirs asks). The data files are read
    // beside the window, and each list fills when its file is in; a newer
    // load of a list replaces one still running.
    void OnInitialUpdate();

    // The data location choosers of the Config menu: a choice is stored and
    // its list loaded again, in every pane that shows it.
    void SelectItemDataFile();
    void SelectNpcDataFile();
    void SelectHtmlFolder();

    // Shows a record (by its place in the data) on its tab (0 items, 1 NPCs,
    // 2 pages): selected, in view, in the detail box. False when there is none.
    bool showRecord(int tab, int record);
    int pageRecord(std::u16string_view name) const; // -1: not listed

    // The names of the loaded lists, as the script uses them.
    const ReferenceNames& names() const;
    ReferenceData& data() const { return m_data; }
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

private:
    void ShowCurrentList();
    void ArrangeControls(int cx, int cy);
    void OnSelchangeTabData();
    void showTable(DataKind kind);
    void showPages();
    std::optional<QString> pageText(int record);
    void showFilterCount(int tab);

    ReferenceData& m_data;
    Prompts& m_prompts;
    RecordListModel* m_items;
    RecordListModel* m_npcs;
    PageListModel* m_pages;
    QTabBar* m_tabData;
    std::array<ReferenceTab*, 3> m_tabs; // as the tab strip orders them: items, NPCs, pages
    QPlainTextEdit* m_editInfo;
    // The first arrangement hides the lists of the other tabs.
    bool m_bFirstSize = true;
};
