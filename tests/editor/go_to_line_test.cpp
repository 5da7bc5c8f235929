// Go To Line: the line a script error names, reached by its number, in a
// long script too, with the real dialog refusing numbers that are no line.
#include "support/editor_fixture.h"
#include "support/modal_answer.h"
#include "support/window_fixture.h"

#include "editor/editor_ids.h"
#include "platform/command_router.h"
#include "platform/qt_prompts.h"
#include "platform/recent_files.h"
#include "reference/ai_form_view.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

namespace {

constexpr int kLongScript = 166'000;

QString numberedLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("\tline %1;").arg(i);
    return lines.join(u'\n');
}

class GoToLine : public EditorFixture {
protected:
    int caretLine() { return view().textCursor().blockNumber(); }
    // The line, whole, between the top and the bottom edge.
    bool inView(int line)
    {
        const QRect box = view().cursorRect(QTextCursor(view().document()->findBlockByNumber(line)));
        return box.top() >= 0 && box.bottom() < view().viewport()->height();
    }
};

// What the dialog shows and what typing does to it.
struct DialogSeen {
    QString caption;
    QString label;
    QString text;
    QString selected;
    bool focusInField = false;
};

QLineEdit* fieldOf(QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>();
}

QPushButton* okOf(QDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

// What the box says about the number typed; empty while it says nothing.
QString hintOf(QDialog& dialog)
{
    auto* hint = dialog.findChild<QLabel*>(QStringLiteral("hint"));
    return hint && hint->isVisible() ? hint->text() : QString();
}

DialogSeen look(QDialog& dialog)
{
    DialogSeen seen;
    seen.caption = dialog.windowTitle();
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("prompt")))
        seen.label = label->text();
    if (QLineEdit* field = fieldOf(dialog)) {
        seen.text = field->text();
        seen.selected = field->selectedText();
        seen.focusInField = dialog.focusWidget() == field;
    }
    return seen;
}

} // namespace

