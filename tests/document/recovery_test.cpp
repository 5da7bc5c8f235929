// Recovery copies of unsaved text: where they go, when they are written and
// removed, and what a start after a crash offers. Real files, real timers.
#include "document/recovery_keeper.h"
#include "document/recovery_store.h"
#include "app/app_ids.h"
#include "platform/command_router.h"
#include "platform/control_text.h"
#include "support/unwritable_folder.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <iostream>
#include <random>
#include <QThread>
#include <QProcess>
#include <QScopeGuard>
#include <QStatusBar>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kDeadPid = 999999999; // above any pid_max

class Recovery : public WindowFixture {
protected:
    Recovery() { qputenv("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")).toLocal8Bit()); }

    QString folder() const { return m_dir.filePath(QStringLiteral("state/tollivar/recovery")); }
    bool start(const QStringList& files)
    {
        m_app = std::make_unique<CTollivarApp>(m_profile, m_prompts);
        return m_app->InitInstance(files);
    }
    RecoveryKeeper& keeper() { return *m_app->recovery(); }
    // A copy left by a run that died.
    recovery::Copy crashed(const QString& original, const QString& text, const QDateTime& time, qint64 pid = kDeadPid)
    {
        recovery::Copy copy = recovery::copyFor(folder(), recovery::Kind::Edits, original, pid);
        EXPECT_TRUE(recovery::write(copy, scriptBytes(text)).isEmpty());
        copy.time = time;
        QFile sidecar(copy.sidecarPath);
        EXPECT_TRUE(sidecar.open(QIODevice::WriteOnly));
        sidecar.write(recovery::sidecarText(copy));
        return copy;
    }
    QString question(const QString& name, const QDateTime& time) const
    {
        return QStringLiteral("Tollivar closed without saving %1 on %2. Restore the unsaved changes?")
            .arg(name, shownRecoveryTime(time));
    }
    // The restore questions asked (start-up also asks for the data locations).
    QStringList restoreQuestions() const
    {
        return m_prompts.questions.filter(QStringLiteral("Tollivar closed without saving"));
    }
    QStringList copiesOnDisk() const
    {
        return QDir(folder()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    }
    QByteArray ownCopy()
    {
        const auto copies = recovery::list(folder());
        for (const recovery::Copy& copy : copies)
            if (copy.pid == QCoreApplication::applicationPid())
                return readFile(copy.copyPath);
        return QByteArray("<none>");
    }
};

} // namespace

TEST(RecoveryStore, NamesSidecarsAndListingSkipJunk)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("r"));
    using recovery::Kind;
    // Two processes, two files: four names.
    QStringList names;
    for (qint64 pid : {100, 200})
        for (const QString& file : {QStringLiteral("/a/s.txt"), QStringLiteral("/b/s.txt")})
            names << recovery::copyFor(folder, Kind::Edits, file, pid).copyPath;
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 4);

    recovery::Copy odd = recovery::copyFor(folder, Kind::Edits, QStringLiteral("/x/line\nbreak=.txt"), 5);
    ASSERT_TRUE(recovery::write(odd, "\xFF\xFE").isEmpty());
    recovery::Copy later = recovery::copyFor(folder, Kind::Edits, QString(), 6);
    QThread::msleep(5);
    ASSERT_TRUE(recovery::write(later, "\xFF\xFE").isEmpty());
    // Junk: a stray file, a bad sidecar, a sidecar whose copy is missing, a
    // sidecar under another name.
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folder + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(QStringLiteral("notes.txt"), "hello");
    put(QStringLiteral("bad.info"), "tollivar-recovery 1\nkind=edits\npid=x\n");
    recovery::Copy missing = recovery::copyFor(folder, Kind::Edits, QStringLiteral("/m.txt"), 7);
    missing.time = QDateTime::currentDateTimeUtc();
    put(QFileInfo(missing.sidecarPath).fileName(), recovery::sidecarText(missing));
    put(QStringLiteral("renamed.info"), recovery::sidecarText(later));
    put(QStringLiteral("binary.info"), QByteArray(300, '\0'));

    const QList<recovery::Copy> found = recovery::list(folder);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].original, QString());
    EXPECT_EQ(found[0].pid, 6);
    EXPECT_EQ(found[1].original, QStringLiteral("/x/line\nbreak=.txt"));
    EXPECT_EQ(found[1].copyPath, odd.copyPath);
    EXPECT_TRUE(recovery::list(dir.filePath(QStringLiteral("none"))).isEmpty());
}

