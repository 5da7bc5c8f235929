// Another program changes, replaces or removes the open file: the real
// watcher on real files, waiting for the real notifications.
#include "document/disk_file_watch.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <unistd.h>

namespace {

class DiskChanges : public WindowFixture {
protected:
    QString opened(const QString& text)
    {
        const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(text));
        EXPECT_TRUE(document().openDocumentFile(file));
        EXPECT_TRUE(loaded());
        return file;
    }
    // Another program writing the file where it stands.
    void writeInPlace(const QByteArray& bytes)
    {
        QFile file(path(QStringLiteral("s.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Another program writing a new file and renaming it over the old one.
    void replace(const QByteArray& bytes)
    {
        const QString temporary = writeFile(QStringLiteral("s.txt.new"), bytes);
        ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(),
                           QFile::encodeName(path(QStringLiteral("s.txt"))).constData()), 0);
    }
    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }
    QString status() { return window().statusBar()->currentMessage(); }

    const QString kReloaded = QStringLiteral("Reloaded s.txt: it was changed by another program");
    const QString kReloadQuestion =
        QStringLiteral("s.txt was changed by another program. Reload it and lose your changes?");
    const QString kOverwriteQuestion =
        QStringLiteral("s.txt was changed by another program since it was opened. Overwrite it?");
};

} // namespace

TEST(DiskStamps, AChangeIsAChangeOfContent)
{
    FileStamp known{true, 4, 100, 100, 7, "h1"};
    FileStamp touched = known;
    touched.modifiedNs = touched.changedNs = 200;
    FileStamp rewritten = touched;
    rewritten.hash = "h2";
    FileStamp unreadable = touched;
    unreadable.hash.clear();
    const FileStamp missing;
    const struct {
        const FileStamp& known;
        const FileStamp& now;
        DiskChange expected;
    } cases[] = {
        {known, known, DiskChange::None},
        {known, touched, DiskChange::None},
        {known, rewritten, DiskChange::Changed},
        {known, unreadable, DiskChange::Changed},
        {known, missing, DiskChange::Removed},
        {missing, missing, DiskChange::None},
        {missing, known, DiskChange::Changed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareStamps(c.known, c.now), c.expected);
}

TEST_F(DiskChanges, AnUnchangedScriptIsReloadedKeepingTheCaretLineAndTheTopLine)
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    opened(lines.join(QStringLiteral("\r\n")));
    window().show();
    editor().setPlace({150, 3, 140});
    const int top = editor().verticalScrollBar()->value();
    ASSERT_GT(top, 100);

    lines[0] = QStringLiteral("changed elsewhere");
    writeInPlace(scriptBytes(lines.join(QStringLiteral("\r\n"))));
    ASSERT_TRUE(waitFor([&] { return editor().toPlainText().startsWith(QStringLiteral("changed elsewhere")); }));
    EXPECT_EQ(status(), kReloaded);
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(editor().textCursor().blockNumber(), 150);
    EXPECT_EQ(editor().textCursor().positionInBlock(), 3);
    EXPECT_EQ(editor().verticalScrollBar()->value(), top);
    EXPECT_TRUE(m_prompts.questions.isEmpty());
}

TEST_F(DiskChanges, AFileReplacedByRenamingIsFollowedEveryTime)
{
    opened(QStringLiteral("one"));
    replace(scriptBytes(QStringLiteral("two")));
    ASSERT_TRUE(waitFor([&] { return editor().toPlainText() == QStringLiteral("two"); }));
    replace(scriptBytes(QStringLiteral("three")));
    ASSERT_TRUE(waitFor([&] { return editor().toPlainText() == QStringLiteral("three"); }));
    EXPECT_FALSE(document().isModified());
}

