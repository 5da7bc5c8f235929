// The results pane: its rows, the hit marked on screen, the summary and the
// Stop button, and the keys that open a hit or step from hit to hit; the
// same for the problems of a check.
#include "search_folder.h"

#include "find_in_files/hit_text.h"
#include "find_in_files/results_delegate.h"
#include "find_in_files/results_model.h"
#include "find_in_files/results_pane.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <atomic>

namespace {

class ResultsPane : public SearchFolder {
protected:
    ResultsPane()
    {
        m_pane.follow(m_search);
        QObject::connect(&m_pane, &FindResultsPane::openRequested,
                         [this](const QString& file, int line, int column, int length) {
                             m_opened << QStringLiteral("%1:%2:%3:%4").arg(relative(file)).arg(line).arg(column).arg(length);
                         });
        m_pane.resize(600, 400);
        m_pane.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_pane));
    }

    // Two files with hits and one skipped.
    void searchSamples()
    {
        writeScript(QStringLiteral("a.txt"), QStringLiteral("\t\tShowPage(talker, \"ferry.htm\");\r\nx\r\nferry"));
        writeScript(QStringLiteral("sub/b.txt"), QStringLiteral("ferry"));
        writeBytes(QStringLiteral("c.txt"), "ferry");
        search(options(QStringLiteral("ferry")));
    }

    QStringList rows() const
    {
        QStringList out;
        const FindResultsModel& model = m_pane.model();
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row).data().toString();
        return out;
    }
    QString currentRowText() const { return m_pane.list()->currentIndex().data().toString(); }

    FindResultsPane m_pane;
    QStringList m_opened;
};

} // namespace

