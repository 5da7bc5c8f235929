// Recovery copies of unsaved text: where they go, when they are written and
// removed, and what a start after a crash offers. Real files, real child
// processes killed at moments they tell, timers on a clock the test drives.
#include "app/app_ids.h"
#include "document/recovery_keeper.h"
#include "document/recovery_store.h"
#include "platform/command_router.h"
#include "platform/control_text.h"
#include "support/child_run.h"
#include "support/unwritable_folder.h"
#include "support/window_fixture.h"
#include "app/script_windows.h"
#include "support/window_text.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStatusBar>
#include <QUrl>
#include <csignal>
#include <grp.h>
#include <cstring>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A run that died: nobody holds its copies' locks.
QString deadRun(int n)
{
    return QStringLiteral("dead%1").arg(n, 4, 10, QLatin1Char('0'));
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

FileIdentity identityAt(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << qPrintable(path);
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

void rewriteSidecar(const recovery::Copy& copy)
{
    QFile sidecar(copy.sidecarPath);
    ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sidecar.write(recovery::sidecarText(copy));
}

// A copy written as a run does, by a run that then died.
recovery::Copy written(const QString& folder, recovery::Kind kind, const QString& original, const QByteArray& bytes,
                       const QString& run)
{
    recovery::Copy copy = recovery::copyFor(folder, kind, original, run);
    if (kind == recovery::Kind::BeforeSave)
        copy.identity = identityAt(original);
    recovery::LockedFile lock;
    EXPECT_EQ(recovery::write(copy, lock, bytes), QString());
    return copy;
}

class Recovery : public WindowFixture {
protected:
    Recovery() { qputenv("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")).toLocal8Bit()); }

    QString folder() const { return m_dir.filePath(QStringLiteral("state/tollivar/recovery")); }
    bool start(const QStringList& files)
    {
        m_app = std::make_unique<CTollivarApp>(m_profile, m_prompts);
        return m_app->InitInstance(files);
    }
    // The next start, with nothing asked or said yet.
    bool startAgain(const QStringList& files)
    {
        m_app.reset();
        m_prompts.questions.clear();
        m_prompts.messages.clear();
        m_prompts.whichItems.clear();
        return start(files);
    }
    RecoveryKeeper& keeper() { return *m_app->recovery(); }
    // A copy of unsaved edits left by a run that died.
    recovery::Copy crashed(const QString& original, const QString& text, const QDateTime& time,
                           const QString& run = deadRun(1))
    {
        recovery::Copy copy = written(folder(), recovery::Kind::Edits, original, scriptBytes(text), run);
        copy.time = time;
        rewriteSidecar(copy);
        return copy;
    }
    recovery::Copy keptBefore(const QString& file, const QByteArray& bytes, const QString& run = deadRun(1))
    {
        return written(folder(), recovery::Kind::BeforeSave, file, bytes, run);
    }
    QString question(const QString& name, const QDateTime& time) const
    {
        return QStringLiteral("Tollivar closed without saving %1 on %2. Restore the unsaved changes?")
            .arg(name, shownRecoveryTime(time));
    }
    static QString interrupted(const QString& file)
    {
        return QStringLiteral("The last save of %1 was interrupted. Restore the file as it was before that save?").arg(file);
    }
    // The questions about copies (start-up also asks for the data locations).
    QStringList restoreQuestions() const
    {
        QStringList asked = m_prompts.questions.filter(QStringLiteral("closed without saving"));
        asked += m_prompts.questions.filter(QStringLiteral("interrupted"));
        return asked;
    }
    QString setAsideNotice(const QStringList& lines) const
    {
        return (lines.size() == 1
                    ? QStringLiteral("This recovery copy cannot be used and is offered no more; it stays in %1:")
                    : QStringLiteral("These recovery copies cannot be used and are offered no more; they stay in %1:"))
                   .arg(folder())
            + u'\n' + lines.join(u'\n');
    }
    QStringList copiesOnDisk() const
    {
        return QDir(folder()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    }
    QByteArray ownCopy()
    {
        for (const recovery::Copy& copy : recovery::list(folder()))
            if (copy.run == recovery::thisRun())
                return readFile(copy.copyPath);
        return QByteArray("<none>");
    }
    // A clock that moves only when the test moves it, and waits that never
    // end unless the test sets them.
    qint64 m_clock = 0;
    RecoveryTiming timing(int pauseMs, int longestMs = 3'600'000)
    {
        return {pauseMs, longestMs, [this] { return m_clock; }};
    }
};

const QString kSetAsideLarge = QStringLiteral("the copy is larger than the 40 MiB a script can take");

} // namespace

