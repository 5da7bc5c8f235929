// The window between runs: its size, place, maximised state and the editor
// pane's width come back at the next start, on the screen, and the Exit
// and Save As keys that every editor has.
#include "support/window_fixture.h"

#include "app/window_geometry.h"
#include "platform/recent_files.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

namespace {

const QString kWindow = QStringLiteral("Window");

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

class WindowPlace : public WindowFixture {
protected:
    void store(const QRect& r, int maximized, int splitter)
    {
        m_profile.writeInt(kWindow, QStringLiteral("X"), r.x());
        m_profile.writeInt(kWindow, QStringLiteral("Y"), r.y());
        m_profile.writeInt(kWindow, QStringLiteral("Width"), r.width());
        m_profile.writeInt(kWindow, QStringLiteral("Height"), r.height());
        m_profile.writeInt(kWindow, QStringLiteral("Maximized"), maximized);
        m_profile.writeInt(kWindow, QStringLiteral("Splitter"), splitter);
    }
    int stored(const char* key) { return m_profile.readInt(kWindow, QString::fromLatin1(key), -999); }
    QRect storedRect() { return QRect(stored("X"), stored("Y"), stored("Width"), stored("Height")); }

    // Closes the program as File > Exit does and starts it again on the
    // same profile.
    CMainFrame& restart()
    {
        EXPECT_TRUE(window().close());
        m_app.reset();
        CMainFrame& again = window();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&again));
        return again;
    }
};

} // namespace

TEST(WindowPlacement, AStoredWindowIsKeptOrBroughtOntoTheFreeArea)
{
    const QRect area(0, 0, 1000, 800);
    const QRect room = area.marginsRemoved(window_geometry::kFrameAllowance); // (8, 40) 984 x 752
    const struct {
        const char* name;
        QRect stored;
        QRect placed;
    } cases[] = {
        {"within the area", {100, 120, 600, 400}, {100, 120, 600, 400}},
        {"filling the area", area, area},
        {"off to the right", {5000, 100, 600, 400}, {room.right() + 1 - 600, 100, 600, 400}},
        {"off above and to the left", {-3000, -2000, 600, 400}, {8, 40, 600, 400}},
        {"below, partly", {100, 700, 600, 400}, {100, room.bottom() + 1 - 400, 600, 400}},
        {"larger than the area", {-50, -50, 3000, 2000}, room},
        {"as far as a profile can say", {-(1 << 24), (1 << 24) - 1, 1 << 24, 1 << 24}, room},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window_geometry::placed(c.stored, area), c.placed) << c.name;
}

TEST_F(WindowPlace, TheFirstStartKeepsTheDefaultsAndStoresNothingUntilExit)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    EXPECT_EQ(window().splitter().sizes().front(), CMainFrame::kEditorWidth);
    EXPECT_EQ(stored("Width"), -999);
    EXPECT_FALSE(window().isMaximized());
}

TEST_F(WindowPlace, SizePlaceAndSplitterComeBackAtTheNextStart)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const QRect moved(30, 60, 700, 450);
    window().setGeometry(moved);
    window().splitter().setSizes({260, 440});
    QCoreApplication::processEvents();
    const int editorWidth = window().splitter().sizes().front();
    ASSERT_EQ(editorWidth, 260);

    CMainFrame& again = restart();
    EXPECT_EQ(storedRect(), moved);
    EXPECT_EQ(stored("Maximized"), 0);
    EXPECT_EQ(stored("Splitter"), editorWidth);
    EXPECT_EQ(again.geometry(), moved);
    EXPECT_EQ(again.splitter().sizes().front(), editorWidth);
    EXPECT_FALSE(again.isMaximized());
}

TEST_F(WindowPlace, AProfileWithAWindowOffTheScreenBringsItBack)
{
    const QRect area = availableArea();
    const struct {
        const char* name;
        QRect stored;
    } cases[] = {
        {"far to the right and below", {area.right() + 4000, area.bottom() + 3000, 500, 400}},
        {"far to the left and above", {-9000, -9000, 500, 400}},
        {"larger than the screen", {0, 0, area.width() * 3, area.height() * 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored, 0, 200);
        m_app.reset();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        const QRect shown = window().geometry();
        EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_LE(shown.width(), c.stored.width());
        EXPECT_LE(shown.height(), c.stored.height());
        EXPECT_EQ(window().splitter().sizes().front(), 200);
    }
}

TEST_F(WindowPlace, AMaximisedWindowComesBackMaximisedAndKeepsItsNormalPlace)
{
    const QRect normal(40, 70, 520, 380);
    store(normal, 1, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    EXPECT_TRUE(window().isMaximized());
    EXPECT_EQ(window().frameGeometry(), availableArea()) << "it fills the screen";
    EXPECT_EQ(window().splitter().sizes().front(), 300);

    CMainFrame& again = restart();
    EXPECT_EQ(storedRect(), normal) << "the place it goes back to, not the screen's";
    EXPECT_EQ(stored("Maximized"), 1);
    EXPECT_TRUE(again.isMaximized());
    again.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.geometry(), normal);
}

TEST_F(WindowPlace, AnExitCancelledAtTheSaveQuestionStoresNothing)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    type(QStringLiteral("unsaved"));
    m_prompts.saveAnswers.push_back(SaveAnswer::Cancel);
    EXPECT_FALSE(window().close());
    EXPECT_EQ(stored("Width"), -999);
    EXPECT_TRUE(window().isVisible());
}

// Ctrl+Q is File > Exit, with its save question; Ctrl+Shift+S is File >
// Save As.
TEST_F(WindowPlace, CtrlQExitsAfterTheSaveQuestionAndCtrlShiftSSavesAs)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    type(QStringLiteral("abc"));
    m_prompts.saveAnswers.push_back(SaveAnswer::Cancel);
    QTest::keyClick(&editor(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(m_prompts.questions, QStringList{QStringLiteral("ai_script.txt")});
    EXPECT_TRUE(window().isVisible()) << "Cancel keeps the program running";

    m_prompts.fileAnswers.push_back(path(QStringLiteral("saved.txt")));
    QTest::keyClick(&editor(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_prompts.proposals.value(0), QStringLiteral("ai_script.txt"));
    EXPECT_EQ(readFile(path(QStringLiteral("saved.txt"))), scriptBytes(QStringLiteral("abc")));
    EXPECT_EQ(document().title(), QStringLiteral("saved.txt"));

    QTest::keyClick(&editor(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window().isVisible()) << "nothing left to save: it exits";
    EXPECT_EQ(m_prompts.questions.size(), 2) << "asked no second save question";
    EXPECT_EQ(stored("Width"), window().geometry().width()) << "the exit stored the window";
}
