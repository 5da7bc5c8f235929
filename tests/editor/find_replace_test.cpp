// Find, Find Next, Replace and Replace All on the shown view, through the
// commands and the modeless dialog's own buttons.
#include "support/editor_fixture.h"
#include "support/window_fixture.h"
#include "support/window_text.h"

#include "platform/colour.h"
#include "editor/editor_ids.h"
#include "editor/find_dialog.h"
#include "platform/command_router.h"
#include "platform/standard_ids.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextCursor>
#include <algorithm>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

using Selection = std::pair<int, int>;

class FindReplace : public EditorFixture {
protected:
    Selection selection()
    {
        const QTextCursor c = view().textCursor();
        return {c.selectionStart(), c.selectionEnd()};
    }
    void run(int id) { ASSERT_TRUE(runCommand(view(), id)); }

    FindReplaceDialog& open(int id)
    {
        run(id);
        EXPECT_TRUE(view().findDialog());
        return *view().findDialog();
    }
    static void click(QPushButton* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The dialog as the window with the keyboard. A dialog counts as active
    // while its parent is, so wait for the application's own answer.
    static bool activate(QWidget& dialog)
    {
        dialog.activateWindow();
        return QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; });
    }
    // A Replace dialog with the fields filled as a person would.
    FindReplaceDialog& replaceDialog(const QString& find, const QString& replacement, bool matchCase)
    {
        FindReplaceDialog& dialog = open(ids::ID_EDIT_REPLACE);
        dialog.findWhatEdit()->setText(find);
        dialog.replaceWithEdit()->setText(replacement);
        dialog.matchCaseBox()->setChecked(matchCase);
        return dialog;
    }
};

} // namespace

TEST_F(FindReplace, RepeatKeysGoForwardAndBackwardAndBeepAtTheEnds)
{
    setText(QStringLiteral("abc abc"));
    select(0, 0);
    EXPECT_FALSE(enabled(ids::ID_EDIT_FIND_NEXT));
    EXPECT_FALSE(enabled(ids::ID_EDIT_FIND_PREVIOUS));
    // The last search went up; the repeat keys ignore the dialog's direction.
    FindReplaceDialog& dialog = open(ids::ID_EDIT_FIND);
    dialog.findWhatEdit()->setText(QStringLiteral("abc"));
    dialog.upButton()->setChecked(true);
    click(dialog.findNextButton());
    click(dialog.cancelButton());
    m_prompts.beeps = 0;
    EXPECT_TRUE(enabled(ids::ID_EDIT_FIND_NEXT));
    EXPECT_TRUE(enabled(ids::ID_EDIT_FIND_PREVIOUS));

    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(4, 7)) << "the hit at the caret is skipped";
    EXPECT_EQ(m_prompts.beeps, 0);
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(4, 7)) << "no wrap";
    EXPECT_EQ(m_prompts.beeps, 1);

    run(ids::ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(selection(), Selection(0, 3));
    EXPECT_EQ(m_prompts.beeps, 1);
    run(ids::ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(selection(), Selection(0, 3));
    EXPECT_EQ(m_prompts.beeps, 2);
    EXPECT_FALSE(buffer().isModified());
}

TEST_F(FindReplace, FindTextSelectsTheHitInControlPositions)
{
    struct Case {
        const char* text;
        int caret;
        const char* pattern;
        bool matchCase;
        bool down;
        std::optional<Selection> hit;
    };
    const Case cases[] = {
        {"x\nab", 0, "ab", true, true, Selection(2, 4)},           // a line break is one position
        {"x\r\nab\r\ncd", 0, "cd", true, true, Selection(5, 7)},    // CR LF too
        {"ABC abc Abc", 0, "abc", false, true, Selection(4, 7)},
        {"ABC abc Abc", 4, "ABC", false, true, Selection(8, 11)},
        {"ABC abc Abc", 11, "aBc", false, false, Selection(8, 11)},
        {"ABC abc Abc", 0, "Abc", true, true, Selection(8, 11)},
        {"ABC abc Abc", 0, "aBc", true, true, std::nullopt},
        {"one\ntwo", 0, "e\rt", true, true, Selection(2, 5)},      // CR in a pattern is a line break
    };
    for (const Case& c : cases) {
        setText(QString::fromLatin1(c.text));
        select(c.caret, c.caret);
        const bool found = view().FindText(QString::fromLatin1(c.pattern), c.matchCase, c.down);
        EXPECT_EQ(found, c.hit.has_value()) << c.text << " / " << c.pattern;
        EXPECT_EQ(selection(), c.hit.value_or(Selection(c.caret, c.caret))) << c.text << " / " << c.pattern;
    }
    EXPECT_EQ(m_prompts.beeps, 0) << "FindText itself never beeps";
}

TEST_F(FindReplace, FindTakesTheFirstLinesPartOfTheSelection)
{
    setText(QStringLiteral("one two\nthree"));
    select(4, 10);
    FindReplaceDialog& dialog = open(ids::ID_EDIT_FIND);
    EXPECT_EQ(dialog.findWhatEdit()->text(), QStringLiteral("two"));
    EXPECT_TRUE(dialog.isFindOnly());
    EXPECT_EQ(dialog.replaceWithEdit(), nullptr);
    EXPECT_EQ(dialog.replaceButton(), nullptr);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    click(dialog.cancelButton());
    select(0, 0);
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(4, 7)) << "F3 looks for it too";
}