TEST(RecoveryStore, NamesSidecarsAndListingSkipJunk)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("r"));
    using recovery::Kind;
    // Two runs, two files: four names.
    QStringList names;
    for (const QString& run : {QStringLiteral("100"), QStringLiteral("200")})
        for (const QString& file : {QStringLiteral("/a/s.txt"), QStringLiteral("/b/s.txt")})
            names << recovery::copyFor(folder, Kind::Edits, file, run).copyPath;
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 4);

    const recovery::Copy odd = written(folder, Kind::Edits, QStringLiteral("/x/line\nbreak=.txt"), "\xFF\xFE", "5");
    // Most likely within the same tick of the clock: the sequence orders them.
    const recovery::Copy later = written(folder, Kind::Edits, QString(), "\xFF\xFE", "6");
    // Written by an earlier version: a process id, no sequence.
    recovery::Copy first = recovery::copyFor(folder, Kind::Edits, QStringLiteral("/old.txt"), QStringLiteral("77"));
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folder + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(QFileInfo(first.copyPath).fileName(), "\xFF\xFE");
    put(QFileInfo(first.sidecarPath).fileName(),
        "tollivar-recovery 1\nkind=edits\npid=77\ntime=2020-01-02T03:04:05.000Z\npath=%2Fold.txt\n");
    // Junk: a stray file, a bad sidecar, a sidecar whose copy is missing, a
    // sidecar under another name, a binary one, a FIFO and a link named as
    // sidecars, and a before-save sidecar that names no file.
    put(QStringLiteral("notes.txt"), "hello");
    put(QStringLiteral("bad.info"), "tollivar-recovery 2\nkind=edits\nrun=x\n");
    recovery::Copy missing = recovery::copyFor(folder, Kind::Edits, QStringLiteral("/m.txt"), QStringLiteral("7"));
    missing.time = QDateTime::currentDateTimeUtc();
    put(QFileInfo(missing.sidecarPath).fileName(), recovery::sidecarText(missing));
    put(QStringLiteral("renamed.info"), recovery::sidecarText(later));
    put(QStringLiteral("binary.info"), QByteArray(300, '\0'));
    const recovery::Copy fifo = recovery::copyFor(folder, Kind::Edits, QStringLiteral("/f.txt"), QStringLiteral("8"));
    put(QFileInfo(fifo.copyPath).fileName(), "\xFF\xFE");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo.sidecarPath).constData(), 0600), 0);
    recovery::Copy linked = recovery::copyFor(folder, Kind::Edits, QStringLiteral("/l.txt"), QStringLiteral("9"));
    linked.time = QDateTime::currentDateTimeUtc();
    put(QFileInfo(linked.copyPath).fileName(), "\xFF\xFE");
    put(QStringLiteral("elsewhere"), recovery::sidecarText(linked));
    ASSERT_EQ(::symlink("elsewhere", QFile::encodeName(linked.sidecarPath).constData()), 0);
    recovery::Copy nameless = recovery::copyFor(folder, Kind::BeforeSave, QStringLiteral("/n.txt"), QStringLiteral("a"));
    nameless.time = QDateTime::currentDateTimeUtc();
    put(QFileInfo(nameless.copyPath).fileName(), "x");
    put(QFileInfo(nameless.sidecarPath).fileName(), recovery::sidecarText(nameless));

    const QList<recovery::Copy> found = recovery::list(folder);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].original, QString());
    EXPECT_EQ(found[0].run, QStringLiteral("6"));
    EXPECT_EQ(found[1].original, QStringLiteral("/x/line\nbreak=.txt"));
    EXPECT_EQ(found[1].copyPath, odd.copyPath);
    EXPECT_LT(found[1].sequence, found[0].sequence);
    EXPECT_EQ(found[2].original, QStringLiteral("/old.txt"));
    EXPECT_EQ(found[2].run, QStringLiteral("77"));
    EXPECT_TRUE(recovery::list(dir.filePath(QStringLiteral("none"))).isEmpty());

    // A before-save sidecar records the file its bytes came from.
    recovery::Copy kept = recovery::copyFor(folder, Kind::BeforeSave, QStringLiteral("/k.txt"), QStringLiteral("b"));
    kept.identity = FileIdentity{2049, 1234567};
    kept.time = QDateTime::currentDateTimeUtc();
    kept.sequence = 12;
    kept.leftAlone = QStringLiteral("it is: another file");
    recovery::Copy back;
    ASSERT_TRUE(recovery::parseSidecar(recovery::sidecarText(kept), back));
    EXPECT_EQ(back.identity, kept.identity);
    EXPECT_EQ(back.sequence, 12u);
    EXPECT_EQ(back.leftAlone, kept.leftAlone);
}

// The writer says when it is half way through a write and waits there to
// be killed: what is left holds the text before that write whole, or no
// copy at all, and the cut write's temporary file goes as a leftover.
TEST(RecoveryStore, AKillInsideAWriteLeavesTheCopyBeforeIt)
{
    QTemporaryDir dir;
    const struct {
        int killedIn;
        QByteArray left; // empty: no copy
    } rows[] = {
        {1, {}},
        {2, QByteArray(64 << 10, 'a')},
        {3, QByteArray(48 << 10, 'b')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.killedIn);
        const QString folder = dir.filePath(QString::number(row.killedIn));
        QProcess writer;
        writer.start(QStringLiteral(RECOVERY_WRITER), {folder, QStringLiteral("stop-in"), QString::number(row.killedIn)});
        while (!writer.canReadLine() && writer.waitForReadyRead(60000)) {
        }
        ASSERT_EQ(writer.readLine().trimmed(), QByteArray("inside write ") + QByteArray::number(row.killedIn));
        writer.kill(); // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(60000));
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);

        const QList<recovery::Copy> left = recovery::list(folder);
        ASSERT_EQ(left.size(), row.left.isEmpty() ? 0 : 1);
        if (!row.left.isEmpty()) {
            EXPECT_TRUE(bytesOf(left.front().copyPath) == row.left);
            EXPECT_EQ(left.front().original, QStringLiteral("/scripts/ferry.txt"));
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".txt.")).size(), 1)
            << "the cut write's temporary file";
        recovery::removeLeftovers(folder);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), row.left.isEmpty() ? 0 : 3)
            << "the pair (if any) and the sequence counter: "
            << qPrintable(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' '));
    }
}

