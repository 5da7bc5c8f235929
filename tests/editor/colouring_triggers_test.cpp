// When lines get their colours: the typed line at once, a line coming on
// screen as it is shown, the lines on screen again at the timer's tick or
// once the view stands still, that pass never while the user scrolls or drags.
#include "support/editor_fixture.h"

#include "editor/colour_table.h"
#include "editor/editor_ids.h"
#include "platform/control_text.h"
#include "platform/long_lines.h"

#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <algorithm>
#include <functional>

namespace {

constexpr Colour kKeywordBlue = coloursOf(TokenClass::Keyword).foreground;
constexpr Colour kCommentGreen = coloursOf(TokenClass::Comment).foreground;
constexpr Colour kNumberOlive = coloursOf(TokenClass::Number).foreground;
constexpr int kSignWait = 30'000; // ms; only a machine that hangs waits this long

QString manyLines(int count, const QString& line)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines.join(u'\n');
}

class ColouringTriggers : public EditorFixture {
protected:
    void colouringOn()
    {
        writeSetting(QStringLiteral("Colorize"), 1);
        view();
    }
    Colour fgAt(int position) { return view().colourAt(position).foreground; }
    int lineStart(int line) { return view().LineIndex(line); }
};

} // namespace

TEST_F(ColouringTriggers, TypedLineIsColouredAtOnce)
{
    colouringOn();
    setText(QStringLiteral("first\n"));
    view().moveCursor(QTextCursor::End);
    QTest::keyClicks(&view(), QStringLiteral("if (x) return 10; // done"));
    const int s = lineStart(1);
    EXPECT_EQ(fgAt(s + 0), kKeywordBlue);      // if
    EXPECT_EQ(fgAt(s + 4), kBlack);            // x
    EXPECT_EQ(fgAt(s + 7), kKeywordBlue);      // return
    EXPECT_EQ(fgAt(s + 14), kNumberOlive);     // 10
    EXPECT_EQ(fgAt(s + 18), kCommentGreen);    // // done
    EXPECT_EQ(fgAt(0), kBlack) << "other lines wait for the timer";
}

TEST_F(ColouringTriggers, ColouringNeverEntersUndoNorMarksTheDocument)
{
    colouringOn();
    setText(QStringLiteral("int a = 1;\nreturn a;"));
    view().OnTimer();
    EXPECT_EQ(fgAt(0), kKeywordBlue);
    EXPECT_FALSE(buffer().isModified());
    EXPECT_FALSE(view().document()->isUndoAvailable());

    view().moveCursor(QTextCursor::End);
    QTest::keyClick(&view(), Qt::Key_X);
    EXPECT_TRUE(buffer().isModified());
    view().undo();
    EXPECT_EQ(view().toPlainText(), QStringLiteral("int a = 1;\nreturn a;"));
    EXPECT_FALSE(buffer().isModified()) << "undo back to the saved text";
    EXPECT_FALSE(view().document()->isUndoAvailable()) << "the colouring left no step behind";
}

TEST_F(ColouringTriggers, TimerColoursOnlyTheVisibleLines)
{
    colouringOn();
    setText(manyLines(400, QStringLiteral("int x;")));
    view().OnTimer();
    const int lastVisible = view().LastVisibleLine();
    EXPECT_EQ(fgAt(lineStart(0)), kKeywordBlue);
    EXPECT_EQ(fgAt(lineStart(lastVisible)), kKeywordBlue);
    EXPECT_EQ(fgAt(lineStart(lastVisible + 1)), kBlack);

    // The pass is remembered: with nothing scrolled, the next tick leaves
    // the screen as it is.
    view().SetRangeColor(kBlack, kWhite, lineStart(0), lineStart(1));
    view().OnTimer();
    EXPECT_EQ(fgAt(lineStart(0)), kBlack);
}

