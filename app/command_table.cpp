#include "app/command_table.h"

#include "app/app_ids.h"
#include "editor/editor_ids.h"
#include "platform/standard_ids.h"

#include <QKeySequence>
#include <array>

namespace {

// Whether the menu text names the first key after a tab.
enum class KeyInText { Named, Unnamed };

struct Row {
    int id;
    const char* text; // with its "&" mnemonic
    std::array<const char*, 2> keys;
    const char* prompt;
    const char* tip;
    KeyInText keyInText = KeyInText::Named;
};

constexpr Row kRows[] = {
    {ids::ID_FILE_NEW, "&New", {"Ctrl+N"}, "Create a new document", "New"},
    {ids::ID_WINDOW_NEW, "New &Window", {"Ctrl+Shift+N"}, "Open another window with an empty script", "New Window"},
    {ids::ID_FILE_OPEN, "&Open...", {"Ctrl+O"}, "Open an existing document", "Open"},
    {ids::ID_FILE_CLOSE, "&Close", {"Ctrl+W"}, "Close the active window; prompts to save its script", "Close"},
    {ids::ID_FILE_SAVE, "&Save", {"Ctrl+S"}, "Save the active document", "Save"},
    {ids::ID_FILE_SAVE_AS, "Save &As...", {"Ctrl+Shift+S"}, "Save the active document with a new name", "Save As"},
    {ids::ID_APP_EXIT, "E&xit", {"Ctrl+Q"}, "Quit the application; prompts to save documents", "Exit"},
    {ids::ID_EDIT_UNDO, "&Undo", {"Ctrl+Z", "Alt+Backspace"}, "Undo the last action", "Undo"},
    {ids::ID_EDIT_REDO, "&Redo", {"Ctrl+Y", "Ctrl+Shift+Z"}, "Redo the previously undone action", "Redo"},
    {ids::ID_EDIT_CUT, "Cu&t", {"Ctrl+X", "Shift+Del"}, "Cut the selection and put it on the Clipboard", "Cut"},
    {ids::ID_EDIT_COPY, "&Copy", {"Ctrl+C", "Ctrl+Ins"}, "Copy the selection and put it on the Clipboard", "Copy"},
    {ids::ID_EDIT_PASTE, "&Paste", {"Ctrl+V", "Shift+Ins"}, "Insert Clipboard contents", "Paste"},
    {ids::ID_EDIT_FIND, "&Find", {"Ctrl+F"}, "Find the specified text", "Find"},
    {ids::ID_EDIT_FIND_NEXT, "Find &Next", {"F3"}, nullptr, nullptr},
    {ids::ID_EDIT_FIND_PREVIOUS, "Find Previous", {"Shift+F3"}, nullptr, nullptr},
    // Its text has never named its key; Qt's menu shows the key beside it all the same.
    {ids::ID_EDIT_REPLACE, "&Replace", {"Ctrl+H"}, "Replace specific text with different text", "Replace",
     KeyInText::Unnamed},
    {ids::ID_EDIT_FIND_IN_FILES, "Find &in Files...", {"Ctrl+Shift+F"}, "Find the text in the scripts of a folder",
     "Find in Files"},
    {ids::ID_EDIT_CHECK_FOLDER, "Chec&k Folder...", {}, "Check the scripts of a folder for problems and unknown names",
     "Check Folder"},
    {ids::ID_EDIT_NEXT_HIT, "Next Hit", {"F4"}, "Show the next hit or problem in the results", "Next Hit"},
    {ids::ID_EDIT_PREVIOUS_HIT, "Previous Hit", {"Shift+F4"}, "Show the previous hit or problem in the results",
     "Previous Hit"},
    {ids::ID_EDIT_GOTO_LINE, "&Go To Line...", {"Ctrl+G"}, "Move the caret to a line by its number", "Go To Line"},
    {ids::ID_EDIT_GOTO_RECORD, "Show Name's &Record", {"F12"},
     "Show the record of the name at the caret in the reference pane", "Show Record"},
    {ids::ID_EDIT_SELECT_ALL, "Select &All", {}, nullptr, nullptr},
    {ids::ID_CONFIG_ITEMDATA, "&Item Data Path", {}, "Path of ItemData.txt", nullptr},
    {ids::ID_CONFIG_NPCDATA, "&NPC Data Path", {}, "Path of NPCData.txt", nullptr},
    {ids::ID_CONFIG_HTMLFILE, "&HTML Files Path", {}, "Path of HTML Files", nullptr},
    {ids::ID_CONFIG_AUTOINDENT, "&Auto Indent", {}, nullptr, nullptr},
    {ids::ID_CONFIG_COLORIZE, "&Colorize", {}, nullptr, nullptr},
    {ids::ID_CONFIG_MARK_UNKNOWN, "&Mark Unknown Names", {}, "Underline names that no list holds", nullptr},
    {ids::ID_CONFIG_NAME_TIPS, "Name &Tips", {}, "Show a name's record when the mouse rests on it", nullptr},
    {ids::ID_CONFIG_COMPLETE_NAMES, "Com&plete Names", {},
     "List the names that start with what is typed after \"@\" or a double quote", nullptr},
    {ids::ID_CONFIG_FONT, "&Font...", {}, "Select Font", nullptr},
    {ids::ID_CONFIG_RECOVERY, "&Recovery Copies", {}, "Keep copies of unsaved edits to restore after a crash", nullptr},
    {ids::ID_VIEW_TOOLBAR, "&Toolbar", {}, "Show or hide the toolbar", "Toggle ToolBar"},
    {ids::ID_VIEW_STATUS_BAR, "&Status Bar", {}, "Show or hide the status bar", "Toggle StatusBar"},
    {ids::ID_WINDOW_SPLIT, "S&plit", {}, "Split the active window into panes", "Split"},
    {ids::ID_VIEW_SPLIT_SCRIPT, "Split S&cript", {"Ctrl+Shift+E"}, "Show a second view of the script beside the first",
     "Split Script"},
    {ids::ID_VIEW_UNSPLIT_SCRIPT, "U&nsplit Script", {}, "Close the view of the script that does not have the keyboard",
     "Unsplit Script"},
    {ids::ID_VIEW_LINE_NUMBERS, "&Line Numbers", {}, "Show or hide the line numbers", nullptr},
    {ids::ID_VIEW_RESULTS, "Res&ults", {}, "Show or hide the results of Find in Files and Check Folder",
     nullptr},
    // Ctrl+= is Ctrl++ without the Shift that the plus needs on many keyboards.
    {ids::ID_VIEW_ZOOM_IN, "Zoom &In", {"Ctrl++", "Ctrl+="}, "Show the script's text larger", "Zoom In"},
    {ids::ID_VIEW_ZOOM_OUT, "Zoom &Out", {"Ctrl+-"}, "Show the script's text smaller", "Zoom Out"},
    {ids::ID_VIEW_ZOOM_RESET, "&Reset Zoom", {"Ctrl+0"}, "Show the script's text at the font's size", "Reset Zoom"},
    {ids::ID_APP_ABOUT, "&About Tollivar...", {}, "Display program information, version number and copyright", "About"},
    {ids::ID_NEXT_PANE, "Next Pane", {"F6"}, "Switch to the next window pane", "Next Pane"},
    {ids::ID_PREV_PANE, "Previous Pane", {"Shift+F6"}, "Switch back to the previous window pane", "Previous Pane"},
};

CommandSpec commandOf(const Row& row)
{
    CommandSpec command{row.id, QString::fromLatin1(row.text), {}, QString::fromLatin1(row.prompt),
                        QString::fromLatin1(row.tip)};
    for (const char* key : row.keys)
        if (key)
            command.shortcuts.append(QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText));
    if (!command.shortcuts.isEmpty() && row.keyInText == KeyInText::Named)
        command.text += u'\t' + command.shortcuts.first().toString(QKeySequence::PortableText);
    return command;
}

} // namespace

