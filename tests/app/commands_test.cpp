// Every command of the window: its texts, keys and tips, and what its menu
// entry shows as the focus, the text, the clipboard and the switches change.
#include "support/run_command.h"
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "editor/editor_ids.h"
#include "platform/command_router.h"
#include "platform/standard_ids.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

class Commands : public WindowFixture {
protected:
    void SetUp() override
    {
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        editor().setFocus();
    }

    // Every command's action, by id.
    std::map<int, QAction*> actions()
    {
        std::map<int, QAction*> byId;
        for (QAction* action : window().actions())
            if (const int id = action->data().toInt(); id > 0)
                byId[id] = action;
        return byId;
    }

    QMenu* menu(const QString& title)
    {
        for (QAction* top : window().menuBar()->actions())
            if (top->text() == title)
                return top->menu();
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }
};

// "+" enabled, "-" disabled; then "v" checked or "o" unchecked for an entry
// that shows a check mark.
std::string shown(const QAction& action)
{
    std::string state = action.isEnabled() ? "+" : "-";
    if (action.isCheckable())
        state += action.isChecked() ? "v" : "o";
    return state;
}

} // namespace

TEST_F(Commands, EveryCommandKeepsItsTextKeysPromptAndTip)
{
    // The tip is the toolbar's, or Qt's own from the text where a command has none.
    const struct {
        int id;
        const char* text;
        const char* keys;
        const char* prompt;
        const char* tip;
    } rows[] = {
        {ids::ID_FILE_NEW, "&New\tCtrl+N", "Ctrl+N", "Create a new document", "New"},
        {ids::ID_WINDOW_NEW, "New &Window\tCtrl+Shift+N", "Ctrl+Shift+N", "Open another window with an empty script",
         "New Window"},
        {ids::ID_FILE_OPEN, "&Open...\tCtrl+O", "Ctrl+O", "Open an existing document", "Open"},
        {ids::ID_FILE_CLOSE, "&Close\tCtrl+W", "Ctrl+W", "Close the active window; prompts to save its script",
         "Close"},
        {ids::ID_FILE_SAVE, "&Save\tCtrl+S", "Ctrl+S", "Save the active document", "Save"},
        {ids::ID_FILE_SAVE_AS, "Save &As...\tCtrl+Shift+S", "Ctrl+Shift+S", "Save the active document with a new name",
         "Save As"},
        {ids::ID_APP_EXIT, "E&xit\tCtrl+Q", "Ctrl+Q", "Quit the application; prompts to save documents", "Exit"},
        {ids::ID_EDIT_UNDO, "&Undo\tCtrl+Z", "Ctrl+Z, Alt+Backspace", "Undo the last action", "Undo"},
        {ids::ID_EDIT_REDO, "&Redo\tCtrl+Y", "Ctrl+Y, Ctrl+Shift+Z", "Redo the previously undone action", "Redo"},
        {ids::ID_EDIT_CUT, "Cu&t\tCtrl+X", "Ctrl+X, Shift+Del", "Cut the selection and put it on the Clipboard", "Cut"},
        {ids::ID_EDIT_COPY, "&Copy\tCtrl+C", "Ctrl+C, Ctrl+Ins", "Copy the selection and put it on the Clipboard",
         "Copy"},
        {ids::ID_EDIT_PASTE, "&Paste\tCtrl+V", "Ctrl+V, Shift+Ins", "Insert Clipboard contents", "Paste"},
        {ids::ID_EDIT_FIND, "&Find\tCtrl+F", "Ctrl+F", "Find the specified text", "Find"},
        {ids::ID_EDIT_FIND_NEXT, "Find &Next\tF3", "F3", "", "Find Next\tF3"},
        {ids::ID_EDIT_FIND_PREVIOUS, "Find Previous\tShift+F3", "Shift+F3", "", "Find Previous\tShift+F3"},
        {ids::ID_EDIT_REPLACE, "&Replace", "Ctrl+H", "Replace specific text with different text", "Replace"},
        {ids::ID_EDIT_GOTO_LINE, "&Go To Line...\tCtrl+G", "Ctrl+G", "Move the caret to a line by its number",
         "Go To Line"},
        {ids::ID_EDIT_FIND_IN_FILES, "Find &in Files...\tCtrl+Shift+F", "Ctrl+Shift+F",
         "Find the text in the scripts of a folder", "Find in Files"},
        {ids::ID_EDIT_CHECK_FOLDER, "Chec&k Folder...", "", "Check the scripts of a folder for problems and unknown names",
         "Check Folder"},
        {ids::ID_EDIT_NEXT_HIT, "Next Hit\tF4", "F4", "Show the next hit or problem in the results", "Next Hit"},
        {ids::ID_EDIT_PREVIOUS_HIT, "Previous Hit\tShift+F4", "Shift+F4",
         "Show the previous hit or problem in the results", "Previous Hit"},
        {ids::ID_EDIT_GOTO_RECORD, "Show Name's &Record\tF12", "F12",
         "Show the record of the name at the caret in the reference pane", "Show Record"},
        {ids::ID_EDIT_SELECT_ALL, "Select &All", "", "", "Select All"},
        {ids::ID_CONFIG_ITEMDATA, "&Item Data Path", "", "Path of ItemData.txt", "Item Data Path"},
        {ids::ID_CONFIG_NPCDATA, "&NPC Data Path", "", "Path of NPCData.txt", "NPC Data Path"},
        {ids::ID_CONFIG_HTMLFILE, "&HTML Files Path", "", "Path of HTML Files", "HTML Files Path"},
        {ids::ID_CONFIG_AUTOINDENT, "&Auto Indent", "", "", "Auto Indent"},
        {ids::ID_CONFIG_COLORIZE, "&Colorize", "", "", "Colorize"},
        {ids::ID_CONFIG_MARK_UNKNOWN, "&Mark Unknown Names", "", "Underline names that no list holds",
         "Mark Unknown Names"},
        {ids::ID_CONFIG_NAME_TIPS, "Name &Tips", "", "Show a name's record when the mouse rests on it", "Name Tips"},
        {ids::ID_CONFIG_COMPLETE_NAMES, "Com&plete Names", "",
         "List the names that start with what is typed after \"@\" or a double quote", "Complete Names"},
        {ids::ID_CONFIG_FONT, "&Font...", "", "Select Font", "Font"},
        {ids::ID_CONFIG_RECOVERY, "&Recovery Copies", "", "Keep copies of unsaved edits to restore after a crash",
         "Recovery Copies"},
        {ids::ID_VIEW_TOOLBAR, "&Toolbar", "", "Show or hide the toolbar", "Toggle ToolBar"},
        {ids::ID_VIEW_STATUS_BAR, "&Status Bar", "", "Show or hide the status bar", "Toggle StatusBar"},
        {ids::ID_WINDOW_SPLIT, "S&plit", "", "Split the active window into panes", "Split"},
        {ids::ID_VIEW_SPLIT_SCRIPT, "Split S&cript\tCtrl+Shift+E", "Ctrl+Shift+E",
         "Show a second view of the script beside the first", "Split Script"},
        {ids::ID_VIEW_UNSPLIT_SCRIPT, "U&nsplit Script", "",
         "Close the view of the script that does not have the keyboard", "Unsplit Script"},
        {ids::ID_VIEW_LINE_NUMBERS, "&Line Numbers", "", "Show or hide the line numbers", "Line Numbers"},
        {ids::ID_VIEW_RESULTS, "Res&ults", "", "Show or hide the results of Find in Files and Check Folder",
         "Results"},
        {ids::ID_VIEW_ZOOM_IN, "Zoom &In\tCtrl++", "Ctrl++, Ctrl+=", "Show the script's text larger", "Zoom In"},
        {ids::ID_VIEW_ZOOM_OUT, "Zoom &Out\tCtrl+-", "Ctrl+-", "Show the script's text smaller", "Zoom Out"},
        {ids::ID_VIEW_ZOOM_RESET, "&Reset Zoom\tCtrl+0", "Ctrl+0", "Show the script's text at the font's size",
         "Reset Zoom"},
        {ids::ID_APP_ABOUT, "&About Tollivar...", "", "Display program information, version number and copyright",
         "About"},
        {ids::ID_NEXT_PANE, "Next Pane\tF6", "F6", "Switch to the next window pane", "Next Pane"},
        {ids::ID_PREV_PANE, "Previous Pane\tShift+F6", "Shift+F6", "Switch back to the previous window pane",
         "Previous Pane"},
        {ids::ID_VIEW_LANGUAGE_SYSTEM, "&Follow the System", "",
         "Show the menus and messages in the system's language from the next start", "Follow the System"},
        {ids::ID_VIEW_LANGUAGE_ENGLISH, "&English", "", "Show the menus and messages in English from the next start",
         "English"},
        {ids::ID_VIEW_LANGUAGE_KOREAN, "한국어(&K)", "", "Show the menus and messages in Korean from the next start",
         "한국어(K)"},
    };
    const std::map<int, QAction*> byId = actions();
    std::set<int> listed;
    for (const auto& row : rows) {
        listed.insert(row.id);
        const auto it = byId.find(row.id);
        ASSERT_NE(it, byId.end()) << "no command " << row.id;
        const QAction& action = *it->second;
        QStringList keys;
        for (const QKeySequence& key : action.shortcuts())
            keys << key.toString(QKeySequence::PortableText);
        EXPECT_EQ(action.text().toStdString(), row.text) << row.id;
        EXPECT_EQ(keys.join(QStringLiteral(", ")).toStdString(), row.keys) << row.id;
        EXPECT_EQ(action.statusTip().toStdString(), row.prompt) << row.id;
        EXPECT_EQ(action.toolTip().toStdString(), row.tip) << row.id;
    }
    for (const auto& [id, action] : byId)
        EXPECT_TRUE(listed.contains(id)) << "a command more: " << id << " " << action->text().toStdString();
}

