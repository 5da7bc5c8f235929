// The main frame as a person meets it: its menus, keys, toolbar, status bar
// and panes, and the routing that enables its commands.
#include "support/reference_pane_driver.h"
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "editor/editor_ids.h"
#include "editor/find_dialog.h"
#include "platform/command_router.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"
#include "reference/ai_form_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolBar>
#include <QUrl>
#include <functional>

namespace {

class MainFrame : public WindowFixture {
protected:
    bool enabled(int id)
    {
        window().router().updateStates();
        QAction* action = window().router().action(id);
        EXPECT_TRUE(action) << "no command " << id;
        return action && action->isEnabled();
    }

    // Drags `data` over the script and drops it before the character at
    // `position`, as a drag from another program arrives; then lets what the
    // drop started run.
    void dropOnScript(const QMimeData& data, int position)
    {
        QTextCursor at(editor().document());
        at.setPosition(position);
        const QPoint point = editor().cursorRect(at).center();
        QWidget* target = editor().viewport();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        m_dropAction = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        QCoreApplication::processEvents();
    }

    Qt::DropAction m_dropAction = Qt::IgnoreAction;
};

QString describe(QAction* action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    QStringList keys;
    for (const QKeySequence& k : action->shortcuts())
        keys << k.toString(QKeySequence::PortableText);
    const int id = action->data().toInt();
    return QStringLiteral("%1|%2|%3|%4").arg(action->text()).arg(id).arg(keys.join(u',')).arg(action->statusTip());
}

} // namespace

TEST_F(MainFrame, MenusHoldEveryEntryInOrder)
{
    const QStringList expected = {
        QStringLiteral("&File"),
        QStringLiteral("&New\tCtrl+N|57600|Ctrl+N|Create a new document"),
        QStringLiteral("New &Window\tCtrl+Shift+N|57648|Ctrl+Shift+N|Open another window with an empty script"),
        QStringLiteral("&Open...\tCtrl+O|57601|Ctrl+O|Open an existing document"),
        QStringLiteral("&Close\tCtrl+W|57602|Ctrl+W|Close the active window; prompts to save its script"),
        QStringLiteral("&Save\tCtrl+S|57603|Ctrl+S|Save the active document"),
        QStringLiteral("Save &As...\tCtrl+Shift+S|57604|Ctrl+Shift+S|Save the active document with a new name"),
        QStringLiteral("-"),
        QStringLiteral("Recent Files|0||"),
        QStringLiteral("-"),
        QStringLiteral("E&xit\tCtrl+Q|57665|Ctrl+Q|Quit the application; prompts to save documents"),
        QStringLiteral("&Edit"),
        QStringLiteral("&Undo\tCtrl+Z|57643|Ctrl+Z,Alt+Backspace|Undo the last action"),
        QStringLiteral("&Redo\tCtrl+Y|57644|Ctrl+Y,Ctrl+Shift+Z|Redo the previously undone action"),
        QStringLiteral("-"),
        QStringLiteral("Cu&t\tCtrl+X|57635|Ctrl+X,Shift+Del|Cut the selection and put it on the Clipboard"),
        QStringLiteral("&Copy\tCtrl+C|57634|Ctrl+C,Ctrl+Ins|Copy the selection and put it on the Clipboard"),
        QStringLiteral("&Paste\tCtrl+V|57637|Ctrl+V,Shift+Ins|Insert Clipboard contents"),
        QStringLiteral("-"),
        QStringLiteral("&Find\tCtrl+F|57636|Ctrl+F|Find the specified text"),
        QStringLiteral("Find &Next\tF3|32774|F3|"),
        QStringLiteral("&Replace|57641|Ctrl+H|Replace specific text with different text"),
        QStringLiteral("Find &in Files...\tCtrl+Shift+F|32830|Ctrl+Shift+F|Find the text in the scripts of a folder"),
        QStringLiteral("Chec&k Folder...|32834||Check the scripts of a folder for problems and unknown names"),
        QStringLiteral("&Go To Line...\tCtrl+G|32790|Ctrl+G|Move the caret to a line by its number"),
        QStringLiteral("Show Name's &Record\tF12|32823|F12|Show the record of the name at the caret in the reference pane"),
        QStringLiteral("&Config"),
        QStringLiteral("&Item Data Path|32771||Path of ItemData.txt"),
        QStringLiteral("&NPC Data Path|32772||Path of NPCData.txt"),
        QStringLiteral("&HTML Files Path|32773||Path of HTML Files"),
        QStringLiteral("-"),
        QStringLiteral("&Auto Indent|32777||"),
        QStringLiteral("&Colorize|32778||"),
        QStringLiteral("&Mark Unknown Names|32820||Underline names that no list holds"),
        QStringLiteral("Name &Tips|32821||Show a name's record when the mouse rests on it"),
        QStringLiteral("Com&plete Names|32822||List the names that start with what is typed after \"@\" or a double quote"),
        QStringLiteral("&Font...|32780||Select Font"),
        QStringLiteral("&Recovery Copies|32781||Keep copies of unsaved edits to restore after a crash"),
        QStringLiteral("&View"),
        QStringLiteral("&Toolbar|59392||Show or hide the toolbar"),
        QStringLiteral("&Status Bar|59393||Show or hide the status bar"),
        QStringLiteral("S&plit|57653||Split the active window into panes"),
        QStringLiteral("Split S&cript\tCtrl+Shift+E|32840|Ctrl+Shift+E|Show a second view of the script beside the first"),
        QStringLiteral("U&nsplit Script|32841||Close the view of the script that does not have the keyboard"),
        QStringLiteral("-"),
        QStringLiteral("&Line Numbers|32800||Show or hide the line numbers"),
        QStringLiteral("Res&ults|32833||Show or hide the results of Find in Files and Check Folder"),
        QStringLiteral("-"),
        QStringLiteral("Zoom &In\tCtrl++|32791|Ctrl++,Ctrl+=|Show the script's text larger"),
        QStringLiteral("Zoom &Out\tCtrl+-|32792|Ctrl+-|Show the script's text smaller"),
        QStringLiteral("&Reset Zoom\tCtrl+0|32793|Ctrl+0|Show the script's text at the font's size"),
        QStringLiteral("-"),
        QStringLiteral("L&anguage|0||"),
        QStringLiteral("&Help"),
        QStringLiteral("&About Tollivar...|57664||Display program information, version number and copyright"),
    };
    QStringList actual;
    for (QAction* top : window().menuBar()->actions()) {
        actual << top->text();
        for (QAction* entry : top->menu()->actions())
            actual << describe(entry);
    }
    EXPECT_EQ(actual, expected);
}

