// The editor's own commands: their states, the clipboard, the status pane,
// the switches in the profile, and the modified flag following the text.
#include "support/editor_fixture.h"
#include "support/window_text.h"

#include "app/main_frame.h"
#include "app/tollivar_app.h"
#include "editor/editor_ids.h"
#include "editor/find_dialog.h"
#include "platform/command_router.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <functional>

namespace {

class EditingCommands : public EditorFixture {
protected:
    QString readProfile(const char* key)
    {
        return m_profile.readString(QStringLiteral("OPTION"), QString::fromLatin1(key), QStringLiteral("absent"));
    }
};

} // namespace

TEST_F(EditingCommands, StatusPaneShowsLineAndColumnOrSelecting)
{
    setText(QStringLiteral("abc\nde\tf"));
    caretAt(0);
    EXPECT_EQ(view().StatusPaneText(), QStringLiteral("Line 1, Col 1"));
    caretAt(6);
    EXPECT_EQ(view().StatusPaneText(), QStringLiteral("Line 2, Col 3"));
    caretAt(8);
    EXPECT_EQ(view().StatusPaneText(), QStringLiteral("Line 2, Col 5")) << "a tab is one column";
    select(1, 2);
    EXPECT_EQ(view().StatusPaneText(), QStringLiteral("Selecting..."));
}

TEST_F(EditingCommands, CutCopyFollowTheSelectionUndoTheHistory)
{
    setText(QStringLiteral("abc"));
    caretAt(1);
    EXPECT_FALSE(enabled(ids::ID_EDIT_CUT));
    EXPECT_FALSE(enabled(ids::ID_EDIT_COPY));
    EXPECT_FALSE(enabled(ids::ID_EDIT_UNDO));
    select(1, 2);
    EXPECT_TRUE(enabled(ids::ID_EDIT_CUT));
    EXPECT_TRUE(enabled(ids::ID_EDIT_COPY));
    QTest::keyClick(&view(), Qt::Key_X);
    EXPECT_TRUE(enabled(ids::ID_EDIT_UNDO));
}

TEST_F(EditingCommands, PasteIsEnabledOnlyForTextAndInsertsPlainText)
{
    setText(QStringLiteral("ab"));
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(picture);
    EXPECT_FALSE(enabled(ids::ID_EDIT_PASTE));

    auto* formatted = new QMimeData;
    formatted->setHtml(QStringLiteral("<b>bold</b>"));
    formatted->setText(QStringLiteral("x\r\ny"));
    QApplication::clipboard()->setMimeData(formatted);
    EXPECT_TRUE(enabled(ids::ID_EDIT_PASTE));
    caretAt(1);
    runCommand(view(), ids::ID_EDIT_PASTE);
    EXPECT_EQ(windowText(view()), QStringLiteral("ax\r\nyb"));
    EXPECT_EQ(buffer().lineCount(), 2);
    QTextCursor inserted(view().document());
    inserted.setPosition(2);
    EXPECT_NE(inserted.charFormat().fontWeight(), QFont::Bold) << "no formatting comes along";
}

TEST_F(EditingCommands, CopyPutsTheTextWithCrLfOnTheClipboard)
{
    setText(qs(u"a\u00A0b\nc"));
    select(0, 5);
    runCommand(view(), ids::ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), qs(u"a\u00A0b\r\nc")) << "no-break space kept";
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml());
}

TEST_F(EditingCommands, SwitchesAreReadFromAndWrittenToTheProfile)
{
    writeSetting(QStringLiteral("AutoIndent"), 0);
    writeSetting(QStringLiteral("Colorize"), 1);
    EXPECT_FALSE(checked(ids::ID_CONFIG_AUTOINDENT));
    EXPECT_TRUE(checked(ids::ID_CONFIG_COLORIZE));

    runCommand(view(), ids::ID_CONFIG_COLORIZE);
    EXPECT_EQ(readProfile("Colorize"), QStringLiteral("0"));
    runCommand(view(), ids::ID_CONFIG_COLORIZE);
    EXPECT_EQ(readProfile("Colorize"), QStringLiteral("1"));
    runCommand(view(), ids::ID_CONFIG_AUTOINDENT);
    EXPECT_EQ(readProfile("AutoIndent"), QStringLiteral("1"));
    EXPECT_TRUE(checked(ids::ID_CONFIG_AUTOINDENT));
}

TEST_F(EditingCommands, DefaultsWithAnEmptyProfile)
{
    EXPECT_TRUE(checked(ids::ID_CONFIG_AUTOINDENT));
    EXPECT_FALSE(checked(ids::ID_CONFIG_COLORIZE));
    EXPECT_EQ(readProfile("Colorize"), QStringLiteral("absent")) << "reading writes nothing";
}