// The dialog opens cleared whatever the fields hold, and closing it keeps
// the search for F3: still case-sensitive until the dialog is used.
TEST_F(FindReplace, DialogOpenedOnFooAndClosedMakesF3SearchFooCaseSensitively)
{
    setText(QStringLiteral("Foo foo Foo"));
    // An earlier replacement that found nothing; its texts stay behind.
    FindReplaceDialog& earlier = replaceDialog(QStringLiteral("q"), QStringLiteral("old"), true);
    click(earlier.replaceAllButton());
    click(earlier.cancelButton());
    select(0, 3);
    FindReplaceDialog& dialog = open(ids::ID_EDIT_FIND);
    EXPECT_FALSE(dialog.matchCaseBox()->isChecked());
    EXPECT_TRUE(dialog.downButton()->isChecked());
    click(dialog.cancelButton());
    EXPECT_FALSE(view().findDialog());

    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(8, 11));

    select(4, 4);
    FindReplaceDialog& replace = open(ids::ID_EDIT_REPLACE);
    EXPECT_FALSE(replace.isFindOnly()) << "a closed dialog is made anew, of the kind asked for";
    EXPECT_EQ(replace.findWhatEdit()->text(), QStringLiteral("Foo")) << "an empty selection keeps the find text";
    EXPECT_TRUE(replace.replaceWithEdit()->text().isEmpty());
    EXPECT_FALSE(replace.matchCaseBox()->isChecked());
    QTest::keyClick(&replace, Qt::Key_Escape);
    EXPECT_FALSE(view().findDialog());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view().findChildren<FindReplaceDialog*>().size(), 0) << "a closed dialog deletes itself";
}

TEST_F(FindReplace, WhileTheFindDialogIsOpenReplaceOnlyRefreshesTheFindText)
{
    setText(QStringLiteral("abc xyz"));
    select(0, 3);
    FindReplaceDialog& dialog = open(ids::ID_EDIT_FIND);
    select(4, 7);
    run(ids::ID_EDIT_REPLACE);
    EXPECT_EQ(view().findDialog(), &dialog);
    EXPECT_TRUE(dialog.isFindOnly());
    EXPECT_EQ(dialog.findWhatEdit()->text(), QStringLiteral("abc")) << "the open dialog is left as it is";
    EXPECT_EQ(view().findChildren<FindReplaceDialog*>().size(), 1);
    select(0, 0);
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(4, 7)) << "F3 looks for the new find text";
}