// A writer killed at random moments, most of them inside a write: each copy
// left behind holds one whole text or the other, never a mix or a part.
TEST(RecoveryStore, AKillDuringAWriteLeavesTheOldCopyOrTheNew)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("r"));
    std::mt19937 random(7);
    int killed = 0;
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(RECOVERY_WRITER), {folder});
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer did not start";
        QThread::msleep(std::uniform_int_distribution<int>(5, 60)(random));
        writer.kill(); // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(10000));
        killed += writer.exitStatus() == QProcess::CrashExit;
    }
    EXPECT_EQ(killed, 12) << "every writer was still writing when it was killed";

    const QList<recovery::Copy> left = recovery::list(folder);
    EXPECT_GE(left.size(), 6) << "most writers had finished a first copy";
    for (const recovery::Copy& copy : left) {
        QFile file(copy.copyPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes == QByteArray(4 << 20, 'a') || bytes == QByteArray(3 << 20, 'b'))
            << copy.copyPath.toStdString() << ": " << bytes.size() << " bytes";
        EXPECT_EQ(copy.original, QStringLiteral("/scripts/ferry.txt"));
    }
}

// What a killed run can leave half done goes; a whole pair, a running
// process's files and anything not named as a copy stay.
TEST(RecoveryStore, LeftoversOfDeadRunsGo)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    using recovery::Kind;
    const auto name = [&](Kind kind, qint64 pid, const QString& end) {
        return QFileInfo(recovery::copyFor(folder, kind, QStringLiteral("/s.txt"), pid).copyPath).completeBaseName() + end;
    };
    const QStringList gone{
        name(Kind::BeforeSave, kDeadPid, QStringLiteral(".txt")),       // its sidecar went first
        name(Kind::Edits, kDeadPid - 1, QStringLiteral(".info")),       // its copy went by hand
        name(Kind::Edits, kDeadPid - 2, QStringLiteral(".txt.Ab12Cd")), // a write cut short
    };
    const QStringList stay{
        name(Kind::Edits, kDeadPid - 3, QStringLiteral(".txt")),  name(Kind::Edits, kDeadPid - 3, QStringLiteral(".info")),
        name(Kind::BeforeSave, getpid(), QStringLiteral(".txt")), // its sidecar is being written
        name(Kind::Edits, getppid(), QStringLiteral(".txt.Ab12Cd")),
        QStringLiteral("notes.txt"),
        QStringLiteral("abc-999999999-edits.txt"),
    };
    for (const QString& each : gone + stay) {
        QFile f(folder + u'/' + each);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    recovery::removeLeftovers(folder);
    QStringList expected = stay;
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString(),
              expected.join(u' ').toStdString());
}

