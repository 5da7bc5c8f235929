// A line wider than Qt's fixed-point coordinates reach (some 33.5 million
// pixels): the caret stays in view wherever it goes on it, with a horizontal
// scroll bar that reaches it. A large font makes the line that wide with
// fewer characters.
#include "support/editor_fixture.h"

#include "editor/colour_table.h"
#include "editor/editor_ids.h"
#include "document/precise_document_layout.h"
#include "support/shown_colours.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>

namespace {

class LongLine : public EditorFixture {
protected:
    // One line of words at least `pixels` wide in the view's font, `marker`
    // among its last words, and a short line after it.
    void setWideLine(double pixels, const QString& marker = {})
    {
        view().ApplyFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), 0, 72 * 20, 0x31);
        const QString word = QStringLiteral("int abc = talker + 12; ");
        const double wordWidth = QFontMetricsF(view().font()).horizontalAdvance(word);
        const int words = int(pixels / wordWidth) + 1;
        const QString line = word.repeated(words - 3) + marker + word.repeated(3);
        m_lineLength = int(line.size());
        setText(line + QStringLiteral("\nreturn"));
    }

    bool caretInView()
    {
        QCoreApplication::processEvents();
        return view().viewport()->rect().intersects(view().cursorRect());
    }

    int m_lineLength = 0;
};

} // namespace

TEST_F(LongLine, EndShowsTheCaretAtTheEndOfALineTooWideForQt)
{
    setWideLine(40e6);
    QScrollBar* bar = view().horizontalScrollBar();
    caretAt(0);
    QTest::keyClick(&view(), Qt::Key_End);
    EXPECT_EQ(view().textCursor().position(), m_lineLength) << "the end of the line, not of a row";
    EXPECT_TRUE(caretInView());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_GT(bar->value(), 0);
    QTest::keyClicks(&view(), QStringLiteral("xyz"));
    EXPECT_EQ(view().GetLineText(0).substr(std::size_t(m_lineLength)), u"xyz");
    EXPECT_TRUE(caretInView()) << "typing at the end";
}

TEST_F(LongLine, ALineInRowsIsNotLaidOutAgainWhenTheViewGetsWiderOrNarrower)
{
    setWideLine(40e6);
    QCoreApplication::processEvents();
    ASSERT_GT(view().document()->firstBlock().layout()->lineCount(), 1) << "laid out in rows";
    // What lays the line out tells the layout first (colouring is off here).
    int laidOut = 0;
    auto* layout = qobject_cast<PreciseDocumentLayout*>(view().document()->documentLayout());
    layout->setBeforeLayout(this, [&](const QTextBlock& block) { laidOut += block.blockNumber() == 0; });
    for (int width : {900, 500}) {
        view().resize(width, view().height());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(laidOut, 0);
    caretAt(0);
    QTest::keyClick(&view(), Qt::Key_End);
    EXPECT_TRUE(caretInView()) << "the scroll bars follow the new width";
}

TEST_F(LongLine, FindGoesToAHitAtTheEndAndShowsItInItsColours)
{
    writeSetting(QStringLiteral("Colorize"), 1);
    setWideLine(40e6, QStringLiteral("far_marker "));
    view().OnTimer();
    caretAt(0);
    view().setSearch(QStringLiteral("far_marker"), true);
    runCommand(view(), ids::ID_EDIT_FIND_NEXT);
    const QTextCursor hit = view().textCursor();
    ASSERT_EQ(hit.selectedText(), QStringLiteral("far_marker"));
    EXPECT_TRUE(caretInView());
    // The keyword after the hit is drawn in its colour: the line's colours
    // came along with the caret.
    const QTextBlock block = view().document()->firstBlock();
    const int keyword = hit.selectionEnd() - block.position() + 1;
    ASSERT_EQ(block.text().mid(keyword, 3), QStringLiteral("int"));
    EXPECT_EQ(shownForeground(*block.layout(), keyword), coloursOf(TokenClass::Keyword).foreground);
}