// What a killed run can leave half done goes; a whole pair, what a live
// run holds and anything not named as a copy stay.
TEST(RecoveryStore, LeftoversOfDeadRunsGo)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("r"));
    ASSERT_EQ(private_folder::prepare(folder), QString());
    using recovery::Kind;
    const auto name = [&](Kind kind, const QString& run, const QString& end) {
        return QFileInfo(recovery::copyFor(folder, kind, QStringLiteral("/s.txt"), run).copyPath).completeBaseName() + end;
    };
    const QStringList gone{
        name(Kind::BeforeSave, deadRun(1), QStringLiteral(".txt")),       // its sidecar went first
        name(Kind::Edits, deadRun(2), QStringLiteral(".info")),           // its copy went by hand
        name(Kind::Edits, deadRun(3), QStringLiteral(".txt.Ab12Cd")),     // a write cut short
        name(Kind::Edits, deadRun(3), QStringLiteral(".info.9f00e1")),
    };
    const QStringList live{
        name(Kind::BeforeSave, QStringLiteral("11fe"), QStringLiteral(".txt")), // its sidecar is being written
        name(Kind::Edits, QStringLiteral("11fe"), QStringLiteral(".txt.Ab12Cd")),
    };
    const QStringList stay = live + QStringList{
        name(Kind::Edits, deadRun(4), QStringLiteral(".txt")),
        name(Kind::Edits, deadRun(4), QStringLiteral(".info")),
        QStringLiteral("notes.txt"),
        QStringLiteral("abc-999999999-edits.txt"),
    };
    for (const QString& each : gone + stay) {
        QFile f(folder + u'/' + each);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::vector<recovery::LockedFile> held(std::size_t(live.size()));
    for (qsizetype i = 0; i < live.size(); ++i)
        ASSERT_EQ(private_folder::claim(folder, live[i], held[std::size_t(i)]), private_folder::ClaimResult::Taken);
    recovery::removeLeftovers(folder);
    QStringList expected = stay;
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString(),
              expected.join(u' ').toStdString());
}

// Nobody else may read a copy: the folder is 0700 and every file in it 0600
// whatever the umask; a folder that is wider is tightened, one that is
// another user's or a link is not used.
TEST(RecoveryStore, TheFolderAndItsFilesArePrivate)
{
    QTemporaryDir dir;
    for (const mode_t mask : {mode_t(022), mode_t(0), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        const QString folder = dir.filePath(QStringLiteral("state%1/tollivar/recovery").arg(mask));
        const mode_t old = ::umask(mask);
        recovery::Copy copy = written(folder, recovery::Kind::Edits, QStringLiteral("/s.txt"), "\xFF\xFE", "1");
        ::umask(old);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(QFileInfo(folder).path()), 0700u) << "a folder it made on the way";
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(files.size(), 3) << qPrintable(files.join(u' '));
        for (const QString& file : files)
            EXPECT_EQ(modeOf(folder + u'/' + file), 0600u) << qPrintable(file);
    }

    const QString wide = dir.filePath(QStringLiteral("wide"));
    ASSERT_TRUE(QDir().mkpath(wide));
    ASSERT_EQ(::chmod(QFile::encodeName(wide).constData(), 0755), 0);
    written(wide, recovery::Kind::Edits, QStringLiteral("/s.txt"), "\xFF\xFE", "1");
    EXPECT_EQ(modeOf(wide), 0700u);

    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_EQ(::symlink(QFile::encodeName(wide).constData(), QFile::encodeName(link).constData()), 0);
    recovery::LockedFile lock;
    recovery::Copy throughLink = recovery::copyFor(link, recovery::Kind::Edits, QString(), QStringLiteral("2"));
    EXPECT_EQ(recovery::write(throughLink, lock, "\xFF\xFE"), link + QStringLiteral(" is a symbolic link"));
    EXPECT_TRUE(recovery::list(link).isEmpty());

    // Another user's folder: only root can hand one over here.
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chown(QFile::encodeName(wide).constData(), UnwritableFolder::kUser, UnwritableFolder::kUser), 0);
    recovery::Copy planted = recovery::copyFor(wide, recovery::Kind::Edits, QString(), QStringLiteral("3"));
    EXPECT_EQ(recovery::write(planted, lock, "\xFF\xFE"), wide + QStringLiteral(" belongs to another user"));
    EXPECT_TRUE(recovery::list(wide).isEmpty()) << "its copies are not read";
}

// A full disk, a quota or a file-size limit: the write fails with the
// system's reason, and no short copy takes the place of a whole one.
TEST(RecoveryStore, AWriteThatFallsShortSaysWhy)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("r"));
    const ChildRun run = runInChild([&]() -> std::pair<int, QByteArray> {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return {4, {}};
        recovery::Copy copy = recovery::copyFor(folder, recovery::Kind::Edits, QString(), QStringLiteral("1"));
        recovery::LockedFile lock;
        return {0, recovery::write(copy, lock, QByteArray(5000, 'a')).toUtf8()};
    });
    ASSERT_TRUE(run.exited && run.code == 0) << run.signal;
    EXPECT_EQ(run.report, QByteArray(std::strerror(EFBIG)));
    EXPECT_TRUE(recovery::list(folder).isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".txt")), QStringList{})
        << "nothing of the cut copy is left";
}

