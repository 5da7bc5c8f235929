// Files that go away or cannot be written while the program runs. Each time
// the message names the file and the cause, nothing on disk is spoiled, an
// edited script stays modified, and the program carries on.
#include "support/child_run.h"
#include "support/reference_pane_driver.h"
#include "support/window_fixture.h"
#include "support/window_text.h"

#include <QDir>
#include <QTextCursor>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FaultInjection : public WindowFixture {
protected:
    QString dataFile(const QString& name, const QString& record) { return writeFile(name, scriptBytes(record)); }

    CAIFormView& pane() { return *window().GetReferencePane(); }
    ReferencePaneDriver refs() { return ReferencePaneDriver(pane()); }

    // An edited script, so that a fault elsewhere can be seen not to touch it.
    void editScript()
    {
        const QString script = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("old")));
        ASSERT_TRUE(document().openDocumentFile(script));
        editor().moveCursor(QTextCursor::End);
        type(QStringLiteral("!"));
        ASSERT_TRUE(document().isModified());
    }

    // "Cannot <verb> <file>: <cause>." with a cause in it.
    static void expectNamesFileAndCause(const QString& message, const QString& start)
    {
        EXPECT_TRUE(message.startsWith(start)) << qPrintable(message);
        EXPECT_TRUE(message.endsWith(u'.')) << qPrintable(message);
        EXPECT_GT(message.size(), start.size() + 3) << "a cause follows: " << qPrintable(message);
    }

    struct SaveOutcome {
        bool exited = false; // rather than killed
        int code = -1;       // 0 saved, 3 failed and still modified
        QString messages;
    };

    // Save in a child process that may write files up to `sizeLimit` bytes
    // and, where the tests run as root, as a user without root's rights.
    SaveOutcome saveInChild(rlim_t sizeLimit)
    {
        const ChildRun run = runInChild([&]() -> std::pair<int, QByteArray> {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                return {4, {}};
            const rlimit limit{sizeLimit, sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return {4, {}};
            const bool saved = document().fileSave();
            const int code = saved && !document().isModified() ? 0 : !saved && document().isModified() ? 3 : 5;
            return {code, m_prompts.messages.join(u'\n').toUtf8()};
        });
        return {run.exited, run.code, QString::fromUtf8(run.report)};
    }
};

} // namespace

TEST_F(FaultInjection, ADataFileRemovedAfterItWasChosen)
{
    const QString old = dataFile(QStringLiteral("ItemData.txt"), QStringLiteral("item_begin\tweapon\t9\t[sword]"));
    const QByteArray oldBytes = readFile(old);
    m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), old);
    editScript();
    ASSERT_EQ(refs().rowCount(), 1);

    const QString chosen = dataFile(QStringLiteral("NewItems.txt"), QStringLiteral("item_begin\tarmor\t10\t[cap]"));
    m_prompts.fileAnswers.push_back(chosen);
    ASSERT_TRUE(QFile::remove(chosen)); // gone between the chooser and the load
    pane().SelectItemDataFile();
    ASSERT_TRUE(waitForReferenceLoads(pane()));

    ASSERT_EQ(m_prompts.messages.size(), 1);
    expectNamesFileAndCause(m_prompts.messages.front(), QStringLiteral("Cannot open NewItems.txt: "));
    EXPECT_EQ(readFile(old), oldBytes);
    EXPECT_FALSE(QFile::exists(chosen)) << "nothing was created in its place";
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(windowText(editor()), QStringLiteral("old!"));
    EXPECT_EQ(refs().rowCount(), 0);

    // The program goes on: typing works, and choosing a file that is there loads it.
    type(QStringLiteral("?"));
    EXPECT_EQ(windowText(editor()), QStringLiteral("old!?"));
    m_prompts.fileAnswers.push_back(old);
    pane().SelectItemDataFile();
    ASSERT_TRUE(waitForReferenceLoads(pane()));
    EXPECT_EQ(refs().rowCount(), 1);
    EXPECT_EQ(m_prompts.messages.size(), 1);
}

TEST_F(FaultInjection, AnHtmlPageRemovedAfterTheScan)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("html"));
    const QString gone = writeFile(QStringLiteral("html/a.htm"), scriptBytes(QStringLiteral("<p>a</p>")));
    writeFile(QStringLiteral("html/b.htm"), scriptBytes(QStringLiteral("<p>b</p>")));
    m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("HtmlFile"), path(QStringLiteral("html/")));
    editScript();
    refs().chooseTab(QStringLiteral("HTML"));
    ASSERT_EQ(refs().column(0), (QStringList{QStringLiteral("a.htm"), QStringLiteral("b.htm")}));

    ASSERT_TRUE(QFile::remove(gone));
    refs().clickRow(0);

    ASSERT_EQ(m_prompts.messages.size(), 1);
    expectNamesFileAndCause(m_prompts.messages.front(), QStringLiteral("Cannot open a.htm: "));
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(windowText(editor()), QStringLiteral("old!"));

    // Moving on to a page that is there shows it. (The row losing the
    // selection is read again first, so the missing page is reported twice.)
    refs().clickRow(1);
    EXPECT_EQ(refs().detail(), QStringLiteral("<p>b</p>"));
    for (const QString& message : m_prompts.messages)
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open a.htm: "))) << qPrintable(message);
}

