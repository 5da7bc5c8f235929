// A line wider than Qt's fixed-point coordinates reach (some 33.5 million
// pixels): the caret stays in view wherever it goes on it, with a horizontal
// scroll bar that reaches it. A large font makes the line that wide with
// fewer characters.
#include "support/editor_fixture.h"

#include "platform/precise_document_layout.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>

namespace {

class LongLine : public EditorFixture {
protected:
    // One line of words at least `pixels` wide in the view's font, and a
    // short line after it.
    void setWideLine(double pixels)
    {
        view().ApplyFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), 0, 72 * 20, 0x31);
        const QString word = QStringLiteral("int abc = talker + 12; ");
        const double wordWidth = QFontMetricsF(view().font()).horizontalAdvance(word);
        const int words = int(pixels / wordWidth) + 1;
        m_lineLength = int(word.size()) * words;
        setText(word.repeated(words) + QStringLiteral("\nreturn"));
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
    layout->setBeforeLayout([&](const QTextBlock& block) { laidOut += block.blockNumber() == 0; });
    for (int width : {900, 500}) {
        view().resize(width, view().height());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(laidOut, 0);
    caretAt(0);
    QTest::keyClick(&view(), Qt::Key_End);
    EXPECT_TRUE(caretInView()) << "the scroll bars follow the new width";
}