TEST_F(ColouringTriggers, TimerWaitsWhileAKeyOrButtonIsHeldOrNothingMoved)
{
    colouringOn();
    setText(manyLines(400, QStringLiteral("int x;")));
    view().OnTimer();
    auto scrollTo = [&](int line) { view().verticalScrollBar()->setValue(line); };
    // The lines scrolled to are coloured as they come on screen; what the
    // pass does shows on a line it would put right, one made black here.
    auto blacken = [&](int line) { view().SetRangeColor(kBlack, kWhite, lineStart(line), lineStart(line) + 3); };

    QTest::keyPress(&view(), Qt::Key_PageDown); // held
    scrollTo(300);
    const int top = view().FirstVisibleLine();
    blacken(top);
    view().OnTimer();
    EXPECT_EQ(fgAt(lineStart(top)), kBlack) << "navigation key held";
    QTest::keyRelease(&view(), Qt::Key_PageDown);

    QTest::mousePress(view().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    view().OnTimer();
    EXPECT_EQ(fgAt(lineStart(top)), kBlack) << "mouse button held";
    QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, QPoint(5, 5));

    view().OnTimer();
    EXPECT_EQ(view().FirstVisibleLine(), top);
    EXPECT_EQ(fgAt(lineStart(top)), kKeywordBlue) << "first tick after release";

    // Same top line: the tick leaves the lines alone.
    blacken(top);
    view().OnTimer();
    EXPECT_EQ(fgAt(lineStart(top)), kBlack);

    // A resize makes the next tick recolour even without scrolling.
    view().resize(view().width() + 20, view().height());
    QCoreApplication::processEvents();
    view().OnTimer();
    EXPECT_EQ(fgAt(lineStart(top)), kKeywordBlue);
}

TEST_F(ColouringTriggers, SwitchingColouringOffAndOn)
{
    setText(QStringLiteral("int a; /* c */\n\"s\" 12"));
    view().OnTimer();
    EXPECT_EQ(fgAt(0), kBlack) << "colouring is off by default";

    runCommand(view(), ids::ID_CONFIG_COLORIZE);
    view().OnTimer();
    EXPECT_EQ(fgAt(0), kKeywordBlue);
    EXPECT_EQ(fgAt(8), kCommentGreen);

    runCommand(view(), ids::ID_CONFIG_COLORIZE);
    for (int i = 0; i <= view().textLength(); ++i)
        EXPECT_EQ(view().colourAt(i), ColourPair{}) << "position " << i;
}

TEST_F(ColouringTriggers, OpeningACommentColoursTheBreakAndTheNextLinesFirstCharacter)
{
    colouringOn();
    setText(QStringLiteral("a\nbc\nde"));
    view().OnTimer(); // the lines on screen are coloured, as they always are by then
    view().moveCursor(QTextCursor::Start);
    view().moveCursor(QTextCursor::EndOfLine);
    QTest::keyClicks(&view(), QStringLiteral("/*"));
    EXPECT_EQ(fgAt(1), kCommentGreen);
    EXPECT_EQ(fgAt(3), kCommentGreen) << "the line break";
    EXPECT_EQ(fgAt(4), kCommentGreen) << "first character of the next line";
    EXPECT_EQ(fgAt(5), kBlack) << "the rest waits for the next pass";
    EXPECT_TRUE(view().IsInBlockComment(1));
    EXPECT_TRUE(view().IsInBlockComment(2));
}

TEST_F(ColouringTriggers, InputMethodCommitColoursItsLineButCompositionDoesNot)
{
    colouringOn();
    setText(QStringLiteral("x\n"));
    view().moveCursor(QTextCursor::End);

    QInputMethodEvent composing(qs(u"ㅎ"), {});
    QCoreApplication::sendEvent(&view(), &composing);
    EXPECT_FALSE(buffer().isModified());

    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("int"));
    QCoreApplication::sendEvent(&view(), &committed);
    EXPECT_EQ(view().GetLineText(1), u"int");
    EXPECT_TRUE(buffer().isModified());
    EXPECT_EQ(fgAt(lineStart(1)), kKeywordBlue);
}

TEST_F(ColouringTriggers, CancelledCompositionKeepsTheLinesColours)
{
    colouringOn();
    setText(QStringLiteral("int x"));
    view().OnTimer();
    view().moveCursor(QTextCursor::End);
    QInputMethodEvent composing(qs(u"한"), {});
    QCoreApplication::sendEvent(&view(), &composing);
    QInputMethodEvent cancelled;
    QCoreApplication::sendEvent(&view(), &cancelled);
    EXPECT_EQ(view().toPlainText(), QStringLiteral("int x"));
    EXPECT_EQ(fgAt(0), kKeywordBlue);
    const auto formats = view().document()->firstBlock().layout()->formats();
    ASSERT_FALSE(formats.isEmpty()) << "laid down again after the composition";
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(0, 0, 255));
}

