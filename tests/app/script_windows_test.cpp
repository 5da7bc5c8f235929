// Several windows in one process: each with its own script and save
// question, all writing one profile and showing the same lists, a file open
// in one of them only, Exit asking each in turn, closed in any order.
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "app/script_windows.h"
#include "editor/editor_ids.h"
#include "platform/command_router.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"
#include "reference/ai_form_view.h"
#include "reference/reference_data.h"
#include "support/reference_pane_driver.h"
#include "support/window_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace {

class ScriptWindowsTest : public WindowFixture {
protected:
    ScriptWindowsTest()
    {
        const QString items = writeFile(QStringLiteral("ItemData.txt"),
                                        scriptBytes(QStringLiteral("item_begin\tpotion\t100\t[small_potion]\r\n"
                                                                   "item_begin\tarmor\t10\t[leather_cap]\r\n")));
        m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), items);
        m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("NPCData"),
                              writeFile(QStringLiteral("NPCData.txt"), QByteArray("\xFF\xFE", 2)));
        QDir(m_dir.path()).mkdir(QStringLiteral("html"));
        m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("HtmlFile"), path(QStringLiteral("html/")));
    }

    ScriptWindows& windows()
    {
        window();
        return m_app->windows();
    }
    std::vector<ScriptWindows::Window> open() { return windows().windows(); }

    // File > New Window, from the window given.
    ScriptWindows::Window newWindow(CMainFrame& from)
    {
        EXPECT_TRUE(from.router().execute(ids::ID_WINDOW_NEW));
        return open().back();
    }
    static void typeInto(const ScriptWindows::Window& w, const QString& text)
    {
        QTest::keyClicks(w.frame->GetEditorPane(), text);
    }
    static QString text(const ScriptWindows::Window& w) { return windowText(*w.frame->GetEditorPane()); }
    QStringList titles()
    {
        QStringList each;
        for (const ScriptWindows::Window& w : open())
            each << w.frame->windowTitle();
        return each;
    }
    // What deleteLater left to do, done.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST_F(ScriptWindowsTest, ANewWindowShowsTheSameListsWithoutReadingThemAgain)
{
    ReferencePaneDriver first(*window().GetReferencePane());
    ASSERT_EQ(first.rowCount(), 2);
    const ScriptWindows::Window second = newWindow(window());
    ASSERT_EQ(open().size(), 2u);
    EXPECT_EQ(second.frame->windowTitle(), QStringLiteral("ai_script.txt[*] - Tollivar"));
    EXPECT_TRUE(text(second).isEmpty());
    EXPECT_FALSE(referenceLoader(*second.frame->GetReferencePane()).isLoading()) << "nothing read for it";
    EXPECT_EQ(&second.frame->GetReferencePane()->data(), &window().GetReferencePane()->data());
    ReferencePaneDriver other(*second.frame->GetReferencePane());
    EXPECT_EQ(other.column(1), first.column(1));
    EXPECT_TRUE(m_prompts.questions.isEmpty()) << "no location asked for again";

    // Each pane keeps its own filter; a new list from either shows in both.
    QTest::keyClicks(other.filter(), QStringLiteral("leather"));
    EXPECT_EQ(other.column(1), QStringList{QStringLiteral("@leather_cap")});
    EXPECT_EQ(first.rowCount(), 2);
    m_prompts.fileAnswers.push_back(writeFile(
        QStringLiteral("more.txt"), scriptBytes(QStringLiteral("item_begin\tarmor\t11\t[leather_boots]\r\n"))));
    second.frame->router().execute(ids::ID_CONFIG_ITEMDATA);
    ASSERT_TRUE(waitForReferenceLoads(*second.frame->GetReferencePane()));
    EXPECT_EQ(first.column(1), QStringList{QStringLiteral("@leather_boots")});
    EXPECT_EQ(other.column(1), QStringList{QStringLiteral("@leather_boots")});
}

// One profile, written by both: the recent files of each window, a switch
// turned in one, and the place of the window closed last.
TEST_F(ScriptWindowsTest, BothWindowsWriteTheOneProfileAndNothingIsLost)
{
    const QString a = writeFile(QStringLiteral("a.txt"), scriptBytes(QStringLiteral("class a")));
    const QString b = writeFile(QStringLiteral("b.txt"), scriptBytes(QStringLiteral("class b")));
    const ScriptWindows::Window second = newWindow(window());
    ASSERT_TRUE(document().openDocumentFile(a));
    ASSERT_TRUE(second.document->openDocumentFile(b));
    second.frame->router().execute(ids::ID_CONFIG_AUTOINDENT);
    // As a new start reads them.
    EXPECT_EQ(RecentFiles(m_profile).files(), (QStringList{b, a}));
    EXPECT_EQ(m_profile.readInt(QStringLiteral("OPTION"), QStringLiteral("AutoIndent"), -1), 0);
    // Both menus list both files.
    for (const ScriptWindows::Window& w : open()) {
        QStringList entries;
        for (QAction* action : w.frame->recentFilesMenu()->actions())
            entries << action->text();
        EXPECT_TRUE(entries.contains(QStringLiteral("&1 ") + b) && entries.contains(QStringLiteral("&2 ") + a))
            << entries.join(u'|').toStdString();
    }

    // [Window] keeps the place of the window closed last.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.frame));
    window().setGeometry(100, 120, 700, 500);
    second.frame->setGeometry(160, 150, 640, 480);
    const QRect last = window().normalGeometry();
    ASSERT_TRUE(second.frame->close());
    ASSERT_TRUE(window().close());
    const auto stored = [this](const char* key) {
        return m_profile.readInt(QStringLiteral("Window"), QString::fromLatin1(key), -1);
    };
    EXPECT_EQ(QRect(stored("X"), stored("Y"), stored("Width"), stored("Height")), last);
    EXPECT_EQ(RecentFiles(m_profile).files(), (QStringList{b, a}));
}