TEST_F(MainFrame, FrameKeysAreBoundAsAccelerators)
{
    const struct {
        int id;
        QStringList keys;
    } cases[] = {
        {ids::ID_EDIT_REDO, {QStringLiteral("Ctrl+Y"), QStringLiteral("Ctrl+Shift+Z")}},
        {ids::ID_EDIT_FIND_PREVIOUS, {QStringLiteral("Shift+F3")}},
        {ids::ID_NEXT_PANE, {QStringLiteral("F6")}},
        {ids::ID_PREV_PANE, {QStringLiteral("Shift+F6")}},
        {ids::ID_EDIT_NEXT_HIT, {QStringLiteral("F4")}},
        {ids::ID_EDIT_PREVIOUS_HIT, {QStringLiteral("Shift+F4")}},
    };
    for (const auto& c : cases) {
        QAction* action = window().router().action(c.id);
        ASSERT_TRUE(action) << c.id;
        QStringList keys;
        for (const QKeySequence& k : action->shortcuts())
            keys << k.toString(QKeySequence::PortableText);
        EXPECT_EQ(keys, c.keys) << c.id;
    }
}

TEST_F(MainFrame, ToolbarButtonsAndTips)
{
    QStringList buttons;
    for (QAction* action : window().toolBar().actions())
        buttons << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save"),
                                    QStringLiteral("-"), QStringLiteral("Cut"), QStringLiteral("Copy"),
                                    QStringLiteral("Paste"), QStringLiteral("-"), QStringLiteral("About")}));
    for (QAction* action : window().toolBar().actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << qPrintable(action->toolTip());
        }
    }
}