TEST_F(Recovery, TypingWritesAValidScriptAfterAPauseAndSavingRemovesIt)
{
    ASSERT_TRUE(start({}));
    type(QStringLiteral("class a {\n}"));
    EXPECT_EQ(ownCopy(), QByteArray("<none>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ownCopy() != QByteArray("<none>"); }, RecoveryKeeper::kPauseMs + 3000));
    EXPECT_EQ(ownCopy(), scriptBytes(QStringLiteral("class a {\r\n}")));
    m_prompts.fileAnswers.push_back(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(document().fileSave());
    EXPECT_TRUE(copiesOnDisk().isEmpty());
}

TEST_F(Recovery, TheCopyGoesWhenTheEditsAreGivenUpOrUndone)
{
    ASSERT_TRUE(start({}));
    type(QStringLiteral("x"));
    keeper().writeNow();
    ASSERT_EQ(copiesOnDisk().size(), 1);
    QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(document().isModified());
    EXPECT_TRUE(copiesOnDisk().isEmpty());

    type(QStringLiteral("y"));
    keeper().writeNow();
    ASSERT_EQ(copiesOnDisk().size(), 1);
    m_prompts.saveAnswers.push_back(SaveAnswer::No);
    ASSERT_TRUE(document().fileNew());
    EXPECT_TRUE(copiesOnDisk().isEmpty());

    type(QStringLiteral("z"));
    keeper().writeNow();
    m_prompts.saveAnswers.push_back(SaveAnswer::Cancel);
    EXPECT_FALSE(window().close());
    EXPECT_EQ(copiesOnDisk().size(), 1);
    m_prompts.saveAnswers.push_back(SaveAnswer::No);
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(copiesOnDisk().isEmpty());
}

TEST_F(Recovery, AtStartTheCopyOfTheFileIsOfferedAndYesRestoresItModified)
{
    const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("on disk")));
    const QDateTime time = QDateTime::currentDateTime().addSecs(-60);
    crashed(file, QStringLiteral("unsaved\r\nwork"), time);
    crashed(path(QStringLiteral("other.txt")), QStringLiteral("not this one"), time);
    ASSERT_TRUE(start({file}));
    EXPECT_EQ(restoreQuestions().value(0), question(QStringLiteral("s.txt"), time));
    EXPECT_EQ(editor().windowText(), QStringLiteral("unsaved\r\nwork"));
    EXPECT_EQ(document().pathName(), file);
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("on disk")));
    // The crashed run's copy is now this run's.
    EXPECT_EQ(ownCopy(), scriptBytes(QStringLiteral("unsaved\r\nwork")));
    EXPECT_EQ(copiesOnDisk().size(), 2);
    ASSERT_TRUE(document().fileSave());
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("unsaved\r\nwork")));
}

TEST_F(Recovery, NoRemovesTheCopyAndACopyOfALiveInstanceIsNotOffered)
{
    const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("on disk")));
    crashed(file, QStringLiteral("unsaved"), QDateTime::currentDateTime());
    crashed(file, QStringLiteral("theirs"), QDateTime::currentDateTime(), getppid());
    m_prompts.yesNoAnswers = {false};
    ASSERT_TRUE(start({file}));
    EXPECT_EQ(restoreQuestions().size(), 1);
    EXPECT_EQ(editor().windowText(), QStringLiteral("on disk"));
    EXPECT_FALSE(document().isModified());
    ASSERT_EQ(recovery::list(folder()).size(), 1);
    EXPECT_EQ(recovery::list(folder()).front().pid, getppid());
}

TEST_F(Recovery, UntitledCopiesAreOfferedNewestFirstAndOneWhoseFileIsGoneProposesItsName)
{
    const QDateTime now = QDateTime::currentDateTime();
    crashed(QString(), QStringLiteral("older"), now.addSecs(-300), kDeadPid);
    crashed(path(QStringLiteral("gone.txt")), QStringLiteral("of a lost file"), now.addSecs(-100), kDeadPid - 1);
    crashed(QString(), QStringLiteral("newest"), now.addSecs(-10), kDeadPid - 2);
    m_prompts.yesNoAnswers = {false, true};
    ASSERT_TRUE(start({}));
    EXPECT_EQ(restoreQuestions(),
              (QStringList{question(QStringLiteral("ai_script.txt"), now.addSecs(-10)),
                           question(QStringLiteral("gone.txt"), now.addSecs(-100))}));
    EXPECT_EQ(editor().windowText(), QStringLiteral("of a lost file"));
    EXPECT_TRUE(document().pathName().isEmpty());
    EXPECT_EQ(document().title(), QStringLiteral("gone.txt"));
    EXPECT_TRUE(document().isModified());
    // The older one stays for a later start.
    EXPECT_EQ(copiesOnDisk().size(), 2);

    m_prompts.proposals.clear();
    m_prompts.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(document().fileSave());
    EXPECT_EQ(m_prompts.proposals, QStringList{QStringLiteral("gone.txt")});
}

