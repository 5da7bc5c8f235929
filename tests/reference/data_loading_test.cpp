// The data files are read beside the window: the window shows first, the
// lists and their names come when each file is in, a newer load replaces
// one still running, and the program can end in the middle of one.
#include "support/reference_loads.h"
#include "support/window_fixture.h"

#include "editor/colour_table.h"
#include "reference/record_list_model.h"
#include "reference/reference_names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QThread>
#include <QTreeView>

namespace {

class DataLoading : public WindowFixture {
protected:
    QString dataFile(const QString& name, const QStringList& lines)
    {
        return writeFile(name, scriptBytes(lines.join(QStringLiteral("\r\n"))));
    }

    // An item file of `rows` records named n0, n1, ...
    QString manyItems(const QString& name, int rows)
    {
        QString text;
        text.reserve(qsizetype(rows) * 40);
        for (int i = 0; i < rows; ++i) {
            const QString n = QString::number(i);
            text += QStringLiteral("item_begin\tetc\t") + n + QStringLiteral("\t[n") + n + QStringLiteral("]\r\n");
        }
        return writeFile(name, scriptBytes(text));
    }

    void setLocations(const QString& items, const QString& npcs)
    {
        m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), items);
        m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("NPCData"), npcs);
        QDir(m_dir.path()).mkdir(QStringLiteral("html"));
        m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("HtmlFile"), path(QStringLiteral("html/")));
    }

    // Started as the program starts, without waiting for the lists.
    void startNow()
    {
        m_app = std::make_unique<CTollivarApp>(m_profile, m_prompts);
        ASSERT_TRUE(m_app->InitInstance({}));
        // No tick of the timer colours anything here: what is coloured, the
        // arrival of the names coloured.
        editor().colorizeTimer().stop();
    }

    CAIFormView& pane() { return *window().GetReferencePane(); }

    static QStringList names(QTreeView* list)
    {
        QStringList out;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            out << list->model()->index(row, 1).data().toString();
        return out;
    }
};

} // namespace

TEST_F(DataLoading, TheWindowShowsFirstAndTheListsAndMessagesComeWhenTheFilesAreIn)
{
    setLocations(dataFile(QStringLiteral("ItemData.txt"), {QStringLiteral("item_begin\tpotion\t100\t[small_potion]"),
                                                           QStringLiteral("item_begin\tarmor\t10\t[leather_cap]")}),
                 path(QStringLiteral("NPCData.txt")));
    startNow();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(pane().isLoading());
    EXPECT_EQ(pane().m_listItem->model()->rowCount(), 0) << "the list fills later";
    EXPECT_TRUE(m_prompts.messages.isEmpty());

    QSignalSpy finished(&pane(), &CAIFormView::loadsFinished);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(pane().isLoading());
    EXPECT_EQ(names(pane().m_listItem), (QStringList{QStringLiteral("@small_potion"), QStringLiteral("@leather_cap")}));
    EXPECT_TRUE(pane().names().names(NameKind::Item).contains(u"@leather_cap"));
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages[0].startsWith(QStringLiteral("Cannot open NPCData.txt: "))) << qPrintable(m_prompts.messages[0]);
    EXPECT_EQ(pane().filterCount(0)->text(), QStringLiteral("2 of 2"));
}

// The lines on screen take the names' colours when the names come in, not
// at the next tick of the timer (stopped here).
TEST_F(DataLoading, TheLinesOnScreenAreColouredWhenTheNamesArrive)
{
    m_profile.writeInt(QStringLiteral("OPTION"), QStringLiteral("Colorize"), 1);
    setLocations(dataFile(QStringLiteral("ItemData.txt"), {QStringLiteral("item_begin\tpotion\t100\t[small_potion]")}),
                 dataFile(QStringLiteral("NPCData.txt"),
                          {QStringLiteral("npc_begin\tguard\t1001\t[village_guard]\tlevel=20\ta\tb\tc\td\trace=human")}));
    startNow();
    editor().setPlainText(QStringLiteral("GiveItem(@small_potion);\r\nTalk(@village_guard);"));
    editor().OnTimer();
    const int item = 9, npc = int(editor().toPlainText().indexOf(u"@village_guard"));
    ASSERT_EQ(editor().colourAt(item).background, kWhite);
    ASSERT_EQ(editor().colourAt(npc).background, kWhite);

    ASSERT_TRUE(waitForReferenceLoads(pane()));
    EXPECT_EQ(editor().colourAt(item), ColourPair({coloursOf(TokenClass::ItemName).foreground,
                                                    coloursOf(TokenClass::ItemName).background}));
    EXPECT_EQ(editor().colourAt(npc), ColourPair({coloursOf(TokenClass::NpcName).foreground,
                                                   coloursOf(TokenClass::NpcName).background}));
}