TEST_F(Recovery, TypingWritesAValidScriptAfterAPauseAndSavingRemovesIt)
{
    ASSERT_TRUE(start({}));
    keeper().setTiming(timing(3'600'000));
    type(QStringLiteral("class a {\n"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ownCopy(), QByteArray("<none>")) << "not before the pause";
    keeper().setTiming(timing(0));
    type(QStringLiteral("}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ownCopy() != QByteArray("<none>"); }));
    EXPECT_EQ(ownCopy(), scriptBytes(QStringLiteral("class a {\r\n}")));
    m_prompts.fileAnswers.push_back(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(document().fileSave());
    EXPECT_TRUE(copiesOnDisk().isEmpty());
}

// Typing that never pauses long enough still gets a copy once the longest
// wait has passed since the first edit the copy lacks, and again after
// another one.
TEST_F(Recovery, TheLongestWaitCountsFromTheFirstEditWhileTypingGoesOn)
{
    ASSERT_TRUE(start({}));
    keeper().setTiming(timing(3'600'000, 30'000));
    for (const auto& [at, key] : {std::pair{0, "a"}, {10'000, "b"}, {20'000, "c"}}) {
        m_clock = at;
        type(QString::fromLatin1(key));
        QCoreApplication::processEvents();
        EXPECT_EQ(ownCopy(), QByteArray("<none>")) << "at " << at << " ms";
    }
    m_clock = 30'000;
    type(QStringLiteral("d"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ownCopy() == scriptBytes(QStringLiteral("abcd")); }));

    m_clock = 31'000;
    type(QStringLiteral("e"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ownCopy(), scriptBytes(QStringLiteral("abcd"))) << "the wait starts again at the next edit";
    m_clock = 61'000;
    type(QStringLiteral("f"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ownCopy() == scriptBytes(QStringLiteral("abcdef")); }));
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
    EXPECT_EQ(restoreQuestions(), QStringList{question(QStringLiteral("s.txt"), time)});
    EXPECT_EQ(windowText(editor()), QStringLiteral("unsaved\r\nwork"));
    EXPECT_EQ(document().pathName(), file);
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("on disk")));
    // The crashed run's copy is now this run's.
    EXPECT_EQ(ownCopy(), scriptBytes(QStringLiteral("unsaved\r\nwork")));
    EXPECT_EQ(copiesOnDisk().size(), 2);
    ASSERT_TRUE(document().fileSave());
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("unsaved\r\nwork")));
}

// Whether a run is alive is its lock on the copy, never its process id: a
// run killed a moment ago whose process is still a zombie is dead, a copy
// whose old process id now belongs to some other live process is offered,
// and a live run's copy is left to it.
TEST_F(Recovery, ALiveRunKeepsItsCopyAndADeadOneIsOfferedWhateverItsProcessId)
{
    const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("on disk")));
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QList<QByteArray> hold{QFile::encodeName(folder()), "hold", QFile::encodeName(file)};
    SpawnedProgram live(RECOVERY_WRITER, hold);
    ASSERT_EQ(live.readLine(), QByteArray("written"));
    SpawnedProgram killed(RECOVERY_WRITER, hold);
    ASSERT_EQ(killed.readLine(), QByteArray("written"));
    ASSERT_TRUE(killed.killAndWaitUnreaped());
    ASSERT_TRUE(killed.isZombie());
    EXPECT_EQ(::kill(killed.pid(), 0), 0) << "a signal still reaches a zombie";
    // A sidecar of the first format naming a process that is alive but no editor.
    recovery::Copy old = recovery::copyFor(folder(), recovery::Kind::Edits, file, QString::number(getppid()));
    writeFile(QDir(m_dir.path()).relativeFilePath(old.copyPath), scriptBytes(QStringLiteral("older")));
    writeFile(QDir(m_dir.path()).relativeFilePath(old.sidecarPath),
              "tollivar-recovery 1\nkind=edits\npid=" + QByteArray::number(getppid())
                  + "\ntime=2020-01-02T03:04:05.000Z\npath=" + QUrl::toPercentEncoding(file) + "\n");

    m_prompts.whichAnswers = {QList<bool>{true, false}};
    ASSERT_TRUE(start({file}));
    ASSERT_EQ(m_prompts.whichItems.size(), 1);
    EXPECT_EQ(m_prompts.whichItems[0].size(), 2) << qPrintable(m_prompts.whichItems[0].join(u'|'));
    EXPECT_TRUE(m_prompts.whichItems[0].value(0).startsWith(QStringLiteral("s.txt on ")));
    EXPECT_EQ(m_prompts.whichItems[0].value(1),
              QStringLiteral("s.txt on ")
                  + shownRecoveryTime(QDateTime::fromString(QStringLiteral("2020-01-02T03:04:05.000Z"), Qt::ISODateWithMs)));
    EXPECT_EQ(windowText(editor()), QStringLiteral("unsaved"));
    EXPECT_TRUE(document().isModified());
    EXPECT_FALSE(QFileInfo::exists(old.copyPath)) << "not checked: deleted";
    killed.reap();

    // The live run's copy is still its own, and still held.
    QStringList runs;
    for (const recovery::Copy& copy : recovery::list(folder()))
        runs << copy.run;
    EXPECT_EQ(runs.size(), 2) << "the live run's and this run's";
    recovery::Copy theirs;
    for (const recovery::Copy& copy : recovery::list(folder()))
        if (copy.run != recovery::thisRun())
            theirs = copy;
    recovery::LockedFile lock;
    EXPECT_EQ(recovery::claim(theirs, lock), recovery::ClaimResult::Held);
}

