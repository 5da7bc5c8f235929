// The data files are read beside the window: the window shows first, the
// lists and their names come when each file is in, a newer load replaces
// one still running, and the program can end in the middle of one.
#include "support/reference_loads.h"
#include "support/reference_pane_driver.h"
#include "support/window_fixture.h"

#include "editor/colour_table.h"
#include "reference/data_loader.h"
#include "reference/reference_names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSemaphore>
#include <atomic>
#include <memory>

namespace {

// Holds the first load that reaches a step, on the load's own thread, until
// the test lets it go or the load is cancelled.
class LoadHold {
public:
    LoadHold(DataLoader& loader, DataLoader::Step at) : m_state(std::make_shared<State>())
    {
        loader.setStepHook([state = m_state, at](DataLoader::Step step, const std::atomic<bool>& cancel) {
            if (step == DataLoader::Step::Posted)
                state->posted = true;
            if (step != at || state->used.exchange(true))
                return;
            state->reached.release();
            // A deadline, so that a test gone wrong fails rather than hangs.
            QElapsedTimer held;
            held.start();
            while (!cancel && !state->letGo.tryAcquire(1, 10) && held.elapsed() < 60000) {
            }
            state->cancelled = cancel.load();
        });
    }
    ~LoadHold() { release(); }

    // Waits, without running events, for a load to be held.
    bool reached() { return m_state->reached.tryAcquire(1, 60000); }
    void release() { m_state->letGo.release(); }
    // What the held load saw: the cancel when it was let go, and whether its
    // result was posted.
    bool cancelled() const { return m_state->cancelled; }
    bool posted() const { return m_state->posted; }

private:
    struct State {
        QSemaphore reached, letGo;
        std::atomic<bool> used = false, cancelled = false, posted = false;
    };
    std::shared_ptr<State> m_state;
};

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
    ReferencePaneDriver refs() { return ReferencePaneDriver(pane()); }
    DataLoader& loader() { return referenceLoader(pane()); }
};

} // namespace

TEST_F(DataLoading, TheWindowShowsFirstAndTheListsAndMessagesComeWhenTheFilesAreIn)
{
    setLocations(dataFile(QStringLiteral("ItemData.txt"), {QStringLiteral("item_begin\tpotion\t100\t[small_potion]"),
                                                           QStringLiteral("item_begin\tarmor\t10\t[leather_cap]")}),
                 path(QStringLiteral("NPCData.txt")));
    startNow();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(loader().isLoading());
    EXPECT_EQ(refs().rowCount(), 0) << "the list fills later";
    EXPECT_TRUE(m_prompts.messages.isEmpty());

    QSignalSpy finished(&pane(), &CAIFormView::loadsFinished);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(loader().isLoading());
    EXPECT_EQ(refs().column(1), (QStringList{QStringLiteral("@small_potion"), QStringLiteral("@leather_cap")}));
    EXPECT_TRUE(pane().names().names(NameKind::Item).contains(u"@leather_cap"));
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages[0].startsWith(QStringLiteral("Cannot open NPCData.txt: "))) << qPrintable(m_prompts.messages[0]);
    EXPECT_EQ(refs().count()->text(), QStringLiteral("2 of 2"));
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
    m_prompts.fileAnswers = {path(QStringLiteral("missing.txt")), npcs, newest};
    QList<int> shownRows; // the item list's rows at each fill
    const QAbstractItemModel* items = refs().list()->model();
    const QMetaObject::Connection fills = QObject::connect(items, &QAbstractItemModel::modelReset, &pane(),
            [items, &shownRows] { shownRows << items->rowCount(); });

    pane().SelectItemDataFile();
    pane().SelectNpcDataFile(); // the same file again
    pane().SelectItemDataFile();
    const bool loaded = waitForReferenceLoads(pane());
    QObject::disconnect(fills);
    ASSERT_TRUE(loaded);

    EXPECT_EQ(refs().column(1), QStringList{QStringLiteral("@only")});
    EXPECT_EQ(shownRows, QList<int>{1}) << "neither the start-up's file nor the missing one was shown";
    EXPECT_EQ(pane().names().names(NameKind::Item), WordSet{u"@only"});
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << qPrintable(m_prompts.messages.join(u'\n'));
    refs().chooseTab(QStringLiteral("NPC"));
    EXPECT_EQ(refs().column(1), QStringList{QStringLiteral("@guard")});
    EXPECT_EQ(m_profile.readString(QStringLiteral("OPTION"), QStringLiteral("ItemData")), newest);
}

// A load that takes more than a moment says so in the status bar while the
// window goes on working, and takes its text away when it is done; one done
// within the quiet interval says nothing. The test holds the load for as
// long as it needs, so the machine's speed does not matter.
TEST_F(DataLoading, ALongLoadShowsInTheStatusBarUntilItIsDone)
{
    setLocations(QString(), QString());
    startNow();
    QStatusBar* bar = window().statusBar();
    QSignalSpy said(&pane(), &CAIFormView::loadProgress);

    LoadHold hold(loader(), DataLoader::Step::Read);
    m_prompts.fileAnswers.push_back(manyItems(QStringLiteral("items.txt"), 3));
    pane().SelectItemDataFile();
    EXPECT_EQ(bar->currentMessage(), QString()) << "not the moment it starts";
    ASSERT_TRUE(hold.reached());
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->currentMessage() == QStringLiteral("Loading items.txt\u2026"); }, 60000))
        << "not shown while the load ran";
    EXPECT_TRUE(loader().isLoading());
    hold.release();
    ASSERT_TRUE(waitForReferenceLoads(pane()));
    EXPECT_EQ(bar->currentMessage(), QString()) << "gone when the list is in";
    EXPECT_EQ(refs().rowCount(), 3);
    EXPECT_EQ(said.count(), 2) << "the text, then none";

    // An hour is longer than any load here.
    loader().setQuietMs(3600 * 1000);
    said.clear();
    m_prompts.fileAnswers.push_back(manyItems(QStringLiteral("items.txt"), 5));
    pane().SelectItemDataFile();
    ASSERT_TRUE(waitForReferenceLoads(pane()));
    EXPECT_EQ(refs().rowCount(), 5);
    EXPECT_TRUE(said.isEmpty()) << qPrintable(said.value(0).value(0).toString());
}

// Ending the program while a file is being read, or while its result waits
// to be taken, neither crashes nor waits for more than the step under way:
// the load, held there, is let go by the end's own cancel.
TEST_F(DataLoading, TheProgramCanEndInTheMiddleOfALoad)
{
    const QString items = manyItems(QStringLiteral("ItemData.txt"), 1000);
    setLocations(QString(), QString());
    for (const DataLoader::Step at : {DataLoader::Step::Read, DataLoader::Step::Posted}) {
        SCOPED_TRACE(at == DataLoader::Step::Read ? "while reading" : "with the result waiting");
        startNow();
        LoadHold hold(loader(), at);
        m_prompts.fileAnswers.push_back(items);
        pane().SelectItemDataFile();
        // No event runs from here on, so a posted result is never taken.
        ASSERT_TRUE(hold.reached());
        m_app.reset();
        EXPECT_TRUE(hold.cancelled()) << "the end waited for the load instead of stopping it";
        EXPECT_EQ(hold.posted(), at == DataLoader::Step::Posted) << "a load stopped after its read posts nothing";
        QCoreApplication::processEvents(); // nothing left behind to run
    }
}