const std::vector<CommandSpec>& commandTable()
{
    static const std::vector<CommandSpec> table = [] {
        std::vector<CommandSpec> commands;
        for (const Row& row : kRows)
            commands.push_back(commandOf(row));
        return commands;
    }();
    return table;
}

const std::vector<MenuSpec>& menuTable()
{
    using namespace ids;
    static const std::vector<MenuSpec> table = {
        {"&File", {ID_FILE_NEW, ID_WINDOW_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, kRecentFilesPlace, 0, ID_APP_EXIT}},
        {"&Edit", {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_FIND, ID_EDIT_FIND_NEXT,
                   ID_EDIT_REPLACE, ID_EDIT_FIND_IN_FILES, ID_EDIT_CHECK_FOLDER, ID_EDIT_GOTO_LINE,
                   ID_EDIT_GOTO_RECORD}},
        {"&Config", {ID_CONFIG_ITEMDATA, ID_CONFIG_NPCDATA, ID_CONFIG_HTMLFILE, 0, ID_CONFIG_AUTOINDENT,
                     ID_CONFIG_COLORIZE, ID_CONFIG_MARK_UNKNOWN, ID_CONFIG_NAME_TIPS, ID_CONFIG_COMPLETE_NAMES,
                     ID_CONFIG_FONT,
                     ID_CONFIG_RECOVERY}},
        {"&View", {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_WINDOW_SPLIT, ID_VIEW_SPLIT_SCRIPT, ID_VIEW_UNSPLIT_SCRIPT, 0, ID_VIEW_LINE_NUMBERS, ID_VIEW_RESULTS, 0,
                   ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_RESET}},
        {"&Help", {ID_APP_ABOUT}},
    };
    return table;
}