TEST_F(MainFrame, EditorOnTheLeftReferencePaneOnTheRight)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QSplitter& splitter = window().splitter();
    ASSERT_EQ(splitter.count(), 2);
    EXPECT_EQ(splitter.widget(0), &window().scriptSide());
    EXPECT_EQ(splitter.widget(1), window().GetReferencePane());
    EXPECT_EQ(splitter.sizes().front(), CMainFrame::kEditorWidth);
    // The script fills its side: the results under it are not shown at first.
    EXPECT_EQ(window().scriptSide().widget(0), window().GetEditorPane());
    EXPECT_EQ(editor().height(), window().scriptSide().height());
    EXPECT_TRUE(editor().hasFocus());
}

TEST_F(MainFrame, EditingCommandsFollowTheActivePane)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    type(QStringLiteral("abc"));
    editor().selectAll();
    EXPECT_TRUE(enabled(ids::ID_EDIT_CUT));
    EXPECT_TRUE(enabled(ids::ID_EDIT_UNDO));

    QTest::keyClick(&editor(), Qt::Key_F6);
    EXPECT_TRUE(window().GetReferencePane()->isAncestorOf(QApplication::focusWidget()));
    for (int id : {ids::ID_EDIT_CUT, ids::ID_EDIT_COPY, ids::ID_EDIT_PASTE, ids::ID_EDIT_UNDO})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ids::ID_FILE_SAVE)) << "the document's commands stay";

    QTest::keyClick(window().GetReferencePane(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(editor().hasFocus());
    EXPECT_TRUE(enabled(ids::ID_EDIT_CUT));
    EXPECT_TRUE(enabled(ids::ID_EDIT_UNDO));
}

TEST_F(MainFrame, RedoIsEnabledAfterAnUndoAndRunsFromBothKeys)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    type(QStringLiteral("abc"));
    EXPECT_FALSE(enabled(ids::ID_EDIT_REDO)) << "nothing undone yet";
    // Qt's own Redo keys depend on the platform's key scheme; the frame's
    // command must be what runs.
    QSignalSpy redone(window().router().action(ids::ID_EDIT_REDO), &QAction::triggered);
    for (const QKeyCombination redoKey : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        SCOPED_TRACE(QKeySequence(redoKey).toString().toStdString());
        QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(editor().toPlainText(), QString());
        EXPECT_TRUE(enabled(ids::ID_EDIT_REDO));
        QTest::keyClick(&editor(), redoKey.key(), redoKey.keyboardModifiers());
        EXPECT_EQ(editor().toPlainText(), QStringLiteral("abc"));
        EXPECT_FALSE(enabled(ids::ID_EDIT_REDO)) << "all redone";
    }
    EXPECT_EQ(redone.count(), 2);
    QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&editor(), Qt::Key_F6);
    EXPECT_FALSE(enabled(ids::ID_EDIT_REDO)) << "the reference pane has nothing to redo";
    QTest::keyClick(window().GetReferencePane(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor().toPlainText(), QString());
}

TEST_F(MainFrame, PromptsShowInTheStatusBarAndReadyWhenIdle)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QAction* save = window().router().action(ids::ID_FILE_SAVE);
    save->showStatusText(&window());
    EXPECT_EQ(window().statusBar()->currentMessage(), QStringLiteral("Save the active document"));
    window().statusBar()->clearMessage();
    const auto labels = window().statusBar()->findChildren<QLabel*>();
    const bool readyShown = std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == QStringLiteral("Ready") && l->isVisible();
    });
    EXPECT_TRUE(readyShown);
    EXPECT_EQ(window().positionPane().text(), QStringLiteral("Line 1, Col 1"));
}

TEST_F(MainFrame, ViewCommandsShowAndHideTheBarsWithCheckMarks)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    CommandRouter& router = window().router();
    router.updateStates();
    EXPECT_TRUE(router.action(ids::ID_VIEW_TOOLBAR)->isChecked());
    router.execute(ids::ID_VIEW_TOOLBAR);
    router.updateStates();
    EXPECT_FALSE(window().toolBar().isVisible());
    EXPECT_FALSE(router.action(ids::ID_VIEW_TOOLBAR)->isChecked());
    router.execute(ids::ID_VIEW_STATUS_BAR);
    router.updateStates();
    EXPECT_FALSE(window().statusBar()->isVisible());
    EXPECT_FALSE(router.action(ids::ID_VIEW_STATUS_BAR)->isChecked());
    router.execute(ids::ID_VIEW_STATUS_BAR);
    router.updateStates();
    EXPECT_TRUE(router.action(ids::ID_VIEW_STATUS_BAR)->isChecked());
}