TEST_F(FindReplace, DialogButtonsNeedAFindText)
{
    setText(QStringLiteral("abc"));
    FindReplaceDialog& dialog = open(ids::ID_EDIT_REPLACE);
    for (QPushButton* button : {dialog.findNextButton(), dialog.replaceButton(), dialog.replaceAllButton()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    QTest::keyClicks(dialog.findWhatEdit(), QStringLiteral("b"));
    for (QPushButton* button : {dialog.findNextButton(), dialog.replaceButton(), dialog.replaceAllButton()})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(dialog.cancelButton()->isEnabled());
}

// Tab from the find box goes down the dialog: the texts, the options, then
// the buttons from the top.
TEST_F(FindReplace, TabWalksTheDialogTopToBottom)
{
    const struct {
        int command;
        QStringList stops;
    } forms[] = {
        {ids::ID_EDIT_FIND, {QStringLiteral("Match case"), QStringLiteral("Down"), QStringLiteral("Find Next"),
                             QStringLiteral("Cancel"), QStringLiteral("Find what")}},
        {ids::ID_EDIT_REPLACE, {QStringLiteral("Replace with"), QStringLiteral("Match case"), QStringLiteral("Find Next"),
                                QStringLiteral("Replace"), QStringLiteral("Replace All"), QStringLiteral("Cancel"),
                                QStringLiteral("Find what")}},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.command);
        setText(QStringLiteral("abc"));
        select(0, 3); // a find text, so the buttons take part
        FindReplaceDialog& dialog = open(form.command);
        ASSERT_TRUE(activate(dialog));
        const std::pair<QWidget*, QString> names[] = {
            {dialog.findWhatEdit(), QStringLiteral("Find what")}, {dialog.replaceWithEdit(), QStringLiteral("Replace with")},
            {dialog.matchCaseBox(), QStringLiteral("Match case")}, {dialog.upButton(), QStringLiteral("Up")},
            {dialog.downButton(), QStringLiteral("Down")},       {dialog.findNextButton(), QStringLiteral("Find Next")},
            {dialog.replaceButton(), QStringLiteral("Replace")},  {dialog.replaceAllButton(), QStringLiteral("Replace All")},
            {dialog.cancelButton(), QStringLiteral("Cancel")},
        };
        const auto focused = [&names] {
            QWidget* now = QApplication::focusWidget();
            for (const auto& [widget, name] : names)
                if (widget && widget == now)
                    return name;
            return now ? QString::fromLatin1(now->metaObject()->className()) : QStringLiteral("nothing");
        };
        ASSERT_EQ(focused(), QStringLiteral("Find what"));
        QStringList stops;
        for (qsizetype i = 0; i < form.stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << focused();
        }
        EXPECT_EQ(stops.join(QStringLiteral(" > ")).toStdString(), form.stops.join(QStringLiteral(" > ")).toStdString());
        if (dialog.upButton()) {
            dialog.downButton()->setFocus();
            QTest::keyClick(dialog.downButton(), Qt::Key_Left);
            EXPECT_TRUE(dialog.upButton()->isChecked()) << "the arrows choose the direction";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(focused(), QStringLiteral("Up")) << "the stop is on the chosen direction";
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FindReplace, TheReplacementTypedAfterOneTabIsReplacedWith)
{
    setText(QStringLiteral("abc abc"));
    select(0, 0);
    FindReplaceDialog& dialog = open(ids::ID_EDIT_REPLACE);
    ASSERT_TRUE(activate(dialog));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(dialog.replaceWithEdit()->text(), QStringLiteral("x"));
    click(dialog.replaceAllButton());
    EXPECT_EQ(view().toPlainText(), QStringLiteral("x x"));
}

TEST_F(FindReplace, FindNextTakesTheDialogsChoices)
{
    setText(QStringLiteral("ab AB ab"));
    select(0, 0);
    FindReplaceDialog& dialog = open(ids::ID_EDIT_FIND);
    dialog.findWhatEdit()->setText(QStringLiteral("AB"));
    dialog.matchCaseBox()->setChecked(true);
    click(dialog.findNextButton());
    EXPECT_EQ(selection(), Selection(3, 5));
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(3, 5)) << "F3 keeps the case: no other AB";
    EXPECT_EQ(m_prompts.beeps, 1);

    dialog.upButton()->setChecked(true);
    dialog.matchCaseBox()->setChecked(false);
    click(dialog.findNextButton());
    EXPECT_EQ(selection(), Selection(0, 2));
    EXPECT_EQ(m_prompts.beeps, 1);
    click(dialog.findNextButton());
    EXPECT_EQ(selection(), Selection(0, 2));
    EXPECT_EQ(m_prompts.beeps, 2);

    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(3, 5)) << "F3 searches forward, without case";
}

TEST_F(FindReplace, ReplaceFirstFindsThenReplacesWhatItFound)
{
    setText(QStringLiteral("xa xA"));
    select(0, 0);
    FindReplaceDialog& dialog = replaceDialog(QStringLiteral("a"), QStringLiteral("bc"), false);
    click(dialog.replaceButton());
    EXPECT_EQ(windowText(view()), QStringLiteral("xa xA")) << "nothing found yet: only finds";
    EXPECT_EQ(selection(), Selection(1, 2));
    click(dialog.replaceButton());
    EXPECT_EQ(windowText(view()), QStringLiteral("xbc xA"));
    EXPECT_EQ(selection(), Selection(5, 6)) << "matched without case";
    EXPECT_EQ(m_prompts.beeps, 0);
    click(dialog.replaceButton());
    EXPECT_EQ(windowText(view()), QStringLiteral("xbc xbc"));
    EXPECT_EQ(m_prompts.beeps, 1) << "nothing more to find";

    view().undo();
    EXPECT_EQ(windowText(view()), QStringLiteral("xbc xA")) << "each replacement is its own undo step";
}

TEST_F(FindReplace, ReplaceAllCases)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        bool matchCase;
        const char* result;
        int caret;
    };
    const Case cases[] = {
        {"aaa", "a", "b", true, "bbb", 3},
        {"aba", "a", "aa", true, "aabaa", 5},
        {"aAa", "A", "x", false, "xxx", 3},
        {"aAa", "A", "x", true, "axa", 2},
        {"a\nb a", "a", "1\r\n2", true, "1\r\n2\r\nb 1\r\n2", 9},
        {"one\ntwo", "e\rt", "E T", true, "onE Two", 5},
        {"abc", "x", "y", false, "abc", 0}, // nothing found: caret at the start, no change
    };
    for (const Case& c : cases) {
        setText(QString::fromLatin1(c.text));
        select(1, 2);
        FindReplaceDialog& dialog =
            replaceDialog(QString::fromLatin1(c.find), QString::fromLatin1(c.replacement), c.matchCase);
        click(dialog.replaceAllButton());
        EXPECT_EQ(windowText(view()), QString::fromLatin1(c.result)) << c.text << " / " << c.find;
        EXPECT_EQ(selection(), Selection(c.caret, c.caret)) << c.text << " / " << c.find;
        EXPECT_EQ(buffer().isModified(), QString::fromLatin1(c.result) != QString::fromLatin1(c.text))
            << c.text;
        click(dialog.cancelButton());
    }
    EXPECT_EQ(m_prompts.beeps, 0) << "Replace All never beeps";
}

