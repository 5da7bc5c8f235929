// Find in Files over a folder: the hits in order on the right lines and
// columns, every kind of file that is skipped and why, a folder that goes
// away while the search runs, Stop, and the most hits kept.
#include "search_folder.h"

#include "document/script_loading.h"
#include "support/fifo.h"
#include "support/unreadable_file.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

using FolderSearchTest = SearchFolder;

} // namespace

TEST_F(FolderSearchTest, FindsEveryHitInTheWalksOrderOnItsLineAndColumn)
{
    writeScript(QStringLiteral("ferry.txt"), QStringLiteral("class Ferry {\r\n\tgive @iron_sword;\r\n}\r\n"));
    writeScript(QStringLiteral("breaks.txt"),
                QStringLiteral("cr\rlf\n\x2028@Iron_Sword @iron_sword_2\r\n\t\t@iron_sword"));
    writeScript(QStringLiteral("sub/guard.TXT"), QStringLiteral("@IRON_SWORD"));
    writeScript(QStringLiteral("sub/deeper/x.txt"), QStringLiteral("iron_sword, x@iron_sword, @iron_swords"));
    writeScript(QStringLiteral("page.htm"), QStringLiteral("@iron_sword"));
    // Enough files for the threads to finish out of order.
    for (int i = 0; i < 40; ++i)
        writeScript(QStringLiteral("many/m%1.txt").arg(i, 2, 10, QChar(u'0')),
                    QStringLiteral("line\r\n").repeated(i) + QStringLiteral("@iron_sword"));

    FindInFilesOptions o = options(QStringLiteral("@iron_sword"));
    o.text.wholeWord = true;
    const FindSummary& summary = search(o);

    QStringList expected = {
        QStringLiteral("breaks.txt:4:1:11:@Iron_Sword @iron_sword_2"),
        QStringLiteral("breaks.txt:5:3:11:\t\t@iron_sword"),
        QStringLiteral("ferry.txt:2:7:11:\tgive @iron_sword;"),
    };
    for (int i = 0; i < 40; ++i)
        expected << QStringLiteral("many/m%1.txt:%2:1:11:@iron_sword").arg(i, 2, 10, QChar(u'0')).arg(i + 1);
    expected << QStringLiteral("sub/guard.TXT:1:1:11:@IRON_SWORD");
    EXPECT_EQ(lines(hits()), lines(expected));
    EXPECT_EQ(summary.hits, 44);
    EXPECT_EQ(summary.filesWithHits, 43);
    EXPECT_EQ(summary.total, 44);
    EXPECT_EQ(summary.searched, 44);
    EXPECT_EQ(summary.skipped, 0);
    EXPECT_FALSE(summary.stopped);
    EXPECT_EQ(summaryText(summary), QStringLiteral("44 hits in 43 files"));
    ASSERT_FALSE(m_progress.empty());
    EXPECT_EQ(m_progress.back(), std::make_pair(44, 44));
    for (std::size_t i = 1; i < m_progress.size(); ++i)
        EXPECT_LE(m_progress[i - 1].first, m_progress[i].first);

    // Match case, without subfolders, and a second pattern.
    o.text.matchCase = true;
    o.subfolders = false;
    o.files = QStringLiteral("*.txt; *.htm");
    search(o);
    EXPECT_EQ(lines(hits()), lines({QStringLiteral("breaks.txt:5:3:11:\t\t@iron_sword"),
                                    QStringLiteral("ferry.txt:2:7:11:\tgive @iron_sword;"),
                                    QStringLiteral("page.htm:1:1:11:@iron_sword")}));
}

TEST_F(FolderSearchTest, AHitOfAnExpressionEndsWithItsLine)
{
    writeScript(QStringLiteral("a.txt"), QStringLiteral("ab\r\ncd\r\nxx"));
    FindInFilesOptions o = options(QStringLiteral("b\\s+c|x$"));
    o.text.regularExpression = true;
    search(o);
    EXPECT_EQ(lines(hits()), lines({QStringLiteral("a.txt:1:2:1:ab"), QStringLiteral("a.txt:3:2:1:xx")}));
}

