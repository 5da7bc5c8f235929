// Check Folder: every script's problems on the lines and columns the editor
// shows, the names told unknown only where their lists are loaded, the
// files it cannot check and why, the most problems kept, and Stop.
#include "search_folder.h"

#include "document/script_loading.h"
#include "support/fifo.h"

#include <QSemaphore>
#include <atomic>

namespace {

using FolderCheckTest = SearchFolder;

GameNameSets fewNames()
{
    return {{u"@ferry_token"}, {u"@gate_warden"}, {u"\"ferry001.htm\""}};
}

// Two unknown names, the second on a line that a U+2028 begins, as the
// editor breaks lines.
const QString kNames = QStringLiteral("Give(@ferry_token); Give(@nobody);\u2028"
                                      "ShowPage(\"ferry001.htm\"); ShowPage(\"gone.htm\");");

} // namespace

TEST_F(FolderCheckTest, ListsEachScriptsProblemsWhereTheEditorShowsThem)
{
    writeScript(QStringLiteral("a_brace.txt"), QStringLiteral("class a\r\n{\r\n\tx = 1;"));
    writeScript(QStringLiteral("b_stray.txt"), QStringLiteral("x = 1;\n}"));
    writeScript(QStringLiteral("c_mismatch.txt"), QStringLiteral("f(a];"));
    writeScript(QStringLiteral("d_string.txt"), QStringLiteral("x = \"Off my boat;"));
    writeScript(QStringLiteral("e_comment.txt"), QStringLiteral("x = 1;\r\n/* to be done"));
    writeScript(QStringLiteral("f_classes.txt"), QStringLiteral("class a {}\rclass a {}"));
    writeScript(QStringLiteral("g_handlers.txt"),
                QStringLiteral("class a\r\n{\r\n\tEventHandler TALKED(t) { }\r\n\tEventHandler TALKED(t) { }\r\n}"));
    writeScript(QStringLiteral("h_names.txt"), kNames);
    // Brackets in strings and comments are no code, and known names no problem.
    writeScript(QStringLiteral("sub/good.txt"),
                QStringLiteral("class ferryman : citizen\r\n{\r\nhandler:\r\n\tEventHandler TALKED(talker)\r\n\t{\r\n"
                               "\t\tShowPage(talker, \"ferry001.htm\"); // a ( or a {\r\n"
                               "\t\tGiveItem1(talker, @ferry_token, 1); Say(\"} and ] (\");\r\n\t}\r\n}\r\n"));
    writeScript(QStringLiteral("page.htm"), QStringLiteral("{")); // not asked for

    const FindSummary& summary = check(fewNames());

    EXPECT_EQ(lines(problems()),
              lines({
                  QStringLiteral("a_brace.txt:2:1:1:This \"{\" is never closed."),
                  QStringLiteral("b_stray.txt:2:1:1:This \"}\" closes nothing."),
                  QStringLiteral("c_mismatch.txt:1:4:1:\"]\" closes \"(\" of line 1."),
                  QStringLiteral("d_string.txt:1:5:1:This string is never closed."),
                  QStringLiteral("e_comment.txt:2:1:2:This comment is never closed."),
                  QStringLiteral("f_classes.txt:2:7:1:Class \"a\" is already defined on line 1."),
                  QStringLiteral("g_handlers.txt:4:15:6:Handler \"TALKED\" is already defined on line 3."),
                  QStringLiteral("h_names.txt:1:26:7:Unknown name: @nobody"),
                  QStringLiteral("h_names.txt:2:36:10:Unknown name: \"gone.htm\""),
              }));
    EXPECT_TRUE(skipped().isEmpty()) << lines(skipped());
    EXPECT_EQ(summary.total, 9);
    EXPECT_EQ(summaryText(summary), QStringLiteral("9 problems in 8 of 9 scripts"));
    ASSERT_FALSE(m_progress.empty());
    EXPECT_EQ(m_progress.back(), std::make_pair(9, 9));

    // At the most problems kept, the check stops and says so.
    m_search.setMaxHits(4);
    EXPECT_EQ(summaryText(check(fewNames())), QStringLiteral("Stopped at 4 problems: 4 problems in 4 of 4 scripts"));
    EXPECT_EQ(problems().size(), 4);
}