TEST_F(EditingCommands, ModifiedFollowsEveryChangeOfTheTextAndNothingElse)
{
    struct Case {
        const char* name;
        bool modifies;
        std::function<void(EditingCommands&, CRichEditorView&)> act;
    };
    const Case cases[] = {
        {"typing", true, [](auto&, auto& v) { QTest::keyClick(&v, Qt::Key_Q); }},
        {"Delete", true, [](auto&, auto& v) { QTest::keyClick(&v, Qt::Key_Delete); }},
        {"Backspace", true, [](auto&, auto& v) { QTest::keyClick(&v, Qt::Key_Backspace); }},
        {"Cut", true, [](auto& t, auto& v) { t.select(0, 2); runCommand(v, ids::ID_EDIT_CUT); }},
        {"Paste", true, [](auto&, auto& v) {
             QApplication::clipboard()->setText(QStringLiteral("p"));
             runCommand(v, ids::ID_EDIT_PASTE);
         }},
        {"Undo of a typed key", true, [](auto&, auto& v) {
             QTest::keyClick(&v, Qt::Key_Q);
             v.buffer().setModified(false); // saved after typing
             runCommand(v, ids::ID_EDIT_UNDO);
         }},
        {"Escape", false, [](auto&, auto& v) { QTest::keyClick(&v, Qt::Key_Escape); }},
        {"arrow keys", false, [](auto&, auto& v) {
             QTest::keyClick(&v, Qt::Key_Right);
             QTest::keyClick(&v, Qt::Key_Down);
         }},
        {"Copy", false, [](auto& t, auto& v) { t.select(0, 2); runCommand(v, ids::ID_EDIT_COPY); }},
        {"colouring", false, [](auto&, auto& v) {
             runCommand(v, ids::ID_CONFIG_COLORIZE);
             v.OnTimer();
             runCommand(v, ids::ID_CONFIG_COLORIZE);
         }},
        {"Ctrl+letter that is no command", false, [](auto&, auto& v) { QTest::keyClick(&v, Qt::Key_J, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("int ab\ncd"));
        caretAt(1);
        c.act(*this, view());
        EXPECT_EQ(buffer().isModified(), c.modifies);
    }
}

TEST_F(EditingCommands, NothingPassesTheTextLimit)
{
    // One line of 64 characters short of the limit, in lines of 1023 + break.
    const int lineLength = 1023;
    const int lines = (CRichEditorView::kTextLimit - 64) / (lineLength + 1);
    QString text;
    text.reserve(CRichEditorView::kTextLimit);
    const QString line = QString(lineLength, u'a') + u'\n';
    for (int i = 0; i < lines; ++i)
        text += line;
    text += QString(CRichEditorView::kTextLimit - text.size() - 1, u'b');
    setText(text);
    ASSERT_EQ(view().textLength(), CRichEditorView::kTextLimit - 1);

    view().moveCursor(QTextCursor::End);
    QTest::keyClick(&view(), Qt::Key_Z);
    EXPECT_EQ(view().textLength(), CRichEditorView::kTextLimit) << "the last position can be filled";
    EXPECT_EQ(m_prompts.beeps, 0);

    QTest::keyClick(&view(), Qt::Key_Z);
    EXPECT_EQ(m_prompts.beeps, 1);
    QApplication::clipboard()->setText(QStringLiteral("more"));
    runCommand(view(), ids::ID_EDIT_PASTE);
    EXPECT_EQ(m_prompts.beeps, 2);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("k"));
    QCoreApplication::sendEvent(&view(), &committed);
    EXPECT_EQ(m_prompts.beeps, 3);
    EXPECT_EQ(view().textLength(), CRichEditorView::kTextLimit);

    // Replacing a selection by something no longer is allowed.
    select(0, 3);
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    runCommand(view(), ids::ID_EDIT_PASTE);
    EXPECT_EQ(m_prompts.beeps, 3);
    EXPECT_EQ(view().GetTextRange(0, 3), u"xyz");
}

TEST_F(EditingCommands, ContextMenuOffersTheEditCommandsWithSelectAllNeverEnabled)
{
    CTollivarApp app(m_profile, m_prompts);
    ASSERT_TRUE(app.InitInstance({}));
    CRichEditorView& v = *app.mainFrame()->GetEditorPane();
    v.setPlainText(QStringLiteral("abc"));
    QTextCursor c = v.textCursor();
    c.setPosition(0);
    c.setPosition(2, QTextCursor::KeepAnchor);
    v.setTextCursor(c);
    std::unique_ptr<QMenu> menu(v.createContextMenu());
    QStringList texts;
    QList<bool> states;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        states << action->isEnabled();
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Select &All"), QStringLiteral("-"), QStringLiteral("Cu&t"),
                                  QStringLiteral("&Copy"), QStringLiteral("&Paste"), QStringLiteral("-"),
                                  QStringLiteral("&Undo")}));
    EXPECT_FALSE(states[0]);
    EXPECT_TRUE(states[2]) << "Cut with a selection";
    EXPECT_FALSE(states[6]) << "nothing to undo";
}

