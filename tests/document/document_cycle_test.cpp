// New, Open, Save, Save As and closing, with the save question, and the
// failures that must never lose or overwrite a script.
#include "support/child_run.h"
#include "support/fifo.h"
#include "support/window_fixture.h"
#include "support/window_text.h"

#include <QDir>
#include <QTextCursor>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class DocumentCycle : public WindowFixture {
protected:
    // A document saved to `name` with `text`, then edited so it is modified.
    QString savedThenEdited(const QString& name, const QString& text, const QString& edit)
    {
        editor().setPlainText(text);
        m_prompts.fileAnswers.push_back(path(name));
        EXPECT_TRUE(document().fileSaveAs());
        editor().moveCursor(QTextCursor::End);
        editor().ReplaceSel(edit);
        EXPECT_TRUE(document().isModified());
        return path(name);
    }
};

} // namespace

TEST_F(DocumentCycle, StartsAsAnUntitledEmptyDocument)
{
    EXPECT_EQ(document().title(), QStringLiteral("ai_script.txt"));
    EXPECT_TRUE(document().pathName().isEmpty());
    EXPECT_TRUE(editor().toPlainText().isEmpty());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("ai_script.txt[*] - Tollivar"));
}

TEST_F(DocumentCycle, NewKeepsTheTextUntitledAndSaveAsProposesTheTitle)
{
    const QString file = savedThenEdited(QStringLiteral("a.txt"), QStringLiteral("abc"), QStringLiteral("d"));
    m_prompts.saveAnswers.push_back(SaveAnswer::No);
    ASSERT_TRUE(document().fileNew());
    EXPECT_EQ(m_prompts.questions.back(), QStringLiteral("a.txt"));
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("abcd"));
    EXPECT_EQ(document().title(), QStringLiteral("ai_script.txt"));
    EXPECT_FALSE(document().isModified());

    m_prompts.proposals.clear();
    m_prompts.fileAnswers.push_back(std::nullopt); // cancel the chooser
    EXPECT_FALSE(document().fileSave());
    EXPECT_EQ(m_prompts.proposals, QStringList{QStringLiteral("ai_script.txt")});
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("abc")));
}

TEST_F(DocumentCycle, TheSaveQuestion)
{
    const struct {
        const char* name;
        SaveAnswer answer;
        bool newHappens;
        QByteArray onDisk;
    } cases[] = {
        {"Yes saves", SaveAnswer::Yes, true, scriptBytes(QStringLiteral("v1+"))},
        {"No discards", SaveAnswer::No, true, scriptBytes(QStringLiteral("v1"))},
        {"Cancel keeps everything", SaveAnswer::Cancel, false, scriptBytes(QStringLiteral("v1"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = savedThenEdited(QStringLiteral("q.txt"), QStringLiteral("v1"), QStringLiteral("+"));
        m_prompts.saveAnswers.push_back(c.answer);
        EXPECT_EQ(document().fileNew(), c.newHappens);
        EXPECT_EQ(readFile(file), c.onDisk);
        EXPECT_EQ(document().title(), c.newHappens ? QStringLiteral("ai_script.txt") : QStringLiteral("q.txt"));
        EXPECT_EQ(document().isModified(), !c.newHappens);
    }
}

TEST_F(DocumentCycle, AnUnmodifiedDocumentAsksNothing)
{
    ASSERT_TRUE(document().fileNew());
    window().close();
    EXPECT_TRUE(m_prompts.questions.isEmpty());
}

TEST_F(DocumentCycle, AFailedSaveKeepsTheOldFileAndCancelsTheClose)
{
    // The folder goes away after the document was opened.
    QDir(m_dir.path()).mkdir(QStringLiteral("gone"));
    const QString file = savedThenEdited(QStringLiteral("gone/s.txt"), QStringLiteral("keep"), QStringLiteral("!"));
    QDir(path(QStringLiteral("gone"))).removeRecursively();

    window().show();
    m_prompts.saveAnswers.push_back(SaveAnswer::Yes);
    EXPECT_FALSE(window().close()) << "the close is cancelled";
    EXPECT_TRUE(window().isVisible());
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages.front().startsWith(QStringLiteral("Cannot save s.txt: "))) << qPrintable(m_prompts.messages.front());
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("keep!"));
}

TEST_F(DocumentCycle, SavingOverAReadOnlyFileFailsAndLeavesIt)
{
    const QString file = savedThenEdited(QStringLiteral("ro.txt"), QStringLiteral("old"), QStringLiteral("new"));
    // A folder stands where the file was: no one, root included, can write it.
    QFile::remove(file);
    QDir(m_dir.path()).mkdir(QStringLiteral("ro.txt"));
    EXPECT_FALSE(document().fileSave());
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages.front().startsWith(QStringLiteral("Cannot save ro.txt: ")));
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_TRUE(document().isModified());
}