// The scripts of several windows that a crash took come back at the next
// start, each checked one in a window of its own, the first in the first.
TEST_F(Recovery, SeveralCopiesAreOfferedInOneListNewestFirstEachInAWindow)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString saved = writeFile(QStringLiteral("saved.txt"), scriptBytes(QStringLiteral("on disk")));
    crashed(QString(), QStringLiteral("older"), now.addSecs(-300), deadRun(1));
    crashed(path(QStringLiteral("gone.txt")), QStringLiteral("of a lost file"), now.addSecs(-100), deadRun(2));
    crashed(QString(), QStringLiteral("newest"), now.addSecs(-10), deadRun(3));
    crashed(saved, QStringLiteral("edited"), now.addSecs(-20), deadRun(4));
    // The newest deleted, the others restored.
    m_prompts.whichAnswers = {QList<bool>{false, true, true, true}};
    ASSERT_TRUE(start({}));
    EXPECT_EQ(restoreQuestions(),
              QStringList{QStringLiteral("Tollivar closed without saving these scripts. Restore the ones checked, "
                                         "each in a window of its own? Those not checked are deleted.")});
    ASSERT_EQ(m_prompts.whichItems.size(), 1);
    EXPECT_EQ(m_prompts.whichItems[0],
              (QStringList{QStringLiteral("ai_script.txt on %1").arg(shownRecoveryTime(now.addSecs(-10))),
                           QStringLiteral("saved.txt on %1").arg(shownRecoveryTime(now.addSecs(-20))),
                           QStringLiteral("gone.txt on %1").arg(shownRecoveryTime(now.addSecs(-100))),
                           QStringLiteral("ai_script.txt on %1").arg(shownRecoveryTime(now.addSecs(-300)))}));
    const std::vector<ScriptWindows::Window> windows = m_app->windows().windows();
    ASSERT_EQ(windows.size(), 3u);
    const struct {
        QString text, path, title;
    } expected[] = {
        {QStringLiteral("edited"), saved, QStringLiteral("saved.txt")},
        {QStringLiteral("of a lost file"), QString(), QStringLiteral("gone.txt")},
        {QStringLiteral("older"), QString(), QStringLiteral("ai_script.txt")},
    };
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(windowText(*windows[i].frame->GetEditorPane()), expected[i].text);
        EXPECT_EQ(windows[i].document->pathName(), expected[i].path);
        EXPECT_EQ(windows[i].document->title(), expected[i].title);
        EXPECT_TRUE(windows[i].document->isModified());
    }
    EXPECT_EQ(copiesOnDisk().size(), 3) << "this run's, one a window";

    // Each window keeps its own copy: a crash now loses none of the three.
    ASSERT_TRUE(startAgain({}));
    ASSERT_EQ(m_prompts.whichItems.size(), 1);
    EXPECT_EQ(m_prompts.whichItems[0].size(), 3);
}

// A start that finds a thousand copies asks once; closing the list decides
// nothing, and the next start asks again.
TEST_F(Recovery, AThousandCopiesAreOneQuestion)
{
    QTemporaryDir files;
    for (int i = 0; i < 1000; ++i) {
        crashed(QString(), QStringLiteral("copy %1").arg(i), QDateTime::currentDateTime(), deadRun(i));
        const QString file = files.filePath(QStringLiteral("s%1.txt").arg(i));
        QFile(file).open(QIODevice::WriteOnly);
        keptBefore(file, scriptBytes(QStringLiteral("old %1").arg(i)), deadRun(i));
    }
    m_prompts.whichAnswers = {std::nullopt, std::nullopt};
    ASSERT_TRUE(start({}));
    EXPECT_EQ(restoreQuestions().size(), 2);
    ASSERT_EQ(m_prompts.whichItems.size(), 2);
    EXPECT_EQ(m_prompts.whichItems[0].size(), 1000);
    EXPECT_EQ(m_prompts.whichItems[1].size(), 1000);
    EXPECT_TRUE(windowText(editor()).isEmpty());
    EXPECT_EQ(copiesOnDisk().size(), 2000);

    ASSERT_TRUE(startAgain({}));
    EXPECT_EQ(restoreQuestions().size(), 2);
    EXPECT_EQ(copiesOnDisk().size(), 1000) << "the before-save copies restored, the untitled ones but one kept";
}

// A copy no script can be made of is reported once, kept where it is, and
// never offered again: one over the text limit when it is taken, a huge
// one (30 GiB, sparse) without reading it.
TEST_F(Recovery, ACopyTooLargeForAScriptIsToldOfOnceAndKept)
{
    const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("small")));
    const QDateTime time = QDateTime::currentDateTime();
    const recovery::Copy overLimit = crashed(file, QString(qtext::kTextLimit + 1, u'a'), time, deadRun(1));
    const recovery::Copy huge = crashed(file, QString(), time.addSecs(-5), deadRun(2));
    const recovery::Copy hugeBefore = keptBefore(file, "x", deadRun(3));
    for (const recovery::Copy& copy : {huge, hugeBefore})
        ASSERT_EQ(::truncate(QFile::encodeName(copy.copyPath).constData(), 30LL << 30), 0);

    ASSERT_TRUE(start({file}));
    EXPECT_EQ(restoreQuestions(), QStringList{question(QStringLiteral("s.txt"), time)});
    EXPECT_EQ(m_prompts.messages,
              (QStringList{setAsideNotice({file + QStringLiteral(": ") + kSetAsideLarge}),
                           QStringLiteral("s.txt is too large: at most 10,485,760 characters can be edited."),
                           setAsideNotice({QStringLiteral("s.txt on %1: ").arg(shownRecoveryTime(time.addSecs(-5)))
                                               + kSetAsideLarge,
                                           QStringLiteral("s.txt on %1: ").arg(shownRecoveryTime(time))
                                               + QStringLiteral("it cannot be opened as a script")})}));
    EXPECT_EQ(windowText(editor()), QStringLiteral("small"));
    EXPECT_FALSE(document().isModified());

    ASSERT_TRUE(startAgain({file}));
    EXPECT_EQ(restoreQuestions(), QStringList{});
    EXPECT_EQ(m_prompts.messages, QStringList{});
    for (const recovery::Copy& copy : {overLimit, huge, hugeBefore})
        EXPECT_TRUE(QFileInfo::exists(copy.copyPath));
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("small")));
}

