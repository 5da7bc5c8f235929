// A second start of the real program on a profile the window serves: its
// file opens in a window of the running one, and it ends; another
// profile, a screenshot run, a server killed with SIGKILL and starts at
// once.
#include "app/handed_files.h"
#include "app/script_windows.h"
#include "app/single_instance.h"
#include "support/child_run.h"
#include "support/instance_clients.h"
#include "support/window_fixture.h"
#include "support/window_text.h"

#include <QDialog>
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <sys/stat.h>

namespace {

class SecondStart : public WindowFixture {
protected:
    SecondStart()
    {
        // Data files with no records, so that no real start asks for them.
        writeFile(QStringLiteral("ItemData.txt"), QByteArray("\xFF\xFE"));
        writeFile(QStringLiteral("NPCData.txt"), QByteArray("\xFF\xFE"));
        QDir(m_dir.path()).mkdir(QStringLiteral("html"));
        QDir(m_dir.path()).mkdir(QStringLiteral("run"));
        ::chmod(QFile::encodeName(path(QStringLiteral("run"))).constData(), 0700);
        writeProfile(m_profile.filePath());
    }

    void writeProfile(const QString& file)
    {
        QFile profile(file);
        EXPECT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write(QStringLiteral("[OPTION]\nItemData=%1\nNPCData=%2\nHtmlFile=%3/\n")
                          .arg(path(QStringLiteral("ItemData.txt")), path(QStringLiteral("NPCData.txt")),
                               path(QStringLiteral("html")))
                          .toUtf8());
    }

    QString folder() const { return path(QStringLiteral("run/tollivar")); }

    // The window serves its profile, as the program's does.
    void serve()
    {
        m_instance = std::make_unique<SingleInstance>(folder(), m_profile.filePath());
        ASSERT_EQ(m_instance->start({}), SingleInstance::Role::Serving) << m_instance->problem().toStdString();
        window();
        openHandedFilesIn(*m_instance, m_app->windows());
    }

    // The real program, in the test's folder, with its runtime and state
    // folders there too.
    void run(QProcess& program, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("state")));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_dir.path());
        program.start(QStringLiteral(TOLLIVAR_EXECUTABLE), arguments);
        ASSERT_TRUE(program.waitForStarted());
    }

    // Ended, with the event loop going meanwhile so that the window can answer.
    static bool ended(QProcess& program)
    {
        return QTest::qWaitFor([&program] { return program.state() == QProcess::NotRunning; }, 60000);
    }

    std::unique_ptr<SingleInstance> m_instance;
};

} // namespace

// The handed file takes an untouched untitled window, else opens in a
// window of its own; a file already open brings its window to the front.
TEST_F(SecondStart, ItsFileOpensInAWindowOfItsOwnAndItEnds)
{
    serve();
    const struct {
        const char* name;
        QString file;
        QString typed; // in the first window, before the start
        QStringList titles;
        QStringList texts;
    } cases[] = {
        {"an untouched script: the file takes its window", QStringLiteral("npc_guard.txt"), {},
         {QStringLiteral("npc_guard.txt[*] - Tollivar")}, {QStringLiteral("class guard")}},
        {"unsaved edits: a new window, no question", QStringLiteral("npc_ferry.txt"), QStringLiteral("x"),
         {QStringLiteral("npc_guard.txt[*] - Tollivar"), QStringLiteral("npc_ferry.txt[*] - Tollivar")},
         {QStringLiteral("xclass guard"), QStringLiteral("class ferry")}},
        {"a file open already: its window, nothing read again", QStringLiteral("npc_guard.txt"), {},
         {QStringLiteral("npc_guard.txt[*] - Tollivar"), QStringLiteral("npc_ferry.txt[*] - Tollivar")},
         {QStringLiteral("xclass guard"), QStringLiteral("class ferry")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!QFile::exists(path(c.file)))
            writeFile(c.file, scriptBytes(QStringLiteral("class ") + c.file.mid(4).chopped(4)));
        editor().moveCursor(QTextCursor::Start);
        type(c.typed);
        m_prompts.questions.clear();
        QProcess second;
        run(second, {QStringLiteral("--profile"), m_profile.filePath(), c.file}); // relative to its folder
        ASSERT_TRUE(ended(second));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();
        const auto shown = [this](auto of) {
            QStringList each;
            for (const ScriptWindows::Window& window : m_app->windows().windows())
                each << of(window);
            return each;
        };
        const auto titles = [&] { return shown([](const auto& w) { return w.frame->windowTitle(); }); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return titles() == c.titles; }, 60000)) << titles().join(u'|').toStdString();
        EXPECT_EQ(shown([](const auto& w) { return windowText(*w.frame->GetEditorPane()); }), c.texts);
        EXPECT_TRUE(m_prompts.questions.isEmpty()) << m_prompts.questions.join(u'|').toStdString();
    }
}