TEST_F(DocumentCycle, ASaveThatHitsTheFileSizeLimitKeepsTheOldBytes)
{
    // The signal's default ends the process: the program itself must turn
    // it off for a write past the limit to fail instead.
    std::signal(SIGXFSZ, SIG_DFL);
    const QString file = savedThenEdited(QStringLiteral("big.txt"), QStringLiteral("small"), QString(4096, u'x'));
    const ChildRun run = runInChild([&]() -> std::pair<int, QByteArray> {
        // The child may write 1 KiB per file: the new text does not fit.
        rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return {4, {}};
        const bool failedAndStillModified = !document().fileSave() && document().isModified();
        return {failedAndStillModified ? 3 : 0, m_prompts.messages.join(u'\n').toUtf8()};
    });
    const QByteArray& message = run.report;
    ASSERT_TRUE(run.exited) << "ended by signal " << run.signal;
    EXPECT_EQ(run.code, 3) << "the save fails and the document stays modified";
    EXPECT_TRUE(message.startsWith("Cannot save big.txt: ")) << message.constData();
    EXPECT_TRUE(message.contains("too large")) << "the cause is named: " << message.constData();
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("small")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("big.txt")).size(), 1)
        << "no temporary file left behind";
}

TEST_F(DocumentCycle, ARefusedLoadThenSaveAsksForANameAndNeverOverwrites)
{
    const QString refused = writeFile(QStringLiteral("ansi.txt"), QByteArray("no mark here"));
    ASSERT_TRUE(document().openDocumentFile(refused));
    type(QStringLiteral("new"));
    m_prompts.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(document().fileSave());
    EXPECT_EQ(m_prompts.proposals.back(), QStringLiteral("ai_script.txt"));
    EXPECT_EQ(readFile(refused), QByteArray("no mark here"));
}

TEST_F(DocumentCycle, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas)
{
    const QString file = savedThenEdited(QStringLiteral("mine.txt"), QStringLiteral("mine"), QStringLiteral("!"));
    // Opening a FIFO for reading would wait for a writer: it is refused unopened.
    Fifo fifo(path(QStringLiteral("pipe.txt")));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QFile::link(path(QStringLiteral("pipe.txt")), path(QStringLiteral("link.txt"))));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.txt")));
    const struct {
        const char* name;
        QString file;
        QString message; // or its start, when it ends in ": "
        bool chosen;     // from File > Open rather than a recent entry or the command line
    } cases[] = {
        {"missing", QStringLiteral("missing.txt"), QStringLiteral("Cannot open missing.txt: "), false},
        {"FIFO", QStringLiteral("pipe.txt"), QStringLiteral("Cannot open pipe.txt: not a regular file."), false},
        {"FIFO from File > Open", QStringLiteral("pipe.txt"), QStringLiteral("Cannot open pipe.txt: not a regular file."), true},
        {"symlink to a FIFO", QStringLiteral("link.txt"), QStringLiteral("Cannot open link.txt: not a regular file."), false},
        {"folder", QStringLiteral("folder.txt"), QStringLiteral("Cannot open folder.txt: not a regular file."), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.messages.clear();
        if (c.chosen) {
            m_prompts.saveAnswers.push_back(SaveAnswer::No);
            m_prompts.fileAnswers.push_back(path(c.file));
            EXPECT_FALSE(document().fileOpen());
        } else {
            EXPECT_FALSE(document().openDocumentFile(path(c.file)));
        }
        ASSERT_EQ(m_prompts.messages.size(), 1);
        if (c.message.endsWith(QStringLiteral(": ")))
            EXPECT_TRUE(m_prompts.messages.front().startsWith(c.message)) << qPrintable(m_prompts.messages.front());
        else
            EXPECT_EQ(m_prompts.messages.front(), c.message);
        EXPECT_EQ(editor().toPlainText(), QStringLiteral("mine!"));
        EXPECT_EQ(document().pathName(), file);
        EXPECT_TRUE(document().isModified());
    }
}