// Two item files chosen one after the other, the first still being read:
// only the second is ever shown, and the first says nothing, not even that
// it is missing. The NPC load asked for in between is not dropped.
TEST_F(DataLoading, ANewerLoadReplacesOneStillRunning)
{
    const QString npcs = dataFile(QStringLiteral("NPCData.txt"), {QStringLiteral("n\tguard\t1\t[guard]")});
    setLocations(manyItems(QStringLiteral("ItemData.txt"), 20000), npcs);
    startNow();
    const QString newest = dataFile(QStringLiteral("newest.txt"), {QStringLiteral("x\tt\t1\t[only]")});
    m_prompts.fileAnswers = {path(QStringLiteral("missing.txt")), newest};
    QList<int> shownRows; // the item list's rows at each fill
    const QMetaObject::Connection fills = QObject::connect(&pane().itemModel(), &QAbstractItemModel::modelReset, &pane(),
            [this, &shownRows] { shownRows << pane().itemModel().rowCount(); });

    pane().SelectItemDataFile();
    pane().LoadNPCData();
    pane().SelectItemDataFile();
    const bool loaded = waitForReferenceLoads(pane());
    QObject::disconnect(fills);
    ASSERT_TRUE(loaded);

    EXPECT_EQ(names(pane().m_listItem), QStringList{QStringLiteral("@only")});
    EXPECT_EQ(shownRows, QList<int>{1}) << "neither the start-up's file nor the missing one was shown";
    EXPECT_EQ(pane().names().names(NameKind::Item), WordSet{u"@only"});
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << qPrintable(m_prompts.messages.join(u'\n'));
    EXPECT_EQ(names(pane().m_listNPC), QStringList{QStringLiteral("@guard")});
    EXPECT_EQ(m_profile.readString(QStringLiteral("OPTION"), QStringLiteral("ItemData")), newest);
}

// A load that takes more than a moment says so in the status bar while the
// window goes on working, and takes its text away when it is done. How long
// a load takes is the machine's: the file grows until one takes long enough.
TEST_F(DataLoading, ALongLoadShowsInTheStatusBarUntilItIsDone)
{
    setLocations(QString(), QString());
    startNow();
    QStatusBar* bar = window().statusBar();
    const QString loading = QStringLiteral("Loading items.txt\u2026");
    bool longEnough = false;
    for (int rows = 300000; rows <= 2400000 && !longEnough; rows *= 2) {
        SCOPED_TRACE(rows);
        m_prompts.fileAnswers.push_back(manyItems(QStringLiteral("items.txt"), rows));
        // The load starts inside the chooser: `clock` is its age, give or
        // take the writing of the profile.
        QElapsedTimer clock;
        clock.start();
        pane().SelectItemDataFile();
        bool early = false, missing = false;
        while (pane().isLoading() && clock.elapsed() < 60000) {
            QTest::qWait(5);
            if (!pane().isLoading())
                break;
            const bool says = bar->currentMessage() == loading;
            early = early || (says && clock.elapsed() < 250);
            if (clock.elapsed() > 450) {
                longEnough = true;
                missing = missing || !says;
            }
        }
        ASSERT_FALSE(pane().isLoading());
        EXPECT_FALSE(early) << "shown before the load had run a moment";
        EXPECT_FALSE(missing) << "not shown while the load ran";
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->currentMessage(), QString()) << "gone when the list is in";
        EXPECT_EQ(pane().itemModel().rowCount(), rows);
    }
    EXPECT_TRUE(longEnough) << "no load took long enough to show the text";
}

// Ending the program while a file is being read, or while its result waits
// to be taken, neither crashes nor waits for more than the step under way.
TEST_F(DataLoading, TheProgramCanEndInTheMiddleOfALoad)
{
    setLocations(manyItems(QStringLiteral("ItemData.txt"), 100000), QString());
    for (const bool resultWaiting : {false, true}) {
        SCOPED_TRACE(resultWaiting);
        startNow();
        ASSERT_TRUE(pane().isLoading());
        if (resultWaiting)
            QThread::msleep(1500); // time to read the file and post the result, which is never taken
        QElapsedTimer ending;
        ending.start();
        m_app.reset();
        EXPECT_LT(ending.elapsed(), 5000);
        QCoreApplication::processEvents(); // nothing left behind to run
    }
}