// The bytes kept before a save go back only into the very file they came
// from, as it stood when they were kept: never through a link, nor into
// what another file, a FIFO or a folder put at its path, nor into a file
// a planted sidecar names. Each such copy is told of once, and kept.
TEST_F(Recovery, ARestoreWritesOnlyTheFileTheCopyWasMadeOf)
{
    const QString victim = writeFile(QStringLiteral("victim.txt"), "precious");
    const auto file = [&](const QString& name) { return writeFile(name, scriptBytes(QStringLiteral("half new"))); };
    const auto replaceWith = [&](const QString& at, const std::function<void(const QByteArray&)>& make) {
        ASSERT_TRUE(QFile::remove(at));
        make(QFile::encodeName(at));
    };
    const QString good = file(QStringLiteral("good.txt"));
    keptBefore(good, scriptBytes(QStringLiteral("as it was")), deadRun(1));

    const QString renamedOver = file(QStringLiteral("renamed.txt"));
    keptBefore(renamedOver, "old", deadRun(2));
    // Written beside it and renamed over it, as many programs save.
    ASSERT_EQ(::rename(QFile::encodeName(writeFile(QStringLiteral("renamed.new"), "another file")).constData(),
                       QFile::encodeName(renamedOver).constData()), 0);
    const QString linked = file(QStringLiteral("linked.txt"));
    keptBefore(linked, "old", deadRun(3));
    replaceWith(linked, [&](const QByteArray& at) { ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), at.constData()), 0); });
    const QString fifo = file(QStringLiteral("fifo.txt"));
    keptBefore(fifo, "old", deadRun(4));
    replaceWith(fifo, [](const QByteArray& at) { ASSERT_EQ(::mkfifo(at.constData(), 0600), 0); });
    const QString folderNow = file(QStringLiteral("folder.txt"));
    keptBefore(folderNow, "old", deadRun(5));
    replaceWith(folderNow, [](const QByteArray& at) { ASSERT_EQ(::mkdir(at.constData(), 0700), 0); });
    const QString gone = file(QStringLiteral("gone.txt"));
    keptBefore(gone, "old", deadRun(6));
    ASSERT_TRUE(QFile::remove(gone));
    // Planted: a sidecar naming the victim, with another file's identity,
    // and one of the first format, which names no file.
    recovery::Copy planted = recovery::copyFor(folder(), recovery::Kind::BeforeSave, victim, deadRun(7));
    planted.identity = identityAt(good);
    recovery::LockedFile lock;
    ASSERT_EQ(recovery::write(planted, lock, "planted"), QString());
    lock.release();
    recovery::Copy first = recovery::copyFor(folder(), recovery::Kind::BeforeSave, victim, QStringLiteral("77"));
    writeFile(QDir(m_dir.path()).relativeFilePath(first.copyPath), "planted");
    writeFile(QDir(m_dir.path()).relativeFilePath(first.sidecarPath),
              "tollivar-recovery 1\nkind=before-save\npid=77\ntime=2020-01-02T03:04:05.000Z\npath="
                  + QUrl::toPercentEncoding(victim) + "\n");

    ASSERT_TRUE(start({}));
    EXPECT_EQ(restoreQuestions(), QStringList{interrupted(good)});
    EXPECT_EQ(readFile(good), scriptBytes(QStringLiteral("as it was")));
    ASSERT_EQ(m_prompts.messages.size(), 1);
    QStringList told = m_prompts.messages[0].split(u'\n');
    EXPECT_EQ(told.takeFirst(), setAsideNotice({}).chopped(1));
    told.sort();
    EXPECT_EQ(told, (QStringList{
                        fifo + QStringLiteral(": it is no longer a regular file"),
                        folderNow + QStringLiteral(": it is no longer a regular file"),
                        gone + QStringLiteral(": it is no longer there"),
                        linked + QStringLiteral(": it is now a symbolic link"),
                        renamedOver + QStringLiteral(": it is another file now"),
                        victim + QStringLiteral(": it is another file now"),
                        victim + QStringLiteral(": it was kept by an earlier version of Tollivar, which did not note which file it was"),
                    }));
    EXPECT_EQ(readFile(victim), QByteArray("precious"));
    EXPECT_EQ(readFile(renamedOver), QByteArray("another file"));

    ASSERT_TRUE(startAgain({}));
    EXPECT_EQ(restoreQuestions(), QStringList{});
    EXPECT_EQ(m_prompts.messages, QStringList{});
    EXPECT_EQ(copiesOnDisk().size(), 7) << "each kept";
    EXPECT_EQ(readFile(victim), QByteArray("precious"));
}

// A plain file stands where the folder should be, as a folder that cannot
// be written would, which root is not stopped by: said once, in the status
// bar, and editing and saving go on.
TEST_F(Recovery, AnUnusableFolderIsReportedOnceAndEditingAndSavingGoOn)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder()).absolutePath()));
    writeFile(QStringLiteral("state/tollivar/recovery"), "not a folder");
    ASSERT_TRUE(start({}));
    EXPECT_EQ(window().statusBar()->currentMessage(),
              QStringLiteral("Cannot use the recovery folder: %1 is not a folder").arg(folder()));
    QStringList shown;
    QObject::connect(window().statusBar(), &QStatusBar::messageChanged, [&](const QString& m) {
        if (!m.isEmpty())
            shown << m;
    });
    type(QStringLiteral("a"));
    keeper().writeNow();
    type(QStringLiteral("b"));
    keeper().writeNow();
    EXPECT_EQ(shown, QStringList{});
    EXPECT_EQ(m_prompts.messages, QStringList{});
    m_prompts.fileAnswers.push_back(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(document().fileSave());
    EXPECT_EQ(readFile(path(QStringLiteral("a.txt"))), scriptBytes(QStringLiteral("ab")));
}

