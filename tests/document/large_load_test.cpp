// A large script comes into the window by parts: its first screen shows at
// once, the window answers meanwhile, and the text ends up as a whole load
// would leave it.
#include "support/parts_watch.h"
#include "support/script_text.h"
#include "support/window_fixture.h"
#include "support/window_text.h"

#include "editor/colour_table.h"
#include "platform/command_router.h"
#include "platform/control_text.h"
#include "platform/standard_ids.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTextBlock>

namespace {

// A step of the parts takes at most this much, so that every text here
// comes in by many steps whatever the machine's speed.
constexpr qsizetype kUnitsPerStep = 64 * 1024;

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

class LargeLoad : public WindowFixture {
protected:
    void SetUp() override
    {
        m_profile.writeInt(QStringLiteral("OPTION"), QStringLiteral("Colorize"), 1);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        editor().buffer().setStepSize({.loadUnits = kUnitsPerStep});
    }
    // Runs the event loop until a step of the parts has gone in, with more
    // to come: whatever the test does next happens while the text is loading.
    void waitForAStep()
    {
        QSignalSpy progress(&editor().buffer(), &ScriptBuffer::loadProgress);
        ASSERT_TRUE(progress.wait(60000));
        ASSERT_TRUE(editor().isLoading());
    }
    bool enabled(int id) { return window().router().stateOf(id).enabled; }
    QString statusText() { return window().statusBar()->currentMessage(); }
    // Saved under another name: what the document holds, as bytes.
    QByteArray savedAs(const QString& name)
    {
        m_prompts.fileAnswers.push_back(path(name));
        EXPECT_TRUE(document().fileSaveAs());
        return readFile(path(name));
    }
};

TEST_F(LargeLoad, TheWindowAnswersWhileTheTextComesInAndTheFirstScreenIsColouredAtOnce)
{
    const qsizetype size = 3'000'000;
    const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(scriptText(size)));
    const PartsWatch watch(editor());
    ASSERT_TRUE(document().openDocumentFile(file));
    // Before any event: the first line is there, and coloured.
    EXPECT_EQ(editor().GetLineText(0), u"class guard_warrior : citizen");
    EXPECT_EQ(editor().colourAt(0).foreground, coloursOf(TokenClass::Keyword).foreground);
    ASSERT_TRUE(loaded());
    // A step ends at a line's end past its bound; each but the last reports.
    EXPECT_GE(watch.steps, int(size / (kUnitsPerStep + 100)) - 1);
    EXPECT_EQ(watch.stepsWithoutPaint, 0);
    EXPECT_EQ(watch.stepsWithoutTimer, 0) << "the event loop served the other timers between the steps";
}

TEST_F(LargeLoad, ProgressUntilTheWholeTextIsInThenAsAfterAnyLoad)
{
    const QString text = scriptText(600'000);
    const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(text));
    const MarkWatch mark(window());
    ASSERT_TRUE(document().openDocumentFile(file));
    ASSERT_TRUE(editor().isLoading());
    waitForAStep();
    EXPECT_FALSE(editor().isReadOnly());
    EXPECT_TRUE(statusText().startsWith(QStringLiteral("Loading s.txt\u2026 "))) << statusText().toStdString();
    EXPECT_TRUE(statusText().endsWith(u'%'));
    EXPECT_TRUE(enabled(ids::ID_FILE_OPEN));
    EXPECT_FALSE(document().isModified());

    ASSERT_TRUE(loaded());
    window().router().updateStates();
    EXPECT_FALSE(editor().isReadOnly());
    EXPECT_TRUE(statusText().isEmpty()) << statusText().toStdString();
    EXPECT_TRUE(enabled(ids::ID_FILE_SAVE));
    EXPECT_FALSE(enabled(ids::ID_EDIT_UNDO)) << "the load is no undo step";
    EXPECT_FALSE(document().isModified());
    EXPECT_FALSE(mark.shown) << "the title showed the file modified while it came in";
    EXPECT_EQ(savedAs(QStringLiteral("again.txt")), scriptBytes(text));

    // Editable now, at the end too.
    editor().moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor(), QStringLiteral("end"));
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(savedAs(QStringLiteral("typed.txt")), scriptBytes(text + QStringLiteral("end")));
}