TEST_F(Commands, EachEntryIsEnabledAndCheckedByTheTargetThatHandlesIt)
{
    enum Column { Fresh, Busy, Undone, Switched, OtherPane, Loading, kColumns };
    const char* const columns[kColumns] = {
        "an empty script",
        "a selection, text on the clipboard and a search",
        "after an Undo",
        "every switch turned",
        "the reference pane active",
        "a large script coming in",
    };
    const struct {
        int id;
        const char* states[kColumns];
    } rows[] = {
        {ids::ID_FILE_NEW, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_FILE_OPEN, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_WINDOW_NEW, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_FILE_CLOSE, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_FILE_SAVE, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_FILE_SAVE_AS, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_APP_EXIT, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_EDIT_UNDO, {"-", "+", "-", "+", "-", "-"}},
        {ids::ID_EDIT_REDO, {"-", "-", "+", "-", "-", "-"}},
        {ids::ID_EDIT_CUT, {"-", "+", "-", "+", "-", "+"}},
        {ids::ID_EDIT_COPY, {"-", "+", "-", "+", "-", "+"}},
        {ids::ID_EDIT_PASTE, {"-", "+", "+", "+", "-", "+"}},
        {ids::ID_EDIT_FIND, {"+", "+", "+", "+", "-", "+"}},
        {ids::ID_EDIT_FIND_NEXT, {"-", "+", "+", "+", "-", "+"}},
        {ids::ID_EDIT_FIND_PREVIOUS, {"-", "+", "+", "+", "-", "+"}},
        {ids::ID_EDIT_REPLACE, {"+", "+", "+", "+", "-", "+"}},
        {ids::ID_EDIT_GOTO_LINE, {"+", "+", "+", "+", "-", "+"}},
        {ids::ID_EDIT_GOTO_RECORD, {"+", "+", "+", "+", "-", "+"}},
        {ids::ID_EDIT_FIND_IN_FILES, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_EDIT_CHECK_FOLDER, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_EDIT_NEXT_HIT, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_EDIT_PREVIOUS_HIT, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_EDIT_SELECT_ALL, {"-", "-", "-", "-", "-", "-"}},
        {ids::ID_CONFIG_ITEMDATA, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_CONFIG_NPCDATA, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_CONFIG_HTMLFILE, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_CONFIG_AUTOINDENT, {"+v", "+v", "+v", "+o", "-", "+v"}},
        {ids::ID_CONFIG_COLORIZE, {"+o", "+o", "+o", "+v", "-", "+o"}},
        {ids::ID_CONFIG_MARK_UNKNOWN, {"+v", "+v", "+v", "+o", "-", "+v"}},
        {ids::ID_CONFIG_NAME_TIPS, {"+v", "+v", "+v", "+o", "-", "+v"}},
        {ids::ID_CONFIG_COMPLETE_NAMES, {"+v", "+v", "+v", "+o", "-", "+v"}},
        {ids::ID_CONFIG_FONT, {"+", "+", "+", "+", "-", "+"}},
        {ids::ID_CONFIG_RECOVERY, {"+v", "+v", "+v", "+o", "+v", "+v"}},
        {ids::ID_VIEW_TOOLBAR, {"+v", "+v", "+v", "+o", "+v", "+v"}},
        {ids::ID_VIEW_STATUS_BAR, {"+v", "+v", "+v", "+o", "+v", "+v"}},
        {ids::ID_WINDOW_SPLIT, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_VIEW_SPLIT_SCRIPT, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_VIEW_UNSPLIT_SCRIPT, {"-", "-", "-", "-", "-", "-"}},
        {ids::ID_VIEW_LINE_NUMBERS, {"+v", "+v", "+v", "+o", "+v", "+v"}},
        {ids::ID_VIEW_RESULTS, {"+o", "+o", "+o", "+v", "+o", "+o"}},
        {ids::ID_VIEW_ZOOM_IN, {"+", "+", "+", "+", "-", "+"}},
        {ids::ID_VIEW_ZOOM_OUT, {"+", "+", "+", "+", "-", "+"}},
        {ids::ID_VIEW_ZOOM_RESET, {"+", "+", "+", "+", "-", "+"}},
        {ids::ID_APP_ABOUT, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_NEXT_PANE, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_PREV_PANE, {"+", "+", "+", "+", "+", "+"}},
        {ids::ID_VIEW_LANGUAGE_SYSTEM, {"+v", "+v", "+v", "+v", "+v", "+v"}},
        {ids::ID_VIEW_LANGUAGE_ENGLISH, {"+o", "+o", "+o", "+o", "+o", "+o"}},
        {ids::ID_VIEW_LANGUAGE_KOREAN, {"+o", "+o", "+o", "+o", "+o", "+o"}},
    };
    const std::map<int, QAction*> byId = actions();
    CommandRouter& router = window().router();
    const auto expectColumn = [&](Column column) {
        router.updateStates();
        for (const auto& row : rows) {
            const auto it = byId.find(row.id);
            ASSERT_NE(it, byId.end()) << "no command " << row.id;
            EXPECT_EQ(shown(*it->second), row.states[column]) << row.id << " with " << columns[column];
        }
    };
    const int switches[] = {ids::ID_CONFIG_AUTOINDENT, ids::ID_CONFIG_COLORIZE, ids::ID_CONFIG_MARK_UNKNOWN,
                            ids::ID_CONFIG_NAME_TIPS, ids::ID_CONFIG_COMPLETE_NAMES, ids::ID_CONFIG_RECOVERY,
                            ids::ID_VIEW_TOOLBAR, ids::ID_VIEW_STATUS_BAR, ids::ID_VIEW_LINE_NUMBERS,
                            ids::ID_VIEW_RESULTS};

    QApplication::clipboard()->clear();
    expectColumn(Fresh);

    type(QStringLiteral("abc"));
    editor().selectAll();
    QApplication::clipboard()->setText(QStringLiteral("x"));
    editor().setSearch(QStringLiteral("a"), false);
    expectColumn(Busy);

    QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
    expectColumn(Undone);

    QTest::keyClick(&editor(), Qt::Key_Y, Qt::ControlModifier);
    editor().selectAll();
    for (int id : switches)
        ASSERT_TRUE(router.execute(id)) << id;
    expectColumn(Switched);

    for (int id : switches)
        ASSERT_TRUE(router.execute(id)) << id;
    QTest::keyClick(&editor(), Qt::Key_F6);
    expectColumn(OtherPane);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_TRUE(editor().hasFocus());
    QString large;
    while (large.size() < 300'000)
        large += QStringLiteral("class a : b\r\n{\r\n}\r\n");
    ASSERT_TRUE(document().openDocumentFile(writeFile(QStringLiteral("large.txt"), scriptBytes(large))));
    ASSERT_TRUE(editor().isLoading()) << "a text this large goes in by parts between events";
    editor().selectAll();
    expectColumn(Loading);
    EXPECT_TRUE(loaded());
}

TEST_F(Commands, StatesAreRefreshedAsAMenuOpens)
{
    QAction* autoIndent = actions().at(ids::ID_CONFIG_AUTOINDENT);
    window().router().updateStates();
    ASSERT_TRUE(autoIndent->isChecked());
    runCommand(editor(), ids::ID_CONFIG_AUTOINDENT); // off, past the router: it tells nobody
    QMenu* config = menu(QStringLiteral("&Config"));
    ASSERT_TRUE(config);
    config->popup(window().mapToGlobal(QPoint(20, 20)));
    EXPECT_FALSE(autoIndent->isChecked()) << "as the menu opened, before any event";
    config->hide();
}

TEST_F(Commands, StatesFollowAChangeOnceTheApplicationIsIdle)
{
    const std::map<int, QAction*> byId = actions();
    QApplication::clipboard()->clear();
    window().router().updateStates();
    const struct {
        const char* change;
        std::function<void()> make;
        int id;
        bool enabled;
    } rows[] = {
        {"typed text", [this] { type(QStringLiteral("abc")); }, ids::ID_EDIT_UNDO, true},
        {"a selection", [this] { editor().selectAll(); }, ids::ID_EDIT_CUT, true},
        {"the clipboard", [] { QApplication::clipboard()->setText(QStringLiteral("x")); }, ids::ID_EDIT_PASTE, true},
        {"the focus", [this] { window().GetReferencePane()->focusStops().filter->setFocus(); }, ids::ID_EDIT_COPY,
         false},
    };
    for (const auto& row : rows) {
        QAction* action = byId.at(row.id);
        ASSERT_NE(action->isEnabled(), row.enabled) << row.change;
        row.make();
        EXPECT_TRUE(QTest::qWaitFor([&] { return action->isEnabled() == row.enabled; })) << row.change;
    }
}