// Only root can hand this user a folder of another's.
TEST_F(Recovery, AnotherUsersFolderIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder to another user";
    const QString file = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("mine")));
    keptBefore(file, "planted");
    ASSERT_EQ(::chown(QFile::encodeName(folder()).constData(), UnwritableFolder::kUser, UnwritableFolder::kUser), 0);
    ASSERT_TRUE(start({file}));
    EXPECT_EQ(window().statusBar()->currentMessage(),
              QStringLiteral("Cannot use the recovery folder: %1 belongs to another user").arg(folder()));
    EXPECT_EQ(restoreQuestions(), QStringList{});
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("mine")));
    type(QStringLiteral("x"));
    keeper().writeNow();
    EXPECT_EQ(copiesOnDisk().size(), 1) << "only the planted one";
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

// Two copies kept within the same tick of the clock are still offered in
// the order they were kept, newest first.
TEST_F(Recovery, AnInterruptedInPlaceSaveIsOfferedBackAtStart)
{
    const QString file = writeFile(QStringLiteral("s.txt"), QByteArray("half new, half"));
    recovery::Copy before = keptBefore(file, scriptBytes(QStringLiteral("as it was")));
    const QString other = writeFile(QStringLiteral("t.txt"), QByteArray("left alone"));
    recovery::Copy declined = keptBefore(other, scriptBytes(QStringLiteral("t before")));
    declined.time = before.time;
    rewriteSidecar(declined);
    m_prompts.whichAnswers = {QList<bool>{false, true}};
    ASSERT_TRUE(start({file}));
    EXPECT_EQ(restoreQuestions(),
              QStringList{QStringLiteral("The last saves of these files were interrupted. Restore the checked ones as "
                                         "they were before those saves? The old bytes of the others are deleted.")});
    EXPECT_EQ(m_prompts.whichItems, QList<QStringList>{(QStringList{other, file})});
    EXPECT_EQ(readFile(file), scriptBytes(QStringLiteral("as it was")));
    EXPECT_EQ(windowText(editor()), QStringLiteral("as it was"));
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

// Save As in place over a file whose old bytes cannot be kept (write-only,
// or grown past what a script can be): the save goes on as asked, the
// status bar says why nothing was kept, and the text being saved is in a
// recovery copy while the file is rewritten, so a kill then loses nothing.
TEST_F(Recovery, ASaveInPlaceOverAFileWhoseOldBytesCannotBeKeptGoesOn)
{
    const struct {
        const char* name;
        mode_t mode;
        qint64 size;
        QString cause;
    } rows[] = {
        {"write-only", 0200, 8, QString::fromLocal8Bit(std::strerror(EACCES))},
        {"grown to 30 GiB", 0600, 30LL << 30, QStringLiteral("it is larger than the 40 MiB a script can take")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_app.reset();
        // The child makes it as its own user.
        ASSERT_TRUE(QDir(path(QStringLiteral("state/tollivar"))).removeRecursively());
        const QString locked = path(QStringLiteral("locked-%1").arg(row.mode));
        ASSERT_TRUE(QDir().mkpath(locked));
        const QString target = locked + QStringLiteral("/w.txt");
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(row.size));
        }
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("state"))));
        const UnwritableFolder lock(locked, target, {m_dir.path(), path(QStringLiteral("state"))});
        if (!lock.failure.isEmpty())
            GTEST_SKIP() << qPrintable(lock.failure);
        if (row.mode == 0200 && lock.user < 0 && ::geteuid() == 0) {
            std::cout << "skipped " << row.name << ": root reads any file\n";
            continue;
        }
        const QByteArray name = QFile::encodeName(target);
        if (lock.user >= 0) {
            ASSERT_EQ(::chown(name.constData(), uid_t(lock.user), gid_t(lock.user)), 0);
        }
        ASSERT_EQ(::chmod(name.constData(), row.mode), 0);
        ASSERT_TRUE(start({}));
        type(QStringLiteral("new text"));

        // Done once the file is rewritten: what the document does after
        // that is not what this test looks at.
        const ChildRun run = runInChildUntilFinished([&](const auto& finish) {
            if (lock.user >= 0 && (setgroups(0, nullptr) != 0 || setgid(gid_t(lock.user)) != 0 || setuid(uid_t(lock.user)) != 0))
                finish(4, {});
            QStringList report;
            QObject::connect(&keeper(), &RecoveryKeeper::statusMessage, [&](const QString& text) { report << text; });
            bool copyWhileWriting = false;
            QObject::connect(&document(), &Document::inPlaceWriteStarting, [&] {
                for (const recovery::Copy& copy : recovery::list(folder()))
                    copyWhileWriting = copyWhileWriting
                        || (copy.kind == recovery::Kind::Edits && readFile(copy.copyPath) == scriptBytes(QStringLiteral("new text")));
            });
            QObject::connect(&document(), &Document::inPlaceWriteDone, [&] {
                finish(copyWhileWriting ? 0 : 5, (report + m_prompts.messages).join(u'\n').toUtf8());
            });
            m_prompts.fileAnswers.push_back(target);
            document().fileSaveAs();
            finish(3, (report + m_prompts.messages).join(u'\n').toUtf8());
        });
        ASSERT_TRUE(run.exited) << "ended by signal " << run.signal;
        EXPECT_EQ(run.code, 0) << "0 written, 5 written with no copy of the text meanwhile, 3 not written: "
                               << run.report.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.report), QStringLiteral("Cannot keep the old bytes of w.txt: ") + row.cause);
        EXPECT_EQ(readFile(target), scriptBytes(QStringLiteral("new text")));
    }
}