TEST_F(GoToLine, ReachesTheFirstAndTheLastLineOfALongScriptAndIgnoresNoLine)
{
    setText(numberedLines(kLongScript));
    const struct {
        const char* name;
        std::optional<int> answer;
        int caretLineAfter; // 0-based
    } cases[] = {
        {"the last line", kLongScript, kLongScript - 1},
        {"the first line", 1, 0},
        {"a line in the middle", 83'017, 83'016},
        {"0 is no line", 0, 83'016},
        {"past the last line", kLongScript + 1, 83'016},
        {"cancelled", std::nullopt, 83'016},
        {"the last line again", kLongScript, kLongScript - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From within a line, with a selection: the caret's line is offered.
        const int before = caretLine();
        const QTextBlock from = view().document()->findBlockByNumber(before);
        select(from.position() + 1, from.position() + 3);
        m_prompts.lineAnswers.push_back(c.answer);
        ASSERT_TRUE(runCommand(view(), ids::ID_EDIT_GOTO_LINE));
        ASSERT_FALSE(m_prompts.lineQuestions.isEmpty());
        EXPECT_EQ(m_prompts.lineQuestions.back(), std::make_pair(before + 1, kLongScript));
        if (c.caretLineAfter == before && c.answer != before + 1) {
            EXPECT_EQ(view().textCursor().selectedText(), QStringLiteral("li")) << "nothing moved";
            continue;
        }
        EXPECT_EQ(caretLine(), c.caretLineAfter);
        EXPECT_EQ(view().textCursor().positionInBlock(), 0) << "at the start of the line";
        EXPECT_FALSE(view().textCursor().hasSelection());
        EXPECT_TRUE(inView(c.caretLineAfter));
        // Brought from far away, it shows with the lines around it.
        EXPECT_TRUE(inView(std::max(0, c.caretLineAfter - 3)));
        EXPECT_TRUE(inView(std::min(kLongScript - 1, c.caretLineAfter + 3)));
        EXPECT_EQ(view().StatusPaneText(), QStringLiteral("Line %1, Col 1").arg(c.caretLineAfter + 1));
    }
    EXPECT_EQ(view().horizontalScrollBar()->value(), 0);
}

// Wherever it came from, in view or far away, above or below, the line
// lands in one place: about a third from the top. Only near the ends of the
// text does the view stop short of that.
TEST_F(GoToLine, TheLineLandsAThirdFromTheTopWhereverItCameFrom)
{
    setText(numberedLines(500));
    const int rows = view().LastVisibleLine() - view().FirstVisibleLine();
    ASSERT_GT(rows, 10);
    const auto goTo = [&](int number) {
        m_prompts.lineAnswers.push_back(number);
        runCommand(view(), ids::ID_EDIT_GOTO_LINE);
        EXPECT_EQ(caretLine(), number - 1);
        return caretLine() - view().FirstVisibleLine();
    };
    const int place = goTo(250);
    EXPECT_NEAR(place, rows / 3, 1) << rows << " rows in view";
    EXPECT_EQ(goTo(250 + rows / 2), place) << "from below, in view";
    EXPECT_EQ(goTo(250 + rows / 2 - 2), place) << "from above, in view";
    EXPECT_EQ(goTo(400), place) << "from far above";
    EXPECT_EQ(goTo(100), place) << "from far below";
    EXPECT_EQ(goTo(3), 2) << "the first lines stay at the top";
    goTo(500);
    EXPECT_EQ(view().LastVisibleLine(), 499) << "the last line as far down as it goes";
}

TEST_F(GoToLine, EnabledWithAnyTextAndTheOnlyLineOfAnEmptyScript)
{
    EXPECT_TRUE(enabled(ids::ID_EDIT_GOTO_LINE));
    m_prompts.lineAnswers.push_back(1);
    runCommand(view(), ids::ID_EDIT_GOTO_LINE);
    EXPECT_EQ(m_prompts.lineQuestions.value(0), std::make_pair(1, 1));
}

// The real dialog: it opens on the current line, selected, so a number
// typed replaces it; a number that is no line cannot be confirmed, stays as
// typed, and the box says which lines there are.
TEST(GoToLineDialog, OpensOnTheCurrentLineSelectedAndConfirmsOnlyALine)
{
    QtPrompts prompts;
    DialogSeen seen;
    const QString noLine = QStringLiteral("There is no line %1. The lines are 1 to 166000.");
    const struct {
        const char* keys;
        const char* shown;
        bool confirmable;
        QString hint;
    } typed[] = {
        {"0", "0", false, noLine.arg(0)},
        {"", "", false, {}},
        {"166001", "166001", false, noLine.arg(166001)},
        {"166000", "166000", true, {}},
        {"00", "00", false, noLine.arg(0)},
        {"12x", "12", true, {}}, // only digits go in
        {"99999999999999999999", "99999999999999999999", false, noLine.arg(QStringLiteral("99999999999999999999"))},
    };
    QStringList problems;
    whenModalOpens([&](QDialog& dialog) {
        seen = look(dialog);
        QLineEdit* edit = fieldOf(dialog);
        QPushButton* ok = okOf(dialog);
        if (!edit || !ok)
            return;
        for (const auto& t : typed) {
            const QString keys = QString::fromLatin1(t.keys);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, keys);
            if (edit->text() != QString::fromLatin1(t.shown))
                problems << QStringLiteral("typed %1, shown %2").arg(keys, edit->text());
            if (ok->isEnabled() != t.confirmable)
                problems << QStringLiteral("typed %1, OK %2").arg(keys, ok->isEnabled() ? "on" : "off");
            if (hintOf(dialog) != t.hint)
                problems << QStringLiteral("typed %1, the box says \"%2\"").arg(keys, hintOf(dialog));
        }
        QTest::keyClick(edit, Qt::Key_Return);
        if (!dialog.isVisible())
            problems << QStringLiteral("Enter confirmed a line past the last");
        if (edit->text() != QString::fromLatin1(typed[std::size(typed) - 1].shown))
            problems << QStringLiteral("Enter put back %1").arg(edit->text());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("120"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const std::optional<int> answer = prompts.askLineNumber(5, kLongScript);
    EXPECT_EQ(seen.caption.toStdString(), "Tollivar");
    EXPECT_EQ(seen.label.toStdString(), "Line number (1 to 166000):");
    EXPECT_EQ(seen.text.toStdString(), "5");
    EXPECT_EQ(seen.selected.toStdString(), "5");
    EXPECT_TRUE(seen.focusInField);
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(QStringLiteral("\n")));
    EXPECT_EQ(answer, 120);

    whenModalOpens([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(prompts.askLineNumber(5, kLongScript), std::nullopt) << "Escape cancels";
}

// By keyboard alone, in the program's window with the real dialog:
// Ctrl+G, the number, Enter.
TEST(GoToLineByKeyboard, CtrlGTheNumberAndEnter)
{
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("tollivar.ini")));
    QtPrompts prompts;
    RecentFiles recent(profile);
    ScriptBuffer buffer;
    CMainFrame frame(profile, prompts, recent, buffer);
    prompts.setParentWidget(&frame); // as the program does
    frame.GetEditorPane()->setPlainText(numberedLines(400));
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.GetEditorPane()->setFocus();

    // The keys go where the dialog has put the keyboard.
    whenModalOpens([](QDialog& dialog) {
        if (QWidget* keyboard = dialog.focusWidget()) {
            QTest::keyClicks(keyboard, QStringLiteral("321"));
            QTest::keyClick(keyboard, Qt::Key_Return);
        }
    });
    QTest::keyClick(frame.GetEditorPane(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(frame.GetEditorPane()->textCursor().blockNumber(), 320);
    EXPECT_EQ(frame.positionPane().text(), QStringLiteral("Line 321, Col 1"));
    // Which window is active afterwards is the window manager's business.
    EXPECT_EQ(frame.focusWidget(), frame.GetEditorPane()) << "the script keeps the keyboard";
}

class GoToLineInWindow : public WindowFixture {};

TEST_F(GoToLineInWindow, IsAnEditorCommandDisabledWhileTheReferencePaneIsActive)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    window().router().updateStates();
    EXPECT_TRUE(window().router().action(ids::ID_EDIT_GOTO_LINE)->isEnabled());
    QTest::keyClick(&editor(), Qt::Key_F6);
    window().router().updateStates();
    EXPECT_FALSE(window().router().action(ids::ID_EDIT_GOTO_LINE)->isEnabled());
    QTest::keyClick(window().GetReferencePane(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(m_prompts.lineQuestions.isEmpty());
    QTest::keyClick(window().GetReferencePane(), Qt::Key_F6, Qt::ShiftModifier);
    m_prompts.lineAnswers.push_back(1);
    QTest::keyClick(&editor(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m_prompts.lineQuestions.size(), 1);
}