TEST_F(EditingCommands, AcceleratorsReachTheCommandsThroughTheWindow)
{
    CTollivarApp app(m_profile, m_prompts);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame& window = *app.mainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CRichEditorView& v = *window.GetEditorPane();
    v.setFocus();
    QTest::keyClicks(&v, QStringLiteral("ab"));
    QTest::keyClick(&v, Qt::Key_Backspace, Qt::AltModifier); // Alt+Backspace is Undo
    EXPECT_EQ(v.toPlainText(), QString());
    QTest::keyClicks(&v, QStringLiteral("xy"));
    QTest::keyClick(&v, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&v, Qt::Key_Delete, Qt::ShiftModifier); // Shift+Delete is Cut
    EXPECT_EQ(v.toPlainText(), QStringLiteral("x"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("y"));
    QTest::keyClick(&v, Qt::Key_Insert, Qt::ShiftModifier); // Shift+Insert is Paste
    EXPECT_EQ(v.toPlainText(), QStringLiteral("xy"));
    EXPECT_TRUE(window.isWindowModified());
}

// Undo and Redo put the caret where the edit was, at the end of what they
// put back (or where what they took out stood), and the view stays where the
// author had it while the caret is in view.
TEST_F(EditingCommands, UndoAndRedoLeaveTheCaretWhereTheEditWasAndInView)
{
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("\tif (line%1) {%2\n").arg(i).arg(i % 40 == 0 ? QStringLiteral(" hit") : QString());
    const auto lineEnd = [&](int line) { return view().LineIndex(line) + int(view().GetLineText(line).size()); };
    const struct {
        const char* name;
        int topLine;
        std::function<void(CRichEditorView&)> edit;
        std::function<int()> afterUndo;
        std::function<int()> afterRedo;
    } rows[] = {
        {"enter with its tabs", 15,
         [&](CRichEditorView& v) {
             caretAt(v.LineIndex(25) + 3);
             QTest::keyClick(&v, Qt::Key_End);
             QTest::keyClick(&v, Qt::Key_Return);
         },
         [&] { return lineEnd(25); }, [&] { return view().LineIndex(26) + 2; }},
        {"typed letters", 50,
         [&](CRichEditorView& v) {
             caretAt(v.LineIndex(60) + 4);
             QTest::keyClicks(&v, QStringLiteral("abc"));
         },
         [&] { return view().LineIndex(60) + 4; }, [&] { return view().LineIndex(60) + 7; }},
        {"deleted lines", 80,
         [&](CRichEditorView& v) {
             select(v.LineIndex(90), v.LineIndex(93));
             QTest::keyClick(&v, Qt::Key_Delete);
         },
         [&] { return view().LineIndex(93); }, [&] { return view().LineIndex(90); }},
        {"a name from the pane", 100,
         [&](CRichEditorView& v) {
             caretAt(lineEnd(110));
             v.insertReferenceName(QStringLiteral("@ferry_token"));
         },
         [&] { return lineEnd(110); }, [&] { return lineEnd(110); }},
        {"Replace All", 150,
         [&](CRichEditorView& v) {
             caretAt(v.LineIndex(170));
             v.ShowFindReplaceDialog(false);
             v.OnFindReplace(FR_REPLACEALL | FR_MATCHCASE, QStringLiteral("hit"), QStringLiteral("miss"));
         },
         [&] { return lineEnd(199); }, [&] { return lineEnd(199); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CRichEditorView& v = view();
        setText(text);
        v.verticalScrollBar()->setValue(row.topLine);
        row.edit(v);
        ASSERT_TRUE(v.document()->isUndoAvailable());
        const int top = v.FirstVisibleLine();

        runCommand(v, ids::ID_EDIT_UNDO);
        EXPECT_EQ(v.toPlainText(), text);
        EXPECT_EQ(v.textCursor().position(), row.afterUndo());
        EXPECT_FALSE(v.textCursor().hasSelection());
        EXPECT_EQ(v.FirstVisibleLine(), top) << "the view stays";

        runCommand(v, ids::ID_EDIT_REDO);
        EXPECT_EQ(v.textCursor().position(), row.afterRedo());
        EXPECT_EQ(v.FirstVisibleLine(), top) << "the view stays";

        // From far away the view follows the caret.
        v.verticalScrollBar()->setValue(0);
        runCommand(v, ids::ID_EDIT_UNDO);
        EXPECT_EQ(v.textCursor().position(), row.afterUndo());
        const int line = v.textCursor().blockNumber();
        EXPECT_TRUE(line >= v.FirstVisibleLine() && line < v.LastVisibleLine()) << "line " << line << " in view";

        // Qt's own keys do the same, also where no frame takes them.
        QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(v.textCursor().position(), row.afterRedo());
        QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(v.textCursor().position(), row.afterUndo());
    }
}
