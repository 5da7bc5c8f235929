// One process a profile: who serves, what a later start hands over, what
// the serving process takes from its socket, and where the socket lives.
#include "app/instance_message.h"
#include "app/single_instance.h"
#include "support/child_run.h"
#include "support/instance_clients.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <mutex>
#include <sys/stat.h>

using namespace std::chrono_literals;
using Role = SingleInstance::Role;

namespace {

const char* shown(Role role)
{
    switch (role) {
    case Role::Serving:
        return "serving";
    case Role::HandedOver:
        return "handed over";
    case Role::Alone:
        return "alone";
    }
    return "?";
}

mode_t modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    const QString m_folder = path(QStringLiteral("run/tollivar"));
    const QString m_profile = path(QStringLiteral("tollivar.ini"));
};

} // namespace

TEST_F(SingleInstanceTest, ALaterStartHandsItsFilesMadeAbsoluteToTheServingOne)
{
    // A profile path far longer than a socket name may be.
    QString deep = path(QStringLiteral("profiles"));
    for (int i = 0; i < 20; ++i)
        deep += QStringLiteral("/a_folder_with_a_long_name_to_make_the_path_long_%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString profile = deep + QStringLiteral("/tollivar.ini");
    ASSERT_GT(profile.size(), 1000);

    SingleInstance server(m_folder, profile);
    ASSERT_STREQ(shown(server.start({})), shown(Role::Serving)) << server.problem().toStdString();
    EXPECT_EQ(QFileInfo(SingleInstance::socketPath(m_folder, profile)).fileName().size(), 32);
    QList<QStringList> received;
    server.setReceiver([&received](const QStringList& files) { received << files; });

    EXPECT_STREQ(shown(startElsewhere(m_folder, profile, {QStringLiteral("npc_guard.txt")})), shown(Role::HandedOver));
    EXPECT_STREQ(shown(startElsewhere(m_folder, profile, {})), shown(Role::HandedOver));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 60000));
    EXPECT_EQ(received[0], QStringList{QDir::current().absoluteFilePath(QStringLiteral("npc_guard.txt"))});
    EXPECT_EQ(received[1], QStringList{}) << "a start without a file still brings the window up";

    // Ended, it leaves nothing behind, and the next start serves.
    server.stop();
    EXPECT_EQ(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList{});
    SingleInstance next(m_folder, profile);
    EXPECT_STREQ(shown(next.start({})), shown(Role::Serving));
}

TEST_F(SingleInstanceTest, FilesThatCameBeforeTheReceiverAreHandedToItInOrder)
{
    SingleInstance server(m_folder, m_profile);
    ASSERT_STREQ(shown(server.start({})), shown(Role::Serving));
    for (const char* name : {"/a.txt", "/b.txt"})
        ASSERT_STREQ(shown(startElsewhere(m_folder, m_profile, {QString::fromLatin1(name)})), shown(Role::HandedOver));
    QList<QStringList> received;
    server.setReceiver([&received](const QStringList& files) { received << files; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 60000));
    EXPECT_EQ(received, (QList<QStringList>{{QStringLiteral("/a.txt")}, {QStringLiteral("/b.txt")}}));
}

TEST_F(SingleInstanceTest, TheSocketAndItsFolderAreTheUsersOnlyWhateverTheUmask)
{
    ASSERT_TRUE(QDir().mkpath(m_folder));
    ::chmod(QFile::encodeName(m_folder).constData(), 0755); // left wide by hand: tightened
    const mode_t umask = ::umask(0);
    SingleInstance server(m_folder, m_profile);
    const Role role = server.start({});
    ::umask(umask);
    ASSERT_STREQ(shown(role), shown(Role::Serving)) << server.problem().toStdString();
    const QString socket = SingleInstance::socketPath(m_folder, m_profile);
    EXPECT_EQ(modeOf(m_folder) & 07777, 0700u);
    EXPECT_TRUE(S_ISSOCK(modeOf(socket)));
    EXPECT_EQ(modeOf(socket) & 07777, 0600u);
    EXPECT_EQ(modeOf(socket + QStringLiteral(".lock")) & 07777, 0600u);
}

TEST_F(SingleInstanceTest, MalformedAndOversizedMessagesAreDroppedAndTheServerGoesOn)
{
    SingleInstance server(m_folder, m_profile);
    ASSERT_STREQ(shown(server.start({})), shown(Role::Serving));
    QList<QStringList> received;
    server.setReceiver([&received](const QStringList& files) { received << files; });
    const QString socket = SingleInstance::socketPath(m_folder, m_profile);
    const std::string good = *instance_message::encode({"/work/npc_guard.txt"});
    std::string relative = good;
    relative[20] = 'w'; // the path's first byte, after the header, the count and its size

    const struct {
        const char* name;
        std::string bytes;
        bool endSending;
    } cases[] = {
        {"garbage", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", false},
        {"a later version", "TLVR\x02\x00\x00\x00" + good.substr(8), false},
        {"a size past the cap", std::string("TLVR\x01\x00\x00\x00\xF0\xFF\xFF\x7F", 12), false},
        {"bytes after the message", good + "more", false},
        {"a message cut short, then the end", good.substr(0, good.size() - 3), true},
        {"a relative path", relative, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(socket);
        ASSERT_TRUE(client.isConnected());
        ASSERT_TRUE(client.send(c.bytes));
        if (c.endSending)
            client.endSending();
        EXPECT_EQ(client.outcome(), "closed");
    }
    RawClient client(socket);
    ASSERT_TRUE(client.send(good));
    EXPECT_EQ(client.outcome(), "taken");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 60000));
    EXPECT_EQ(received, QList<QStringList>{QStringList{QStringLiteral("/work/npc_guard.txt")}})
        << "nothing from the bad ones";
}

