// Opening only regular files, and reads that stop at a cap.
#include "platform/file_reading.h"

#include "support/fifo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace file_reading;

class FileReading : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileReading, OnlyRegularFilesAreOpened)
{
    write(QStringLiteral("plain.txt"), "abc");
    Fifo fifo(path(QStringLiteral("pipe")));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QFile::link(path(QStringLiteral("plain.txt")), path(QStringLiteral("to-plain"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("pipe")), path(QStringLiteral("to-pipe"))));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));

    const struct {
        const char* name;
        QString path;
        QString cause; // empty: opened
    } cases[] = {
        {"regular file", path(QStringLiteral("plain.txt")), {}},
        {"symlink to a regular file", path(QStringLiteral("to-plain")), {}},
        {"FIFO", path(QStringLiteral("pipe")), QStringLiteral("not a regular file")},
        {"symlink to a FIFO", path(QStringLiteral("to-pipe")), QStringLiteral("not a regular file")},
        {"folder", path(QStringLiteral("folder")), QStringLiteral("not a regular file")},
        {"character device", QStringLiteral("/dev/zero"), QStringLiteral("not a regular file")},
        {"missing", path(QStringLiteral("missing")), QStringLiteral("No such file or directory")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file;
        QString cause;
        const bool opened = openRegularFile(file, c.path, &cause);
        EXPECT_EQ(opened, c.cause.isEmpty());
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(file.isOpen(), opened);
        if (opened) {
            EXPECT_EQ(file.readAll(), QByteArray("abc"));
            EXPECT_FALSE(file.isWritable());
        }
        // A caller that has no use for the cause.
        QFile again;
        EXPECT_EQ(openRegularFile(again, c.path, nullptr), opened);
    }
}

TEST_F(FileReading, ReadsStopAtTheCap)
{
    const qint64 cap = 64 * 1024;
    QFile sparse(path(QStringLiteral("sparse")));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.resize(qint64(64) << 30)); // 64 GiB, no block of it on disk
    sparse.close();

    const struct {
        const char* name;
        QString path;
        ReadResult result;
        QByteArray bytes;
    } cases[] = {
        {"empty", write(QStringLiteral("empty"), {}), ReadResult::Complete, {}},
        {"exactly the cap", write(QStringLiteral("cap"), QByteArray(cap, 'x')), ReadResult::Complete, QByteArray(cap, 'x')},
        {"one byte over", write(QStringLiteral("over"), QByteArray(cap + 1, 'x')), ReadResult::TooLarge, {}},
        {"a sparse giant", sparse.fileName(), ReadResult::TooLarge, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file;
        QString cause;
        ASSERT_TRUE(openRegularFile(file, c.path, &cause)) << qPrintable(cause);
        QByteArray bytes("old");
        EXPECT_EQ(readToEnd(file, cap, bytes), c.result);
        EXPECT_EQ(bytes, c.bytes);
    }

    // A file that claims no size (those of /proc) is read in chunks and
    // still stops at the cap.
    QFile maps;
    QString cause;
    ASSERT_TRUE(openRegularFile(maps, QStringLiteral("/proc/self/maps"), &cause)) << qPrintable(cause);
    ASSERT_EQ(maps.size(), 0);
    QByteArray bytes;
    EXPECT_EQ(readToEnd(maps, 100, bytes), ReadResult::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    ASSERT_TRUE(maps.seek(0));
    EXPECT_EQ(readToEnd(maps, 64 * kMiB, bytes), ReadResult::Complete);
    EXPECT_TRUE(bytes.contains("[stack]")) << bytes.left(200).constData();

    EXPECT_EQ(tooLargeMessage(QStringLiteral("ItemData.txt"), 512 * kMiB),
              QStringLiteral("ItemData.txt is too large: at most 512 MiB can be read."));
}

TEST_F(FileReading, UnitsAreWholeCodeUnitsAfterThePosition)
{
    QFile file;
    QString cause;
    ASSERT_TRUE(openRegularFile(file, write(QStringLiteral("u"), QByteArray("\xFF\xFE" "a\0\0\0b", 7)), &cause));
    ASSERT_TRUE(file.seek(2));
    std::u16string units;
    EXPECT_EQ(readUnitsToEnd(file, 16, units), ReadResult::Complete);
    EXPECT_EQ(units, std::u16string(u"a\0", 2)) << "the zero is kept; the odd last byte is dropped";
    ASSERT_TRUE(file.seek(2));
    QString text;
    EXPECT_EQ(readUnitsToEnd(file, 4, text), ReadResult::TooLarge);
    EXPECT_TRUE(text.isEmpty());
}
