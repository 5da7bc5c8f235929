// Another program changes, replaces or removes the open file: the real
// watcher on real files, waiting for the real notifications.
#include "document/disk_file_watch.h"
#include "document/script_loading.h"
#include "support/unreadable_file.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextBlock>
#include <chrono>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class DiskChanges : public WindowFixture {
protected:
    // Tests that look at the settling set their own; the others need not
    // wait for it.
    static constexpr std::chrono::milliseconds kSettle = 10ms;
    // Longer than any test: the file does not settle until the test says so.
    static constexpr std::chrono::milliseconds kNever = 24h;

    void SetUp() override { watch().setSettleInterval(kSettle); }

    DiskFileWatch& watch() { return document().diskWatch(); }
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
    // Does `action` and waits for a look at the file after it: whatever it
    // did on disk has then been seen, and anything there was to say of it
    // said.
    bool lookedAfter(const std::function<void()>& action)
    {
        QSignalSpy looks(&watch(), &DiskFileWatch::looked);
        action();
        return waitFor([&] { return !looks.isEmpty(); });
    }
    // Nothing noticed is still waiting to be looked at.
    bool idle()
    {
        return waitFor([&] { return !watch().isSettling() && !watch().isHashing(); });
    }
    void touch(const QString& file)
    {
        QFile touched(file);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    }
    QString status() { return window().statusBar()->currentMessage(); }
    void checkUnreadable(bool edited);

    const QString kNotUnicode = QStringLiteral("s.txt is not a Unicode Text File!!!");
    const QString kBack = QStringLiteral("s.txt is back on disk as it was");

    const QString kReloaded = QStringLiteral("Reloaded s.txt: it was changed by another program");
    const QString kReloadQuestion =
        QStringLiteral("s.txt was changed by another program. Reload it and lose your changes?");
    const QString kOverwriteQuestion =
        QStringLiteral("s.txt was changed by another program since it was opened. Overwrite it?");
};

} // namespace

TEST(DiskStamps, AChangeIsAChangeOfContent)
{
    constexpr qint64 kSecond = 1'000'000'000;
    FileStamp known;
    known.state = FileStamp::Present;
    known.size = 4;
    known.modifiedNs = known.changedNs = 100 * kSecond;
    known.inode = 7;
    known.takenNs = 200 * kSecond;
    known.hash = "h1";
    FileStamp sameStat = known;
    sameStat.hash.clear();
    FileStamp touched = known;
    touched.modifiedNs = touched.changedNs = 300 * kSecond;
    FileStamp rewritten = touched;
    rewritten.hash = "h2";
    FileStamp unhashed = touched;
    unhashed.hash.clear();
    // Taken right after the file was written: a write just after the read
    // may have left the stat as it was.
    FileStamp fresh = known;
    fresh.takenNs = known.modifiedNs + kSecond / 100;
    FileStamp freshOther = fresh;
    freshOther.hash = "h2";
    FileStamp freshUnhashed = fresh;
    freshUnhashed.hash.clear();
    // Times to the nanosecond move with the kernel's clock tick, not by
    // seconds.
    FileStamp fine = known;
    fine.modifiedNs += 123;
    fine.takenNs = fine.modifiedNs + kSecond / 10;
    FileStamp fineUnhashed = fine;
    fineUnhashed.hash.clear();
    FileStamp fineFresh = fine;
    fineFresh.takenNs = fine.modifiedNs + kSecond / 1000;
    FileStamp fineFreshOther = fineFresh;
    fineFreshOther.hash = "h2";
    FileStamp unreadable = touched;
    unreadable.state = FileStamp::Unreadable;
    unreadable.hash.clear();
    const FileStamp missing;
    const struct {
        const char* name;
        const FileStamp& known;
        const FileStamp& now;
        DiskChange expected;
    } cases[] = {
        {"the same", known, known, DiskChange::None},
        {"the same stat, not hashed", known, sameStat, DiskChange::None},
        {"touched", known, touched, DiskChange::None},
        {"rewritten", known, rewritten, DiskChange::Changed},
        {"another stat, not hashed", known, unhashed, DiskChange::Changed},
        {"fresh, the same bytes", fresh, fresh, DiskChange::None},
        {"fresh, the same stat, other bytes", fresh, freshOther, DiskChange::Changed},
        {"fresh, the same stat, not hashed", fresh, freshUnhashed, DiskChange::Changed},
        {"nanosecond times, a tenth of a second old, not hashed", fine, fineUnhashed, DiskChange::None},
        {"nanosecond times, fresh, other bytes", fineFresh, fineFreshOther, DiskChange::Changed},
        {"unreadable", known, unreadable, DiskChange::Unreadable},
        {"still unreadable", unreadable, unreadable, DiskChange::None},
        {"readable again", unreadable, known, DiskChange::Changed},
        {"removed", known, missing, DiskChange::Removed},
        {"removed while unreadable", unreadable, missing, DiskChange::Removed},
        {"still missing", missing, missing, DiskChange::None},
        {"there again", missing, known, DiskChange::Changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compareStamps(c.known, c.now), c.expected);
    }
}

