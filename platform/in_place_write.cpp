#include "platform/in_place_write.h"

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

} // namespace

QString overwriteInPlace(const QString& path, const QByteArray& bytes)
{
    // Not O_TRUNC: the old content stays until the new one has its room.
    // Readable where it can be, since posix_fallocate reads where the file
    // system cannot reserve and the C library does it by hand.
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return causeOf(errno);
    struct stat before {};
    if (fstat(fd, &before) != 0) {
        const int error = errno;
        ::close(fd);
        return causeOf(error);
    }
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
