// The gutter of line numbers: as wide as the numbers need, the caret's
// number in black, switched by View > Line Numbers and kept in the profile.
#include "support/editor_fixture.h"

#include "editor/editor_ids.h"
#include "editor/line_number_area.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTextBlock>

namespace {

QString lines(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("x");
    return out.join(u'\n');
}

class LineNumbers : public EditorFixture {
protected:
    LineNumberArea* gutter() { return view().findChild<LineNumberArea*>(); }
    int digit() { return QFontMetrics(view().font()).horizontalAdvance(QLatin1Char('9')); }
    // Where the text begins, in the view's coordinates.
    int textLeft() { return view().viewport()->geometry().left(); }

    // The darkest grey the gutter drew in the band of a line (255: nothing).
    int inkOfLine(int line)
    {
        QCoreApplication::processEvents();
        const QImage image = gutter()->grab().toImage();
        const QRect box = view().cursorRect(QTextCursor(view().document()->findBlockByNumber(line)));
        int darkest = 255;
        for (int y = std::max(0, box.top()); y <= box.bottom() && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    }
};

TEST_F(LineNumbers, WidthFollowsTheDigitsOfTheLastLine)
{
    setText(lines(9));
    const int nine = gutter()->width();
    EXPECT_GT(nine, digit());
    EXPECT_EQ(textLeft(), view().contentsRect().left() + nine) << "the text starts right of the gutter";

    setText(lines(10));
    EXPECT_EQ(gutter()->width(), nine + digit());
    EXPECT_EQ(textLeft(), view().contentsRect().left() + nine + digit());

    setText(lines(100000));
    EXPECT_EQ(gutter()->width(), nine + 5 * digit());

    // Typing away the tenth line takes the digit back.
    setText(lines(10));
    QTextCursor cursor(view().document());
    cursor.movePosition(QTextCursor::End);
    cursor.deletePreviousChar();
    cursor.deletePreviousChar();
    EXPECT_EQ(view().blockCount(), 9);
    EXPECT_EQ(gutter()->width(), nine);
}

TEST_F(LineNumbers, TheCaretsNumberIsBlackTheOthersGrey)
{
    setText(lines(5));
    caretAt(4); // line 3
    EXPECT_LT(inkOfLine(2), 40);
    EXPECT_GE(inkOfLine(1), 100);
    EXPECT_LT(inkOfLine(1), 160) << "a grey number is drawn";

    caretAt(2); // line 2 now
    EXPECT_LT(inkOfLine(1), 40);
    EXPECT_GE(inkOfLine(2), 100);
}

TEST_F(LineNumbers, WhatTheScreenShowsFollowsEveryEdit)
{
    // The gutter repaints only what an edit moved; the screen (the window's
    // backing store) must show what painting the whole gutter afresh shows.
    setText(lines(12)); // the last number on screen: numbers change only at the end
    auto screenMatchesAFreshPaint = [this](const char* after) {
        QCoreApplication::processEvents();
        const QPoint at = gutter()->mapTo(gutter()->window(), QPoint(0, 0));
        const QImage shown = view().screen()->grabWindow(gutter()->window()->winId(), at.x(), at.y(),
                                                         gutter()->width(), gutter()->height()).toImage();
        const QImage fresh = gutter()->grab().toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32)) << after;
    };
    caretAt(view().document()->findBlockByNumber(4).position());
    screenMatchesAFreshPaint("the caret on line 5");
    for (const char* key : {"a", "b", "c"})
        QTest::keyClicks(&view(), QString::fromLatin1(key));
    screenMatchesAFreshPaint("typing on the line");
    QTest::keyClick(&view(), Qt::Key_Return);
    screenMatchesAFreshPaint("Enter");
    QTest::keyClick(&view(), Qt::Key_Backspace);
    screenMatchesAFreshPaint("Backspace joining two lines");
    QTest::keyClick(&view(), Qt::Key_End);
    QTest::keyClick(&view(), Qt::Key_Delete);
    screenMatchesAFreshPaint("Delete taking the next line up, the caret staying");
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
    screenMatchesAFreshPaint("undo");
    QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&view(), QStringLiteral("xyz"));
    screenMatchesAFreshPaint("at the end");
}

TEST_F(LineNumbers, TheCommandSwitchesTheGutterAndTheProfileKeepsIt)
{
    setText(lines(3));
    EXPECT_TRUE(checked(ids::ID_VIEW_LINE_NUMBERS)) << "on by default";
    EXPECT_TRUE(gutter()->isVisible());

    ASSERT_TRUE(runCommand(view(), ids::ID_VIEW_LINE_NUMBERS));
    EXPECT_FALSE(checked(ids::ID_VIEW_LINE_NUMBERS));
    EXPECT_FALSE(gutter()->isVisible());
    EXPECT_EQ(textLeft(), view().contentsRect().left()) << "the text takes the gutter's room";
    EXPECT_EQ(Profile(profilePath()).readInt(QStringLiteral("OPTION"), QStringLiteral("LineNumbers"), -1), 0);

    // The next start finds it off.
    m_view.reset();
    EXPECT_FALSE(checked(ids::ID_VIEW_LINE_NUMBERS));
    EXPECT_FALSE(gutter()->isVisible());
    EXPECT_EQ(textLeft(), view().contentsRect().left());

    ASSERT_TRUE(runCommand(view(), ids::ID_VIEW_LINE_NUMBERS));
    EXPECT_TRUE(gutter()->isVisible());
    EXPECT_EQ(Profile(profilePath()).readInt(QStringLiteral("OPTION"), QStringLiteral("LineNumbers"), -1), 1);
}

TEST_F(LineNumbers, AZoomedFontWidensTheGutter)
{
    setText(lines(10));
    const int before = gutter()->width();
    const int padding = before - 2 * digit();
    view().zoomText(8);
    EXPECT_GT(digit(), (before - padding) / 2);
    EXPECT_EQ(gutter()->width(), padding + 2 * digit());
    EXPECT_EQ(textLeft(), view().contentsRect().left() + gutter()->width());
}

} // namespace
