// A large script can be edited from its first screen while the rest comes
// in: the rest goes in after the edits, Undo takes back edits only, and
// whatever needs the whole text takes the rest in firs
#include "support/script_text.h"
#include "support/window_fixture.h"
#include "support/window_text.h"

#include "platform/command_router.h"
#include "platform/standard_ids.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>

namespace {

constexpr qsizetype kUnitsPerStep = 16 * 1024;

// Whether a window's title ever showed the modified mark.
class MarkWatch : public QObject {
public:
    explicit MarkWatch(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    bool shown = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        shown = shown || (e->type() == QEvent::ModifiedChange && m_window.isWindowModified());
        return false;
    }

private:
    QWidget& m_window;
};

// Where line `line` starts in a text whose lines end in CR LF.
qsizetype lineStartIn(const QString& text, int line)
{
    qsizetype at = 0;
    for (int i = 0; i < line; ++i)
        at = text.indexOf(QStringLiteral("\r\n"), at) + 2;
    return at;
}

class EditDuringLoad : public WindowFixture {
protected:
    void SetUp() override
    {
        m_profile.writeInt(QStringLiteral("OPTION"), QStringLiteral("Colorize"), 1);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        editor().buffer().setStepSize({.loadUnits = kUnitsPerStep});
        editor().setFocus();
        m_file = writeFile(QStringLiteral("s.txt"), scriptBytes(m_text));
        ASSERT_TRUE(document().openDocumentFile(m_file));
        ASSERT_TRUE(editor().isLoading()) << "a text this large goes in by parts";
    }
    // Runs the event loop until another step of the parts has gone in, with
    // more to come.
    void waitForAStep()
    {
        QSignalSpy added(&editor().buffer(), &ScriptBuffer::partsAdded);
        ASSERT_TRUE(added.wait(60000));
        ASSERT_TRUE(editor().isLoading()) << "the load ended: a larger text is needed";
    }
    void command(int id) { ASSERT_TRUE(window().router().execute(id)) << id; }
    // The caret at the end of what is in so far, and where that is in the file's tex
    qsizetype caretToEndOfWhatIsIn()
    {
        editor().moveCursor(QTextCursor::End);
        return lineStartIn(m_text, editor().textCursor().blockNumber());
    }

