#include "app/command_table.h"

#include "app/app_ids.h"
#include "editor/editor_ids.h"
#include "platform/standard_ids.h"

namespace {

QList<QKeySequence> keys(std::initializer_list<const char*> names)
{
    QList<QKeySequence> out;
    for (const char* name : names)
        out.append(QKeySequence(QString::fromLatin1(name), QKeySequence::PortableText));
    return out;
}

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

const std::vector<CommandSpec>& commandTable()
{
    using namespace ids;
    static const std::vector<CommandSpec> table = {
        {ID_FILE_NEW, text("&New\tCtrl+N"), keys({"Ctrl+N"}), text("Create a new document"), text("New")},
        {ID_FILE_OPEN, text("&Open...\tCtrl+O"), keys({"Ctrl+O"}), text("Open an existing document"), text("Open")},
        {ID_FILE_SAVE, text("&Save\tCtrl+S"), keys({"Ctrl+S"}), text("Save the active document"), text("Save")},
        {ID_FILE_SAVE_AS, text("Save &As...\tCtrl+Shift+S"), keys({"Ctrl+Shift+S"}), text("Save the active document with a new name"), text("Save As")},
        {ID_APP_EXIT, text("E&xit\tCtrl+Q"), keys({"Ctrl+Q"}), text("Quit the application; prompts to save documents"), text("Exit")},
        {ID_EDIT_UNDO, text("&Undo\tCtrl+Z"), keys({"Ctrl+Z", "Alt+Backspace"}), text("Undo the last action"), text("Undo")},
        {ID_EDIT_REDO, text("&Redo\tCtrl+Y"), keys({"Ctrl+Y", "Ctrl+Shift+Z"}), text("Redo the previously undone action"),
         text("Redo")},
        {ID_EDIT_CUT, text("Cu&t\tCtrl+X"), keys({"Ctrl+X", "Shift+Del"}),
         text("Cut the selection and put it on the Clipboard"), text("Cut")},
        {ID_EDIT_COPY, text("&Copy\tCtrl+C"), keys({"Ctrl+C", "Ctrl+Ins"}),
         text("Copy the selection and put it on the Clipboard"), text("Copy")},
        {ID_EDIT_PASTE, text("&Paste\tCtrl+V"), keys({"Ctrl+V", "Shift+Ins"}), text("Insert Clipboard contents"), text("Paste")},
        {ID_EDIT_FIND, text("&Find\tCtrl+F"), keys({"Ctrl+F"}), text("Find the specified text"), text("Find")},
        {ID_EDIT_FIND_NEXT, text("Find &Next\tF3"), keys({"F3"}), {}, {}},
        {ID_EDIT_FIND_PREVIOUS, text("Find Previous\tShift+F3"), keys({"Shift+F3"}), {}, {}},
        {ID_EDIT_REPLACE, text("&Replace"), keys({"Ctrl+H"}), text("Replace specific text with different text"), text("Replace")},
        {ID_EDIT_GOTO_LINE, text("&Go To Line...\tCtrl+G"), keys({"Ctrl+G"}), text("Move the caret to a line by its number"),
         text("Go To Line")},
        {ID_EDIT_GOTO_RECORD, text("Show Name's &Record\tF12"), keys({"F12"}),
         text("Show the record of the name at the caret in the reference pane"), text("Show Record")},
        {ID_EDIT_SELECT_ALL, text("Select &All"), {}, {}, {}},
        {ID_CONFIG_ITEMDATA, text("&Item Data Path"), {}, text("Path of ItemData.txt"), {}},
        {ID_CONFIG_NPCDATA, text("&NPC Data Path"), {}, text("Path of NPCData.txt"), {}},
        {ID_CONFIG_HTMLFILE, text("&HTML Files Path"), {}, text("Path of HTML Files"), {}},
        {ID_CONFIG_AUTOINDENT, text("&Auto Indent"), {}, {}, {}},
        {ID_CONFIG_COLORIZE, text("&Colorize"), {}, {}, {}},
        {ID_CONFIG_MARK_UNKNOWN, text("&Mark Unknown Names"), {}, text("Underline names that no list holds"), {}},
        {ID_CONFIG_NAME_TIPS, text("Name &Tips"), {}, text("Show a name's record when the mouse rests on it"), {}},
        {ID_CONFIG_COMPLETE_NAMES, text("Com&plete Names"), {},
         text("List the names that start with what is typed after \"@\" or a double quote"), {}},
        {ID_CONFIG_FONT, text("&Font..."), {}, text("Select Font"), {}},
        {ID_CONFIG_RECOVERY, text("&Recovery Copies"), {}, text("Keep copies of unsaved edits to restore after a crash"), {}},
        {ID_VIEW_TOOLBAR, text("&Toolbar"), {}, text("Show or hide the toolbar"), text("Toggle ToolBar")},
        {ID_VIEW_STATUS_BAR, text("&Status Bar"), {}, text("Show or hide the status bar"), text("Toggle StatusBar")},
        {ID_WINDOW_SPLIT, text("S&plit"), {}, text("Split the active window into panes"), text("Split")},
        // Ctrl+= is Ctrl++ without the Shift that the plus needs on many keyboards.
        {ID_VIEW_LINE_NUMBERS, text("&Line Numbers"), {}, text("Show or hide the line numbers"), {}},
        {ID_VIEW_ZOOM_IN, text("Zoom &In\tCtrl++"), keys({"Ctrl++", "Ctrl+="}), text("Show the script's text larger"),
         text("Zoom In")},
        {ID_VIEW_ZOOM_OUT, text("Zoom &Out\tCtrl+-"), keys({"Ctrl+-"}), text("Show the script's text smaller"),
         text("Zoom Out")},
        {ID_VIEW_ZOOM_RESET, text("&Reset Zoom\tCtrl+0"), keys({"Ctrl+0"}), text("Show the script's text at the font's size"),
         text("Reset Zoom")},
        {ID_APP_ABOUT, text("&About Tollivar..."), {},
         text("Display program information, version number and copyright"), text("About")},
        {ID_NEXT_PANE, text("Next Pane\tF6"), keys({"F6"}), text("Switch to the next window pane"), text("Next Pane")},
        {ID_PREV_PANE, text("Previous Pane\tShift+F6"), keys({"Shift+F6"}),
         text("Switch back to the previous window pane"), text("Previous Pane")},
    };
    return table;
}

const std::vector<MenuSpec>& menuTable()
{
    using namespace ids;
    static const std::vector<MenuSpec> table = {
        {"&File", {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, kRecentFilesPlace, 0, ID_APP_EXIT}},
        {"&Edit", {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_FIND, ID_EDIT_FIND_NEXT,
                   ID_EDIT_REPLACE, ID_EDIT_GOTO_LINE, ID_EDIT_GOTO_RECORD}},
        {"&Config", {ID_CONFIG_ITEMDATA, ID_CONFIG_NPCDATA, ID_CONFIG_HTMLFILE, 0, ID_CONFIG_AUTOINDENT,
                     ID_CONFIG_COLORIZE, ID_CONFIG_MARK_UNKNOWN, ID_CONFIG_NAME_TIPS, ID_CONFIG_COMPLETE_NAMES,
                     ID_CONFIG_FONT,
                     ID_CONFIG_RECOVERY}},
        {"&View", {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_WINDOW_SPLIT, 0, ID_VIEW_LINE_NUMBERS, 0, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT,
                   ID_VIEW_ZOOM_RESET}},
        {"&Help", {ID_APP_ABOUT}},
    };
    return table;
}