TEST(DiskStamps, TheHashIsOfTheBytesHoweverTheyCameIn)
{
    QByteArray bytes(200'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    const auto hashOf = [](const QByteArray& all, qsizetype piece) {
        ContentHash hash;
        for (qsizetype at = 0; at < all.size(); at += piece)
            hash.add(all.constData() + at, std::min(piece, all.size() - at));
        return hash.result();
    };
    const QByteArray whole = hashOf(bytes, bytes.size());
    for (const qsizetype piece : {1, 7, 65535, 65536, 65537, 131072})
        EXPECT_EQ(hashOf(bytes, piece), whole) << "in pieces of " << piece;

    QByteArray oneByteOther = bytes;
    oneByteOther[150'000] = char(oneByteOther[150'000] ^ 1);
    QByteArray zeroMore = bytes;
    zeroMore.append('\0');
    for (const QByteArray& other : {oneByteOther, zeroMore, bytes.left(65536), QByteArray()})
        EXPECT_NE(hashOf(other, 4096), whole) << other.size() << " bytes";
    EXPECT_NE(hashOf(QByteArray(), 1), hashOf(QByteArray(1, '\0'), 1));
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

// A large script's hash is made beside the window: a touch asks nothing
// there either.
TEST_F(DiskChanges, ATouchOfALargeScriptAsksNothing)
{
    const QString file = opened(QString(700000, u'x')); // 1.4 MB on disk
    editor().moveCursor(QTextCursor::End);
    type(QStringLiteral("d"));
    ASSERT_TRUE(lookedAfter([&] { touch(file); }));
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_TRUE(document().isModified());
}

