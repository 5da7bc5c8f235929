#include "platform/file_reading.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_reading {

namespace {

constexpr qint64 kChunk = 4 * kMiB;

// `room(n)` gives a buffer of at least n bytes that keeps what it held;
// returns the number of bytes read into it.
template <typename Room>
qint64 readInto(QIODevice& file, qint64 cap, OverCap over, ReadResult& result, Room room)
{
    // A regular file's size is known: one buffer of that size, and one byte
    // more to see the end. A file that grows, or claims no size (those of
    // /proc), grows the buffer a chunk at a time up to the cap.
    qint64 claimed = file.isSequential() ? 0 : std::max<qint64>(0, file.size() - file.pos());
    if (claimed > cap) {
        if (over == OverCap::KeepNothing) {
            result = ReadResult::TooLarge;
            return 0;
        }
        claimed = cap;
    }
    qint64 total = 0;
    for (;;) {
        const qint64 wanted = total <= claimed ? claimed + 1 : total + std::clamp<qint64>(total, 4096, kChunk);
        const qint64 size = std::min(cap + 1, wanted);
        char* data = room(size);
        const qint64 read = file.read(data + total, std::min(size - total, kChunk));
        if (read < 0) {
            result = ReadResult::Failed;
            return total;
        }
        if (read == 0)
            break;
        total += read;
        if (total > cap) {
            result = ReadResult::TooLarge;
            return over == OverCap::KeepFirst ? cap : 0;
        }
    }
    result = ReadResult::Complete;
    return total;
}

template <typename Units>
ReadResult readUnits(QIODevice& file, qint64 cap, OverCap over, Units& units)
{
    units.clear();
    ReadResult result;
    const qint64 bytes = readInto(file, cap, over, result, [&units](qint64 size) {
        units.resize(decltype(units.size())((size + 1) / 2));
        return reinterpret_cast<char*>(units.data());
    });
    units.resize(decltype(units.size())(bytes / 2));
    return result;
}

} // namespace

bool openRegularFile(QFile& file, const QString& path, QString* cause)
{
    const auto fail = [cause](const QString& why) {
        if (cause)
            *cause = why;
        return false;
    };
    // Opening a FIFO without O_NONBLOCK waits for a writer, possibly forever.
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(qt_error_string(errno));
    struct stat status {};
    const bool statted = ::fstat(fd, &status) == 0;
    const int statError = errno;
    if (!statted || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(statted ? QCoreApplication::translate("file_reading", "not a regular file")
                            : qt_error_string(statError));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int flagError = errno;
        ::close(fd);
        return fail(qt_error_string(flagError));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString why = file.errorString();
        ::close(fd);
        return fail(why);
    }
    return true;
}

ReadResult readToEnd(QIODevice& file, qint64 cap, QByteArray& bytes)
{
    bytes.clear();
    ReadResult result;
    const qint64 read = readInto(file, cap, OverCap::KeepNothing, result, [&bytes](qint64 size) {
        bytes.resize(qsizetype(size));
        return bytes.data();
    });
    bytes.resize(qsizetype(read));
    return result;
}

ReadResult readUnitsToEnd(QIODevice& file, qint64 cap, std::u16string& units, OverCap over)
{
    return readUnits(file, cap, over, units);
}

ReadResult readUnitsToEnd(QIODevice& file, qint64 cap, QString& units, OverCap over)
{
    return readUnits(file, cap, over, units);
}

QString tooLargeMessage(const QString& fileName, qint64 cap)
{
    return QCoreApplication::translate("file_reading", "%1 is too large: at most %2 MiB can be read.")
        .arg(fileName)
        .arg(cap / kMiB);
}

} // namespace file_reading