TEST_F(Recovery, ACopyOverTheTextLimitIsReportedAndKept)
{
    const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("small")));
    const recovery::Copy big = crashed(file, QString(qtext::kTextLimit + 1, u'a'), QDateTime::currentDateTime());
    ASSERT_TRUE(start({file}));
    EXPECT_EQ(m_prompts.messages,
              QStringList{QStringLiteral("s.txt is too large: at most 10,485,760 characters can be edited.")});
    EXPECT_EQ(editor().windowText(), QStringLiteral("small"));
    EXPECT_FALSE(document().isModified());
    EXPECT_TRUE(QFileInfo::exists(big.copyPath));
}

// A folder that cannot be written stands in for a full one: the test cannot
// mount a small file system without privileges, and a folder's mode does not
// stop root, so a plain file stands where the folder should be.
TEST_F(Recovery, AnUnwritableFolderIsReportedOnceAndEditingAndSavingGoOn)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder()).absolutePath()));
    writeFile(QStringLiteral("state/tollivar/recovery"), "not a folder");
    ASSERT_TRUE(start({}));
    QStringList shown;
    QObject::connect(window().statusBar(), &QStatusBar::messageChanged, [&](const QString& m) {
        if (!m.isEmpty())
            shown << m;
    });
    type(QStringLiteral("a"));
    keeper().writeNow();
    type(QStringLiteral("b"));
    keeper().writeNow();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Cannot write the recovery copy of ai_script.txt: ")));
    EXPECT_EQ(m_prompts.messages, QStringList{});
    m_prompts.fileAnswers.push_back(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(document().fileSave());
    EXPECT_EQ(readFile(path(QStringLiteral("a.txt"))), scriptBytes(QStringLiteral("ab")));
}

TEST_F(Recovery, TheConfigSwitchIsStoredAndOffWritesNoCopy)
{
    ASSERT_TRUE(start({}));
    type(QStringLiteral("x"));
    keeper().writeNow();
    ASSERT_EQ(copiesOnDisk().size(), 1);
    QAction* item = window().router().action(ids::ID_CONFIG_RECOVERY);
    window().router().updateStates();
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    window().router().updateStates();
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(copiesOnDisk().isEmpty());
    EXPECT_EQ(m_profile.readInt(QStringLiteral("OPTION"), QStringLiteral("Recovery"), 1), 0);
    type(QStringLiteral("y"));
    keeper().writeNow();
    EXPECT_TRUE(copiesOnDisk().isEmpty());
}

TEST_F(Recovery, AnInterruptedInPlaceSaveIsOfferedBackAtStart)
{
    const QString file = writeFile(QStringLiteral("s.txt"), QByteArray("half new, half"));
    recovery::Copy before = recovery::copyFor(folder(), recovery::Kind::BeforeSave, file, kDeadPid);
    ASSERT_TRUE(recovery::write(before, scriptBytes(QStringLiteral("as it was"))).isEmpty());
    const QString other = writeFile(QStringLiteral("t.txt"), QByteArray("left alone"));
    recovery::Copy declined = recovery::copyFor(folder(), recovery::Kind::BeforeSave, other, kDeadPid);
    ASSERT_TRUE(recovery::write(declined, scriptBytes(QStringLiteral("t before"))).isEmpty());
    // Newest first: t.txt was written last.
    m_prompts.yesNoAnswers = {false, true};
    ASSERT_TRUE(start({file}));
    EXPECT_EQ(m_prompts.questions.filter(QStringLiteral("interrupted")),
              (QStringList{QStringLiteral("The last save of t.txt was interrupted. Restore the file as it was before that save?"),
                           QStringLiteral("The last save of s.txt was interrupted. Restore the file as it was before that save?")}));
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("as it was")));
    EXPECT_EQ(editor().windowText(), QStringLiteral("as it was"));
    EXPECT_EQ(readFile(other), QByteArray("left alone"));
    EXPECT_TRUE(copiesOnDisk().isEmpty());
}