TEST_F(DiskChanges, ARefusedReloadKeepsTheTextMarkedModifiedAndSaveAsksFirst)
{
    const QString file = opened(QStringLiteral("kept text"));
    writeInPlace(QByteArray("no mark here"));
    ASSERT_TRUE(waitFor([&] { return !m_prompts.messages.isEmpty(); }));
    EXPECT_EQ(m_prompts.messages, QStringList{QStringLiteral("s.txt is not a Unicode Text File!!!")});
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("kept text"));
    EXPECT_TRUE(document().isModified());

    m_prompts.yesNoAnswers = {false};
    EXPECT_FALSE(document().fileSave());
    EXPECT_EQ(m_prompts.questions, QStringList{kOverwriteQuestion});
    EXPECT_EQ(readFile(file), QByteArray("no mark here"));
}

// A large script's hash is made beside the window; once it is in, a touch
// asks nothing there either.
TEST_F(DiskChanges, ATouchOfALargeScriptAsksNothing)
{
    const QString file = opened(QString(700000, u'x')); // 1.4 MB on disk
    editor().moveCursor(QTextCursor::End);
    type(QStringLiteral("d"));
    QTest::qWait(500); // the hash comes in
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    touched.close();
    QTest::qWait(500);
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_TRUE(document().isModified());
}

// A touch first, which must ask nothing; then a real change, asked once.
TEST_F(DiskChanges, AChangedScriptAsksOnceAndNoKeepsTheEditsUntilSaveIsAllowed)
{
    const QString file = opened(QStringLiteral("abc"));
    editor().moveCursor(QTextCursor::End);
    type(QStringLiteral("d"));
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    touched.close();
    QTest::qWait(300); // the touch is noticed on its own

    m_prompts.yesNoAnswers = {false};
    writeInPlace(scriptBytes(QStringLiteral("theirs")));
    ASSERT_TRUE(waitFor([&] { return !m_prompts.questions.isEmpty(); }));
    QTest::qWait(300); // any late notification of the same change
    EXPECT_EQ(m_prompts.questions, QStringList{kReloadQuestion});
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("abcd"));
    EXPECT_TRUE(document().isModified());

    m_prompts.yesNoAnswers = {false};
    EXPECT_FALSE(document().fileSave());
    EXPECT_EQ(m_prompts.questions.back(), kOverwriteQuestion);
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("theirs")));
    EXPECT_TRUE(document().isModified());

    m_prompts.yesNoAnswers = {true};
    EXPECT_TRUE(document().fileSave());
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("abcd")));
}

TEST_F(DiskChanges, YesReloadsTheirText)
{
    opened(QStringLiteral("abc"));
    type(QStringLiteral("mine "));
    m_prompts.yesNoAnswers = {true};
    replace(scriptBytes(QStringLiteral("theirs")));
    ASSERT_TRUE(waitFor([&] { return editor().toPlainText() == QStringLiteral("theirs"); }));
    EXPECT_EQ(m_prompts.questions, QStringList{kReloadQuestion});
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(status(), kReloaded);
}

TEST_F(DiskChanges, ARemovedFileIsReportedMarkedModifiedAndSaveWritesItBack)
{
    const QString file = opened(QStringLiteral("keep me"));
    ASSERT_TRUE(QDir(m_dir.path()).rename(QStringLiteral("s.txt"), QStringLiteral("elsewhere.txt")));
    ASSERT_TRUE(waitFor([&] { return document().isModified(); }));
    EXPECT_EQ(status(), QStringLiteral("s.txt was deleted or renamed by another program: Save writes it back"));
    EXPECT_TRUE(document().fileSave());
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("keep me")));
    EXPECT_TRUE(m_prompts.questions.isEmpty());
}

// The text is modified again before the save's own notifications arrive:
// were they taken for another program's, they would ask.
TEST_F(DiskChanges, TheProgramsOwnSavesAreNotReported)
{
    opened(QStringLiteral("abc"));
    for (const QString& more : {QStringLiteral("1"), QStringLiteral("2")}) {
        type(more);
        ASSERT_TRUE(document().fileSave());
    }
    type(QStringLiteral("3"));
    QTest::qWait(500);
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_TRUE(status().isEmpty());
    EXPECT_TRUE(document().isModified());
}