// A save in place killed at moments the saver tells: once the old bytes
// are kept, with the file as a kill inside the write may leave it (not yet
// changed, half new, all new but not done), and not killed at all. Each
// time the file ends with the new bytes and nothing kept, or the old bytes
// are kept whole and the next start puts them back byte for byte.
TEST_F(Recovery, AKillDuringAnInPlaceSaveLeavesTheNewFileOrGivesTheOldBytesBack)
{
    const QString locked = path(QStringLiteral("locked")), home = path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(locked) && QDir().mkpath(home) && QDir().mkpath(path(QStringLiteral("state"))));
    const QString file = locked + QStringLiteral("/s.txt");
    QString oldText, newText;
    for (int i = 0; i < 2000; ++i)
        oldText += QStringLiteral("old line %1 of the script\r\n").arg(i);
    for (int i = 0; i < 3000; ++i)
        newText += QStringLiteral("new line %1, longer than the old one was\r\n").arg(i);
    const QByteArray oldBytes = scriptBytes(oldText), newBytes = scriptBytes(newText);
    writeFile(QStringLiteral("new.txt"), newBytes);
    // Rewritten where it stands: its folder may take no new file.
    const auto putInPlace = [&](const QByteArray& bytes) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
        ::close(fd);
    };
    writeFile(QStringLiteral("locked/s.txt"), oldBytes);
    const UnwritableFolder lock(locked, file, {m_dir.path(), home, path(QStringLiteral("state"))});
    if (!lock.failure.isEmpty())
        GTEST_SKIP() << qPrintable(lock.failure);
    std::cout << "the folder refuses new files by " << qPrintable(lock.how) << "\n";
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

    const struct {
        const char* name;
        bool killed;
        qsizetype written; // of the new bytes, when killed
    } moments[] = {
        {"killed once the old bytes are kept", true, 0},
        {"killed half way through the write", true, newBytes.size() / 2},
        {"killed once the write is done, before the kept bytes go", true, newBytes.size()},
        {"not killed", false, 0},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        m_app.reset();
        // The saver makes it as its own user.
        ASSERT_TRUE(QDir(path(QStringLiteral("state/tollivar"))).removeRecursively());
        ASSERT_TRUE(::truncate(QFile::encodeName(file).constData(), 0) == 0);
        putInPlace(oldBytes);
        QProcess saver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        // Killed in all but one run: its leaks are not what this test looks at.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        saver.setProcessEnvironment(environment);
        QStringList arguments{home + QStringLiteral("/profile.ini"), file, path(QStringLiteral("new.txt"))};
        if (moment.killed)
            arguments = QStringList{QStringLiteral("--stop-at"), QStringLiteral("kept")} + arguments;
        if (lock.user >= 0)
            arguments = QStringList{QStringLiteral("--user"), QString::number(lock.user)} + arguments;
        saver.start(QStringLiteral(IN_PLACE_SAVER), arguments);
        if (moment.killed) {
            while (!saver.canReadLine() && saver.waitForReadyRead(60000)) {
            }
            ASSERT_EQ(saver.readLine().trimmed(), QByteArray("kept")) << saver.readAllStandardError().toStdString();
            saver.kill(); // SIGKILL
            ASSERT_TRUE(saver.waitForFinished(60000));
            // What the write had done when the kill came.
            putInPlace(newBytes.left(moment.written));
        } else {
            ASSERT_TRUE(saver.waitForFinished(60000));
            ASSERT_EQ(saver.exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(saver.exitCode(), 0) << saver.readAllStandardError().toStdString();
        }
        // The next start is the same user's.
        if (lock.user >= 0) {
            QStringList made{path(QStringLiteral("state/tollivar")), folder()};
            for (const QString& each : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
                made << folder() + u'/' + each;
            for (const QString& each : made)
                ASSERT_EQ(::chown(QFile::encodeName(each).constData(), ::geteuid(), ::getegid()), 0) << qPrintable(each);
        }
        QList<recovery::Copy> kept;
        for (const recovery::Copy& each : recovery::list(folder()))
            if (each.kind == recovery::Kind::BeforeSave)
                kept << each;
        ASSERT_EQ(kept.size(), moment.killed ? 1 : 0);
        if (moment.killed)
            EXPECT_TRUE(readFile(kept.front().copyPath) == oldBytes) << "the kept copy is whole";
        else
            EXPECT_TRUE(readFile(file) == newBytes);

        // The next start, answering Yes.
        ASSERT_TRUE(startAgain({file}));
        EXPECT_EQ(restoreQuestions().filter(QStringLiteral("interrupted")),
                  moment.killed ? QStringList{interrupted(file)} : QStringList{});
        const QByteArray after = readFile(file);
        EXPECT_TRUE(after == (moment.killed ? oldBytes : newBytes)) << "the file holds " << after.size() << " bytes";
        EXPECT_TRUE(scriptBytes(windowText(editor())) == after) << "the window shows the file";
        const QStringList leftOver = QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("before-save"));
        EXPECT_TRUE(leftOver.isEmpty()) << "left in the recovery folder: " << qPrintable(leftOver.join(u' '));

        struct stat now {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &now), 0);
        EXPECT_EQ(now.st_ino, before.st_ino) << "the save went in place";
        EXPECT_EQ(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{QStringLiteral("s.txt")});
    }
}
