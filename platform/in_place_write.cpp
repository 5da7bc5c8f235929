#include "platform/in_place_write.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString causeOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int reserve(int fd, off_t size)
{
    int error;
    do
        error = posix_fallocate(fd, 0, size);
    while (error == EINTR);
    return error;
}

// Not O_TRUNC: the old content stays until the new one has its room.
// Readable where it can be, since posix_fallocate reads where the file
// system cannot reserve and the C library does it by hand.
int openForRewrite(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | flags);
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | flags);
    return fd;
}

// Writes `bytes` over the content of the open file and syncs it; closes it.
QString rewrite(int fd, const struct stat& before, const QByteArray& bytes)
{
    const off_t size = off_t(bytes.size());
    if (size > 0) {
        if (const int error = reserve(fd, size); error != 0) {
            // A reservation cut short may have grown the file: give it back.
            if (size > before.st_size)
                (void)!ftruncate(fd, before.st_size);
            ::close(fd);
            return causeOf(error);
        }
    }
    int error = 0;
    for (off_t done = 0; done < size && error == 0;) {
        const ssize_t written = pwrite(fd, bytes.constData() + done, size_t(size - done), done);
        if (written > 0)
            done += written;
        else if (written < 0 && errno != EINTR)
            error = errno;
        else if (written == 0)
            error = EIO;
    }
    if (error == 0 && size < before.st_size && ftruncate(fd, size) != 0)
        error = errno;
    if (error == 0 && fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? QString() : causeOf(error);
}

QString differenceFrom(const struct stat& status, const FileIdentity& expected)
{
    if (S_ISLNK(status.st_mode))
        return QCoreApplication::translate("in_place_write", "it is now a symbolic link");
    if (!S_ISREG(status.st_mode))
        return QCoreApplication::translate("in_place_write", "it is no longer a regular file");
    if (FileIdentity{quint64(status.st_dev), quint64(status.st_ino)} != expected)
        return QCoreApplication::translate("in_place_write", "it is another file now");
    return QString();
}

} // namespace

QString overwriteInPlace(const QString& path, const QByteArray& bytes)
{
    const int fd = openForRewrite(path, 0);
    if (fd < 0)
        return causeOf(errno);
    struct stat before {};
    if (fstat(fd, &before) != 0) {
        const int error = errno;
        ::close(fd);
        return causeOf(error);
    }
    return rewrite(fd, before, bytes);
}

bool identityOf(int handle, FileIdentity& identity)
{
    struct stat status {};
    if (::fstat(handle, &status) != 0)
        return false;
    identity = {quint64(status.st_dev), quint64(status.st_ino)};
    return true;
}

QString notTheSameFile(const QString& path, const FileIdentity& expected)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? QCoreApplication::translate("in_place_write", "it is no longer there")
                               : causeOf(errno);
    return differenceFrom(status, expected);
}

QString overwriteInPlace(const QString& path, const FileIdentity& expected, const QByteArray& bytes)
{
    // O_NONBLOCK: a FIFO put in its place is refused below, not waited on.
    const int fd = openForRewrite(path, O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // What stands there now says more than the error of the open.
        const int error = errno;
        const QString cause = notTheSameFile(path, expected);
        return cause.isEmpty() ? causeOf(error) : cause;
    }
    struct stat before {};
    const bool statted = fstat(fd, &before) == 0;
    const QString cause = statted ? differenceFrom(before, expected) : causeOf(errno);
    if (!cause.isEmpty()) {
        ::close(fd);
        return cause;
    }
    return rewrite(fd, before, bytes);
}