TEST_F(DocumentCycle, AFifoNamedOnTheCommandLineIsReportedAndTheProgramEnds)
{
    Fifo fifo(path(QStringLiteral("pipe.txt")));
    ASSERT_TRUE(fifo.made());
    m_app = std::make_unique<CTollivarApp>(m_profile, m_prompts);
    EXPECT_FALSE(m_app->InitInstance({path(QStringLiteral("pipe.txt"))}));
    EXPECT_EQ(m_prompts.messages, QStringList{QStringLiteral("Cannot open pipe.txt: not a regular file.")});
}

namespace {

// A script whose text stops at a zero character: the editor holds only
// "keep" and the first line break; the rest is on disk alone.
QByteArray cutScript()
{
    QByteArray bytes("\xFF\xFE" "k\0e\0e\0p\0\r\0\n\0\0\0", 16);
    for (char c : QByteArray("the rest of the script, which the editor never held"))
        bytes.append(c).append('\0');
    return bytes;
}

const QString kDropQuestion = QStringLiteral("Saving s.txt drops the text after its zero character. Save anyway?");

} // namespace

TEST_F(DocumentCycle, TheTextAfterAZeroCharacterIsNeverSavedAwayUnasked)
{
    // One character typed and deleted, then Ctrl+S, as a person would.
    const QString file = writeFile(QStringLiteral("s.txt"), cutScript());
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    ASSERT_TRUE(document().openDocumentFile(file));
    EXPECT_EQ(m_prompts.messages,
              QStringList{QStringLiteral("s.txt holds a zero character on line 2; the text after it is not shown.")});
    editor().setFocus();
    QTest::keyClick(&editor(), Qt::Key_X);
    QTest::keyClick(&editor(), Qt::Key_Backspace);
    ASSERT_TRUE(document().isModified());

    QTest::keyClick(&editor(), Qt::Key_S, Qt::ControlModifier); // no answer queued: No, the default
    EXPECT_EQ(m_prompts.questions, QStringList{kDropQuestion});
    EXPECT_EQ(readFile(file), cutScript()) << "No writes nothing";
    EXPECT_TRUE(document().isModified());

    m_prompts.yesNoAnswers.push_back(true);
    QTest::keyClick(&editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("keep\r\n")));
    EXPECT_FALSE(document().isModified());
    QTest::keyClick(&editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_prompts.questions, (QStringList{kDropQuestion, kDropQuestion})) << "after a Yes, never again";
}