TEST_F(LargeLoad, EveryLineBreakAndALongLineComeThroughThePartsWhole)
{
    // Parts end at line breaks of every kind; a line longer than a part is not cut.
    const QString pairs = QString(QStringLiteral("\U0001F600\uAC00")).repeated(60'000); // surrogate pairs, 180,000 units
    const struct {
        const char* name;
        QString text;
        QString saved; // as the control gives it back, CR LF between lines
    } rows[] = {
        {"CR LF", scriptText(400'000), scriptText(400'000)},
        {"LF", scriptText(400'000, QStringLiteral("\n")), scriptText(400'000, QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"))},
        {"CR", scriptText(400'000, QStringLiteral("\r")), scriptText(400'000, QStringLiteral("\r")).replace(u'\r', QStringLiteral("\r\n"))},
        {"one long line", pairs + QStringLiteral("\r\n") + pairs, pairs + QStringLiteral("\r\n") + pairs},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(document().openDocumentFile(writeFile(QStringLiteral("s.txt"), scriptBytes(row.text)))) << row.name;
        ASSERT_TRUE(editor().isLoading()) << row.name;
        ASSERT_TRUE(loaded()) << row.name;
        EXPECT_EQ(editor().textCursor().position(), 0) << row.name;
        EXPECT_EQ(editor().lineCount(), row.saved.count(QStringLiteral("\r\n")) + 1) << row.name;
        EXPECT_TRUE(savedAs(QStringLiteral("again.txt")) == scriptBytes(row.saved)) << row.name;
    }
}

// The parts' lines are known to the colouring as a whole load's are: a
// comment opened in the first part and closed in a late one.
TEST_F(LargeLoad, ACommentAcrossThePartsColoursAsOne)
{
    const int filler = 30'000;
    const QString text = QStringLiteral("/*\r\n") + QStringLiteral("\tint level_limit = 20;\r\n").repeated(filler)
                         + QStringLiteral("*/\r\n") + QStringLiteral("class tail\r\n").repeated(100);
    ASSERT_TRUE(document().openDocumentFile(writeFile(QStringLiteral("s.txt"), scriptBytes(text))));
    ASSERT_TRUE(loaded());
    const auto colourAtLine = [this](int line) {
        editor().setTextCursor(QTextCursor(editor().document()->findBlockByNumber(line)));
        editor().centerCursor();
        editor().OnTimer();
        return editor().colourAt(editor().LineIndex(line) + 1).foreground;
    };
    EXPECT_EQ(colourAtLine(filler - 10), coloursOf(TokenClass::Comment).foreground);
    // The screen's first line lies past the close: only the index knows.
    EXPECT_EQ(colourAtLine(filler + 80), coloursOf(TokenClass::Keyword).foreground);
}

TEST_F(LargeLoad, ASecondOpenDuringALoadGivesTheSecondFileOnly)
{
    const QString first = writeFile(QStringLiteral("first.txt"), scriptBytes(scriptText(900'000)));
    const QString secondText = scriptText(500'000, QStringLiteral("\n")).replace(QStringLiteral("guard"), QStringLiteral("keeper"));
    const QString second = writeFile(QStringLiteral("second.txt"), scriptBytes(secondText));
    ASSERT_TRUE(document().openDocumentFile(first));
    waitForAStep();
    ASSERT_TRUE(document().openDocumentFile(second));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(document().title(), QStringLiteral("second.txt"));
    EXPECT_EQ(windowText(editor()), QString(secondText).replace(u'\n', QStringLiteral("\r\n")));
    EXPECT_FALSE(document().isModified());
    EXPECT_TRUE(m_prompts.questions.isEmpty());
}

// Whatever needs the whole text while it comes in (a save, a recovery copy)
// takes the rest in first.
TEST_F(LargeLoad, ASaveDuringALoadWritesTheWholeText)
{
    const QString text = scriptText(900'000);
    ASSERT_TRUE(document().openDocumentFile(writeFile(QStringLiteral("s.txt"), scriptBytes(text))));
    ASSERT_TRUE(editor().isLoading());
    EXPECT_EQ(savedAs(QStringLiteral("early.txt")), scriptBytes(text));
    EXPECT_FALSE(editor().isLoading());
    EXPECT_FALSE(editor().isReadOnly());
}

// Recovered edits stay unsaved edits while they come in, and after.
TEST_F(LargeLoad, ALargeRecoveredTextStaysModified)
{
    const QString text = scriptText(900'000);
    document().takeRecoveredText({text, qtext::lineCount(text)}, QString(), QStringLiteral("ai_script.txt"));
    ASSERT_TRUE(editor().isLoading());
    EXPECT_TRUE(document().isModified());
    waitForAStep();
    EXPECT_TRUE(document().isModified());
    EXPECT_TRUE(window().isWindowModified());
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(document().isModified());
    EXPECT_TRUE(window().isWindowModified());
}

TEST_F(LargeLoad, ExitDuringALoadClosesWithoutAQuestion)
{
    ASSERT_TRUE(document().openDocumentFile(writeFile(QStringLiteral("s.txt"), scriptBytes(scriptText(900'000)))));
    waitForAStep();
    window().router().execute(ids::ID_APP_EXIT);
    QTest::qWait(50);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(m_prompts.questions.isEmpty());
}

} // namespace
