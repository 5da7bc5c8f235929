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
#include <QSpinBox>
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
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    QString selected;
    bool focusInField = false;
};

QSpinBox* fieldOf(QDialog& dialog)
{
    return dialog.findChild<QSpinBox*>();
}

QPushButton* okOf(QDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

DialogSeen look(QDialog& dialog)
{
    DialogSeen seen;
    seen.caption = dialog.windowTitle();
    if (auto* label = dialog.findChild<QLabel*>())
        seen.label = label->text();
    if (QSpinBox* field = fieldOf(dialog)) {
        seen.value = field->value();
        seen.minimum = field->minimum();
        seen.maximum = field->maximum();
        seen.selected = field->findChild<QLineEdit*>()->selectedText();
        seen.focusInField = dialog.focusWidget() && field->isAncestorOf(dialog.focusWidget());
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
        ASSERT_TRUE(view().handleCommand(ids::ID_EDIT_GOTO_LINE));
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

TEST_F(GoToLine, ALineAlreadyInViewIsReachedWithoutScrolling)
{
    setText(numberedLines(500));
    view().verticalScrollBar()->setValue(100);
    const int top = view().FirstVisibleLine();
    ASSERT_GT(top, 0);
    m_prompts.lineAnswers.push_back(top + 3);
    view().handleCommand(ids::ID_EDIT_GOTO_LINE);
    EXPECT_EQ(caretLine(), top + 2);
    EXPECT_EQ(view().FirstVisibleLine(), top);
}

TEST_F(GoToLine, EnabledWithAnyTextAndTheOnlyLineOfAnEmptyScript)
{
    EXPECT_TRUE(enabled(ids::ID_EDIT_GOTO_LINE));
    m_prompts.lineAnswers.push_back(1);
    view().handleCommand(ids::ID_EDIT_GOTO_LINE);
    EXPECT_EQ(m_prompts.lineQuestions.value(0), std::make_pair(1, 1));
}

// The real dialog: it opens on the current line, selected, so a number
// typed replaces it; a number that is no line cannot be confirmed.
TEST(GoToLineDialog, OpensOnTheCurrentLineSelectedAndConfirmsOnlyALine)
{
    QtPrompts prompts;
    DialogSeen seen;
    struct Typed {
        const char* keys;
        const char* shown;
        bool confirmable;
    };
    const Typed typed[] = {
        {"0", "0", false},
        {"", "", false},
        {"166001", "16600", true}, // the 1 past the last line is refused
        {"166000", "166000", true},
        {"00", "00", false},
    };
    QStringList problems;
    whenModalOpens([&](QDialog& dialog) {
        seen = look(dialog);
        QSpinBox* field = fieldOf(dialog);
        QPushButton* ok = okOf(dialog);
        if (!field || !ok)
            return;
        auto* edit = field->findChild<QLineEdit*>();
        for (const Typed& t : typed) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(t.keys));
            if (edit->text() != QString::fromLatin1(t.shown))
                problems << QStringLiteral("typed %1, shown %2").arg(QString::fromLatin1(t.keys), edit->text());
            if (ok->isEnabled() != t.confirmable)
                problems << QStringLiteral("typed %1, OK %2").arg(QString::fromLatin1(t.keys), ok->isEnabled() ? "on" : "off");
        }
        QTest::keyClick(edit, Qt::Key_Return);
        if (!dialog.isVisible())
            problems << QStringLiteral("Enter confirmed 00");
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("120"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const std::optional<int> answer = prompts.askLineNumber(5, kLongScript);
    EXPECT_EQ(seen.caption, QStringLiteral("Tollivar"));
    EXPECT_EQ(seen.label, QStringLiteral("Line number (1 to 166000):"));
    EXPECT_EQ(seen.value, 5);
    EXPECT_EQ(seen.minimum, 1);
    EXPECT_EQ(seen.maximum, kLongScript);
    EXPECT_EQ(seen.selected, QStringLiteral("5"));
    EXPECT_TRUE(seen.focusInField);
    EXPECT_EQ(problems, QStringList());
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
    CMainFrame frame(profile, prompts, recent);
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