TEST_F(FolderCheckTest, TellsUnknownNamesOnlyOfTheListsLoadedAndSaysWhichAreNot)
{
    writeScript(QStringLiteral("names.txt"), kNames);
    const GameNameSets all = fewNames();
    const QString atWord = QStringLiteral("names.txt:1:26:7:Unknown name: @nobody");
    const QString page = QStringLiteral("names.txt:2:36:10:Unknown name: \"gone.htm\"");
    const struct {
        const char* name;
        GameNameSets names;
        QStringList problems;
        QString summary;
    } cases[] = {
        {"every list", all, {atWord, page}, QStringLiteral("2 problems in 1 of 1 script")},
        {"no pages",
         {all.items, all.npcs, {}},
         {atWord},
         QStringLiteral("1 problem in 1 of 1 script; page names not checked: the page list is not loaded")},
        {"no NPCs",
         {all.items, {}, all.pages},
         {page},
         QStringLiteral("1 problem in 1 of 1 script; @names not checked: the item or NPC list is not loaded")},
        {"nothing loaded",
         {},
         {},
         QStringLiteral("No problems in 1 script; names not checked: the data lists are not loaded")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FindSummary& summary = check(c.names);
        EXPECT_EQ(lines(problems()), lines(c.problems));
        EXPECT_EQ(summaryText(summary), c.summary);
    }
}

TEST_F(FolderCheckTest, SkipsWhatItCannotCheckAndSaysWhy)
{
    writeScript(QStringLiteral("good.txt"), QStringLiteral("class a {}"));
    writeBytes(QStringLiteral("ansi.txt"), "class a {");
    Fifo fifo(path(QStringLiteral("pipe.txt")));
    ASSERT_TRUE(fifo.made());
    {
        // Past the reader's cap, without a block on disk.
        QFile huge(writeScript(QStringLiteral("huge.txt"), QStringLiteral("{")));
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
        ASSERT_TRUE(huge.resize(kLargestLoaded + 2));
    }
    // Checked as far as the editor would show it: the "}" after the zero is not seen.
    writeScript(QStringLiteral("zero.txt"), QStringLiteral("x = (1;\r\nok") + QChar(0) + QStringLiteral("}"));

    const FindSummary& summary = check(fewNames());

    EXPECT_EQ(lines(problems()), lines({QStringLiteral("zero.txt:1:5:1:This \"(\" is never closed.")}));
    EXPECT_EQ(lines(skipped()),
              lines({
                  QStringLiteral("ansi.txt: not a Unicode Text File"),
                  QStringLiteral("huge.txt: too large: at most 10,485,760 characters can be edited"),
                  QStringLiteral("pipe.txt: not a regular file (a FIFO)"),
                  QStringLiteral("zero.txt: holds a zero character on line 2; the text after it was not checked"),
              }));
    EXPECT_EQ(summaryText(summary),
              QStringLiteral("1 problem in 1 of 2 scripts, 3 files skipped, 1 file checked in part"));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("huge.txt"))).size(), kLargestLoaded + 2) << "no file is written";
}

TEST_F(FolderCheckTest, StopEndsTheCheckAndASearchMayFollow)
{
    for (int i = 1; i <= 4; ++i)
        writeScript(QStringLiteral("%1.txt").arg(i), QStringLiteral("gate {"));
    m_search.setThreadCount(1);
    QSemaphore release;
    std::atomic<bool> held{false};
    m_search.setFileHook([&](const QString& file, FolderSearch::FileStep step) {
        if (step == FolderSearch::FileStep::BeforeRead && file.endsWith(QStringLiteral("/2.txt"))) {
            held = true;
            release.acquire();
        }
    });
    m_search.startCheck(options(QString()), fewNames());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held && !m_results.empty(); }, 60000));
    EXPECT_EQ(m_search.task(), FolderTask::Check);
    m_search.stop();
    release.release();
    waitForEnd();
    EXPECT_EQ(lines(problems()), lines({QStringLiteral("1.txt:1:6:1:This \"{\" is never closed.")}));
    EXPECT_EQ(summaryText(*m_summary), QStringLiteral("Stopped after 1 of 4 files: 1 problem in 1 of 1 script"));

    m_search.setFileHook({});
    const FindSummary& found = search(options(QStringLiteral("gate")));
    EXPECT_EQ(m_search.task(), FolderTask::Find);
    EXPECT_EQ(summaryText(found), QStringLiteral("4 hits in 4 files"));
}