TEST_F(MainFrame, SplitMovesTheBarWithTheKeyboard)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QSplitter& splitter = window().splitter();
    const int before = splitter.sizes().front();
    window().router().execute(ids::ID_WINDOW_SPLIT);
    QTest::keyClick(&editor(), Qt::Key_Right);
    QTest::keyClick(&editor(), Qt::Key_Right);
    EXPECT_EQ(splitter.sizes().front(), before + 16);
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_EQ(splitter.sizes().front(), before) << "Escape puts it back";

    window().router().execute(ids::ID_WINDOW_SPLIT);
    QTest::keyClick(&editor(), Qt::Key_Left);
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_EQ(splitter.sizes().front(), before - 8);
    EXPECT_TRUE(editor().toPlainText().isEmpty()) << "the keys moved the bar, not the caret or the text";
}

TEST_F(MainFrame, AboutAndRecentFiles)
{
    window().router().execute(ids::ID_APP_ABOUT);
    EXPECT_EQ(m_prompts.questions, QStringList{QStringLiteral("About Tollivar")});

    const QString a = writeFile(QStringLiteral("a.txt"), scriptBytes(QStringLiteral("a")));
    ASSERT_TRUE(document().openDocumentFile(a));
    QStringList entries;
    for (QAction* action : window().recentFilesMenu()->actions())
        if (action->isVisible() && !action->isSeparator())
            entries << action->text();
    EXPECT_TRUE(entries.contains(QStringLiteral("&1 ") + QDir::toNativeSeparators(a))) << qPrintable(entries.join(u'\n'));
    EXPECT_FALSE(entries.contains(QStringLiteral("Recent Files")));

    // A recent file that went away leaves the list when chosen.
    QFile::remove(a);
    for (QAction* action : window().recentFilesMenu()->actions())
        if (action->text().startsWith(QStringLiteral("&1 ")))
            action->trigger();
    EXPECT_TRUE(window().recentFiles().files().isEmpty());
}

// An empty clipboard, as a desktop has it after a restart, offers data with
// no format at all; pasting it must change nothing, in every box that takes
// text.
TEST_F(MainFrame, EveryTextBoxPastesNothingFromAnEmptyClipboard)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    window().router().execute(ids::ID_EDIT_REPLACE);
    FindReplaceDialog* dialog = editor().findDialog();
    ASSERT_TRUE(dialog && dialog->replaceWithEdit());
    struct Box {
        const char* name;
        QWidget* widget;
        std::function<QString()> text;
    };
    QPlainTextEdit* detail = ReferencePaneDriver(*window().GetReferencePane()).detailBox();
    const Box boxes[] = {
        {"script", &editor(), [this] { return editor().toPlainText(); }},
        {"detail box", detail, [detail] { return detail->toPlainText(); }},
        {"find what", dialog->findWhatEdit(), [dialog] { return dialog->findWhatEdit()->text(); }},
        {"replace with", dialog->replaceWithEdit(), [dialog] { return dialog->replaceWithEdit()->text(); }},
    };
    editor().setPlainText(QStringLiteral("script"));
    detail->setPlainText(QStringLiteral("detail"));
    dialog->findWhatEdit()->setText(QStringLiteral("what"));
    dialog->replaceWithEdit()->setText(QStringLiteral("with"));
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        const QString before = box.text();
        box.widget->activateWindow();
        box.widget->setFocus(Qt::OtherFocusReason);
        for (const QKeyCombination key : {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert}) {
            QApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(box.widget, key.key(), key.keyboardModifiers());
            EXPECT_EQ(box.text(), before) << QKeySequence(key).toString().toStdString();
        }
    }
}

TEST_F(MainFrame, ShiftTabTypesATabAndTheFocusStaysInTheScript)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    type(QStringLiteral("a"));
    QTest::keyClick(&editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("a\tb"));
    EXPECT_TRUE(editor().hasFocus());
    EXPECT_TRUE(ReferencePaneDriver(*window().GetReferencePane()).detail().isEmpty());
}