TEST(ShownHit, ShowsTheLineAroundItsHit)
{
    const QString longLine = QString(300, u'x') + QStringLiteral("@gate") + QString(300, u'y');
    const struct {
        const char* name;
        FindHit hit;
        QString text; // the hit in [brackets]
    } cases[] = {
        {"plain", {3, 1, 4, QStringLiteral("gate x")}, QStringLiteral("3: [gate] x")},
        {"indentation left out", {7, 3, 4, QStringLiteral("\t\tgate")}, QStringLiteral("7: [gate]")},
        {"tabs inside as spaces", {1, 3, 4, QStringLiteral("a\tgate\tb")}, QStringLiteral("1: a [gate] b")},
        {"a hit in the indentation", {1, 2, 1, QStringLiteral("\t\t\tx")}, QStringLiteral("1: [ ] x")},
        {"an empty hit", {2, 1, 0, QString()}, QStringLiteral("2: []")},
        {"a long line cut around its hit",
         {9, 301, 5, longLine},
         QStringLiteral("9: \u2026") + QString(40, u'x') + QStringLiteral("[@gate]")
             + QString(kShownLineUnits - 45, u'y') + QStringLiteral("\u2026")},
        {"the end of a long line",
         {9, 605, 1, longLine},
         QStringLiteral("9: \u2026") + QString(kShownLineUnits - 1, u'y') + QStringLiteral("[y]")},
        {"a check's problem, nothing marked",
         {4, 2, 1, QString(), QStringLiteral("This \"{\" is never closed.")},
         QStringLiteral("[]4: This \"{\" is never closed.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownHit shown = shownHit(c.hit);
        QString marked = shown.text;
        marked.insert(shown.highlightStart + shown.highlightLength, u']');
        marked.insert(shown.highlightStart, u'[');
        EXPECT_EQ(marked.toStdString(), c.text.toStdString());
    }
}

TEST_F(ResultsPane, GroupsTheHitsByFileAndListsTheSkippedAtTheEnd)
{
    searchSamples();
    EXPECT_EQ(lines(rows()), lines({
                                 QStringLiteral("a.txt (2 hits)"),
                                 QStringLiteral("1: ShowPage(talker, \"ferry.htm\");"),
                                 QStringLiteral("3: ferry"),
                                 QStringLiteral("sub/b.txt (1 hit)"),
                                 QStringLiteral("1: ferry"),
                                 QStringLiteral("Skipped files"),
                                 QStringLiteral("c.txt: not a Unicode Text File"),
                             }));
    EXPECT_EQ(m_pane.summary()->text(), QStringLiteral("3 hits in 2 files, 1 file skipped"));
    EXPECT_FALSE(m_pane.stopButton()->isVisible());

    // The part that matched is marked where it stands in the row.
    QListView* list = m_pane.list();
    list->doItemsLayout(); // the view would on its next pass through the event loop
    const QImage shot = list->viewport()->grab().toImage();
    const auto markedColumns = [&](int row) {
        const QRect rect = list->visualRect(m_pane.model().index(row));
        int first = -1, last = -1;
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (QColor(shot.pixel(x, rect.center().y())) == FindResultsDelegate::highlightColour()) {
                first = first < 0 ? x : first;
                last = x;
            }
        return std::make_pair(first, last);
    };
    const QFontMetrics metrics(list->font());
    const auto [first, last] = markedColumns(1);
    const int before = metrics.horizontalAdvance(QStringLiteral("1: ShowPage(talker, \""));
    const int width = metrics.horizontalAdvance(QStringLiteral("ferry"));
    ASSERT_GE(first, 0) << "no mark on the hit";
    EXPECT_NEAR(first - list->visualRect(m_pane.model().index(1)).left(), 4 + 16 + before, 2);
    EXPECT_NEAR(last - first + 1, width, 2);
    EXPECT_EQ(markedColumns(0).first, -1) << "a file's heading has no mark";
    EXPECT_EQ(markedColumns(6).first, -1) << "a skipped file has no mark";
}

TEST_F(ResultsPane, EnterAndDoubleClickOpenAHit)
{
    searchSamples();
    QListView* list = m_pane.list();
    list->setFocus();
    const struct {
        const char* name;
        int row;
        QString opened; // empty: nothing
    } cases[] = {
        {"a hit", 2, QStringLiteral("a.txt:3:1:5")},
        {"a file opens its first hit", 3, QStringLiteral("sub/b.txt:1:1:5")},
        {"the skipped heading", 5, QString()},
        {"a skipped file", 6, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool doubleClick : {false, true}) {
            m_opened.clear();
            const QModelIndex index = m_pane.model().index(c.row);
            if (doubleClick) {
                const QPoint at = list->visualRect(index).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            } else {
                list->setCurrentIndex(index);
                QTest::keyClick(list, Qt::Key_Return);
            }
            EXPECT_EQ(m_opened.join(u','), c.opened) << (doubleClick ? "double-click" : "Enter");
        }
    }
}

TEST_F(ResultsPane, NextAndPreviousHitStepAcrossFiles)
{
    searchSamples();
    // From nothing chosen, the first hit; file headings and skipped files are passed over.
    EXPECT_TRUE(m_pane.nextHit());
    EXPECT_TRUE(m_pane.nextHit());
    EXPECT_TRUE(m_pane.nextHit());
    EXPECT_EQ(currentRowText(), QStringLiteral("1: ferry"));
    EXPECT_FALSE(m_pane.nextHit()) << "no wrap past the last hit";
    EXPECT_EQ(currentRowText(), QStringLiteral("1: ferry"));
    EXPECT_TRUE(m_pane.previousHit());
    EXPECT_TRUE(m_pane.previousHit());
    EXPECT_FALSE(m_pane.previousHit());
    EXPECT_EQ(lines(m_opened), lines({QStringLiteral("a.txt:1:21:5"), QStringLiteral("a.txt:3:1:5"),
                                      QStringLiteral("sub/b.txt:1:1:5"), QStringLiteral("a.txt:3:1:5"),
                                      QStringLiteral("a.txt:1:21:5")}));

    // From a skipped file, back to the last hit.
    m_pane.list()->setCurrentIndex(m_pane.model().index(6));
    EXPECT_TRUE(m_pane.previousHit());
    EXPECT_EQ(m_opened.last(), QStringLiteral("sub/b.txt:1:1:5"));
}

TEST_F(ResultsPane, StopAndEscapeEndTheSearchThatRuns)
{
    for (int i = 1; i <= 4; ++i)
        writeScript(QStringLiteral("%1.txt").arg(i), QStringLiteral("gate"));
    m_search.setThreadCount(1);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Stop");
        QSemaphore release;
        std::atomic<bool> held{false};
        m_search.setFileHook([&](const QString& file, FolderSearch::FileStep step) {
            if (step == FolderSearch::FileStep::BeforeRead && file.endsWith(QStringLiteral("/2.txt"))) {
                held = true;
                release.acquire();
            }
        });
        m_summary.reset();
        ASSERT_TRUE(m_search.start(options(QStringLiteral("gate"))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return held && m_pane.model().hitCount() == 1; }, 60000));
        EXPECT_TRUE(m_pane.stopButton()->isVisible());
        EXPECT_EQ(m_pane.summary()->text(), QStringLiteral("Searching\u2026 1 of 4 files: 1 hit in 1 file"));
        if (escape) {
            m_pane.list()->setFocus();
            QTest::keyClick(m_pane.list(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(m_pane.stopButton(), Qt::LeftButton);
        }
        release.release();
        waitForEnd();
        EXPECT_FALSE(m_pane.stopButton()->isVisible());
        EXPECT_EQ(m_pane.summary()->text(), QStringLiteral("Stopped after 1 of 4 files: 1 hit in 1 file"));
        EXPECT_EQ(lines(rows()), lines({QStringLiteral("1.txt (1 hit)"), QStringLiteral("1: gate")}));
    }
}

TEST_F(ResultsPane, ACheckListsItsProblemsByFileAndOpensThem)
{
    writeScript(QStringLiteral("a.txt"), QStringLiteral("class a\r\n{\r\n\tx = \"open;"));
    writeScript(QStringLiteral("b.txt"), QStringLiteral("class b {}"));
    writeScript(QStringLiteral("c.txt"), QStringLiteral("f(x];"));
    writeBytes(QStringLiteral("d.txt"), "class d {");
    m_search.setThreadCount(1);
    QSemaphore release;
    std::atomic<bool> held{false};
    m_search.setFileHook([&](const QString& file, FolderSearch::FileStep step) {
        if (step == FolderSearch::FileStep::BeforeRead && file.endsWith(QStringLiteral("/b.txt"))) {
            held = true;
            release.acquire();
        }
    });
    m_search.startCheck(options(QString()), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return held && m_pane.model().hitCount() == 2; }, 60000));
    EXPECT_TRUE(m_pane.stopButton()->isVisible());
    EXPECT_EQ(m_pane.summary()->text(), QStringLiteral("Checking\u2026 1 of 4 files: 2 problems in 1 file"));
    release.release();
    waitForEnd();

    EXPECT_EQ(lines(rows()),
              lines({
                  QStringLiteral("a.txt (2 problems)"),
                  QStringLiteral("2: This \"{\" is never closed."),
                  QStringLiteral("3: This string is never closed."),
                  QStringLiteral("c.txt (1 problem)"),
                  QStringLiteral("1: \"]\" closes \"(\" of line 1."),
                  QStringLiteral("Skipped files"),
                  QStringLiteral("d.txt: not a Unicode Text File"),
              }));
    EXPECT_EQ(m_pane.summary()->text(),
              QStringLiteral("3 problems in 2 of 3 scripts, 1 file skipped; names not "
                             "checked: the data lists are not loaded"));
    EXPECT_FALSE(m_pane.stopButton()->isVisible());

    QListView* list = m_pane.list();
    list->setFocus();
    list->setCurrentIndex(m_pane.model().index(2));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(m_pane.nextHit());
    EXPECT_FALSE(m_pane.nextHit());
    EXPECT_EQ(lines(m_opened), lines({QStringLiteral("a.txt:3:6:1"), QStringLiteral("c.txt:1:4:1")}));

    // A search after it counts hits again.
    m_search.setFileHook({});
    search(options(QStringLiteral("class")));
    EXPECT_EQ(rows().value(0), QStringLiteral("a.txt (1 hit)"));
}