// A zero unit typed or pasted into Replace with would reach the file and cut
// the script at its next load.
TEST_F(FindReplace, AReplacementEndsAtItsFirstZero)
{
    const QString withZero = QStringLiteral("b") + QChar(u'\0') + QStringLiteral("c");
    for (const bool all : {false, true}) {
        setText(QStringLiteral("xa a"));
        select(0, 0);
        FindReplaceDialog& dialog = replaceDialog(QStringLiteral("a"), withZero, true);
        ASSERT_EQ(dialog.replaceWithEdit()->text(), withZero) << "the field keeps it";
        click(all ? dialog.replaceAllButton() : dialog.replaceButton());
        if (!all)
            click(dialog.replaceButton()); // the first press only finds
        EXPECT_EQ(windowText(view()), all ? QStringLiteral("xb b") : QStringLiteral("xb a")) << all;
        click(dialog.cancelButton());
    }
}

TEST_F(FindReplace, ReplaceAllIsOneUndoStepAndKeepsTheColoursOutsideIt)
{
    const Colour red = rgb(200, 0, 0);
    const Colour blue = rgb(0, 0, 200);
    setText(QStringLiteral("keep a\nmid a keep"));
    view().SetRangeColor(red, std::nullopt, 0, 4);
    view().SetRangeColor(blue, kWhite, 13, 17);
    FindReplaceDialog& dialog = replaceDialog(QStringLiteral("a"), QStringLiteral("xyz"), true);
    click(dialog.replaceAllButton());
    ASSERT_EQ(windowText(view()), QStringLiteral("keep xyz\r\nmid xyz keep"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view().colourAt(i).foreground, red) << i;
    for (int i = 17; i < 21; ++i)
        EXPECT_EQ(view().colourAt(i), (ColourPair{blue, kWhite})) << i;

    view().undo();
    EXPECT_EQ(windowText(view()), QStringLiteral("keep a\r\nmid a keep"));
    EXPECT_FALSE(buffer().isModified());
}

// The lines below a replacement learn whether it opened or closed a block
// comment, also where the replacement makes a "/*" with what stood beside it.
TEST_F(FindReplace, ReplaceAllOpensAndClosesBlockComments)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        std::vector<bool> inComment; // per line, after Replace All
    };
    const Case cases[] = {
        {"a x\nb\nc", "x", "/*", {false, true, true}},
        {"a /*\nb\nc", "/*", "*/", {false, false, false}},
        {"/q\nb\nc", "q", "*", {false, true, true}},
        {"/*\nq/ b\nc\nd", "q", "*", {false, true, false, false}},
        {"x\nb\nx\nc", "x", "/**/", {false, false, false, false}},
        {"/*\n*x/\nc", "x", "", {false, true, false}}, // nothing left between * and /
        {"/* (\nx)\n*/ x:\nc", "x", "renamed", {false, true, true, false}},
    };
    for (const Case& c : cases) {
        setText(QString::fromLatin1(c.text));
        FindReplaceDialog& dialog =
            replaceDialog(QString::fromLatin1(c.find), QString::fromLatin1(c.replacement), true);
        click(dialog.replaceAllButton());
        for (std::size_t line = 0; line < c.inComment.size(); ++line)
            EXPECT_EQ(view().IsInBlockComment(int(line)), c.inComment[line]) << c.text << ", line " << line;
        click(dialog.cancelButton());
    }

    // One change over a thousand lines, as the edit block reports it.
    QString text = QStringLiteral("/q\n");
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("b\n");
    setText(text + QStringLiteral("q/\nafter"));
    FindReplaceDialog& dialog = replaceDialog(QStringLiteral("q"), QStringLiteral("*"), true);
    click(dialog.replaceAllButton());
    EXPECT_FALSE(view().IsInBlockComment(0));
    EXPECT_TRUE(view().IsInBlockComment(1));
    EXPECT_TRUE(view().IsInBlockComment(1001));
    EXPECT_FALSE(view().IsInBlockComment(1002));
}

