// The marks drawn over the script: the caret's line, the bracket beside the
// caret and its partner, and the hits of the last search on screen. They
// are display only: the text, its colours and the modified flag stay.
#include "support/editor_fixture.h"
#include "support/shown_view.h"

#include "editor/editor_ids.h"
#include "editor/find_dialog.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <algorithm>

namespace {

constexpr QRgb kCurrentLine = 0xEEF3FC;
constexpr QRgb kBracketPair = 0xB4D7FF;
constexpr QRgb kUnmatched = 0xFF8C8C;
constexpr QRgb kFindHit = 0xFFC85A;

struct Mark {
    int from, to;
    QRgb background;
    bool operator==(const Mark&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Mark& m)
{
    return out << "[" << m.from << ", " << m.to << ") #" << std::hex << m.background << std::dec;
}

class Highlights : public EditorFixture {
protected:
    // The marks of one kind, as drawn.
    std::vector<Mark> marks(QRgb background)
    {
        QCoreApplication::processEvents();
        std::vector<Mark> out;
        for (const auto& mark : view().extraSelections())
            if ((mark.format.background().color().rgb() & 0xFFFFFF) == background)
                out.push_back({mark.cursor.selectionStart(), mark.cursor.selectionEnd(), background});
        std::sort(out.begin(), out.end(), [](const Mark& a, const Mark& b) { return a.from < b.from; });
        return out;
    }
    // The characters whose cell shows `background` on screen, as runs.
    std::vector<Mark> paintedMarks(QRgb background)
    {
        std::vector<Mark> out;
        const int length = buffer().textLength();
        for (int p = 0; p < length; ++p) {
            if (screenAt(p) != background)
                continue;
            if (!out.empty() && out.back().to == p)
                ++out.back().to;
            else
                out.push_back({p, p + 1, background});
        }
        return out;
    }
    // The line whose background, out past its text, shows the mark, or -1.
    int currentLine() { return lineShowing(view(), kCurrentLine); }
    QRgb screenAt(int position) { return shownBackground(view(), position); }
};

TEST_F(Highlights, TheCaretsLineIsMarkedWhileNothingIsSelected)
{
    setText(QStringLiteral("one\ntwo\nthree"));
    caretAt(5);
    EXPECT_EQ(currentLine(), 1);
    EXPECT_EQ(screenAt(7), kCurrentLine) << "beyond the end of the line too";
    EXPECT_EQ(screenAt(3), 0xFFFFFFu) << "other lines stay white";
    caretAt(9);
    EXPECT_EQ(currentLine(), 2);

    select(5, 9);
    EXPECT_EQ(currentLine(), -1);
    caretAt(0);
    EXPECT_EQ(currentLine(), 0);
    EXPECT_FALSE(buffer().isModified());
    EXPECT_FALSE(view().document()->isUndoAvailable());
}

TEST_F(Highlights, TheCaretsLineIsPaintedWhereItIsAfterAScrollOrALargerFont)
{
    // Where the caret's line is on screen is worked out once and kept: a
    // scroll or new line heights must move the mark with the line.
    QString text;
    for (int i = 0; i < 80; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    setText(text);
    caretAt(view().document()->findBlockByNumber(12).position());
    EXPECT_EQ(currentLine(), 12);
    view().verticalScrollBar()->setValue(view().verticalScrollBar()->value() + 3);
    EXPECT_EQ(currentLine(), 12) << "scrolled, the caret staying";
    QFont larger = view().font();
    larger.setPointSize(larger.pointSize() * 2);
    view().setFont(larger);
    EXPECT_EQ(currentLine(), 12) << "taller lines";
    QTest::keyClick(&view(), Qt::Key_Up);
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_EQ(currentLine(), 12) << "Enter on the line above";
}

TEST_F(Highlights, NamesKeepTheirBackgroundsOnTheCaretsLine)
{
    const WordSet items{u"@ferry_token"}, npcs{u"@ferryman"}, pages;
    view().setNameSets(items, npcs, pages);
    setText(QStringLiteral("give @ferry_token to @ferryman;\nnext"));
    view().setColorizing(true);
    view().OnTimer();
    caretAt(0);
    // The layer's colours are what they were; the screen shows the names'
    // backgrounds on the marked line, and the mark elsewhere.
    EXPECT_EQ(view().colourAt(6), (ColourPair{rgb(0, 0, 0), rgb(255, 255, 221)}));
    EXPECT_EQ(screenAt(7), 0xFFFFDDu);
    EXPECT_EQ(screenAt(23), 0xFFDDFFu);
    EXPECT_EQ(screenAt(4), kCurrentLine) << "a plain space under the mark";
    EXPECT_EQ(view().colourAt(4), (ColourPair{rgb(0, 0, 0), rgb(255, 255, 255)}));

    // On another line the names show the same backgrounds without the mark.
    caretAt(33);
    EXPECT_EQ(screenAt(7), 0xFFFFDDu);
    EXPECT_EQ(screenAt(4), 0xFFFFFFu);
}

TEST_F(Highlights, TheBracketBesideTheCaretAndItsPartner)
{
    const struct {
        const char* name;
        QString text;
        int caret;
        std::vector<Mark> pair;
        std::vector<Mark> unmatched;
    } rows[] = {
        {"after a closing bracket", QStringLiteral("if (a) {\n}"), 6, {{3, 4, kBracketPair}, {5, 6, kBracketPair}}, {}},
        {"before an opening brace, over lines", QStringLiteral("if (a) {\n\tx;\n}"), 7,
         {{7, 8, kBracketPair}, {13, 14, kBracketPair}}, {}},
        {"the one after the caret wins, as for Ctrl+]", QStringLiteral("f(a)(b)"), 4,
         {{4, 5, kBracketPair}, {6, 7, kBracketPair}}, {}},
        {"unmatched", QStringLiteral("x = (1;\ny;"), 5, {}, {{4, 5, kUnmatched}}},
        {"inside a comment, counted as Ctrl+] counts", QStringLiteral("// (x)"), 4,
         {{3, 4, kBracketPair}, {5, 6, kBracketPair}}, {}},
        {"no bracket beside the caret", QStringLiteral("(ab)"), 2, {}, {}},
    };
    for (const auto& row : rows) {
        setText(row.text);
        caretAt(row.caret);
        EXPECT_EQ(paintedMarks(kBracketPair), row.pair) << row.name;
        EXPECT_EQ(paintedMarks(kUnmatched), row.unmatched) << row.name;
    }

    // An edit before the partner moves it; its mark leaves the screen from
    // where it went.
    setText(QStringLiteral("a {\n\tb;\n}"));
    caretAt(3);
    ASSERT_EQ(paintedMarks(kBracketPair), (std::vector<Mark>{{2, 3, kBracketPair}, {8, 9, kBracketPair}}));
    QTest::keyClick(&view(), 'x');
    EXPECT_TRUE(paintedMarks(kBracketPair).empty());

    setText(QStringLiteral("(a)"));
    caretAt(3);
    EXPECT_EQ(screenAt(0), kBracketPair) << "drawn";
    select(2, 3);
    EXPECT_TRUE(paintedMarks(kBracketPair).empty()) << "not while text is selected";
}

class FindHits : public Highlights {
protected:
    void findNext() { ASSERT_TRUE(runCommand(view(), ids::ID_EDIT_FIND_NEXT)); }
};

TEST_F(FindHits, EveryOccurrenceOnScreenUntilTheTextChanges)
{
    setText(QStringLiteral("abc x ABC\nabc"));
    view().setSearch(QStringLiteral("abc"), false);
    caretAt(0);
    findNext();
    EXPECT_EQ(marks(kFindHit), (std::vector<Mark>{{0, 3, kFindHit}, {6, 9, kFindHit}, {10, 13, kFindHit}}));
    EXPECT_EQ(view().textCursor().selectionStart(), 6) << "the search itself is as before";

    view().setSearch(QStringLiteral("abc"), true);
    findNext();
    EXPECT_EQ(marks(kFindHit), (std::vector<Mark>{{0, 3, kFindHit}, {10, 13, kFindHit}})) << "with match case";

    caretAt(4);
    QTest::keyClick(&view(), 'y');
    EXPECT_TRUE(marks(kFindHit).empty());
    EXPECT_EQ(view().document()->toPlainText(), QStringLiteral("abc yx ABC\nabc"));
}

TEST_F(FindHits, OnlyTheLinesOnScreenAndThoseScrolledTo)
{
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("abc %1").arg(i);
    setText(lines.join(u'\n'));
    view().setSearch(QStringLiteral("abc"), true);
    caretAt(0);
    findNext();
    std::vector<Mark> hits = marks(kFindHit);
    const int shown = view().LastVisibleLine() - view().FirstVisibleLine() + 1;
    EXPECT_EQ(int(hits.size()), shown);
    EXPECT_LT(shown, 100);

    view().verticalScrollBar()->setValue(view().verticalScrollBar()->maximum());
    hits = marks(kFindHit);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().from, view().document()->findBlockByNumber(1999).position());
}

TEST_F(FindHits, ClearingTheFindTextTakesThemAway)
{
    setText(QStringLiteral("abc abc"));
    caretAt(0);
    view().ShowFindReplaceDialog(true);
    FindReplaceDialog* dialog = view().findDialog();
    ASSERT_TRUE(dialog);
    dialog->findWhatEdit()->setText(QStringLiteral("abc"));
    view().OnFindReplace(FR_FINDNEXT | FR_DOWN, QStringLiteral("abc"), {});
    EXPECT_EQ(marks(kFindHit).size(), 2u);
    dialog->findWhatEdit()->clear();
    EXPECT_TRUE(marks(kFindHit).empty());
    dialog->close();
}

TEST_F(FindHits, TheStatusBarHearsOfMissesAndOfReplaceAll)
{
    setText(QStringLiteral("abc abc"));
    QSignalSpy notes(&view(), &CRichEditorView::statusMessage);
    view().setSearch(QStringLiteral("abc"), true);
    caretAt(4);
    findNext();
    EXPECT_EQ(m_prompts.beeps, 1);
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.takeFirst().at(0).toString(), QStringLiteral("Cannot find \"abc\""));

    view().ShowFindReplaceDialog(false);
    view().OnFindReplace(FR_REPLACE, QStringLiteral("zz"), QStringLiteral("y"));
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.takeFirst().at(0).toString(), QStringLiteral("Cannot find \"zz\""));

    view().OnFindReplace(FR_REPLACEALL, QStringLiteral("b"), QStringLiteral("BB"));
    EXPECT_EQ(view().document()->toPlainText(), QStringLiteral("aBBc aBBc"));
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.takeFirst().at(0).toString(), QStringLiteral("Replaced 2 occurrences"));
    EXPECT_EQ(m_prompts.beeps, 2) << "Replace All does not beep";
    view().OnFindReplace(FR_REPLACEALL, QStringLiteral("q"), QStringLiteral("r"));
    EXPECT_EQ(notes.takeFirst().at(0).toString(), QStringLiteral("Replaced 0 occurrences"));
    view().findDialog()->close();
}

} // namespace