// The folder must refuse new files for the save to go in place, which a
// folder's mode does not do for root.
TEST_F(Recovery, AnInPlaceSaveKeepsTheOldBytesOnlyWhileItWrites)
{
    const QString locked = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString file = locked + QStringLiteral("/s.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(scriptBytes(QStringLiteral("old")));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0500), 0);
    const auto unlock = qScopeGuard([&] { ::chmod(QFile::encodeName(locked).constData(), 0700); });
    if (QFileInfo(locked).isWritable())
        GTEST_SKIP() << "running as root: the folder still takes new files";
    ASSERT_TRUE(start({file}));
    QByteArray keptWhileWriting;
    // After the keeper's own handler: the old bytes are kept as the write begins.
    QObject::connect(&document(), &Document::inPlaceWriteStarting, &document(), [&](const QString&) {
        for (const recovery::Copy& copy : recovery::list(folder()))
            if (copy.kind == recovery::Kind::BeforeSave)
                keptWhileWriting = readFile(copy.copyPath);
    });
    type(QStringLiteral("new "));
    ASSERT_TRUE(document().fileSave());
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("new old")));
    EXPECT_EQ(keptWhileWriting, scriptBytes(QStringLiteral("old")));
    EXPECT_TRUE(recovery::list(folder()).isEmpty());
}