TEST_F(FolderSearchTest, SkipsWhatItCannotSearchAndSaysWhy)
{
    writeScript(QStringLiteral("good.txt"), QStringLiteral("gate"));
    writeBytes(QStringLiteral("ansi.txt"), "gate");
    writeBytes(QStringLiteral("big-endian.txt"), QByteArray("\xFE\xFF\0g\0a\0t\0e", 10));
    writeBytes(QStringLiteral("empty.txt"), QByteArray());
    Fifo fifo(path(QStringLiteral("pipe.txt")));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path(QStringLiteral("null.txt"))));
    writeScript(QStringLiteral("locked.txt"), QStringLiteral("gate"));
    UnreadableFile locked(path(QStringLiteral("locked.txt")));
    ASSERT_TRUE(locked.failure.isEmpty()) << locked.failure.toStdString();
    {
        // Past the reader's cap, without a block on disk.
        QFile huge(writeScript(QStringLiteral("huge.txt"), QStringLiteral("gate")));
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
        ASSERT_TRUE(huge.resize(kLargestLoaded + 2));
    }
    ASSERT_TRUE(QFile::link(path(QStringLiteral("self.txt")), path(QStringLiteral("self.txt"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone")), path(QStringLiteral("dangling.txt"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path(QStringLiteral("null.htm")))); // not asked for
    writeScript(QStringLiteral("zero.txt"), QStringLiteral("gate\r\nx") + QChar(0) + QStringLiteral("gate\r\ngate"));
    writeScript(QStringLiteral("sub/inner.txt"), QStringLiteral("\tgate"));
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), path(QStringLiteral("sub/loop"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("sub")), path(QStringLiteral("twin"))));

    const FindSummary& summary = search(options(QStringLiteral("gate")));

    EXPECT_EQ(lines(hits()), lines({QStringLiteral("good.txt:1:1:4:gate"), QStringLiteral("zero.txt:1:1:4:gate"),
                                    QStringLiteral("sub/inner.txt:1:2:4:\tgate")}));
    EXPECT_EQ(lines(skipped()),
              lines({
                  QStringLiteral("ansi.txt: not a Unicode Text File"),
                  QStringLiteral("big-endian.txt: not a Unicode Text File"),
                  QStringLiteral("dangling.txt: No such file or directory"),
                  QStringLiteral("empty.txt: not a Unicode Text File"),
                  QStringLiteral("huge.txt: too large: at most 10,485,760 characters can be edited"),
                  QStringLiteral("locked.txt: Permission denied"),
                  QStringLiteral("null.txt: not a regular file (a device)"),
                  QStringLiteral("pipe.txt: not a regular file (a FIFO)"),
                  QStringLiteral("self.txt: Too many levels of symbolic links"),
                  QStringLiteral("zero.txt: holds a zero character on line 2; the text after it was not searched"),
                  QStringLiteral("sub/loop: a symbolic-link loop"),
                  QStringLiteral("twin: the same folder as %1, searched there").arg(path(QStringLiteral("sub"))),
              }));
    EXPECT_EQ(summary.skipped, 11);
    EXPECT_EQ(summary.cutShort, 1);
    EXPECT_EQ(summaryText(summary), QStringLiteral("3 hits in 3 files, 11 files skipped, 1 file searched in part"));
    locked.makeReadable();
    EXPECT_EQ(QFileInfo(path(QStringLiteral("huge.txt"))).size(), kLargestLoaded + 2) << "no file is written";
}

TEST_F(FolderSearchTest, AFolderThatIsNotThereIsSaidSo)
{
    const FindSummary& summary = search([this] {
        FindInFilesOptions o = options(QStringLiteral("gate"));
        o.folder = path(QStringLiteral("missing"));
        return o;
    }());
    EXPECT_EQ(lines(skipped()), lines({QStringLiteral("missing: No such file or directory")}));
    EXPECT_EQ(summaryText(summary), QStringLiteral("No hits in 0 files, 1 file skipped"));
}

TEST_F(FolderSearchTest, AFolderRemovedDuringTheSearchIsSkippedAndTheSearchGoesOn)
{
    writeScript(QStringLiteral("a/1.txt"), QStringLiteral("gate"));
    writeScript(QStringLiteral("a/2.txt"), QStringLiteral("gate"));
    writeScript(QStringLiteral("b/3.txt"), QStringLiteral("gate"));
    writeScript(QStringLiteral("b/4.txt"), QStringLiteral("gate"));
    writeScript(QStringLiteral("c/5.txt"), QStringLiteral("gate"));
    m_search.setThreadCount(1);
    const QString b = path(QStringLiteral("b"));
    m_search.setFileHook([b](const QString& file, FolderSearch::FileStep step) {
        if (step == FolderSearch::FileStep::BeforeRead && file.endsWith(QStringLiteral("a/2.txt")))
            QDir(b).removeRecursively();
    });
    const FindSummary& summary = search(options(QStringLiteral("gate")));
    EXPECT_EQ(lines(hits()), lines({QStringLiteral("a/1.txt:1:1:4:gate"), QStringLiteral("a/2.txt:1:1:4:gate"),
                                    QStringLiteral("c/5.txt:1:1:4:gate")}));
    EXPECT_EQ(lines(skipped()), lines({QStringLiteral("b/3.txt: its folder is gone"),
                                       QStringLiteral("b/4.txt: its folder is gone")}));
    EXPECT_EQ(summary.searched, 5);
}

TEST_F(FolderSearchTest, StopEndsTheSearchAndNothingArrivesAfterIt)
{
    for (int i = 1; i <= 6; ++i)
        writeScript(QStringLiteral("%1.txt").arg(i), QStringLiteral("gate"));
    m_search.setThreadCount(1);
    std::atomic<bool> atThird{false};
    QSemaphore release;
    // The third file is searched, and Stop comes before its result is handed on.
    m_search.setFileHook([&](const QString& file, FolderSearch::FileStep step) {
        if (step == FolderSearch::FileStep::Searched && file.endsWith(QStringLiteral("/3.txt"))) {
            atThird = true;
            release.acquire();
        }
    });
    ASSERT_TRUE(m_search.start(options(QStringLiteral("gate"))));
    // Without taking events meanwhile: the first two files' results still
    // wait for the GUI thread when Stop comes.
    const QDeadlineTimer deadline(60000);
    while (!atThird && !deadline.hasExpired())
        std::this_thread::yield();
    ASSERT_TRUE(atThird);
    EXPECT_TRUE(m_results.empty());
    m_search.stop();
    EXPECT_EQ(m_results.size(), 2u) << "what was found before Stop arrives with it";
    const int batches = m_batches;
    release.release();
    waitForEnd();
    EXPECT_EQ(m_batches, batches) << "no results after Stop";
    EXPECT_FALSE(m_search.isRunning());
    EXPECT_EQ(lines(hits()), lines({QStringLiteral("1.txt:1:1:4:gate"), QStringLiteral("2.txt:1:1:4:gate")}));
    EXPECT_TRUE(m_summary->stopped);
    EXPECT_EQ(summaryText(*m_summary), QStringLiteral("Stopped after 2 of 6 files: 2 hits in 2 files"));

    // The search object goes on to the next search.
    m_search.setFileHook({});
    EXPECT_EQ(search(options(QStringLiteral("gate"))).hits, 6);
}

TEST_F(FolderSearchTest, ANewSearchDropsTheOneThatRuns)
{
    writeScript(QStringLiteral("1.txt"), QStringLiteral("gate wall"));
    writeScript(QStringLiteral("2.txt"), QStringLiteral("gate wall"));
    m_search.setThreadCount(1);
    QSemaphore release;
    std::atomic<bool> held{false};
    m_search.setFileHook([&](const QString&, FolderSearch::FileStep) {
        if (!held.exchange(true))
            release.acquire();
    });
    ASSERT_TRUE(m_search.start(options(QStringLiteral("gate"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(held); }, 60000));
    ASSERT_TRUE(m_search.start(options(QStringLiteral("wall"))));
    release.release();
    waitForEnd();
    EXPECT_EQ(lines(hits()), lines({QStringLiteral("1.txt:1:6:4:gate wall"), QStringLiteral("2.txt:1:6:4:gate wall")}));
    EXPECT_FALSE(m_summary->stopped);
}

TEST_F(FolderSearchTest, KeepsAtMostTheMostHitsAndSaysItStopped)
{
    for (int i = 1; i <= 4; ++i)
        writeScript(QStringLiteral("%1.txt").arg(i), QStringLiteral("gate gate\r\ngate"));
    m_search.setMaxHits(5);
    const FindSummary& summary = search(options(QStringLiteral("gate")));
    EXPECT_EQ(lines(hits()), lines({
                                 QStringLiteral("1.txt:1:1:4:gate gate"),
                                 QStringLiteral("1.txt:1:6:4:gate gate"),
                                 QStringLiteral("1.txt:2:1:4:gate"),
                                 QStringLiteral("2.txt:1:1:4:gate gate"),
                                 QStringLiteral("2.txt:1:6:4:gate gate"),
                             }));
    EXPECT_TRUE(summary.hitLimit);
    EXPECT_EQ(summaryText(summary), QStringLiteral("Stopped at 5 hits: 5 hits in 2 files"));

    // Exactly the most is no reason to stop.
    m_search.setMaxHits(12);
    EXPECT_EQ(summaryText(search(options(QStringLiteral("gate")))), QStringLiteral("12 hits in 4 files"));
}

TEST_F(FolderSearchTest, AQueryThatCannotBeSearchedForStartsNothing)
{
    bool started = false;
    QObject::connect(&m_search, &FolderSearch::started, [&started] { started = true; });
    FindInFilesOptions o = options(QStringLiteral("(gate"));
    o.text.regularExpression = true;
    QString error;
    EXPECT_FALSE(m_search.start(o, &error));
    EXPECT_EQ(error, QStringLiteral("\"(gate\" is not a valid regular expression: missing closing parenthesis at offset 5."));
    EXPECT_FALSE(started);
    EXPECT_FALSE(m_search.isRunning());
}