// A plain-text string ends at its first zero unit; a zero let into the script
// would cut it at the next load.
TEST_F(MainFrame, PastedDroppedAndComposedTextEndsAtItsFirstZero)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const QString zeroed = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    struct Row {
        const char* name;
        QString offered;
        bool selectAll;
        QString saved;
        std::function<void(const QString&)> act;
    };
    const auto paste = [this](const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&editor(), Qt::Key_V, Qt::ControlModifier);
    };
    const auto drop = [this](const QString& text) {
        QMimeData data;
        data.setText(text);
        dropOnScript(data, 1);
    };
    const auto compose = [this](const QString& text) {
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(&editor(), &committed);
    };
    const Row rows[] = {
        {"paste", zeroed, false, QStringLiteral("[ab]"), paste},
        {"drop", zeroed, false, QStringLiteral("[ab]"), drop},
        {"input-method commit", zeroed, false, QStringLiteral("[ab]"), compose},
        {"paste of a zero first keeps the selection", QChar(u'\0') + QStringLiteral("x"), true, QStringLiteral("[]"), paste},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        editor().setPlainText(QStringLiteral("[]"));
        QTextCursor c = editor().textCursor();
        c.setPosition(row.selectAll ? 0 : 1);
        c.setPosition(row.selectAll ? 2 : 1, QTextCursor::KeepAnchor);
        editor().setTextCursor(c);
        row.act(row.offered);
        const QString file = path(QStringLiteral("zero%1.txt").arg(++n));
        m_prompts.fileAnswers.push_back(file);
        ASSERT_TRUE(document().fileSaveAs());
        EXPECT_EQ(readFile(file), scriptBytes(row.saved));
        EXPECT_EQ(editor().textCursor().hasSelection(), row.selectAll);
    }
}

// A file manager offers the files as URLs, and their text as well.
TEST_F(MainFrame, DroppedFilesOpenAsFileOpenOpensThemAndDroppedTextGoesIn)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const QString a = writeFile(QStringLiteral("a.txt"), scriptBytes(QStringLiteral("script a")));
    const QString b = writeFile(QStringLiteral("b.txt"), scriptBytes(QStringLiteral("script b")));
    const QString bad = writeFile(QStringLiteral("bad.txt"), QByteArray("no mark"));
    const auto files = [](const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        QStringList texts;
        for (const QString& p : paths) {
            urls << QUrl::fromLocalFile(p);
            texts << urls.back().toString();
        }
        data->setUrls(urls);
        data->setText(texts.join(u'\n'));
        return std::unique_ptr<QMimeData>(data);
    };
    const QString recent = QStringLiteral("Recent File List");

    // Unmodified: the first file opens without a question and goes to the list.
    dropOnScript(*files({a, b}), 0);
    EXPECT_EQ(m_dropAction, Qt::CopyAction) << "never a move: the file stays where it is";
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("script a"));
    EXPECT_EQ(document().pathName(), a);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("a.txt[*] - Tollivar"));
    EXPECT_EQ(m_profile.readString(recent, QStringLiteral("File1")), a);
    EXPECT_TRUE(m_prompts.questions.isEmpty());

    // Modified: the save question first; Cancel keeps everything.
    type(QStringLiteral("!"));
    m_prompts.saveAnswers = {SaveAnswer::Cancel};
    dropOnScript(*files({b}), 0);
    EXPECT_EQ(m_prompts.questions, QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("!script a")) << "a load leaves the caret at the start";
    EXPECT_EQ(document().pathName(), a);
    m_prompts.saveAnswers = {SaveAnswer::No};
    dropOnScript(*files({b}), 0);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("script b"));
    EXPECT_EQ(m_profile.readString(recent, QStringLiteral("File1")), b);

    // A file without the mark is refused as File > Open refuses it.
    dropOnScript(*files({bad}), 0);
    EXPECT_EQ(m_prompts.messages, QStringList{QStringLiteral("bad.txt is not a Unicode Text File!!!")});
    EXPECT_EQ(editor().toPlainText(), QString());
    EXPECT_EQ(document().title(), QStringLiteral("ai_script.txt"));
    EXPECT_TRUE(document().pathName().isEmpty());
    EXPECT_EQ(m_profile.readString(recent, QStringLiteral("File1")), b);

    // Text, and a link that is no local file, go in at the drop point.
    editor().setPlainText(QStringLiteral("()"));
    QMimeData text;
    text.setText(QStringLiteral("x"));
    dropOnScript(text, 1);
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://example.org/page"))});
    link.setText(QStringLiteral("page"));
    dropOnScript(link, 2);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("(xpage)"));
    EXPECT_TRUE(document().pathName().isEmpty());
}