TEST_F(FindReplace, ReplaceAllPastTheTextLimitChangesNothingAndSaysWhy)
{
    // Lines of 99 characters, 10 of them a hit each, up to the limit.
    const QString line = QString(89, u'x') + QString(10, u'a');
    QString text;
    text.reserve(CRichEditorView::kTextLimit);
    while (text.size() + 100 <= CRichEditorView::kTextLimit)
        text += line + u'\n';
    text += QString(CRichEditorView::kTextLimit - text.size(), u'x');
    setText(text);
    ASSERT_EQ(view().textLength(), CRichEditorView::kTextLimit);
    select(5, 7);
    QSignalSpy notes(&view(), &CRichEditorView::statusMessage);
    FindReplaceDialog& dialog = replaceDialog(QStringLiteral("a"), QStringLiteral("bb"), true);
    click(dialog.replaceAllButton());
    EXPECT_EQ(m_prompts.beeps, 1);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.at(0).at(0).toString(), QStringLiteral("Replacing %1 occurrences would make the script too large: "
                                                           "at most 10,485,760 characters can be edited.")
                                                .arg(QLocale(QLocale::English).toString(text.count(u'a'))));
    EXPECT_FALSE(buffer().isModified());
    EXPECT_FALSE(view().document()->isUndoAvailable());
    EXPECT_EQ(selection(), Selection(5, 7));

    dialog.replaceWithEdit()->setText(QStringLiteral("b"));
    click(dialog.replaceAllButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view().isLoading(); }, 60000)) << "so many hits go in by parts";
    EXPECT_EQ(m_prompts.beeps, 1);
    EXPECT_EQ(view().textLength(), CRichEditorView::kTextLimit) << "a result at the limit is taken";
    EXPECT_FALSE(view().document()->toRawText().contains(u'a'));
}

// A search copies the text out of the control once and keeps the copy until
// the text changes: every kind of change must be seen by the next search.
TEST_F(FindReplace, EachSearchSeesTheTextAsItIsNow)
{
    setText(QStringLiteral("x abc"));
    view().setSearch(QStringLiteral("abc"), true);
    select(0, 0);
    run(ids::ID_EDIT_FIND_NEXT);
    ASSERT_EQ(selection(), Selection(2, 5));

    select(0, 0);
    QTest::keyClicks(&view(), QStringLiteral("abc")); // typed: "abcx abc"
    run(ids::ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(selection(), Selection(0, 3));

    view().undo(); // "x abc"
    select(0, 0);
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(2, 5));

    view().ReplaceSel(QStringLiteral("abc abc")); // "x abc abc"
    select(0, 0);
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(2, 5));
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(6, 9));

    FindReplaceDialog& dialog = replaceDialog(QStringLiteral("abc"), QStringLiteral("zz"), true);
    click(dialog.replaceAllButton()); // "x zz zz"
    view().setSearch(QStringLiteral("zz"), true);
    select(0, 0);
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(2, 4));

    setText(QStringLiteral("zz"));
    select(0, 0);
    run(ids::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selection(), Selection(0, 0));
    EXPECT_EQ(m_prompts.beeps, 1);
}