TEST_F(FaultInjection, AProfileWhoseFolderWasReplacedByAFile)
{
    // A profile of its own in a folder that can be taken away.
    QDir(m_dir.path()).mkdir(QStringLiteral("conf"));
    Profile profile(path(QStringLiteral("conf/tollivar.ini")));
    profile.setWriteFailureHandler([this](const QString& message) { m_prompts.message(message); });
    const QString items = dataFile(QStringLiteral("ItemData.txt"), QStringLiteral("item_begin\tweapon\t9\t[sword]"));
    const QString other = dataFile(QStringLiteral("Other.txt"), QStringLiteral("item_begin\tarmor\t10\t[cap]"));
    ASSERT_TRUE(profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), items));
    ASSERT_TRUE(profile.writeString(QStringLiteral("Font"), QStringLiteral("Height"), QStringLiteral("300")));
    const QByteArray before = readFile(profile.filePath());

    CTollivarApp app(profile, m_prompts);
    ASSERT_TRUE(app.InitInstance({}));
    CAIFormView& refs = *app.mainFrame()->GetReferencePane();
    ASSERT_TRUE(waitForReferenceLoads(refs));
    CRichEditorView& view = *app.mainFrame()->GetEditorPane();
    view.colorizeTimer().stop();
    ASSERT_EQ(ReferencePaneDriver(refs).rowCount(), 1);
    QTest::keyClicks(&view, QStringLiteral("edit"));
    ASSERT_TRUE(app.document()->isModified());
    m_prompts.messages.clear();

    ASSERT_TRUE(QDir(m_dir.path()).rename(QStringLiteral("conf"), QStringLiteral("conf.away")));
    writeFile(QStringLiteral("conf"), QByteArray("not a folder"));
    m_prompts.fileAnswers.push_back(other);
    refs.SelectItemDataFile();
    ASSERT_TRUE(waitForReferenceLoads(refs));

    ASSERT_FALSE(m_prompts.messages.isEmpty());
    expectNamesFileAndCause(m_prompts.messages.front(), QStringLiteral("Cannot save tollivar.ini: "));
    EXPECT_EQ(profile.lastError(), m_prompts.messages.front());
    EXPECT_EQ(readFile(path(QStringLiteral("conf"))), QByteArray("not a folder"));
    EXPECT_EQ(ReferencePaneDriver(refs).rowCount(), 1) << "the chosen file is loaded all the same";
    EXPECT_TRUE(app.document()->isModified());
    EXPECT_EQ(windowText(view), QStringLiteral("edit"));

    // With its folder back the profile is as it was, every setting readable.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("conf"))));
    ASSERT_TRUE(QDir(m_dir.path()).rename(QStringLiteral("conf.away"), QStringLiteral("conf")));
    EXPECT_EQ(readFile(profile.filePath()), before);
    EXPECT_EQ(profile.readString(QStringLiteral("OPTION"), QStringLiteral("ItemData")), items);
    EXPECT_EQ(profile.readInt(QStringLiteral("Font"), QStringLiteral("Height"), 0), 300);
    EXPECT_TRUE(profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), other));
    EXPECT_EQ(profile.readInt(QStringLiteral("Font"), QStringLiteral("Height"), 0), 300);
}

TEST_F(FaultInjection, ASaveInAFolderThatCannotBeWrittenGoesInPlaceOrNotAtAll)
{
    // The file can be written, its folder cannot take a new file beside it.
    QDir(m_dir.path()).mkdir(QStringLiteral("ro"));
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ExeGroup);
    const QString file = path(QStringLiteral("ro/s.txt"));
    const QString big(4096, u'x');
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    const struct {
        const char* name;
        QString old;
        QString text; // the editor's text when saving
        rlim_t sizeLimit;
        bool saves;
    } cases[] = {
        {"a longer text", QStringLiteral("small"), QStringLiteral("small and more"), RLIM_INFINITY, true},
        {"a shorter text", QStringLiteral("a long old text"), QStringLiteral("short"), RLIM_INFINITY, true},
        {"past the file-size limit", QStringLiteral("small"), QStringLiteral("small") + big, 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("ro")), writable));
        writeFile(QStringLiteral("ro/s.txt"), scriptBytes(c.old));
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                    | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
        ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("ro")), writable & ~QFile::WriteOwner));
        m_prompts.saveAnswers.push_back(SaveAnswer::No);
        ASSERT_TRUE(document().openDocumentFile(file));
        QTextCursor all(editor().document());
        all.select(QTextCursor::Document);
        editor().setTextCursor(all);
        editor().ReplaceSel(c.text);
        ASSERT_TRUE(document().isModified());

        const SaveOutcome outcome = saveInChild(c.sizeLimit);
        ASSERT_TRUE(outcome.exited) << "the save ended the process";
        ASSERT_NE(outcome.code, 4) << "the child could not drop its rights or set the limit";
        EXPECT_EQ(outcome.code, c.saves ? 0 : 3) << qPrintable(outcome.messages);
        if (c.saves) {
            EXPECT_TRUE(outcome.messages.isEmpty()) << qPrintable(outcome.messages);
            EXPECT_EQ(readFile(file), scriptBytes(c.text));
        } else {
            EXPECT_EQ(outcome.messages.toStdString(), "Cannot save s.txt: File too large.");
            EXPECT_EQ(readFile(file), scriptBytes(c.old)) << "the old file is as it was";
        }
        EXPECT_EQ(QDir(path(QStringLiteral("ro"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{QStringLiteral("s.txt")});
    }
    QFile::setPermissions(path(QStringLiteral("ro")), writable); // so that the folder can be removed
}