// Exit asks about each modified window in turn; the first Cancel stops it
// there, and that window and those after it stay as they were.
TEST_F(ScriptWindowsTest, ExitAsksEachModifiedWindowAndStopsAtTheFirstCancel)
{
    const ScriptWindows::Window first = open().front();
    const ScriptWindows::Window second = newWindow(window());
    const ScriptWindows::Window third = newWindow(*second.frame);
    const ScriptWindows::Window fourth = newWindow(*third.frame);
    typeInto(first, QStringLiteral("one"));
    typeInto(third, QStringLiteral("three"));
    typeInto(fourth, QStringLiteral("four"));
    m_prompts.questions.clear();
    m_prompts.saveAnswers = {SaveAnswer::No, SaveAnswer::Cancel, SaveAnswer::No};
    fourth.frame->router().execute(ids::ID_APP_EXIT);
    EXPECT_EQ(m_prompts.questions, (QStringList{QStringLiteral("ai_script.txt"), QStringLiteral("ai_script.txt")}))
        << "the first and the third asked, the fourth never";
    EXPECT_EQ(m_prompts.saveAnswers.size(), 1u);
    settle();
    const std::vector<ScriptWindows::Window> left = open();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].frame, third.frame);
    EXPECT_EQ(left[1].frame, fourth.frame);
    EXPECT_EQ(text(left[0]), QStringLiteral("three"));
    EXPECT_EQ(text(left[1]), QStringLiteral("four"));
    EXPECT_TRUE(left[0].document->isModified() && left[1].document->isModified());

    // Again, answered to the end: every window goes.
    m_prompts.saveAnswers = {SaveAnswer::No, SaveAnswer::No};
    left[0].frame->router().execute(ids::ID_APP_EXIT);
    EXPECT_TRUE(open().empty());
    EXPECT_FALSE(window().isVisible());
}

// A file is open in one window at most: opening it elsewhere brings that
// window forward and reads nothing again. File > Open asks its save
// question before its chooser, as ever; the others ask none.
TEST_F(ScriptWindowsTest, AFileOpenInAnotherWindowComesToTheFront)
{
    const QString a = writeFile(QStringLiteral("a.txt"), scriptBytes(QStringLiteral("class a")));
    ASSERT_TRUE(document().openDocumentFile(a));
    typeInto(open().front(), QStringLiteral("edited "));
    const ScriptWindows::Window second = newWindow(window());
    typeInto(second, QStringLiteral("mine"));
    m_prompts.questions.clear();
    const struct {
        const char* name;
        std::function<void()> open;
        int saveQuestions;
    } ways[] = {
        {"File > Open", [&] {
             m_prompts.saveAnswers.push_back(SaveAnswer::No);
             m_prompts.fileAnswers.push_back(a);
             second.frame->router().execute(ids::ID_FILE_OPEN);
         }, 1},
        {"the recent-file list", [&] {
             for (QAction* action : second.frame->recentFilesMenu()->actions())
                 if (action->text() == QStringLiteral("&1 ") + a)
                     action->trigger();
         }, 0},
        {"a file from a second start",
         [&] { windows().openFile(QDir(m_dir.path()).filePath(QStringLiteral("./a.txt"))); }, 0},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        m_prompts.questions.clear();
        way.open();
        EXPECT_EQ(titles(), (QStringList{QStringLiteral("a.txt[*] - Tollivar"), QStringLiteral("ai_script.txt[*] - Tollivar")}));
        EXPECT_EQ(text(open().front()), QStringLiteral("edited class a"));
        EXPECT_EQ(text(second), QStringLiteral("mine"));
        EXPECT_EQ(m_prompts.questions.filter(QStringLiteral("ai_script.txt")).size(), way.saveQuestions);
    }
}

// Closed in any order, with File > Close or by the window manager, the
// windows left go on working; the sanitizer build watches what is freed.
TEST_F(ScriptWindowsTest, WindowsCloseInAnyOrder)
{
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
    for (const std::vector<int>& order : orders) {
        SCOPED_TRACE(testing::PrintToString(order));
        m_app.reset();
        window();
        newWindow(window());
        newWindow(window());
        std::vector<ScriptWindows::Window> all = open();
        for (std::size_t i = 0; i < all.size(); ++i)
            typeInto(all[i], QStringLiteral("w%1").arg(i));
        for (std::size_t step = 0; step < order.size(); ++step) {
            const ScriptWindows::Window& going = all[std::size_t(order[step])];
            m_prompts.saveAnswers = {SaveAnswer::No};
            if (step % 2 == 0)
                ASSERT_TRUE(going.frame->router().execute(ids::ID_FILE_CLOSE));
            else
                ASSERT_TRUE(going.frame->close());
            settle();
            for (const ScriptWindows::Window& w : open()) {
                typeInto(w, QStringLiteral("+"));
                w.frame->router().updateStates();
            }
            EXPECT_EQ(open().size(), order.size() - step - 1);
        }
    }
}