TEST_F(SingleInstanceTest, ASilentConnectionHoldsNothingUpAndIsDroppedInTime)
{
    SingleInstance server(m_folder, m_profile);
    ASSERT_STREQ(shown(server.start({})), shown(Role::Serving));
    QList<QStringList> received;
    server.setReceiver([&received](const QStringList& files) { received << files; });
    const QString socket = SingleInstance::socketPath(m_folder, m_profile);

    server.setClientTimeout(24h);
    RawClient silent(socket);
    ASSERT_TRUE(silent.isConnected());
    EXPECT_STREQ(shown(startElsewhere(m_folder, m_profile, {QStringLiteral("/a.txt")})), shown(Role::HandedOver));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, 60000));

    server.setClientTimeout(1ms);
    RawClient slow(socket);
    ASSERT_TRUE(slow.send(std::string("TLVR", 4)));
    EXPECT_EQ(slow.outcome(), "closed");
}

TEST_F(SingleInstanceTest, AServerThatDoesNotAnswerLeavesTheStartOnItsOwn)
{
    // Nothing runs this server's event loop: it accepts no one.
    SingleInstance server(m_folder, m_profile);
    ASSERT_STREQ(shown(server.start({})), shown(Role::Serving));
    SingleInstance later(m_folder, m_profile);
    later.setAnswerTimeout(50ms);
    EXPECT_STREQ(shown(later.start({QStringLiteral("/a.txt")})), shown(Role::Alone));
    EXPECT_EQ(later.problem(), QStringLiteral("The Tollivar running on this profile does not answer."));
}

TEST_F(SingleInstanceTest, OfManyStartsAtOnceExactlyOneServesAndTakesTheOthersFiles)
{
    constexpr int kStarts = 8;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::latch ready(kStarts);
        std::mutex guard;
        QStringList serving, handedOver, alone, received;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int i = 0; i < kStarts; ++i) {
            const QString file = path(QStringLiteral("npc_%1.txt").arg(i));
            threads.emplace_back(QThread::create([&, file] {
                SingleInstance start(m_folder, m_profile);
                ready.arrive_and_wait();
                const Role role = start.start({file});
                {
                    const std::lock_guard locked(guard);
                    (role == Role::Serving ? serving : role == Role::HandedOver ? handedOver : alone) << file;
                }
                if (role != Role::Serving)
                    return;
                // Serves until the others' files are in, or the hang guard ends it.
                QEventLoop loop;
                int taken = 0;
                start.setReceiver([&](const QStringList& files) {
                    const std::lock_guard locked(guard);
                    received += files;
                    if (++taken == kStarts - 1)
                        loop.quit();
                });
                QTimer::singleShot(60s, &loop, &QEventLoop::quit);
                loop.exec();
            }));
            threads.back()->start();
        }
        for (const auto& thread : threads)
            thread->wait();
        ASSERT_EQ(serving.size(), 1) << serving.join(u' ').toStdString();
        EXPECT_EQ(alone, QStringList{});
        handedOver.sort();
        received.sort();
        EXPECT_EQ(received, handedOver);
        EXPECT_EQ(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList{});
    }
}

