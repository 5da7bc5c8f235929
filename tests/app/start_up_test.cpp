// Starting the program: with no file, with a script, with a file it refuses
// or cannot open, and the screenshot run of the real executable.
#include "support/window_fixture.h"
#include "support/window_text.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>

namespace {

// Messages and choosers, in the order they were shown.
class PromptsInOrder : public ScriptedPrompts {
public:
    void message(const QString& text) override
    {
        shown << text;
        ScriptedPrompts::message(text);
    }
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& initialFile) override
    {
        shown << caption;
        return ScriptedPrompts::chooseOpenFile(caption, initialFile);
    }
    std::optional<QString> chooseFolder(const QString& caption, const QString& initialFolder) override
    {
        shown << caption;
        return ScriptedPrompts::chooseFolder(caption, initialFolder);
    }
    QStringList shown;
};

class StartUp : public WindowFixture {
protected:
    bool start(const QStringList& files)
    {
        m_app = std::make_unique<CTollivarApp>(m_profile, m_prompts);
        return m_app->InitInstance(files);
    }
};

} // namespace

TEST_F(StartUp, WithoutAFileAnEmptyUntitledScript)
{
    ASSERT_TRUE(start({}));
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(document().title(), QStringLiteral("ai_script.txt"));
    EXPECT_TRUE(editor().toPlainText().isEmpty());
    EXPECT_TRUE(m_prompts.messages.isEmpty());
}

TEST_F(StartUp, WithAScriptItIsLoadedAndNamed)
{
    const QString file = writeFile(QStringLiteral("npc_guard.txt"), scriptBytes(QStringLiteral("class guard\r\n{")));
    ASSERT_TRUE(start({file}));
    EXPECT_EQ(windowText(editor()), QStringLiteral("class guard\r\n{"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("npc_guard.txt[*] - Tollivar"));
}

TEST_F(StartUp, WithAFileWithoutTheMarkTheMessageThenAnEmptyEditor)
{
    const QString file = writeFile(QStringLiteral("ansi.txt"), QByteArray("class guard"));
    ASSERT_TRUE(start({file}));
    EXPECT_EQ(m_prompts.messages, QStringList{QStringLiteral("ansi.txt is not a Unicode Text File!!!")});
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(editor().toPlainText().isEmpty());
    EXPECT_EQ(document().title(), QStringLiteral("ai_script.txt"));
}

TEST_F(StartUp, WithAFileThatDoesNotExistItIsReportedAndTheProgramEnds)
{
    EXPECT_FALSE(start({path(QStringLiteral("nowhere.txt"))}));
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages.front().startsWith(QStringLiteral("Cannot open nowhere.txt: ")));
}

// With no data locations yet, the file named on the command line is dealt
// with before the pane asks for them.
TEST_F(StartUp, TheCommandLineFileComesBeforeTheDataChoosers)
{
    const QString script = writeFile(QStringLiteral("npc_guard.txt"), scriptBytes(QStringLiteral("class guard")));
    const QString ansi = writeFile(QStringLiteral("ansi.txt"), QByteArray("class guard"));
    const QString missing = path(QStringLiteral("missing.txt"));
    QFile probe(missing);
    probe.open(QIODevice::ReadOnly);
    const QString cannotOpen = QStringLiteral("Cannot open missing.txt: %1.").arg(probe.errorString());
    const QStringList choosers = {QStringLiteral("Select item data file"), QStringLiteral("Select npc data file"),
                                  QStringLiteral("Select a Folder in which HTML files burrow")};
    const struct {
        const char* name;
        QString file;
        bool starts;
        QStringList shown;
    } cases[] = {
        {"a script, then the choosers", script, true, choosers},
        {"a file without the mark: its message, then the choosers", ansi, true,
         QStringList{QStringLiteral("ansi.txt is not a Unicode Text File!!!")} + choosers},
        {"a file that cannot be opened: its message and the end, no chooser", missing, false, {cannotOpen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromptsInOrder prompts;
        CTollivarApp app(m_profile, prompts);
        EXPECT_EQ(app.InitInstance({c.file}), c.starts);
        EXPECT_EQ(prompts.shown.join(u'|').toStdString(), c.shown.join(u'|').toStdString());
    }
}

TEST_F(StartUp, ScreenshotRunWritesTheWindow)
{
    const QString script = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("int x = 1;")));
    const QString png = path(QStringLiteral("shot.png"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // it must choose offscreen itself
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TOLLIVAR_EXECUTABLE),
                  {QStringLiteral("--profile"), path(QStringLiteral("shot.ini")), QStringLiteral("--screenshot"), png, script});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window().size());
}

TEST_F(StartUp, TheProgramOutlivesTheFileSizeLimit)
{
    // Opening the script puts it in the recent-file list, which the profile
    // cannot take under the limit.
    const QString script = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("int x = 1;")));
    const QString profile = writeFile(QStringLiteral("limit.ini"), QByteArray("[OPTION]\nAutoIndent=1\n"));
    QProcess program;
    program.setChildProcessModifier([] {
        // As a program starts when no one ignores the signal for it.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(QStringLiteral(TOLLIVAR_EXECUTABLE),
                  {QStringLiteral("--profile"), profile, QStringLiteral("--screenshot"), path(QStringLiteral("shot.png")), script});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QByteArray errors = program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "not ended by SIGXFSZ: " << errors.constData();
    EXPECT_EQ(readFile(profile), QByteArray("[OPTION]\nAutoIndent=1\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("limit.ini*")}, QDir::Files), QStringList{QStringLiteral("limit.ini")})
        << "no temporary file left behind";
}
