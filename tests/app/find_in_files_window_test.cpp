// Find in Files in the window: the command and its dialog, View > Results,
// opening a hit as File > Open opens a file, F4 and Shift+F4, the status
// bar, and Escape while a search runs.
#include "find_in_files_window.h"

#include <QSignalSpy>

TEST_F(FindInFilesWindow, CtrlShiftFOpensTheDialogOnTheScriptsFolderThenOnTheLastOne)
{
    start();
    ASSERT_TRUE(document().openDocumentFile(script(QStringLiteral("scripts/a.txt"), QStringLiteral("x = @gate;"))));
    openDialog();
    FindInFilesDialog* dialog = wiring().dialog();
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->folderEdit()->text(), scriptsFolder());
    EXPECT_EQ(dialog->filesEdit()->text(), QStringLiteral("*.txt"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m_profile.readString(kFindInFilesSection, QStringLiteral("Folder")), QString()) << "Cancel keeps nothing";

    findInFiles(QStringLiteral("@gate"));
    EXPECT_EQ(m_profile.readString(kFindInFilesSection, QStringLiteral("Folder")), scriptsFolder());
    EXPECT_EQ(m_profile.readString(kFindInFilesSection, QStringLiteral("FindWhat")), QStringLiteral("@gate"));

    // Another script elsewhere: the folder last searched, and the word
    // chosen in the script as the text.
    ASSERT_TRUE(document().openDocumentFile(script(QStringLiteral("other/b.txt"), QStringLiteral("talk(@ferryman);"))));
    QTextCursor word = editor().textCursor();
    word.setPosition(5);
    word.setPosition(14, QTextCursor::KeepAnchor);
    editor().setTextCursor(word);
    openDialog();
    EXPECT_EQ(dialog->folderEdit()->text(), scriptsFolder());
    EXPECT_EQ(dialog->findWhatEdit()->text(), QStringLiteral("@ferryman"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());

    // A selection over lines is no search text: the last one is offered.
    editor().selectAll();
    editor().setPlainText(QStringLiteral("a\nb"));
    editor().selectAll();
    openDialog();
    EXPECT_EQ(dialog->findWhatEdit()->text(), QStringLiteral("@gate"));
}

TEST_F(FindInFilesWindow, ViewResultsShowsThePaneUnderTheScriptAndTheProfileKeepsItAndItsHeight)
{
    start();
    QSplitter& side = window().scriptSide();
    EXPECT_FALSE(shownChecked());
    EXPECT_FALSE(pane().isVisible());
    EXPECT_EQ(m_profile.readInt(kOptionSection, QStringLiteral("ResultsPane"), -1), -1) << "nothing stored at first";

    window().router().execute(ids::ID_VIEW_RESULTS);
    EXPECT_TRUE(shownChecked());
    EXPECT_TRUE(pane().isVisible());
    EXPECT_EQ(m_profile.readInt(kOptionSection, QStringLiteral("ResultsPane"), -1), 1);
    EXPECT_EQ(side.widget(1), &pane());
    EXPECT_LT(editor().geometry().bottom(), pane().geometry().top()) << "the script above, the results below";
    EXPECT_EQ(window().splitter().sizes().front(), CMainFrame::kEditorWidth) << "as wide as the script's side";

    // A height chosen is kept while hidden, and for the next run.
    const int total = side.sizes().value(0) + side.sizes().value(1);
    side.setSizes({total - 150, 150});
    window().router().execute(ids::ID_VIEW_RESULTS);
    EXPECT_FALSE(pane().isVisible());
    EXPECT_FALSE(shownChecked());
    EXPECT_EQ(editor().height(), side.height());
    window().router().execute(ids::ID_VIEW_RESULTS);
    EXPECT_EQ(pane().height(), 150);

    ASSERT_TRUE(window().close());
    m_app.reset();
    start();
    EXPECT_TRUE(shownChecked()) << "shown as at the end of the last run";
    EXPECT_EQ(window().scriptSide().sizes().value(1), 150);
    EXPECT_EQ(m_profile.readInt(QStringLiteral("Window"), QStringLiteral("ResultsHeight"), -1), 150);

    window().router().execute(ids::ID_VIEW_RESULTS);
    EXPECT_EQ(m_profile.readInt(kOptionSection, QStringLiteral("ResultsPane"), -1), 0);
    ASSERT_TRUE(window().close());
    m_app.reset();
    start();
    EXPECT_FALSE(pane().isVisible());

    // A search opens it.
    script(QStringLiteral("scripts/a.txt"), QStringLiteral("gate"));
    findInFiles(QStringLiteral("gate"), scriptsFolder());
    EXPECT_TRUE(pane().isVisible());
    EXPECT_TRUE(shownChecked());
    EXPECT_EQ(pane().model().hitCount(), 1);
}

TEST_F(FindInFilesWindow, AHitInAnotherFileOpensItAsFileOpenDoesAfterTheSaveQuestion)
{
    start();
    const QString b = QStringLiteral("\t\t\uB9D0\uD558\uAE30 \U0001F600(@gate);"); // tabs, Hangul, a pair of surrogates
    const struct {
        const char* name;
        SaveAnswer answer;
        bool bRefused; // b.txt lost its mark after the search
        QString aOnDisk;
        QString where; // what the script shows afterwards
        QStringList messages;
    } cases[] = {
        {"Cancel: nothing changes", SaveAnswer::Cancel, false, QStringLiteral("gate one"), QStringLiteral("a.txt:1:2:"), {}},
        {"No: b opens, its hit selected", SaveAnswer::No, false, QStringLiteral("gate one"),
         QStringLiteral("b.txt:1:10:@gate"), {}},
        {"Yes: a is saved, then b opens", SaveAnswer::Yes, false, QStringLiteral("!gate one"),
         QStringLiteral("b.txt:1:10:@gate"), {}},
        {"a refused file selects nothing", SaveAnswer::No, true, QStringLiteral("gate one"),
         QStringLiteral("ai_script.txt:1:1:"), {QStringLiteral("b.txt is not a Unicode Text File!!!")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString a = script(QStringLiteral("scripts/a.txt"), QStringLiteral("gate one"));
        const QString bPath = script(QStringLiteral("scripts/sub/b.txt"), b);
        ASSERT_TRUE(document().openDocumentFile(a));
        findInFiles(QStringLiteral("@gate"), scriptsFolder());
        const int rows = pane().model().rowCount();
        type(QStringLiteral("!"));
        if (c.bRefused)
            writeFile(QStringLiteral("scripts/sub/b.txt"), "no mark");
        m_prompts.questions.clear();
        m_prompts.messages.clear();
        m_prompts.saveAnswers = {c.answer};

        pressEnterOn(hitRow(QStringLiteral("b.txt")));
        EXPECT_EQ(m_prompts.questions, QStringList{QStringLiteral("a.txt")});
        EXPECT_EQ(where(), c.where.toStdString());
        EXPECT_EQ(m_prompts.messages, c.messages);
        EXPECT_EQ(readFile(a), scriptBytes(c.aOnDisk));
        EXPECT_EQ(pane().model().rowCount(), rows) << "the results stay";
        if (c.answer != SaveAnswer::Cancel && !c.bRefused) {
            EXPECT_EQ(document().pathName(), bPath);
            EXPECT_EQ(m_profile.readString(QStringLiteral("Recent File List"), QStringLiteral("File1")), bPath);
            EXPECT_TRUE(editor().hasFocus()) << "the script takes the keyboard";
        }
        if (c.answer == SaveAnswer::Cancel) {
            EXPECT_EQ(editor().toPlainText(), QStringLiteral("!gate one"));
        }
        m_prompts.saveAnswers = {SaveAnswer::No};
        document().fileNew();
    }
}

TEST_F(FindInFilesWindow, AHitInTheOpenScriptIsSelectedWithoutAQuestionOrAReload)
{
    start();
    const QString line3 = QStringLiteral("\t\t\uB9D0\uD558\uAE30 \U0001F600(\"@iron_sword\");\t// @iron_sword");
    const QString text = QStringLiteral("class guard\r\n{\r\n") + line3 + QStringLiteral("\r\n}");
    ASSERT_TRUE(document().openDocumentFile(script(QStringLiteral("scripts/a.txt"), text)));
    findInFiles(QStringLiteral("@iron_sword"), scriptsFolder());
    ASSERT_EQ(pane().model().hitCount(), 2);
    // An edit below the hits, not saved: it stays, and so does the mark.
    QTextCursor end = editor().textCursor();
    end.movePosition(QTextCursor::End);
    editor().setTextCursor(end);
    type(QStringLiteral("\n// more"));
    ASSERT_TRUE(document().isModified());
    m_prompts.questions.clear();

    const int first = int(line3.indexOf(QStringLiteral("@iron_sword"))) + 1;
    const int second = int(line3.lastIndexOf(QStringLiteral("@iron_sword"))) + 1;
    ASSERT_EQ(first, 11) << "two tabs, three syllables, a space, two surrogates, a bracket and a quote before it";
    pressEnterOn(hitRow(QStringLiteral("a.txt")));
    EXPECT_EQ(where(), QStringLiteral("a.txt:3:%1:@iron_sword").arg(first).toStdString());
    QTest::keyClick(&editor(), Qt::Key_F4);
    EXPECT_EQ(where(), QStringLiteral("a.txt:3:%1:@iron_sword").arg(second).toStdString());
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_TRUE(document().isModified());
    EXPECT_TRUE(editor().toPlainText().endsWith(QStringLiteral("// more")));

    // Collapsed at its start, the caret is where the status bar says the hit is.
    QTextCursor caret = editor().textCursor();
    caret.setPosition(caret.selectionStart());
    editor().setTextCursor(caret);
    EXPECT_EQ(window().positionPane().text(), QStringLiteral("Line 3, Col %1").arg(second));
}

TEST_F(FindInFilesWindow, AHitInTheLinesOfALargeScriptStillComingInTakesTheRestInFirst)
{
    start();
    QString large;
    while (large.size() < 300'000)
        large += QStringLiteral("class a : b\r\n{\r\n}\r\n");
    const int lines = int(large.count(QStringLiteral("\r\n")));
    script(QStringLiteral("scripts/large.txt"), large + QStringLiteral("\t@gate"));
    findInFiles(QStringLiteral("@gate"), scriptsFolder());
    QSignalSpy byParts(&editor().buffer(), &ScriptBuffer::partsStarted);
    pressEnterOn(hitRow(QStringLiteral("large.txt")));
    ASSERT_EQ(byParts.count(), 1) << "a text this large goes in by parts between events";
    EXPECT_FALSE(editor().isLoading());
    EXPECT_EQ(where(), QStringLiteral("large.txt:%1:2:@gate").arg(lines + 1).toStdString());
}

TEST_F(FindInFilesWindow, F4AndShiftF4StepThroughTheHitsAcrossFilesAndBeepAtTheEnds)
{
    start();
    script(QStringLiteral("scripts/a.txt"), QStringLiteral("gate\r\nnone\r\n\tthe gate"));
    script(QStringLiteral("scripts/sub/b.txt"), QStringLiteral("x gate"));
    QTest::keyClick(&editor(), Qt::Key_F4);
    EXPECT_EQ(m_prompts.beeps, 1) << "no results yet";
    findInFiles(QStringLiteral("gate"), scriptsFolder());

    const struct {
        Qt::KeyboardModifiers modifiers;
        QString where;
        int beeps;
    } steps[] = {
        {Qt::NoModifier, QStringLiteral("a.txt:1:1:gate"), 1},
        {Qt::NoModifier, QStringLiteral("a.txt:3:6:gate"), 1},
        {Qt::NoModifier, QStringLiteral("b.txt:1:3:gate"), 1},
        {Qt::NoModifier, QStringLiteral("b.txt:1:3:gate"), 2},
        {Qt::ShiftModifier, QStringLiteral("a.txt:3:6:gate"), 2},
        {Qt::ShiftModifier, QStringLiteral("a.txt:1:1:gate"), 2},
        {Qt::ShiftModifier, QStringLiteral("a.txt:1:1:gate"), 3},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(++n);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, s.modifiers);
        EXPECT_EQ(where(), s.where.toStdString());
        EXPECT_EQ(m_prompts.beeps, s.beeps);
    }
    EXPECT_TRUE(m_prompts.questions.isEmpty());

    // Cancelled at the save question, the same hit is asked for again.
    QTest::keyClick(&editor(), Qt::Key_F4);
    ASSERT_EQ(where(), QStringLiteral("a.txt:3:6:gate").toStdString());
    type(QStringLiteral("!"));
    m_prompts.saveAnswers = {SaveAnswer::Cancel, SaveAnswer::No};
    QTest::keyClick(&editor(), Qt::Key_F4);
    EXPECT_EQ(where(), QStringLiteral("a.txt:3:7:").toStdString());
    QTest::keyClick(&editor(), Qt::Key_F4);
    EXPECT_EQ(m_prompts.questions, (QStringList{QStringLiteral("a.txt"), QStringLiteral("a.txt")}));
    EXPECT_EQ(where(), QStringLiteral("b.txt:1:3:gate").toStdString());
}

TEST_F(FindInFilesWindow, TheResultsAreInF6sRoundWhileShown)
{
    start();
    QTest::keyClick(&editor(), Qt::Key_F6);
    EXPECT_FALSE(pane().isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_TRUE(editor().hasFocus());

    window().router().execute(ids::ID_VIEW_RESULTS);
    QTest::keyClick(&editor(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), pane().list());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(window().GetReferencePane()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), pane().list());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(editor().hasFocus());

    // Hidden with the keyboard in it, the results give it back to the script.
    QTest::keyClick(&editor(), Qt::Key_F6);
    window().router().execute(ids::ID_VIEW_RESULTS);
    EXPECT_TRUE(editor().hasFocus());
}

// A search held before its second file: the status bar, the script usable
// meanwhile, Escape left to whoever uses it, then stopping the search.
TEST_F(FindInFilesWindow, TheStatusBarFollowsTheSearchAndAnUnusedEscapeStopsIt)
{
    m_profile.writeString(kOptionSection, QStringLiteral("ItemData"),
                          script(QStringLiteral("ItemData.txt"), QStringLiteral("item_begin\tweapon\t7\t[sword]\tprice=10")));
    start();
    for (int i = 1; i <= 3; ++i)
        script(QStringLiteral("scripts/%1.txt").arg(i), QStringLiteral("gate"));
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
    openDialog();
    wiring().dialog()->findWhatEdit()->setText(QStringLiteral("gate"));
    wiring().dialog()->folderEdit()->setText(scriptsFolder());
    QTest::mouseClick(wiring().dialog()->findButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held && status() == QStringLiteral("Searching\u2026 1 of 3 files").toStdString(); }, 60000))
        << status();

    editor().setFocus();
    type(QStringLiteral("@sw"));
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@sw")) << "the script takes keys meanwhile";
    ASSERT_TRUE(editor().nameCompletion().isOpen());
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_FALSE(editor().nameCompletion().isOpen()) << "the list takes its Escape";
    EXPECT_TRUE(search.isRunning());

    QTest::keyClick(&editor(), Qt::Key_Escape);
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 60000));
    EXPECT_EQ(status(), QStringLiteral("Stopped after 1 of 3 files: 1 hit in 1 file").toStdString());
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@sw")) << "Escape types nothing";

    // Run whole, the summary.
    search.setFileHook({});
    finished.clear();
    QTest::keyClick(&editor(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(wiring().dialog()->findButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 60000));
    EXPECT_EQ(status(), QStringLiteral("3 hits in 3 files").toStdString());
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_EQ(status(), QStringLiteral("3 hits in 3 files").toStdString()) << "nothing to stop";
}