// A touch first, which must ask nothing; then a real change, asked once.
TEST_F(DiskChanges, AChangedScriptAsksOnceAndNoKeepsTheEditsUntilSaveIsAllowed)
{
    const QString file = opened(QStringLiteral("abc"));
    editor().moveCursor(QTextCursor::End);
    type(QStringLiteral("d"));
    ASSERT_TRUE(lookedAfter([&] { touch(file); }));
    EXPECT_TRUE(m_prompts.questions.isEmpty());

    m_prompts.yesNoAnswers = {false};
    ASSERT_TRUE(lookedAfter([&] { writeInPlace(scriptBytes(QStringLiteral("theirs"))); }));
    ASSERT_TRUE(idle()); // nothing else noticed waits to be looked at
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
    ASSERT_TRUE(lookedAfter([&] {
        for (const QString& more : {QStringLiteral("1"), QStringLiteral("2")}) {
            type(more);
            ASSERT_TRUE(document().fileSave());
        }
        type(QStringLiteral("3"));
    }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_TRUE(status().isEmpty());
    EXPECT_TRUE(document().isModified());
}

// Another program takes the right to read the file away: the editor's text
// is all there is to see of it, and stays as it was; once the file can be
// read again, a change is a change like any other.
void DiskChanges::checkUnreadable(bool edited)
{
    const QString file = opened(QStringLiteral("abc"));
    if (edited) {
        editor().moveCursor(QTextCursor::End);
        type(QStringLiteral("d"));
    }
    const QString text = editor().toPlainText();
    UnreadableFile lock(file);
    if (!lock.failure.isEmpty())
        GTEST_SKIP() << qPrintable(lock.failure);
    SCOPED_TRACE(qPrintable(lock.how));
    ASSERT_TRUE(waitFor([&] { return status() == QStringLiteral("s.txt can no longer be read"); })) << qPrintable(status());
    EXPECT_EQ(editor().toPlainText(), text);
    EXPECT_EQ(document().isModified(), edited);

    lock.makeReadable();
    ASSERT_TRUE(waitFor([&] { return status() == QStringLiteral("s.txt can be read again"); })) << qPrintable(status());
    EXPECT_EQ(editor().toPlainText(), text);
    EXPECT_EQ(document().isModified(), edited);
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << qPrintable(m_prompts.messages.join(u'\n'));
    EXPECT_TRUE(m_prompts.questions.isEmpty());

    m_prompts.yesNoAnswers = {false};
    writeInPlace(scriptBytes(QStringLiteral("theirs")));
    if (edited) {
        ASSERT_TRUE(waitFor([&] { return !m_prompts.questions.isEmpty(); }));
        EXPECT_EQ(m_prompts.questions, QStringList{kReloadQuestion});
        EXPECT_EQ(editor().toPlainText(), text);
    } else {
        ASSERT_TRUE(waitFor([&] { return editor().toPlainText() == QStringLiteral("theirs"); }));
        EXPECT_FALSE(document().isModified());
    }
}

TEST_F(DiskChanges, AnUnchangedScriptWhoseFileCanNoLongerBeReadStaysAsItIs)
{
    checkUnreadable(false);
}

TEST_F(DiskChanges, AnEditedScriptWhoseFileCanNoLongerBeReadStaysAsItIs)
{
    checkUnreadable(true);
}

// Another program writes again while the editor takes in what it wrote
// first: the second text must not pass for the one that was read.
TEST_F(DiskChanges, AChangeDuringAReadIsNotTakenForWhatWasRead)
{
    const struct {
        const char* name;
        bool duringOpen; // or a reload
        bool byRename;   // or in place
    } cases[] = {
        {"open, then written in place", true, false},
        {"open, then replaced", true, true},
        {"reload, then written in place", false, false},
        {"reload, then replaced", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString second = QStringLiteral("second, %1").arg(QString::fromLatin1(c.name));
        bool wrote = false;
        const auto writeSecond = [&](int, int, int added) {
            // The read is done: what comes in is the text it gave.
            if (added == 0 || wrote || editor().toPlainText() != QStringLiteral("first"))
                return;
            wrote = true;
            if (c.byRename)
                replace(scriptBytes(second));
            else
                writeInPlace(scriptBytes(second));
        };
        if (c.duringOpen) {
            const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("first")));
            const QMetaObject::Connection hook =
                QObject::connect(editor().document(), &QTextDocument::contentsChange, writeSecond);
            ASSERT_TRUE(document().openDocumentFile(file));
            QObject::disconnect(hook);
        } else {
            opened(QStringLiteral("zero"));
            const QMetaObject::Connection hook =
                QObject::connect(editor().document(), &QTextDocument::contentsChange, writeSecond);
            writeInPlace(scriptBytes(QStringLiteral("first")));
            ASSERT_TRUE(waitFor([&] { return wrote; }));
            QObject::disconnect(hook);
        }
        ASSERT_TRUE(wrote);
        EXPECT_TRUE(waitFor([&] { return editor().toPlainText() == second; })) << qPrintable(editor().toPlainText());
        EXPECT_FALSE(document().isModified());
    }
}

// The reload's note is about that reload: after No to a later change, it
// no longer stands.
TEST_F(DiskChanges, NoToALaterChangeTakesBackTheNoteOfTheLastReload)
{
    opened(QStringLiteral("abc"));
    writeInPlace(scriptBytes(QStringLiteral("theirs")));
    ASSERT_TRUE(waitFor([&] { return editor().toPlainText() == QStringLiteral("theirs"); }));
    ASSERT_EQ(status(), kReloaded);

    type(QStringLiteral("mine "));
    m_prompts.yesNoAnswers = {false};
    writeInPlace(scriptBytes(QStringLiteral("theirs again")));
    ASSERT_TRUE(waitFor([&] { return !m_prompts.questions.isEmpty(); }));
    EXPECT_EQ(status(), QStringLiteral("s.txt was changed by another program: Save asks before writing over it"));
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("mine theirs"));
}

