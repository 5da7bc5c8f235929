#include "platform/profile_location.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts an environment variable back as it was, set or not.
class EnvGuard
{
public:
    explicit EnvGuard(const char* name)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
    }
    ~EnvGuard()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

TEST(ProfileLocation, BesideExecutableNames)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"/opt/t/tollivar", "/opt/t/tollivar.ini"},
        {"/x/Tollivar.exe", "/x/Tollivar.ini"},
        {"/x/a.b.exe", "/x/a.b.ini"},
        {"/x.d/tollivar", "/x.d/tollivar.ini"},
        {"/x/.tollivar", "/x/.tollivar.ini"},
        {"/tollivar", "/tollivar.ini"},
    };
    for (const auto& [exe, expected] : cases)
        EXPECT_EQ(profilePathBesideExecutable(exe), expected) << exe.toStdString();
}

class ProfileLocationTest : public testing::Test
{
protected:
    ProfileLocationTest()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qputenv("HOME", m_home.path().toUtf8());
    }

    EnvGuard m_xdgGuard{"XDG_CONFIG_HOME"};
    EnvGuard m_homeGuard{"HOME"};
    QTemporaryDir m_config;
    QTemporaryDir m_home;
    QTemporaryDir m_install;
};

TEST_F(ProfileLocationTest, CommandLineWinsAndIsMadeAbsolute)
{
    const QString exe = m_install.filePath("tollivar");
    EXPECT_EQ(resolveProfilePath("/etc/../tmp/p.ini", exe), "/tmp/p.ini");
    EXPECT_EQ(resolveProfilePath("sub/p.ini", exe), QDir::current().absoluteFilePath("sub/p.ini"));
}

TEST_F(ProfileLocationTest, BesideExecutableWhenItsFolderIsWritable)
{
    EXPECT_EQ(resolveProfilePath({}, m_install.filePath("tollivar")),
              m_install.filePath("tollivar.ini"));
}

TEST_F(ProfileLocationTest, UserConfigFolderOtherwise)
{
    QFile file(m_install.filePath("afile"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QString inConfig = m_config.filePath("tollivar/tollivar.ini");
    const std::vector<std::pair<const char*, QString>> executables = {
        {"folder missing", m_install.filePath("gone/tollivar")},
        {"folder is a file", m_install.filePath("afile/tollivar")},
        {"no executable path", {}},
    };
    for (const auto& [what, exe] : executables)
        EXPECT_EQ(resolveProfilePath({}, exe), inConfig) << what;
}

TEST_F(ProfileLocationTest, DotConfigWhenXdgConfigHomeIsUnusable)
{
    const QString exe = m_install.filePath("gone/tollivar");
    const QString inHome = m_home.filePath(".config/tollivar/tollivar.ini");

    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(resolveProfilePath({}, exe), inHome) << "unset";
    qputenv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(resolveProfilePath({}, exe), inHome) << "empty";
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(resolveProfilePath({}, exe), inHome) << "relative";
}

} // namespace