TEST_F(ColouringTriggers, HostileLinesAreColouredAsTheirTokensSay)
{
    colouringOn();
    const struct {
        const char* name;
        QString line;
    } cases[] = {
        {"100,000 characters of words", QString(QStringLiteral("int a ")).repeated(100000 / 6)},
        {"only quotes", QString(50000, u'"')},
        {"only apostrophes", QString(50001, u'\'')},
        {"only backslashes", QString(50000, u'\\')},
        {"quote then backslashes", u'"' + QString(999, u'\\')},
        {"unpaired surrogates", qs(u"\xD800 a \xDC00\xDC00 \xD83D")},
        {"control characters", qs(u"\x01\x02 int \x1B\x7F x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.line);
        view().moveCursor(QTextCursor::Start);
        view().colorizeCaretLine();
        ASSERT_EQ(view().GetLineText(0), qtext::toStd(c.line)) << "colouring changed no text";
        const LineColouring expected = CSyntaxColorizer().ColourLine(qtext::toStd(c.line), false);
        // Every span of the short lines; of the long ones a sample, and the last.
        const std::size_t step = expected.spans.size() > 1000 ? 97 : 1;
        std::vector<std::size_t> checked;
        for (std::size_t i = 0; i < expected.spans.size(); i += step)
            checked.push_back(i);
        checked.push_back(expected.spans.size() - 1);
        // A long line is coloured near where the caret has been; the rest
        // waits for it.
        const int length = int(c.line.size());
        const bool isLong = length > long_lines::kLongLine;
        auto check = [&](std::vector<int> carets) {
            for (std::size_t i : checked) {
                const ColouredSpan& span = expected.spans[i];
                const bool near = !isLong || std::any_of(carets.begin(), carets.end(), [&](int caret) {
                    return span.end > caret - long_lines::kColouredAround &&
                           span.start < caret + long_lines::kColouredAround;
                });
                const Colour want = near ? coloursOf(span.tokenClass).foreground : kBlack;
                const int last = std::min(span.end, length) - 1;
                ASSERT_EQ(fgAt(span.start), want) << "span at " << span.start << ", caret at " << carets.back();
                ASSERT_EQ(fgAt(last), want) << "span ending at " << last << ", caret at " << carets.back();
            }
        };
        check({0});
        if (isLong) {
            view().moveCursor(QTextCursor::End);
            QCoreApplication::processEvents(); // the caret's move is followed
            check({0, length});
        }
    }
}

TEST_F(ColouringTriggers, TheScreenIsColouredAgainOnceTheViewStandsStill)
{
    colouringOn();
    setText(manyLines(3000, QStringLiteral("int x;")));
    view().OnTimer(); // the first screen, as the tick leaves it
    ASSERT_FALSE(view().colorizeTimer().isActive()) << "no tick helps here";
    QTimer& settle = view().settleTimer();
    EXPECT_LT(settle.interval(), view().colorizeTimer().interval()) << "sooner than the tick";
    QSignalSpy looked(&settle, &QTimer::timeout);
    // What the pass does shows on a line it would put right, one made black here.
    auto blacken = [&](int line) { view().SetRangeColor(kBlack, kWhite, lineStart(line), lineStart(line) + 3); };

    const struct {
        const char* how;
        std::function<void()> move;
    } moves[] = {
        {"the scroll bar", [&] { view().verticalScrollBar()->setValue(2000); }},
        // Qt sets the scroll bar with its signals blocked when the view
        // follows the caret.
        {"Ctrl+Home", [&] { QTest::keyClick(&view(), Qt::Key_Home, Qt::ControlModifier); }},
        {"Ctrl+End", [&] { QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier); }},
        {"Page Up", [&] { QTest::keyClick(&view(), Qt::Key_PageUp); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.how);
        const int before = view().FirstVisibleLine();
        m.move();
        const int top = view().FirstVisibleLine();
        ASSERT_NE(top, before);
        EXPECT_EQ(fgAt(lineStart(top)), kKeywordBlue) << "shown coloured";
        blacken(top);
        ASSERT_TRUE(settle.isActive()) << "the view waits to stand still";
        ASSERT_TRUE(looked.wait(kSignWait));
        EXPECT_EQ(fgAt(lineStart(top)), kKeywordBlue);
        EXPECT_EQ(fgAt(lineStart(view().LastVisibleLine())), kKeywordBlue);
    }

    // While the left button is held (a drag at the scroll bar) the pass
    // waits, and looks again later; after the release it colours.
    QTest::mousePress(view().viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    view().verticalScrollBar()->setValue(500);
    const int dragged = view().FirstVisibleLine();
    blacken(dragged);
    ASSERT_TRUE(looked.wait(kSignWait));
    EXPECT_EQ(fgAt(lineStart(dragged)), kBlack);
    EXPECT_TRUE(settle.isActive());
    QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(looked.wait(kSignWait));
    EXPECT_EQ(fgAt(lineStart(dragged)), kKeywordBlue);
}

TEST_F(ColouringTriggers, TypingIntoALongLineColoursItAsColouringItWholeWould)
{
    const WordSet items{u"@sword"}, npcs{u"@Guard"}, pages{u"\"shop.htm\""};
    colouringOn();
    view().setNameSets(items, npcs, pages);
    const QString piece = qs(u"if (x.level > 10) { say(x, \"a \\\"b\\\" c\", @sword, @sw, 'q'); } /* n */ k = 12.5; ");
    setText(QStringLiteral("int a;\n") + piece.repeated(150) + QStringLiteral("\nreturn;"));
    QTextCursor cursor(view().document()->findBlockByNumber(1));
    cursor.setPosition(cursor.position() + int(piece.size()) * 75 + 5);
    view().setTextCursor(cursor);
    view().colorizeCaretLine();

    // A view that colours the same text from nothing.
    Profile otherProfile{m_dir.filePath(QStringLiteral("other.ini"))};
    ScriptBuffer otherText;
    CRichEditorView whole(otherText, otherProfile, m_prompts);
    whole.colorizeTimer().stop();
    whole.setNameSets(items, npcs, pages);
    whole.setColorizing(true);

    const struct {
        const char* what;
        std::function<void()> keys;
    } steps[] = {
        {"a quote", [&] { QTest::keyClicks(&view(), QStringLiteral("\"")); }},
        {"the quote taken back", [&] { QTest::keyClick(&view(), Qt::Key_Backspace); }},
        {"a line comment", [&] { QTest::keyClicks(&view(), QStringLiteral("//")); }},
        {"half of it taken back", [&] { QTest::keyClick(&view(), Qt::Key_Backspace); }},
        {"a block comment", [&] { QTest::keyClicks(&view(), QStringLiteral("*")); }},
        {"a name", [&] { QTest::keyClicks(&view(), QStringLiteral("*/ @swor")); }},
        {"the name completed", [&] { QTest::keyClicks(&view(), QStringLiteral("d")); }},
        {"a backslash", [&] { QTest::keyClicks(&view(), QStringLiteral("\\")); }},
        {"digits", [&] { QTest::keyClicks(&view(), QStringLiteral(" 42")); }},
        {"a space and a digit taken back", [&] {
             QTest::keyClick(&view(), Qt::Key_Backspace);
             QTest::keyClick(&view(), Qt::Key_Backspace);
         }},
        {"at the line's start", [&] {
             view().moveCursor(QTextCursor::StartOfLine);
             QTest::keyClicks(&view(), QStringLiteral("@Guard "));
         }},
        {"at the line's end", [&] {
             view().moveCursor(QTextCursor::EndOfLine);
             QTest::keyClicks(&view(), QStringLiteral("'x"));
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.keys();
        whole.setPlainText(view().toPlainText());
        whole.setTextCursor(QTextCursor(whole.document()->findBlockByNumber(1)));
        whole.colorizeCaretLine();
        const int start = lineStart(1);
        const int end = start + int(view().document()->findBlockByNumber(1).length());
        for (int p = start; p < end; ++p) {
            ASSERT_EQ(view().colourAt(p), whole.colourAt(p)) << "position " << p - start << " of the line";
            ASSERT_EQ(view().markedAt(p), whole.markedAt(p)) << "position " << p - start << " of the line";
        }
    }
}
