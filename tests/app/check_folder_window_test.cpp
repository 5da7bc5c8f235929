// Check Folder in the window: its command and dialog, the scripts checked
// against the names the reference pane has loaded, a problem opened as a
// hit opens and F4 to the next, the status bar, and Escape while it runs.
#include "find_in_files_window.h"

#include "platform/standard_ids.h"

namespace {

class CheckFolderWindow : public FindInFilesWindow {
protected:
    QString dataFile(const QString& name, const QString& line) { return script(name, line); }

    // One item, one NPC and one page in the lists.
    void loadData()
    {
        m_profile.writeString(kOptionSection, QStringLiteral("ItemData"),
                              dataFile(QStringLiteral("ItemData.txt"),
                                       QStringLiteral("item_begin\tweapon\t7\t[ferry_token]\tprice=10")));
        m_profile.writeString(kOptionSection, QStringLiteral("NPCData"),
                              dataFile(QStringLiteral("NPCData.txt"),
                                       QStringLiteral("npc_begin\tguard\t1001\t[gate_warden]\tlevel=20")));
        QDir(m_dir.path()).mkdir(QStringLiteral("html"));
        script(QStringLiteral("html/ferry001.htm"), QStringLiteral("<html></html>"));
        m_profile.writeString(kOptionSection, QStringLiteral("HtmlFile"), path(QStringLiteral("html/")));
    }
};

const QString kGood =
    QStringLiteral("class ferryman\r\n{\r\n\tGive(@ferry_token, @gate_warden, \"ferry001.htm\");\r\n}");
const QString kBad = QStringLiteral("class guard\r\n{\r\n\tGive(@nobody);\r\n\tShowPage(\"gone.htm\");\r\n");

} // namespace

TEST_F(CheckFolderWindow, ChecksTheScriptsAgainstTheLoadedNamesAndOpensAProblem)
{
    loadData();
    start();
    const QString good = script(QStringLiteral("scripts/a.txt"), kGood);
    script(QStringLiteral("scripts/sub/b.txt"), kBad);
    ASSERT_TRUE(document().openDocumentFile(good));
    // A search first: the check keeps its text in the profile.
    findInFiles(QStringLiteral("@gate_warden"), scriptsFolder());
    ASSERT_EQ(pane().model().hitCount(), 1);
    m_profile.writeString(kFindInFilesSection, QStringLiteral("Folder"), QString());

    window().router().action(ids::ID_EDIT_CHECK_FOLDER)->trigger();
    FindInFilesDialog* dialog = wiring().checkDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Check Folder"));
    EXPECT_EQ(dialog->folderEdit()->text(), scriptsFolder()) << "the open script's folder";
    QTest::keyClick(dialog, Qt::Key_Escape);
    checkFolder();

    EXPECT_EQ(rows(),
              "sub/b.txt (3 problems)\n"
              "2: This \"{\" is never closed.\n"
              "3: Unknown name: @nobody\n"
              "4: Unknown name: \"gone.htm\"");
    EXPECT_EQ(status(), "3 problems in 1 of 2 scripts");
    EXPECT_EQ(pane().summary()->text(), QStringLiteral("3 problems in 1 of 2 scripts"));
    EXPECT_TRUE(shownChecked());
    EXPECT_EQ(m_profile.readString(kFindInFilesSection, QStringLiteral("Folder")), scriptsFolder());
    EXPECT_EQ(m_profile.readString(kFindInFilesSection, QStringLiteral("FindWhat")), QStringLiteral("@gate_warden"));

    // Opened as a hit opens: the save question, then the problem selected.
    type(QStringLiteral("!"));
    m_prompts.saveAnswers = {SaveAnswer::No};
    pressEnterOn(hitRow(QStringLiteral("b.txt")) + 1);
    EXPECT_EQ(m_prompts.questions, QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(where(), "b.txt:3:7:@nobody");
    EXPECT_TRUE(editor().hasFocus());
    QTest::keyClick(&editor(), Qt::Key_F4);
    EXPECT_EQ(where(), "b.txt:4:11:\"gone.htm\"");
    QTest::keyClick(&editor(), Qt::Key_F4, Qt::ShiftModifier);
    QTest::keyClick(&editor(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(where(), "b.txt:2:1:{");
    EXPECT_EQ(m_prompts.beeps, 0);
}

// A check held before its second file, with no data files: the status bar,
// Escape, and the summary saying what could not be checked.
TEST_F(CheckFolderWindow, WithoutTheDataItSaysSoAndEscapeStopsIt)
{
    start();
    for (int i = 1; i <= 3; ++i)
        script(QStringLiteral("scripts/%1.txt").arg(i), kBad);
    FolderSearch& search = wiring().search();
    search.setThreadCount(1);
    QSemaphore release;
    std::atomic<bool> held{false};
    search.setFileHook([&](const QString& file, FolderSearch::FileStep step) {
        if (step == FolderSearch::FileStep::BeforeRead && file.endsWith(QStringLiteral("/2.txt"))) {
            held = true;
            release.acquire();
        }
    });
    QSignalSpy finished(&search, &FolderSearch::finished);
    window().router().action(ids::ID_EDIT_CHECK_FOLDER)->trigger();
    wiring().checkDialog()->folderEdit()->setText(scriptsFolder());
    QTest::mouseClick(wiring().checkDialog()->findButton(), Qt::LeftButton);
    backToWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return held && status() == QStringLiteral("Checking\u2026 1 of 3 files").toStdString(); },
                        60000))
        << status();
    editor().setFocus();
    type(QStringLiteral("x"));
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("x")) << "the script takes keys meanwhile";
    QTest::keyClick(&editor(), Qt::Key_Escape);
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 60000));
    EXPECT_EQ(status(),
              QStringLiteral("Stopped after 1 of 3 files: 1 problem in 1 of 1 script; names not checked: "
                             "the data lists are not loaded")
                  .toStdString());
    EXPECT_EQ(rows(), "1.txt (1 problem)\n2: This \"{\" is never closed.");
}
