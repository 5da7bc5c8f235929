#include "app/command_table.h"

#include "app/app_ids.h"
#include "editor/editor_ids.h"
#include "platform/standard_ids.h"

#include <QCoreApplication>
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

// The texts in English, marked for lupdate; commandText translates them.
constexpr Row kRows[] = {
    {ids::ID_FILE_NEW, QT_TRANSLATE_NOOP("Commands", "&New"), {"Ctrl+N"}, QT_TRANSLATE_NOOP("Commands", "Create a new document"), QT_TRANSLATE_NOOP("Commands", "New")},
    {ids::ID_WINDOW_NEW, QT_TRANSLATE_NOOP("Commands", "New &Window"), {"Ctrl+Shift+N"}, QT_TRANSLATE_NOOP("Commands", "Open another window with an empty script"), QT_TRANSLATE_NOOP("Commands", "New Window")},
    {ids::ID_FILE_OPEN, QT_TRANSLATE_NOOP("Commands", "&Open..."), {"Ctrl+O"}, QT_TRANSLATE_NOOP("Commands", "Open an existing document"), QT_TRANSLATE_NOOP("Commands", "Open")},
    {ids::ID_FILE_CLOSE, QT_TRANSLATE_NOOP("Commands", "&Close"), {"Ctrl+W"}, QT_TRANSLATE_NOOP("Commands", "Close the active window; prompts to save its script"), QT_TRANSLATE_NOOP("Commands", "Close")},
    {ids::ID_FILE_SAVE, QT_TRANSLATE_NOOP("Commands", "&Save"), {"Ctrl+S"}, QT_TRANSLATE_NOOP("Commands", "Save the active document"), QT_TRANSLATE_NOOP("Commands", "Save")},
    {ids::ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Commands", "Save &As..."), {"Ctrl+Shift+S"}, QT_TRANSLATE_NOOP("Commands", "Save the active document with a new name"), QT_TRANSLATE_NOOP("Commands", "Save As")},
    {ids::ID_APP_EXIT, QT_TRANSLATE_NOOP("Commands", "E&xit"), {"Ctrl+Q"}, QT_TRANSLATE_NOOP("Commands", "Quit the application; prompts to save documents"), QT_TRANSLATE_NOOP("Commands", "Exit")},
    {ids::ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Commands", "&Undo"), {"Ctrl+Z", "Alt+Backspace"}, QT_TRANSLATE_NOOP("Commands", "Undo the last action"), QT_TRANSLATE_NOOP("Commands", "Undo")},
    {ids::ID_EDIT_REDO, QT_TRANSLATE_NOOP("Commands", "&Redo"), {"Ctrl+Y", "Ctrl+Shift+Z"}, QT_TRANSLATE_NOOP("Commands", "Redo the previously undone action"), QT_TRANSLATE_NOOP("Commands", "Redo")},
    {ids::ID_EDIT_CUT, QT_TRANSLATE_NOOP("Commands", "Cu&t"), {"Ctrl+X", "Shift+Del"}, QT_TRANSLATE_NOOP("Commands", "Cut the selection and put it on the Clipboard"), QT_TRANSLATE_NOOP("Commands", "Cut")},
    {ids::ID_EDIT_COPY, QT_TRANSLATE_NOOP("Commands", "&Copy"), {"Ctrl+C", "Ctrl+Ins"}, QT_TRANSLATE_NOOP("Commands", "Copy the selection and put it on the Clipboard"), QT_TRANSLATE_NOOP("Commands", "Copy")},
    {ids::ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Commands", "&Paste"), {"Ctrl+V", "Shift+Ins"}, QT_TRANSLATE_NOOP("Commands", "Insert Clipboard contents"), QT_TRANSLATE_NOOP("Commands", "Paste")},
    {ids::ID_EDIT_FIND, QT_TRANSLATE_NOOP("Commands", "&Find"), {"Ctrl+F"}, QT_TRANSLATE_NOOP("Commands", "Find the specified text"), QT_TRANSLATE_NOOP("Commands", "Find")},
    {ids::ID_EDIT_FIND_NEXT, QT_TRANSLATE_NOOP("Commands", "Find &Next"), {"F3"}, nullptr, nullptr},
    {ids::ID_EDIT_FIND_PREVIOUS, QT_TRANSLATE_NOOP("Commands", "Find Previous"), {"Shift+F3"}, nullptr, nullptr},
    // Its text has never named its key; Qt's menu shows the key beside it all the same.
    {ids::ID_EDIT_REPLACE, QT_TRANSLATE_NOOP("Commands", "&Replace"), {"Ctrl+H"}, QT_TRANSLATE_NOOP("Commands", "Replace specific text with different text"), QT_TRANSLATE_NOOP("Commands", "Replace"),
     KeyInText::Unnamed},
    {ids::ID_EDIT_FIND_IN_FILES, QT_TRANSLATE_NOOP("Commands", "Find &in Files..."), {"Ctrl+Shift+F"}, QT_TRANSLATE_NOOP("Commands", "Find the text in the scripts of a folder"),
     QT_TRANSLATE_NOOP("Commands", "Find in Files")},
    {ids::ID_EDIT_CHECK_FOLDER, QT_TRANSLATE_NOOP("Commands", "Chec&k Folder..."), {}, QT_TRANSLATE_NOOP("Commands", "Check the scripts of a folder for problems and unknown names"),
     QT_TRANSLATE_NOOP("Commands", "Check Folder")},
    {ids::ID_EDIT_NEXT_HIT, QT_TRANSLATE_NOOP("Commands", "Next Hit"), {"F4"}, QT_TRANSLATE_NOOP("Commands", "Show the next hit or problem in the results"), QT_TRANSLATE_NOOP("Commands", "Next Hit")},
    {ids::ID_EDIT_PREVIOUS_HIT, QT_TRANSLATE_NOOP("Commands", "Previous Hit"), {"Shift+F4"}, QT_TRANSLATE_NOOP("Commands", "Show the previous hit or problem in the results"),
     QT_TRANSLATE_NOOP("Commands", "Previous Hit")},
    {ids::ID_EDIT_GOTO_LINE, QT_TRANSLATE_NOOP("Commands", "&Go To Line..."), {"Ctrl+G"}, QT_TRANSLATE_NOOP("Commands", "Move the caret to a line by its number"), QT_TRANSLATE_NOOP("Commands", "Go To Line")},
    {ids::ID_EDIT_GOTO_RECORD, QT_TRANSLATE_NOOP("Commands", "Show Name's &Record"), {"F12"},
     QT_TRANSLATE_NOOP("Commands", "Show the record of the name at the caret in the reference pane"), QT_TRANSLATE_NOOP("Commands", "Show Record")},
    {ids::ID_EDIT_SELECT_ALL, QT_TRANSLATE_NOOP("Commands", "Select &All"), {}, nullptr, nullptr},
    {ids::ID_CONFIG_ITEMDATA, QT_TRANSLATE_NOOP("Commands", "&Item Data Path"), {}, QT_TRANSLATE_NOOP("Commands", "Path of ItemData.txt"), nullptr},
    {ids::ID_CONFIG_NPCDATA, QT_TRANSLATE_NOOP("Commands", "&NPC Data Path"), {}, QT_TRANSLATE_NOOP("Commands", "Path of NPCData.txt"), nullptr},
    {ids::ID_CONFIG_HTMLFILE, QT_TRANSLATE_NOOP("Commands", "&HTML Files Path"), {}, QT_TRANSLATE_NOOP("Commands", "Path of HTML Files"), nullptr},
    {ids::ID_CONFIG_AUTOINDENT, QT_TRANSLATE_NOOP("Commands", "&Auto Indent"), {}, nullptr, nullptr},
    {ids::ID_CONFIG_COLORIZE, QT_TRANSLATE_NOOP("Commands", "&Colorize"), {}, nullptr, nullptr},
    {ids::ID_CONFIG_MARK_UNKNOWN, QT_TRANSLATE_NOOP("Commands", "&Mark Unknown Names"), {}, QT_TRANSLATE_NOOP("Commands", "Underline names that no list holds"), nullptr},
    {ids::ID_CONFIG_NAME_TIPS, QT_TRANSLATE_NOOP("Commands", "Name &Tips"), {}, QT_TRANSLATE_NOOP("Commands", "Show a name's record when the mouse rests on it"), nullptr},
    {ids::ID_CONFIG_COMPLETE_NAMES, QT_TRANSLATE_NOOP("Commands", "Com&plete Names"), {},
     QT_TRANSLATE_NOOP("Commands", "List the names that start with what is typed after \"@\" or a double quote"), nullptr},
    {ids::ID_CONFIG_FONT, QT_TRANSLATE_NOOP("Commands", "&Font..."), {}, QT_TRANSLATE_NOOP("Commands", "Select Font"), nullptr},
    {ids::ID_CONFIG_RECOVERY, QT_TRANSLATE_NOOP("Commands", "&Recovery Copies"), {}, QT_TRANSLATE_NOOP("Commands", "Keep copies of unsaved edits to restore after a crash"), nullptr},
    {ids::ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Commands", "&Toolbar"), {}, QT_TRANSLATE_NOOP("Commands", "Show or hide the toolbar"), QT_TRANSLATE_NOOP("Commands", "Toggle ToolBar")},
    {ids::ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Commands", "&Status Bar"), {}, QT_TRANSLATE_NOOP("Commands", "Show or hide the status bar"), QT_TRANSLATE_NOOP("Commands", "Toggle StatusBar")},
    {ids::ID_WINDOW_SPLIT, QT_TRANSLATE_NOOP("Commands", "S&plit"), {}, QT_TRANSLATE_NOOP("Commands", "Split the active window into panes"), QT_TRANSLATE_NOOP("Commands", "Split")},
    {ids::ID_VIEW_SPLIT_SCRIPT, QT_TRANSLATE_NOOP("Commands", "Split S&cript"), {"Ctrl+Shift+E"}, QT_TRANSLATE_NOOP("Commands", "Show a second view of the script beside the first"),
     QT_TRANSLATE_NOOP("Commands", "Split Script")},
    {ids::ID_VIEW_UNSPLIT_SCRIPT, QT_TRANSLATE_NOOP("Commands", "U&nsplit Script"), {}, QT_TRANSLATE_NOOP("Commands", "Close the view of the script that does not have the keyboard"),
     QT_TRANSLATE_NOOP("Commands", "Unsplit Script")},
    {ids::ID_VIEW_LINE_NUMBERS, QT_TRANSLATE_NOOP("Commands", "&Line Numbers"), {}, QT_TRANSLATE_NOOP("Commands", "Show or hide the line numbers"), nullptr},
    {ids::ID_VIEW_RESULTS, QT_TRANSLATE_NOOP("Commands", "Res&ults"), {}, QT_TRANSLATE_NOOP("Commands", "Show or hide the results of Find in Files and Check Folder"),
     nullptr},
    // Ctrl+= is Ctrl++ without the Shift that the plus needs on many keyboards.
    {ids::ID_VIEW_ZOOM_IN, QT_TRANSLATE_NOOP("Commands", "Zoom &In"), {"Ctrl++", "Ctrl+="},
     QT_TRANSLATE_NOOP("Commands", "Show the script's text larger"), QT_TRANSLATE_NOOP("Commands", "Zoom In")},
    {ids::ID_VIEW_ZOOM_OUT, QT_TRANSLATE_NOOP("Commands", "Zoom &Out"), {"Ctrl+-"},
     QT_TRANSLATE_NOOP("Commands", "Show the script's text smaller"), QT_TRANSLATE_NOOP("Commands", "Zoom Out")},
    {ids::ID_VIEW_ZOOM_RESET, QT_TRANSLATE_NOOP("Commands", "&Reset Zoom"), {"Ctrl+0"},
     QT_TRANSLATE_NOOP("Commands", "Show the script's text at the font's size"),
     QT_TRANSLATE_NOOP("Commands", "Reset Zoom")},
    {ids::ID_APP_ABOUT, QT_TRANSLATE_NOOP("Commands", "&About Tollivar..."), {},
     QT_TRANSLATE_NOOP("Commands", "Display program information, version number and copyright"),
     QT_TRANSLATE_NOOP("Commands", "About")},
    {ids::ID_NEXT_PANE, QT_TRANSLATE_NOOP("Commands", "Next Pane"), {"F6"},
     QT_TRANSLATE_NOOP("Commands", "Switch to the next window pane"), QT_TRANSLATE_NOOP("Commands", "Next Pane")},
    {ids::ID_PREV_PANE, QT_TRANSLATE_NOOP("Commands", "Previous Pane"), {"Shift+F6"},
     QT_TRANSLATE_NOOP("Commands", "Switch back to the previous window pane"),
     QT_TRANSLATE_NOOP("Commands", "Previous Pane")},
    // Each language by its own name, so that it is found in any language.
    {ids::ID_VIEW_LANGUAGE_SYSTEM, QT_TRANSLATE_NOOP("Commands", "&Follow the System"), {},
     QT_TRANSLATE_NOOP("Commands", "Show the menus and messages in the system's language from the next start"),
     nullptr},
    {ids::ID_VIEW_LANGUAGE_ENGLISH, QT_TRANSLATE_NOOP("Commands", "&English"), {},
     QT_TRANSLATE_NOOP("Commands", "Show the menus and messages in English from the next start"), nullptr},
    {ids::ID_VIEW_LANGUAGE_KOREAN, QT_TRANSLATE_NOOP("Commands", "한국어(&K)"), {},
     QT_TRANSLATE_NOOP("Commands", "Show the menus and messages in Korean from the next start"), nullptr},
};

CommandSpec commandOf(const Row& row)
{
    CommandSpec command{row.id, commandText(row.text), {}, commandText(row.prompt), commandText(row.tip)};
    for (const char* key : row.keys)
        if (key)
            command.shortcuts.append(QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText));
    if (!command.shortcuts.isEmpty() && row.keyInText == KeyInText::Named)
        command.text += u'\t' + command.shortcuts.first().toString(QKeySequence::PortableText);
    return command;
}

} // namespace

std::vector<CommandSpec> commandTable()
{
    std::vector<CommandSpec> commands;
    for (const Row& row : kRows)
        commands.push_back(commandOf(row));
    return commands;
}

const std::vector<MenuSpec>& menuTable()
{
    using namespace ids;
    static const std::vector<MenuSpec> table = {
        {QT_TRANSLATE_NOOP("Commands", "&File"), {ID_FILE_NEW, ID_WINDOW_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, kRecentFilesPlace, 0, ID_APP_EXIT}},
        {QT_TRANSLATE_NOOP("Commands", "&Edit"), {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_FIND, ID_EDIT_FIND_NEXT,
                   ID_EDIT_REPLACE, ID_EDIT_FIND_IN_FILES, ID_EDIT_CHECK_FOLDER, ID_EDIT_GOTO_LINE,
                   ID_EDIT_GOTO_RECORD}},
        {QT_TRANSLATE_NOOP("Commands", "&Config"), {ID_CONFIG_ITEMDATA, ID_CONFIG_NPCDATA, ID_CONFIG_HTMLFILE, 0, ID_CONFIG_AUTOINDENT,
                     ID_CONFIG_COLORIZE, ID_CONFIG_MARK_UNKNOWN, ID_CONFIG_NAME_TIPS, ID_CONFIG_COMPLETE_NAMES,
                     ID_CONFIG_FONT,
                     ID_CONFIG_RECOVERY}},
        {QT_TRANSLATE_NOOP("Commands", "&View"), {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_WINDOW_SPLIT, ID_VIEW_SPLIT_SCRIPT, ID_VIEW_UNSPLIT_SCRIPT, 0, ID_VIEW_LINE_NUMBERS, ID_VIEW_RESULTS, 0,
                   ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_RESET, 0, kLanguageMenuPlace}},
        {QT_TRANSLATE_NOOP("Commands", "&Help"), {ID_APP_ABOUT}},
    };
    return table;
}

const MenuSpec& languageMenu()
{
    using namespace ids;
    static const MenuSpec menu = {QT_TRANSLATE_NOOP("Commands", "L&anguage"),
                                  {ID_VIEW_LANGUAGE_SYSTEM, ID_VIEW_LANGUAGE_ENGLISH, ID_VIEW_LANGUAGE_KOREAN}};
    return menu;
}

QString commandText(const char* text)
{
    return text ? QCoreApplication::translate("Commands", text) : QString();
}