// A program that writes the file in pieces, taking its time: the editor
// waits until the file has stayed the same for the settle interval, shows
// no box for the half-written file meanwhile, and then takes the whole new
// text as the disk holds it.
TEST_F(DiskChanges, AFileStillBeingWrittenIsWaitedFor)
{
    opened(QStringLiteral("abc"));
    ASSERT_TRUE(idle());
    watch().setSettleInterval(kNever); // the writer takes as long as it likes
    writeInPlace({});
    EXPECT_TRUE(waitFor([&] { return watch().isSettling(); })) << "the emptied file is noticed";
    {
        QFile file(path(QStringLiteral("s.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        ASSERT_EQ(file.write("\xFF", 1), 1); // half the mark
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << qPrintable(m_prompts.messages.join(u'\n'));
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("abc"));
    EXPECT_FALSE(document().isModified());

    writeInPlace(scriptBytes(QStringLiteral("the new text")));
    watch().setSettleInterval(kSettle); // the writer is done
    ASSERT_TRUE(waitFor([&] { return editor().toPlainText() == QStringLiteral("the new text"); }));
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << qPrintable(m_prompts.messages.join(u'\n'));
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_FALSE(document().isModified()) << "the text is what the disk holds";
    EXPECT_EQ(status(), kReloaded);
}

// What the disk alone made the text modified for (the file removed,
// emptied, or no script any more) goes when the disk holds the text again,
// unless the author has typed meanwhile.
TEST_F(DiskChanges, TheMarkOfAFileGoneAwayGoesWhenItComesBack)
{
    const QString aside = path(QStringLiteral("aside.txt"));
    const struct {
        const char* name;
        std::function<void()> away;
        std::function<void()> back;
        QString note; // in the status bar while it is away
        QStringList messages;
    } cases[] = {
        {"removed", [&] { ASSERT_TRUE(QFile::rename(path(QStringLiteral("s.txt")), aside)); },
         [&] { ASSERT_TRUE(QFile::rename(aside, path(QStringLiteral("s.txt")))); },
         QStringLiteral("s.txt was deleted or renamed by another program: Save writes it back"), {}},
        {"emptied", [&] { writeInPlace({}); }, [&] { writeInPlace(scriptBytes(QStringLiteral("abc"))); },
         QStringLiteral("s.txt was emptied by another program: Save writes the text back"), {}},
        {"no script", [&] { writeInPlace("no mark here"); }, [&] { writeInPlace(scriptBytes(QStringLiteral("abc"))); },
         {}, {kNotUnicode}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.messages.clear();
        opened(QStringLiteral("abc"));
        c.away();
        ASSERT_TRUE(waitFor([&] { return document().isModified(); }));
        if (!c.note.isEmpty()) {
            EXPECT_EQ(status(), c.note);
        }
        EXPECT_EQ(editor().toPlainText(), QStringLiteral("abc"));
        c.back();
        ASSERT_TRUE(waitFor([&] { return !document().isModified(); }));
        EXPECT_EQ(editor().toPlainText(), QStringLiteral("abc"));
        EXPECT_EQ(m_prompts.messages, c.messages);
        EXPECT_TRUE(m_prompts.questions.isEmpty());
    }

    // Typed into meanwhile, the text is the author's: it stays modified.
    opened(QStringLiteral("abc"));
    writeInPlace({});
    ASSERT_TRUE(waitFor([&] { return document().isModified(); }));
    type(QStringLiteral("mine "));
    writeInPlace(scriptBytes(QStringLiteral("abc")));
    ASSERT_TRUE(waitFor([&] { return status() == kBack; }));
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("mine abc"));
}

// Another program writes the file again and again while a box about it is
// up: the changes wait for the box, one box at a time, and the last of them
// is taken after it. The text is marked modified only if it differs from
// the disk.
TEST_F(DiskChanges, ChangesWhileABoxIsUpAreTakenAfterIt)
{
    opened(QStringLiteral("abc"));
    int writes = 0;
    m_prompts.whileShown = [&](const QString&) {
        // A second box would come up while the first is: none may.
        if (writes > 0)
            return;
        for (writes = 1; writes <= 20; ++writes) {
            const QByteArray bytes =
                writes % 2 ? QByteArray("still no mark") : scriptBytes(QStringLiteral("version %1").arg(writes));
            ASSERT_TRUE(lookedAfter([&] { writeInPlace(bytes); }));
        }
    };
    writeInPlace("no mark here");
    ASSERT_TRUE(waitFor([&] { return editor().toPlainText() == QStringLiteral("version 20"); }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(m_prompts.messages, QStringList{kNotUnicode});
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(status(), kReloaded);
}

// A change that comes while the reload question is up is part of what it
// asks about: one question, and Yes takes the newest text.
TEST_F(DiskChanges, AChangeWhileTheQuestionIsUpIsPartOfIt)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        m_prompts.questions.clear();
        opened(QStringLiteral("abc"));
        type(QStringLiteral("mine "));
        bool wrote = false;
        m_prompts.whileShown = [&](const QString&) {
            if (!std::exchange(wrote, true)) {
                ASSERT_TRUE(lookedAfter([&] { replace(scriptBytes(QStringLiteral("theirs, newer"))); }));
            }
        };
        m_prompts.yesNoAnswers = {yes};
        ASSERT_TRUE(lookedAfter([&] { writeInPlace(scriptBytes(QStringLiteral("theirs"))); }));
        ASSERT_TRUE(idle());
        m_prompts.whileShown = nullptr;
        EXPECT_EQ(m_prompts.questions, QStringList{kReloadQuestion});
        EXPECT_EQ(editor().toPlainText(), yes ? QStringLiteral("theirs, newer") : QStringLiteral("mine abc"));
        EXPECT_EQ(document().isModified(), !yes);
    }
}

// What the process has read from files so far, in bytes; -1 where the
// kernel does not count it.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

// A file grown past anything the editor could hold is not read to find out
// whether it changed: it has. The reload then reads what a load reads.
TEST_F(DiskChanges, AFileGrownPastTheLimitIsNotReadWhole)
{
    const QString file = opened(QStringLiteral("abc"));
    ASSERT_TRUE(idle());
    const qint64 before = bytesRead();
    if (before < 0)
        GTEST_SKIP() << "the kernel does not count the bytes a process reads";
    {
        QFile grown(file);
        ASSERT_TRUE(grown.open(QIODevice::ReadWrite));
        ASSERT_TRUE(grown.resize(qint64(64) << 30)); // 64 GiB of zeros, no block of it on disk
    }
    ASSERT_TRUE(waitFor([&] { return !m_prompts.messages.isEmpty(); }));
    EXPECT_LT(bytesRead() - before, 2 * kLargestLoaded);
    EXPECT_EQ(m_prompts.messages,
              QStringList{QStringLiteral("s.txt holds a zero character on line 1; the text after it is not shown.")});
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("abc"));
    EXPECT_FALSE(document().isModified());
}

// Work held up in a pool of threads until released.
class HeldPool {
public:
    explicit HeldPool(QThreadPool& pool) : m_threads(pool.maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i)
            pool.start([this] { m_gate.acquire(); });
    }
    ~HeldPool() { release(); }
    void release() { m_gate.release(std::exchange(m_threads, 0)); }

private:
    QSemaphore m_gate;
    int m_threads = 0;
};

// The hash of a large script is made beside the window: the window answers
// while it waits, and the change is taken when the hash comes in.
TEST_F(DiskChanges, TheWindowAnswersWhileALargeScriptIsHashed)
{
    QString text;
    for (int i = 0; text.size() < 1500000; ++i)
        text += QStringLiteral("line %1\r\n").arg(i); // over 3 MB on disk
    opened(text);
    window().show();
    ASSERT_TRUE(idle());
    HeldPool held(watch().hashPool());
    writeInPlace(scriptBytes(QStringLiteral("theirs\r\n") + text));
    ASSERT_TRUE(waitFor([&] { return watch().isHashing(); }));

    QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor().textCursor().position(), editor().buffer().textLength());
    EXPECT_FALSE(editor().toPlainText().startsWith(QStringLiteral("theirs")));
    EXPECT_TRUE(watch().isHashing());

    held.release();
    ASSERT_TRUE(waitFor([&] { return editor().toPlainText().startsWith(QStringLiteral("theirs")); }));
    EXPECT_FALSE(document().isModified());
}