// A save in place killed at moments found from outside: before the old bytes
// are kept, once they are, as the file begins to change and after. Each time
// the file holds the new bytes with nothing kept, or the old bytes are kept
// whole and the next start puts them back byte for byte.
TEST_F(Recovery, AKillDuringAnInPlaceSaveLeavesTheNewFileOrGivesTheOldBytesBack)
{
    const QString locked = path(QStringLiteral("locked")), home = path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(locked) && QDir().mkpath(home) && QDir().mkpath(path(QStringLiteral("state"))));
    const QString file = locked + QStringLiteral("/s.txt");
    // Large, so that writing them takes a while; they differ from the first
    // character on.
    QString oldText, newText;
    for (int i = 0; i < 20000; ++i)
        oldText += QStringLiteral("old line %1 of the script\r\n").arg(i);
    for (int i = 0; i < 100000; ++i)
        newText += QStringLiteral("new line %1, longer than the old one was\r\n").arg(i);
    const QByteArray oldBytes = scriptBytes(oldText), newBytes = scriptBytes(newText);
    writeFile(QStringLiteral("new.txt"), newBytes);
    const auto putOldBytes = [&] {
        QFile f(file); // rewritten where it stands: its folder may take no new file
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(oldBytes), oldBytes.size());
    };
    putOldBytes();
    const UnwritableFolder lock(locked, file, {m_dir.path(), home, path(QStringLiteral("state"))});
    if (!lock.failure.isEmpty())
        GTEST_SKIP() << qPrintable(lock.failure);
    std::cout << "the folder refuses new files by " << qPrintable(lock.how) << "\n";
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

    const QString interrupted =
        QStringLiteral("The last save of s.txt was interrupted. Restore the file as it was before that save?");
    enum class After { Saving, Kept, Changing, Dropping, Never };
    const struct {
        const char* name;
        After after;
        int delayUs;
        int tries; // until one kill lands inside the write, for Changing
    } moments[] = {
        {"as the save begins", After::Saving, 0, 1},
        {"while the old bytes are kept", After::Saving, 20000, 1},
        {"once the old bytes are kept", After::Kept, 0, 1},
        {"as the file begins to change", After::Changing, 0, 6},
        {"1 ms after the old bytes are kept", After::Kept, 1000, 1},
        {"4 ms after", After::Kept, 4000, 1},
        {"15 ms after", After::Kept, 15000, 1},
        {"40 ms after", After::Kept, 40000, 1},
        {"as the kept bytes are dropped", After::Dropping, 0, 1},
        {"not at all", After::Never, 0, 1},
    };
    bool halfWrittenSeen = false;
    for (const auto& moment : moments) {
        for (int attempt = 0; attempt < moment.tries; ++attempt) {
            SCOPED_TRACE(moment.name);
            m_app.reset();
            putOldBytes();
            QProcess saver;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), home);
            // Killed in all but one run: its leaks are not what this test looks at.
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
            saver.setProcessEnvironment(environment);
            QStringList arguments{home + QStringLiteral("/profile.ini"), file, path(QStringLiteral("new.txt"))};
            if (lock.user >= 0)
                arguments = QStringList{QStringLiteral("--user"), QString::number(lock.user)} + arguments;
            saver.start(QStringLiteral(IN_PLACE_SAVER), arguments);
            ASSERT_TRUE(saver.waitForReadyRead(60000)) << "the saver did not start: " << saver.readAllStandardError().toStdString();
            const recovery::Copy copy = recovery::copyFor(folder(), recovery::Kind::BeforeSave, file, saver.processId());
            const QByteArray sidecar = QFile::encodeName(copy.sidecarPath), target = QFile::encodeName(file);
            const auto changing = [&] {
                char head[8] = {};
                const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC);
                const bool read = fd >= 0 && ::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head);
                if (fd >= 0)
                    ::close(fd);
                return read && QByteArray(head, sizeof head) != oldBytes.left(sizeof head);
            };
            bool keptSeen = false;
            QElapsedTimer waited;
            waited.start();
            const auto reached = [&] {
                switch (moment.after) {
                case After::Saving: return true;
                case After::Kept: return ::access(sidecar.constData(), F_OK) == 0;
                case After::Changing: return changing();
                case After::Dropping:
                    if (::access(sidecar.constData(), F_OK) == 0)
                        keptSeen = true;
                    return keptSeen && ::access(sidecar.constData(), F_OK) != 0;
                case After::Never: return false;
                }
                return false;
            };
            while (moment.after != After::Never && !reached() && !saver.waitForFinished(0) && waited.elapsed() < 60000) {
            }
            if (moment.delayUs > 0)
                QThread::usleep(moment.delayUs);
            if (moment.after != After::Never)
                saver.kill(); // SIGKILL
            ASSERT_TRUE(saver.state() == QProcess::NotRunning || saver.waitForFinished(60000));
            const QByteArray errors = saver.readAllStandardError();
            if (moment.after == After::Never) {
                ASSERT_EQ(saver.exitStatus(), QProcess::NormalExit);
                ASSERT_EQ(saver.exitCode(), 0) << errors.toStdString();
            }

            // What the kill left.
            const QByteArray left = readFile(file);
            QList<recovery::Copy> kept;
            for (const recovery::Copy& each : recovery::list(folder()))
                if (each.kind == recovery::Kind::BeforeSave)
                    kept << each;
            ASSERT_LE(kept.size(), 1);
            if (!kept.isEmpty()) {
                EXPECT_TRUE(readFile(kept.front().copyPath) == oldBytes) << "the kept copy is whole";
            }
            const bool halfWritten = left != oldBytes && left != newBytes;
            halfWrittenSeen = halfWrittenSeen || halfWritten;
            EXPECT_TRUE(!halfWritten || !kept.isEmpty()) << "a half-written file has its old bytes kept";
            if (moment.after == After::Never) {
                EXPECT_TRUE(left == newBytes);
                EXPECT_TRUE(kept.isEmpty());
            }

            // The next start, answering Yes.
            m_prompts.questions.clear();
            m_prompts.messages.clear();
            ASSERT_TRUE(start({file}));
            EXPECT_EQ(m_prompts.questions.filter(QStringLiteral("interrupted")),
                      kept.isEmpty() ? QStringList{} : QStringList{interrupted});
            EXPECT_EQ(m_prompts.messages, QStringList{});
            const QByteArray after = readFile(file);
            EXPECT_TRUE(after == (kept.isEmpty() ? left : oldBytes)) << "the file holds " << after.size() << " bytes";
            EXPECT_TRUE(scriptBytes(editor().windowText()) == after) << "the window shows the file";
            EXPECT_FALSE(document().isModified());
            const QStringList leftOver = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
            EXPECT_TRUE(leftOver.isEmpty()) << "left in the recovery folder: " << qPrintable(leftOver.join(u' '));

            struct stat now {};
            ASSERT_EQ(::stat(target.constData(), &now), 0);
            EXPECT_EQ(now.st_ino, before.st_ino) << "the save went in place";
            EXPECT_EQ(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                      QStringList{QStringLiteral("s.txt")});
            if (halfWrittenSeen)
                break;
        }
    }
    EXPECT_TRUE(halfWrittenSeen) << "no kill landed inside the write";
}
