// Zoom: the script's text larger or smaller for the session, by keys, the
// View menu and Ctrl+wheel, leaving the stored font, its Hangul face and the
// profile alone.
#include "support/font_probe.h"
#include "support/window_fixture.h"

#include "editor/editor_ids.h"
#include "editor/editor_zoom.h"
#include "platform/command_router.h"

#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

namespace {

class Zoom : public WindowFixture {
protected:
    double shownPoints() { return editor().font().pointSizeF(); }
    void key(Qt::Key k) { QTest::keyClick(&editor(), k, Qt::ControlModifier); }
    void wheel(int angle, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at = editor().viewport()->rect().center();
        QWheelEvent e(at, editor().viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor().viewport(), &e);
    }
    QByteArray profileBytes() { return readFile(m_profile.filePath()); }
};

} // namespace

TEST(ZoomSteps, HeldWithinTheSizesAFontCanTake)
{
    const struct {
        const char* name;
        double stored;
        int steps;
        int delta;
        int stepsAfter;
        double shown;
    } cases[] = {
        {"one larger", 11, 0, 1, 1, 12},
        {"one smaller", 11, 0, -1, -1, 10},
        {"down to 4 points", 11, -6, -1, -7, 4},
        {"not below 4 points", 11, -7, -1, -7, 4},
        {"half points stay", 11.5, 0, -9, -7, 4.5},
        {"not past the largest", 1637, 0, 3, 1, 1638},
        {"a stored size below 4 points gets no smaller", 2, 0, -1, 0, 2},
        {"a stored size below 4 points grows", 2, 0, 1, 1, 3},
        {"a zoom too large for a new font is held at its bound", 1630, 20, 1, 8, 1638},
    };
    for (const auto& c : cases) {
        const int after = editor_zoom::zoomBy(c.stored, c.steps, c.delta);
        EXPECT_EQ(after, c.stepsAfter) << c.name;
        EXPECT_EQ(editor_zoom::zoomedPoints(c.stored, after), c.shown) << c.name;
    }
    EXPECT_EQ(editor_zoom::zoomedPoints(2, 0), 2) << "no zoom shows the stored size as it is";

    editor_zoom::Wheel wheel;
    EXPECT_EQ(wheel.notches(120), 1);
    EXPECT_EQ(wheel.notches(60), 0) << "half a notch of a fine wheel";
    EXPECT_EQ(wheel.notches(60), 1);
    EXPECT_EQ(wheel.notches(-360), -3);
}

TEST_F(Zoom, KeysAndTheViewMenuScaleTheTextAndKeepItsFamilies)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const QFont stored = editor().font();
    ASSERT_EQ(stored.pointSizeF(), 11.0);
    const QString hangulFace = familyDrawing(stored, kHangulSyllable);
    const QByteArray profileBefore = profileBytes();

    const struct {
        const char* name;
        std::function<void()> act;
        double points;
    } steps[] = {
        {"Ctrl++", [this] { key(Qt::Key_Plus); }, 12},
        {"Ctrl+=", [this] { key(Qt::Key_Equal); }, 13},
        {"View > Zoom In", [this] { window().router().action(ids::ID_VIEW_ZOOM_IN)->trigger(); }, 14},
        {"Ctrl+-", [this] { key(Qt::Key_Minus); }, 13},
        {"View > Zoom Out", [this] { window().router().action(ids::ID_VIEW_ZOOM_OUT)->trigger(); }, 12},
        {"Ctrl+0", [this] { key(Qt::Key_0); }, 11},
        {"Ctrl+- again", [this] { key(Qt::Key_Minus); }, 10},
        {"View > Reset Zoom", [this] { window().router().action(ids::ID_VIEW_ZOOM_RESET)->trigger(); }, 11},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        window().router().updateStates();
        s.act();
        EXPECT_EQ(shownPoints(), s.points);
        EXPECT_EQ(editor().font().families(), stored.families());
        EXPECT_EQ(familyDrawing(editor().font(), kHangulSyllable), hangulFace) << "Hangul still from its face";
    }
    EXPECT_TRUE(editor().toPlainText().isEmpty()) << "the keys typed nothing";
    EXPECT_EQ(profileBytes(), profileBefore) << "the zoom is not stored";
}

TEST_F(Zoom, CtrlWheelZoomsWithoutScrollingAndTheWheelAloneScrolls)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    editor().setPlainText(lines.join(u'\n'));
    QScrollBar* bar = editor().verticalScrollBar();
    bar->setValue(100);

    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(shownPoints(), 12.0);
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(shownPoints(), 10.0);
    EXPECT_EQ(bar->value(), 100) << "Ctrl+wheel only zooms";

    wheel(-120, Qt::NoModifier);
    EXPECT_GT(bar->value(), 100);
    EXPECT_EQ(shownPoints(), 10.0);
}

// The zoom stays on top of a new font: the Font dialog shows and stores
// the font's own size, and the text is shown that much larger.
TEST_F(Zoom, AFontChangeKeepsTheZoomAndTheDialogShowsTheStoredSize)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    key(Qt::Key_Plus);
    key(Qt::Key_Plus);
    ASSERT_EQ(shownPoints(), 13.0);

    m_prompts.fontAnswers.push_back(FontChoice{QStringLiteral("DejaVu Sans Mono"), 140, false, false});
    window().router().execute(ids::ID_CONFIG_FONT);
    EXPECT_EQ(m_prompts.fontPoints, QList<int>{11}) << "opened on the stored size";
    EXPECT_EQ(m_profile.readInt(QStringLiteral("Font"), QStringLiteral("Height"), 0), 280);
    EXPECT_EQ(shownPoints(), 16.0);
    EXPECT_EQ(QFontInfo(editor().font()).family(), QStringLiteral("DejaVu Sans Mono"));

    ASSERT_TRUE(document().fileNew());
    EXPECT_EQ(shownPoints(), 16.0) << "for the whole session";
    key(Qt::Key_0);
    EXPECT_EQ(shownPoints(), 14.0);
}

// A tab is as many characters wide at every zoom as at none, where it is
// 18 points; measured where the view puts the character after a tab.
TEST_F(Zoom, ATabIsAsManyCharactersWideAtEveryZoom)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    editor().setPlainText(QStringLiteral("\tx\nxxxx"));
    const auto xAt = [&](int position) {
        QTextCursor at(editor().document());
        at.setPosition(position);
        return editor().cursorRect(at).x();
    };
    const auto tabInCharacters = [&] { return double(xAt(1) - xAt(0)) * 4 / (xAt(7) - xAt(3)); };
    const double atNone = tabInCharacters();
    EXPECT_NEAR(xAt(1) - xAt(0), 18.0 * editor().logicalDpiX() / 72, 1) << "18 points at no zoom";
    for (const int steps : {-7, -3, 1, 3, 10, 40}) {
        editor().resetZoom();
        editor().zoomText(steps);
        EXPECT_NEAR(tabInCharacters(), atNone, 0.3) << "at " << shownPoints() << " points";
    }
    editor().resetZoom();
    EXPECT_NEAR(tabInCharacters(), atNone, 0.01);
}