    const QString m_text = scriptText(600'000);
    QString m_file;
};

TEST_F(EditDuringLoad, WhatIsTypedStaysWhereItWasTypedAndTheRestComesAfter)
{
    const MarkWatch mark(window());
    waitForAStep();
    EXPECT_FALSE(mark.shown) << "a part is no edit";
    QTest::keyClick(&editor(), Qt::Key_Down);
    QTest::keyClicks(&editor(), QStringLiteral("zz"));
    EXPECT_TRUE(window().isWindowModified()) << "the first edit marks the title";
    EXPECT_EQ(editor().GetLineText(1).substr(0, 3), u"zz{");

    // At the end of what is in: the caret stays after what it typed as
    // the parts go in, and so does what it types nex
    const qsizetype end = caretToEndOfWhatIsIn();
    QTest::keyClicks(&editor(), QStringLiteral("ab"));
    waitForAStep();
    QTest::keyClicks(&editor(), QStringLiteral("c"));
    ASSERT_TRUE(loaded());

    QString expected = m_text;
    expected.insert(end, QStringLiteral("abc"));
    expected.insert(lineStartIn(m_text, 1), QStringLiteral("zz"));
    EXPECT_EQ(windowText(editor()), expected);
    EXPECT_TRUE(document().isModified());
}

TEST_F(EditDuringLoad, UndoTakesBackTheEditsAndNeverAPart)
{
    // Typed where the next part goes: the part goes in after the undo step's
    // positions, which Undo then takes out exactly.
    const qsizetype end = caretToEndOfWhatIsIn();
    QTest::keyClicks(&editor(), QStringLiteral("xy"));
    waitForAStep();
    waitForAStep();
    command(ids::ID_EDIT_UNDO);
    EXPECT_FALSE(editor().isLoading()) << "an Undo takes the rest in first";
    EXPECT_EQ(windowText(editor()), m_text);
    EXPECT_FALSE(document().isModified()) << "Undo back to the file's text";
    EXPECT_FALSE(window().isWindowModified());

    command(ids::ID_EDIT_REDO);
    QString expected = m_text;
    expected.insert(end, QStringLiteral("xy"));
    EXPECT_EQ(windowText(editor()), expected);
    command(ids::ID_EDIT_UNDO);
    EXPECT_EQ(windowText(editor()), m_text);
    EXPECT_FALSE(editor().document()->isUndoAvailable()) << "the load is no undo step";
}

TEST_F(EditDuringLoad, AnEditAfterTheLoadIsUndoneAloneAndThenTheOnesBefore)
{
    QTest::keyClicks(&editor(), QStringLiteral("first"));
    ASSERT_TRUE(loaded());
    editor().moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor(), QStringLiteral(" last"));
    command(ids::ID_EDIT_UNDO);
    EXPECT_EQ(windowText(editor()), QStringLiteral("first") + m_text);
    command(ids::ID_EDIT_UNDO);
    EXPECT_EQ(windowText(editor()), m_text);
    EXPECT_FALSE(document().isModified());
}

TEST_F(EditDuringLoad, PasteAndDeleteGoInWhileTheRestComes)
{
    QApplication::clipboard()->setText(QStringLiteral("pasted\r\nline "));
    window().router().updateStates();
    EXPECT_TRUE(window().router().stateOf(ids::ID_EDIT_PASTE).enabled);
    QTest::keyClick(&editor(), Qt::Key_Down);
    QTest::keyClick(&editor(), Qt::Key_Down);
    command(ids::ID_EDIT_PASTE);
    QTest::keyClick(&editor(), Qt::Key_Delete);
    waitForAStep();
    ASSERT_TRUE(loaded());
    QString expected = m_text;
    const qsizetype line2 = lineStartIn(m_text, 2);
    expected.replace(line2, 1, QStringLiteral("pasted\r\nline "));
    EXPECT_EQ(windowText(editor()), expected);
}

TEST_F(EditDuringLoad, WhatNeedsTheWholeTextTakesTheRestInFirst)
{
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    } rows[] = {
        {"Ctrl+End goes to the end of the whole text",
         [this] { QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier); },
         [this] {
             EXPECT_EQ(editor().textCursor().position(), editor().buffer().textLength());
             EXPECT_EQ(editor().textCursor().blockNumber(), editor().buffer().lineCount() - 1);
         }},
        {"Find finds what only the rest holds",
         [this] { EXPECT_TRUE(editor().FindText(QStringLiteral("the_very_end"), true, true)); },
         [this] { EXPECT_EQ(editor().GetTextRange(-1, -1), u"the_very_end"); }},
        {"Save writes the whole text with the edit",
         [this] { command(ids::ID_FILE_SAVE); },
         [this] {
             EXPECT_EQ(readFile(m_file), scriptBytes(QStringLiteral("edit ") + m_text + QStringLiteral("the_very_end")));
             EXPECT_FALSE(document().isModified());
             EXPECT_FALSE(window().isWindowModified());
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A file whose last word is in no part but the las
        const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(m_text + QStringLiteral("the_very_end")));
        ASSERT_TRUE(document().openDocumentFile(file));
        ASSERT_TRUE(editor().isLoading());
        waitForAStep();
        editor().moveCursor(QTextCursor::Start);
        QTest::keyClicks(&editor(), QStringLiteral("edit "));
        row.act();
        EXPECT_FALSE(editor().isLoading());
        row.check();
        document().setModifiedFlag(false); // the next open asks nothing
    }
}

} // namespace
