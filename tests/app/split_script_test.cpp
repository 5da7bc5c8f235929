// View > Split Script: a second view of the window's script beside the
// first, each with its own caret; an edit or an Undo in either shows in
// both; Unsplit keeps the view the keyboard is in.
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "platform/command_router.h"
#include "platform/standard_ids.h"
#include "support/window_text.h"

#include <QLabel>
#include <QScrollBar>
#include <QSplitter>

namespace {

class SplitScript : public WindowFixture {
protected:
    CRichEditorView& second()
    {
        CRichEditorView* view = window().secondView();
        if (!view)
            qFatal("the script is not split");
        return *view;
    }
    void split()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        editor().setFocus();
        QTest::keyClick(&editor(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_NE(window().secondView(), nullptr);
    }
    bool enabled(int id)
    {
        window().router().updateStates();
        return window().router().action(id)->isEnabled();
    }
    static QString lines(const CRichEditorView& view) { return windowText(view); }
};

} // namespace

TEST_F(SplitScript, TypingAndUndoInEitherViewShowInBoth)
{
    type(QStringLiteral("class guard\n{\n}"));
    m_prompts.fileAnswers.push_back(path(QStringLiteral("guard.txt")));
    ASSERT_TRUE(document().fileSaveAs());
    EXPECT_TRUE(enabled(ids::ID_VIEW_SPLIT_SCRIPT));
    EXPECT_FALSE(enabled(ids::ID_VIEW_UNSPLIT_SCRIPT));
    split();
    EXPECT_TRUE(second().hasFocus()) << "the new view takes the keyboard";
    EXPECT_EQ(second().textCursor().position(), editor().textCursor().position()) << "at the first one's caret";
    EXPECT_EQ(&second().buffer(), &editor().buffer());
    // Side by side, each half of the room the script had, once laid out.
    EXPECT_TRUE(QTest::qWaitFor([this] { return second().x() > editor().x(); }));
    EXPECT_NEAR(second().width(), editor().width(), 8);
    EXPECT_GT(second().viewport()->width(), 100);
    EXPECT_FALSE(enabled(ids::ID_VIEW_SPLIT_SCRIPT));
    EXPECT_TRUE(enabled(ids::ID_VIEW_UNSPLIT_SCRIPT));

    const QString before = lines(editor());
    const struct {
        const char* name;
        CRichEditorView& typedIn;
        CRichEditorView& undoneIn;
    } rows[] = {
        {"typed in the second, undone in the first", second(), editor()},
        {"typed in the first, undone in the second", editor(), second()},
        {"typed and undone in the second", second(), second()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.typedIn.setFocus();
        row.typedIn.moveCursor(QTextCursor::Start);
        QTest::keyClicks(&row.typedIn, QStringLiteral("// note"));
        QTest::keyClick(&row.typedIn, Qt::Key_Return);
        EXPECT_EQ(lines(editor()), QStringLiteral("// note\r\n") + before);
        EXPECT_EQ(lines(second()), lines(editor()));
        EXPECT_TRUE(document().isModified());
        row.undoneIn.setFocus();
        // The menu's Undo goes to the view with the keyboard, either of them.
        ASSERT_TRUE(window().router().execute(ids::ID_EDIT_UNDO));
        while (lines(editor()) != before && row.undoneIn.document()->isUndoAvailable())
            window().router().execute(ids::ID_EDIT_UNDO);
        EXPECT_EQ(lines(editor()), before);
        EXPECT_EQ(lines(second()), before);
        EXPECT_FALSE(document().isModified());
    }
}

TEST_F(SplitScript, EachViewKeepsItsOwnCaretAndTheStatusBarFollowsTheOneInUse)
{
    QString script;
    for (int i = 0; i < 300; ++i)
        script += QStringLiteral("line %1\n").arg(i);
    type(script.chopped(1));
    split();
    second().moveCursor(QTextCursor::Start);
    QTest::keyClick(&second(), Qt::Key_Down);
    EXPECT_EQ(second().textCursor().blockNumber(), 1);
    EXPECT_EQ(editor().textCursor().blockNumber(), 299);
    EXPECT_EQ(window().positionPane().text(), QStringLiteral("Line 2, Col 1"));
    EXPECT_LT(second().verticalScrollBar()->value(), 5);
    EXPECT_GT(editor().verticalScrollBar()->value(), 250) << "the first view still shows the end";
    editor().setFocus();
    QTest::keyClick(&editor(), Qt::Key_Up);
    EXPECT_EQ(window().positionPane().text(), QStringLiteral("Line 299, Col 9"));
    EXPECT_EQ(second().textCursor().blockNumber(), 1);
}

// Unsplit closes the view that does not have the keyboard; the one that
// stays keeps its caret and what it showed.
TEST_F(SplitScript, UnsplitKeepsTheViewWithTheKeyboard)
{
    QString script;
    for (int i = 0; i < 300; ++i)
        script += QStringLiteral("line %1\n").arg(i);
    type(script.chopped(1));
    for (const bool inSecond : {true, false}) {
        SCOPED_TRACE(inSecond ? "the keyboard in the second view" : "the keyboard in the first view");
        split();
        CRichEditorView& keeping = inSecond ? second() : editor();
        keeping.setFocus();
        keeping.moveCursor(QTextCursor::Start);
        QTest::keyClick(&keeping, Qt::Key_Down);
        QTest::keyClick(&keeping, Qt::Key_End);
        const int caret = keeping.textCursor().position();
        const int scroll = keeping.verticalScrollBar()->value();
        ASSERT_TRUE(window().router().execute(ids::ID_VIEW_UNSPLIT_SCRIPT));
        EXPECT_EQ(window().secondView(), nullptr);
        EXPECT_EQ(editor().textCursor().position(), caret);
        EXPECT_EQ(editor().verticalScrollBar()->value(), scroll);
        EXPECT_TRUE(editor().isVisible());
        EXPECT_EQ(window().scriptSide().widget(0), &editor()) << "the script's pane as it was";
        QTest::keyClicks(&editor(), QStringLiteral("!"));
        EXPECT_EQ(editor().GetLineText(1), u"line 1!");
        QTest::keyClick(&editor(), Qt::Key_Backspace);
    }
}