// Servers that end while others start: the lock file goes with each, and a
// start that opened it just before must not take its lock for the new one's.
TEST_F(SingleInstanceTest, WhileServersComeAndGoNeverTwoServeAtOnce)
{
    constexpr int kThreads = 6;
    constexpr int kStarts = 1000;
    std::atomic<int> servingNow = 0, mostAtOnce = 0, served = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    std::latch ready(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(QThread::create([&] {
            ready.arrive_and_wait();
            for (int n = 0; n < kStarts; ++n) {
                SingleInstance start(m_folder, m_profile);
                start.setAnswerTimeout(1ms); // a server here answers only now and then
                if (start.start({}) != Role::Serving)
                    continue;
                ++served;
                const int now = ++servingNow;
                for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
                }
                QCoreApplication::processEvents();
                QThread::yieldCurrentThread();
                --servingNow;
                start.stop();
            }
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        thread->wait();
    EXPECT_GT(served.load(), 0);
    EXPECT_EQ(mostAtOnce.load(), 1);
}

TEST_F(SingleInstanceTest, ConnectionsOfAnotherUserAreIgnored)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to connect as another user";
    SingleInstance server(m_folder, m_profile);
    ASSERT_STREQ(shown(server.start({})), shown(Role::Serving));
    QList<QStringList> received;
    server.setReceiver([&received](const QStringList& files) { received << files; });
    const QString socket = SingleInstance::socketPath(m_folder, m_profile);
    // Opened up, so that the other user reaches the socket at all.
    for (const QString& each : {m_dir.path(), path(QStringLiteral("run")), m_folder})
        ::chmod(QFile::encodeName(each).constData(), 0711);
    ::chmod(QFile::encodeName(socket).constData(), 0666);

    // Forked from a thread, so that the test's event loop goes on meanwhile.
    std::atomic<bool> done = false;
    ChildRun run;
    std::thread other([&] {
        run = runInChild([&socket]() -> std::pair<int, QByteArray> {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                return {2, "cannot become nobody"};
            RawClient client(socket);
            if (!client.isConnected() || !client.send(*instance_message::encode({"/tmp/planted.txt"})))
                return {3, "cannot connect"};
            return {0, QByteArray::fromStdString(client.outcome())};
        });
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 60000));
    other.join();
    if (run.code == 2)
        GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(run.code, 0) << run.report.constData();
    EXPECT_EQ(run.report, QByteArray("closed"));
    // A file of the test's own then comes through: the server still serves.
    EXPECT_STREQ(shown(startElsewhere(m_folder, m_profile, {QStringLiteral("/mine.txt")})), shown(Role::HandedOver));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 60000));
    EXPECT_EQ(received, QList<QStringList>{QStringList{QStringLiteral("/mine.txt")}});
}

TEST_F(SingleInstanceTest, TheFolderOfTheSocketsAndTheNameOfEachProfile)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QString fallback = QStringLiteral("/tmp/tollivar-%1").arg(::geteuid());
    const struct {
        const char* value; // nullptr: unset
        QString folder;
    } folders[] = {
        {"/run/user/1234", QStringLiteral("/run/user/1234/tollivar")},
        {nullptr, fallback},
        {"", fallback},
        {"run/relative", fallback},
    };
    for (const auto& c : folders) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            qputenv("XDG_RUNTIME_DIR", c.value);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(SingleInstance::defaultFolder(), c.folder);
    }
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");

    // Every spelling of one profile gives one name; another profile another.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("conf"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("conf")), path(QStringLiteral("link"))));
    const QString profile = path(QStringLiteral("conf/tollivar.ini"));
    const QString name = SingleInstance::socketPath(m_folder, profile);
    ASSERT_TRUE(QFile(profile).open(QIODevice::WriteOnly));
    for (const QString& spelling : {path(QStringLiteral("conf/../conf/./tollivar.ini")),
                                    path(QStringLiteral("link/tollivar.ini")), path(QStringLiteral("conf//tollivar.ini"))}) {
        SCOPED_TRACE(spelling.toStdString());
        EXPECT_EQ(SingleInstance::socketPath(m_folder, spelling), name);
    }
    EXPECT_EQ(SingleInstance::socketPath(m_folder, profile), name) << "the same once the profile is written";
    EXPECT_NE(SingleInstance::socketPath(m_folder, path(QStringLiteral("conf/other.ini"))), name);
    const QString unmade = path(QStringLiteral("later/deeper/tollivar.ini"));
    const QString before = SingleInstance::socketPath(m_folder, unmade);
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("later/deeper"))));
    ASSERT_TRUE(QFile(unmade).open(QIODevice::WriteOnly));
    EXPECT_EQ(SingleInstance::socketPath(m_folder, unmade), before) << "a profile and its folder made by the first start";
}

TEST_F(SingleInstanceTest, AFolderThatCannotBeTrustedLeavesTheStartOnItsOwn)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("private"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("private")), path(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile(path(QStringLiteral("a_file"))).open(QIODevice::WriteOnly));
    struct Case {
        const char* name;
        QString folder;
        QString problem;
    };
    std::vector<Case> cases = {
        {"a link", path(QStringLiteral("linked")), QStringLiteral("is a symbolic link")},
        {"a file", path(QStringLiteral("a_file")), QStringLiteral("is not a folder")},
        {"a name too long for a socket", path(QString(60, u'r') + u'/' + QString(60, u'r')),
         QStringLiteral("is too long for a socket name")},
    };
    // As /tmp/tollivar-<uid> could be, made first by someone else.
    const QString theirs = path(QStringLiteral("theirs"));
    if (::geteuid() == 0 && QDir().mkpath(theirs) && ::chown(QFile::encodeName(theirs).constData(), 65534, 65534) == 0)
        cases.push_back({"another user's", theirs, QStringLiteral("belongs to another user")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SingleInstance start(c.folder, m_profile);
        EXPECT_STREQ(shown(start.start({QStringLiteral("/a.txt")})), shown(Role::Alone));
        EXPECT_TRUE(start.problem().contains(c.problem)) << start.problem().toStdString();
    }
    EXPECT_EQ(QDir(path(QStringLiteral("private"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{})
        << "nothing made through the link";
}