TEST_F(DocumentCycle, WhenTheZeroCharacterQuestionIsAsked)
{
    enum Step { Save, SaveAsOther, SaveAsSame, NewThenSaveAsSame, ReopenThenSave, ReopenWholeThenSave };
    const struct {
        const char* name;
        Step step;
        bool asked;
    } cases[] = {
        {"Save over the file", Save, true},
        {"Save As to the same file", SaveAsSame, true},
        {"Save As to another file", SaveAsOther, false},
        {"after New", NewThenSaveAsSame, false},
        {"after the file was reloaded whole", ReopenWholeThenSave, false},
        {"after the file was reloaded, still cut", ReopenThenSave, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeFile(QStringLiteral("s.txt"), cutScript());
        ASSERT_TRUE(document().openDocumentFile(file));
        m_prompts.questions.clear();
        m_prompts.yesNoAnswers.push_back(true);
        switch (c.step) {
        case Save:
            EXPECT_TRUE(document().fileSave());
            break;
        case SaveAsSame:
            m_prompts.fileAnswers.push_back(file);
            EXPECT_TRUE(document().fileSaveAs());
            break;
        case SaveAsOther:
            m_prompts.fileAnswers.push_back(path(QStringLiteral("other.txt")));
            EXPECT_TRUE(document().fileSaveAs());
            break;
        case NewThenSaveAsSame:
            ASSERT_TRUE(document().fileNew());
            m_prompts.fileAnswers.push_back(file);
            EXPECT_TRUE(document().fileSave());
            break;
        case ReopenWholeThenSave:
            writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("whole")));
            ASSERT_TRUE(document().openDocumentFile(file));
            EXPECT_TRUE(document().fileSave());
            break;
        case ReopenThenSave:
            ASSERT_TRUE(document().openDocumentFile(file));
            EXPECT_TRUE(document().fileSave());
            break;
        }
        EXPECT_EQ(m_prompts.questions.contains(kDropQuestion), c.asked) << qPrintable(m_prompts.questions.join(u'|'));
        m_prompts.yesNoAnswers.clear();
        m_prompts.fileAnswers.clear();
    }
}

TEST_F(DocumentCycle, NoToTheZeroCharacterQuestionCancelsNewOpenAndExit)
{
    const QString other = writeFile(QStringLiteral("other.txt"), scriptBytes(QStringLiteral("other")));
    const struct {
        const char* name;
        std::function<bool()> act;
    } cases[] = {
        {"New", [this] { return document().fileNew(); }},
        {"Open", [this, other] {
             m_prompts.fileAnswers.push_back(other);
             return document().fileOpen();
         }},
        {"Exit", [this] { return window().close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeFile(QStringLiteral("s.txt"), cutScript());
        window().show();
        ASSERT_TRUE(document().openDocumentFile(file));
        editor().moveCursor(QTextCursor::End);
        type(QStringLiteral("!"));
        m_prompts.questions.clear();
        m_prompts.saveAnswers.push_back(SaveAnswer::Yes);
        m_prompts.yesNoAnswers.push_back(false);
        EXPECT_FALSE(c.act()) << "cancelled, as after a failed save";
        EXPECT_EQ(m_prompts.questions, (QStringList{QStringLiteral("s.txt"), kDropQuestion}));
        EXPECT_EQ(readFile(file), cutScript());
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(document().pathName(), file);
        EXPECT_EQ(windowText(editor()), QStringLiteral("keep\r\n!"));
        EXPECT_TRUE(document().isModified());
    }
}

TEST_F(DocumentCycle, OpenedAndSavedFilesGoToTheRecentList)
{
    const QString a = writeFile(QStringLiteral("a.txt"), scriptBytes(QStringLiteral("a")));
    const QString b = writeFile(QStringLiteral("b.txt"), scriptBytes(QStringLiteral("b")));
    ASSERT_TRUE(document().openDocumentFile(a));
    ASSERT_TRUE(document().openDocumentFile(b));
    ASSERT_TRUE(document().openDocumentFile(a));
    EXPECT_EQ(m_profile.readString(QStringLiteral("Recent File List"), QStringLiteral("File1")), a);
    EXPECT_EQ(m_profile.readString(QStringLiteral("Recent File List"), QStringLiteral("File2")), b);
    EXPECT_TRUE(m_profile.readString(QStringLiteral("Recent File List"), QStringLiteral("File3")).isEmpty());
}