// The kept copy is brought up to date from the changes Qt reports; after any
// mix of edits a search finds what a search of a fresh copy finds.
TEST_F(FindReplace, SearchesAfterRandomEditsFindWhatAFreshCopyFinds)
{
    std::mt19937 random(11);
    auto pick = [&](int n) { return n > 0 ? int(random() % unsigned(n)) : 0; };
    auto someText = [&] {
        static const QString units = QStringLiteral("ab c\n");
        QString text;
        for (int i = pick(5); i >= 0; --i)
            text += units.at(pick(int(units.size())));
        return text;
    };
    setText(QStringLiteral("abc\nab ca\nbca"));
    for (int step = 0; step < 600; ++step) {
        const int length = view().textLength();
        QTextCursor cursor(view().document());
        cursor.setPosition(pick(length + 1));
        switch (pick(8)) {
        case 0:
            cursor.insertText(someText());
            break;
        case 1:
            cursor.setPosition(std::min(length, cursor.position() + pick(6)), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        case 2:
            view().undo();
            break;
        case 3:
            view().redo();
            break;
        case 4:
            select(cursor.position(), std::min(length, cursor.position() + pick(4)));
            view().ReplaceSel(someText());
            break;
        case 5:
            view().setTextCursor(cursor);
            QTest::keyClick(&view(), pick(2) ? Qt::Key_Return : Qt::Key_Backspace);
            break;
        case 6:
            if (pick(10) == 0)
                setText(someText() + someText());
            break;
        default:
            break; // two searches in a row
        }
        if (pick(3) != 0)
            continue;

        const QString fresh = view().document()->toRawText();
        QString pattern = fresh.isEmpty() ? QStringLiteral("a") : fresh.mid(pick(int(fresh.size())), 1 + pick(2));
        const int start = pick(int(fresh.size()) + 1);
        const bool down = pick(2) == 0;
        const qsizetype expected = down ? fresh.indexOf(pattern, start + 1)
                                        : (start > 0 ? fresh.lastIndexOf(pattern, start - 1) : -1);
        pattern.replace(QChar(0x2029), u'\r');
        select(start, start);
        const bool found = view().FindText(pattern, true, down);
        ASSERT_EQ(found, expected >= 0) << "step " << step;
        if (found) {
            ASSERT_EQ(selection().first, int(expected)) << "step " << step;
        }
    }
}

namespace {
class FindReplaceInWindow : public WindowFixture {};
} // namespace

// The frame's keys reach the view's search commands.
TEST_F(FindReplaceInWindow, CtrlFThenF3AndShiftF3FromTheKeyboard)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    type(QStringLiteral("one two one two"));
    QAction* findNext = window().router().action(ids::ID_EDIT_FIND_NEXT);
    ASSERT_TRUE(findNext);
    window().router().updateStates();
    EXPECT_FALSE(findNext->isEnabled()) << "nothing to repeat yet";

    QTextCursor cursor = editor().textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor().setTextCursor(cursor);
    QTest::keyClick(&editor(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(editor().findDialog());
    EXPECT_EQ(editor().findDialog()->findWhatEdit()->text(), QStringLiteral("two"));
    QTest::keyClick(editor().findDialog(), Qt::Key_Escape);
    EXPECT_FALSE(editor().findDialog());

    window().activateWindow();
    editor().setFocus();
    window().router().updateStates();
    EXPECT_TRUE(findNext->isEnabled());
    QTest::keyClick(&editor(), Qt::Key_F3);
    EXPECT_EQ(editor().textCursor().selectionStart(), 12);
    QTest::keyClick(&editor(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(editor().textCursor().selectionStart(), 4);
    EXPECT_EQ(m_prompts.beeps, 0);
}
