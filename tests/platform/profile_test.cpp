#include "platform/profile.h"

#include "support/fifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <functional>
#include <vector>

namespace {

class ProfileTest : public testing::Test
{
protected:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir m_dir;
};

TEST_F(ProfileTest, WriteThenReadBack)
{
    const QString file = path("sub/dir/tollivar.ini");
    Profile writer(file);
    const QString text = QString::fromUtf8("C:\\dir\\, a=b \"q\" Gr\xC3\xBC\xC3\x9F"
                                           "e \xE2\x9C\x93");
    ASSERT_TRUE(writer.writeString("Editor", "Font", text)) << writer.lastError().toStdString();
    ASSERT_TRUE(writer.writeInt("Editor", "Tab", -5));
    ASSERT_TRUE(writer.writeString(QString::fromUtf8("\xC3\x9C"), "k", "v"));
    EXPECT_TRUE(writer.lastError().isEmpty());

    Profile reader(file);
    EXPECT_EQ(reader.readString("editor", "font"), text);
    EXPECT_EQ(reader.readInt("Editor", "Tab", 0), -5);
    EXPECT_EQ(reader.readString(QString::fromUtf8("\xC3\x9C"), "k"), "v");
    EXPECT_EQ(reader.readString("Editor", "Missing", "dflt"), "dflt");
    EXPECT_EQ(readFile(file), QByteArray("[Editor]\nFont=") + text.toUtf8()
                                  + "\nTab=-5\n[\xC3\x9C]\nk=v\n");
}

TEST_F(ProfileTest, SeveralKeysGoInTogetherOrNotAtAll)
{
    const QString file = path("tollivar.ini");
    Profile profile(file);
    ASSERT_TRUE(profile.writeString("Recent File List", "File1", "/a.txt"));
    ASSERT_TRUE(profile.writeStrings("Recent File List", {{"File1", "/b.txt"}, {"File2", "/a.txt"}}));
    EXPECT_EQ(readFile(file), QByteArray("[Recent File List]\nFile1=/b.txt\nFile2=/a.txt\n"));

    // One bad entry: none of them is written.
    EXPECT_FALSE(profile.writeStrings("Recent File List", {{"File1", "/c.txt"}, {"File2", "two\nlines"}}));
    EXPECT_FALSE(profile.lastError().isEmpty());
    EXPECT_EQ(readFile(file), QByteArray("[Recent File List]\nFile1=/b.txt\nFile2=/a.txt\n"));
}

TEST_F(ProfileTest, MissingFileReadsAsDefaultsAndStaysMissing)
{
    const QString file = path("tollivar.ini");
    Profile profile(file);
    EXPECT_EQ(profile.readString("A", "k", "dflt"), "dflt");
    EXPECT_EQ(profile.readInt("A", "k", 7), 7);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(ProfileTest, ReadIntTakesTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    const std::vector<Case> cases = {
        {"1", 1},
        {" 42 ", 42},
        {"-7", -7},
        {"+8", 8},
        {"007", 7},
        {"abc", 0},
        {"12abc", 12},
        {"- 5", 0},
        {"-", 0},
        {"0x10", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999999", INT_MIN},
        {"", 99}, // an empty value counts as absent
    };
    QByteArray text = "[N]\n";
    for (std::size_t i = 0; i < cases.size(); ++i)
        text += "k" + QByteArray::number(qulonglong(i)) + "=" + cases[i].text + "\n";
    writeFile(path("tollivar.ini"), text);

    const Profile profile(path("tollivar.ini"));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(profile.readInt("N", "k" + QString::number(i), 99), cases[i].expected);
    }
    EXPECT_EQ(profile.readInt("N", "absent", 99), 99);
}

TEST_F(ProfileTest, HandEditsSurviveReadsAndWrites)
{
    const QString file = path("tollivar.ini");
    const QByteArray handWritten = "\xEF\xBB\xBF; my settings\r\n"
                                   "[Editor]\r\n"
                                   "  Font = Mono, 10 ; keep\r\n"
                                   "\r\n"
                                   "# later\r\n"
                                   "[Paths]\r\n"
                                   "Home=C:\\Users\\me\r\n";
    writeFile(file, handWritten);
    Profile profile(file);
    EXPECT_EQ(profile.readString("Editor", "Font"), "Mono, 10 ; keep");
    EXPECT_EQ(profile.readString("Paths", "Home"), "C:\\Users\\me");

    ASSERT_TRUE(profile.writeInt("Editor", "Tab", 4));
    QByteArray expected = handWritten;
    expected.replace("; keep\r\n", "; keep\r\nTab=4\r\n");
    EXPECT_EQ(readFile(file), expected);

    // Edited behind the program's back: the next read and write see it.
    writeFile(file, "[Editor]\nTab=8\nWrap=1\n");
    EXPECT_EQ(profile.readInt("Editor", "Tab", 0), 8);
    ASSERT_TRUE(profile.writeString("Editor", "Tab", "2"));
    EXPECT_EQ(readFile(file), "[Editor]\nTab=2\nWrap=1\n");
}

TEST_F(ProfileTest, WritesThroughASymlink)
{
    const QString target = path("real.ini");
    const QString link = path("tollivar.ini");
    writeFile(target, "[A]\nk=1\n");
    ASSERT_TRUE(QFile::link(target, link));

    Profile profile(link);
    ASSERT_TRUE(profile.writeString("A", "k", "2"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), "[A]\nk=2\n");
}

TEST_F(ProfileTest, OnlyARegularFileOfAReadableSizeIsRead)
{
    // A FIFO would make the first read wait for a writer; a device or a huge
    // file would be read until memory runs out.
    Fifo fifo(path("pipe.ini"));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QFile::link(path("pipe.ini"), path("link.ini")));
    QByteArray big = "[A]\nk=big\n";
    big.append(QByteArray(16 * 1024 * 1024 + 1 - big.size(), ';'));
    writeFile(path("big.ini"), big);

    const struct {
        const char* name;
        QString file;
        QString message;
    } cases[] = {
        {"FIFO", path("pipe.ini"), "Cannot open pipe.ini: not a regular file."},
        {"symlink to a FIFO", path("link.ini"), "Cannot open link.ini: not a regular file."},
        {"character device", "/dev/zero", "Cannot open zero: not a regular file."},
        {"over 16 MiB", path("big.ini"), "big.ini is too large: at most 16 MiB can be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile profile(c.file);
        QStringList messages;
        profile.setReadFailureHandler([&](const QString& m) { messages << m; });
        EXPECT_EQ(profile.readString("A", "k", "default"), "default");
        EXPECT_EQ(profile.readInt("A", "n", 7), 7);
        EXPECT_EQ(messages, QStringList{c.message}) << "said once, not at every read";
        EXPECT_FALSE(profile.writeString("A", "k", "new")) << "what cannot be read is never replaced";
    }
    EXPECT_EQ(readFile(path("big.ini")), big);
    EXPECT_EQ(QFileInfo(path("pipe.ini")).isFile(), false) << "the FIFO is still a FIFO";

    // A file within the cap reads as usual, and so does a missing one.
    Profile fits(path("fits.ini"));
    QStringList messages;
    fits.setReadFailureHandler([&](const QString& m) { messages << m; });
    EXPECT_EQ(fits.readString("A", "k", "default"), "default");
    big.chop(1);
    writeFile(path("fits.ini"), big);
    EXPECT_EQ(fits.readString("A", "k"), "big");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ProfileTest, FailedWriteReportsAndKeepsTheOldFile)
{
    // Tests run as root, where permission bits stop nothing; these fail anyway.
    struct Case
    {
        const char* what;
        QString file;
        QString keptFile; // must come through byte for byte
        QString section, key, value;
        QString cause;
        rlim_t sizeLimit = RLIM_INFINITY; // bytes a file may grow to while writing
    };
    const QByteArray old = "; mine\n[A]\nk=old\n";
    writeFile(path("afile"), old);
    writeFile(path("tollivar.ini"), old);
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("isdir/tollivar.ini"));

    const std::vector<Case> cases = {
        {"folder cannot be created", path("afile/tollivar.ini"), path("afile"), "A", "k", "v",
         "cannot be created"},
        {"profile is a folder", path("isdir/tollivar.ini"), {}, "A", "k", "v", {}},
        {"LF in the value", path("tollivar.ini"), path("tollivar.ini"), "A", "k", "new\n[B]",
         "the value holds a line break"},
        {"CR in the value", path("tollivar.ini"), path("tollivar.ini"), "A", "k", "new\r",
         "the value holds a line break"},
        {"'=' in the key", path("tollivar.ini"), path("tollivar.ini"), "A", "k=x", "v",
         "the key holds '='"},
        {"past the file-size limit", path("tollivar.ini"), path("tollivar.ini"), "A", "k", "new",
         "too large", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile profile(c.file);
        QStringList messages;
        profile.setWriteFailureHandler([&](const QString& m) { messages << m; });

        rlimit unlimited{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
        const rlimit limited{c.sizeLimit, unlimited.rlim_max};
        // The program ignores SIGXFSZ; here the write itself is under test.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool written = profile.writeString(c.section, c.key, c.value);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], profile.lastError());
        const QString message = messages[0];
        EXPECT_TRUE(message.startsWith("Cannot save tollivar.ini: ")) << message.toStdString();
        EXPECT_TRUE(message.endsWith('.') && !message.endsWith(".."));
        EXPECT_GT(message.size(), QString("Cannot save tollivar.ini: .").size());
        EXPECT_TRUE(message.contains(c.cause)) << message.toStdString();
        if (!c.keptFile.isEmpty()) {
            EXPECT_EQ(readFile(c.keptFile), old);
        }
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList({"afile", "isdir", "tollivar.ini"}))
            << "no temporary file left behind";
    }

    // A later write that works clears the error and calls nobody.
    Profile profile(path("tollivar.ini"));
    int calls = 0;
    profile.setWriteFailureHandler([&](const QString&) { ++calls; });
    EXPECT_FALSE(profile.writeString("A", "k", "a\nb"));
    EXPECT_TRUE(profile.writeString("A", "k", "fine"));
    EXPECT_TRUE(profile.lastError().isEmpty());
    EXPECT_EQ(calls, 1);
}

} // namespace