TEST_F(SecondStart, WhileADialogIsOpenTheFileWaitsForItToClose)
{
    serve();
    const QString file = writeFile(QStringLiteral("npc_guard.txt"), scriptBytes(QStringLiteral("class guard")));
    QDialog dialog(&window());
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    ASSERT_EQ(startElsewhere(folder(), m_profile.filePath(), {file}), SingleInstance::Role::HandedOver);
    QCoreApplication::processEvents();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("ai_script.txt[*] - Tollivar")) << "nothing opened under the dialog";
    dialog.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().windowTitle() == QStringLiteral("npc_guard.txt[*] - Tollivar"); },
                                60000));
}

TEST_F(SecondStart, AnotherProfileOrAScreenshotRunIsAProcessOfItsOwn)
{
    serve();
    const QString script = writeFile(QStringLiteral("npc_guard.txt"), scriptBytes(QStringLiteral("class guard")));

    const QString other = path(QStringLiteral("other.ini"));
    writeProfile(other);
    QProcess another;
    run(another, {QStringLiteral("--profile"), other, script});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(SingleInstance::socketPath(folder(), other)); }, 60000))
        << "it serves its own profile";
    EXPECT_EQ(another.state(), QProcess::Running);
    another.kill();
    ASSERT_TRUE(ended(another));

    QProcess screenshot;
    const QString png = path(QStringLiteral("shot.png"));
    run(screenshot, {QStringLiteral("--profile"), m_profile.filePath(), QStringLiteral("--screenshot"), png, script});
    ASSERT_TRUE(ended(screenshot));
    EXPECT_EQ(screenshot.exitCode(), 0) << screenshot.readAllStandardError().constData();
    EXPECT_TRUE(QFile::exists(png));

    QCoreApplication::processEvents();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("ai_script.txt[*] - Tollivar")) << "neither handed its file over";
}

TEST_F(SecondStart, AStartAfterAServerKilledWithSigkillTakesItsPlace)
{
    const QString socket = SingleInstance::socketPath(folder(), m_profile.filePath());
    // Through env, which runs the program as the same process.
    SpawnedProgram killed("/usr/bin/env", {"XDG_RUNTIME_DIR=" + QFile::encodeName(path(QStringLiteral("run"))),
                                           "XDG_STATE_HOME=" + QFile::encodeName(path(QStringLiteral("state"))),
                                           TOLLIVAR_EXECUTABLE, "--profile", QFile::encodeName(m_profile.filePath())});
    ASSERT_GT(killed.pid(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return RawClient(socket).isConnected(); }, 60000)) << "it never served";
    ASSERT_TRUE(killed.killAndWaitUnreaped());
    ASSERT_TRUE(killed.isZombie());
    ASSERT_TRUE(QFile::exists(socket)) << "its socket is left behind";

    serve();
    const QString file = writeFile(QStringLiteral("npc_guard.txt"), scriptBytes(QStringLiteral("class guard")));
    QProcess second;
    run(second, {QStringLiteral("--profile"), m_profile.filePath(), file});
    ASSERT_TRUE(ended(second));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().windowTitle() == QStringLiteral("npc_guard.txt[*] - Tollivar"); },
                                60000));
    EXPECT_TRUE(killed.isZombie()) << "reaped too early: the test proves less";
}

TEST_F(SecondStart, ProgramsStartedAtOnceEndAsOneThatOpenedEveryFile)
{
    constexpr int kStarts = 3;
    std::vector<std::unique_ptr<QProcess>> programs;
    QStringList files;
    for (int i = 0; i < kStarts; ++i) {
        files << writeFile(QStringLiteral("npc_%1.txt").arg(i), scriptBytes(QStringLiteral("class npc_%1").arg(i)));
        programs.push_back(std::make_unique<QProcess>());
    }
    for (int i = 0; i < kStarts; ++i)
        run(*programs[size_t(i)], {QStringLiteral("--profile"), m_profile.filePath(), files[i]});
    const auto endedByThemselves = [&] {
        return std::count_if(programs.begin(), programs.end(),
                             [](const auto& program) { return program->state() == QProcess::NotRunning; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return endedByThemselves() == kStarts - 1; }, 60000));
    // The one left opened its own file and then each handed to it, and so
    // put them all in the recent-file list of its profile.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QByteArray profile = readFile(m_profile.filePath());
        return std::all_of(files.begin(), files.end(), [&](const QString& file) { return profile.contains(file.toUtf8()); });
    }, 60000)) << readFile(m_profile.filePath()).constData();
    EXPECT_EQ(endedByThemselves(), kStarts - 1);
    for (const auto& program : programs) {
        if (program->state() == QProcess::NotRunning) {
            EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().constData();
        } else {
            program->kill();
            program->waitForFinished();
        }
    }
}
