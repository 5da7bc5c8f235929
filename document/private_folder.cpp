#include "document/private_folder.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace private_folder {

namespace {

QString causeOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The folder's descriptor, closed with it.
class Folder {
public:
    explicit Folder(const QString& path)
    {
        m_fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        m_error = m_fd < 0 ? errno : 0;
    }
    ~Folder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    QString cause() const { return causeOf(m_error); }

private:
    int m_fd = -1;
    int m_error = 0;
};

// A regular file in the folder, opened without following a link and
// without waiting on a FIFO; -1 when there is none, errno saying why.
int openIn(const Folder& folder, const QByteArray& name, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::openat(folder.fd(), name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int lockOf(int fd, int how)
{
    int result;
    do
        result = ::flock(fd, how);
    while (result != 0 && errno == EINTR);
    return result;
}

bool writeAll(int fd, QByteArrayView bytes, int& error)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Makes the folders of `path` that are missing, each 0700.
bool makePrivatePath(const QByteArray& path)
{
    for (qsizetype slash = path.indexOf('/', 1); ; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) == 0)
            ::chmod(part.constData(), 0700); // the umask may have taken bits the owner needs
        else if (errno != EEXIST)
            return false;
        if (slash < 0)
            return true;
    }
}

QString check(const QString& folder, bool create, bool& exists)
{
    const QByteArray path = native(folder);
    struct stat status {};
    exists = ::lstat(path.constData(), &status) == 0;
    if (!exists) {
        if (errno != ENOENT || !create)
            return errno == ENOENT ? QString() : causeOf(errno);
        if (!makePrivatePath(path))
            return causeOf(errno);
        exists = ::lstat(path.constData(), &status) == 0;
        if (!exists)
            return causeOf(errno);
    }
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("%1 is a symbolic link").arg(folder);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is not a folder").arg(folder);
    const Folder opened(folder);
    if (!opened.isOpen())
        return opened.cause();
    if (::fstat(opened.fd(), &status) != 0)
        return causeOf(errno);
    // Another user's folder could hold copies planted for this one to restore.
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(folder);
    if ((status.st_mode & 077) != 0 && ::fchmod(opened.fd(), 0700) != 0)
        return causeOf(errno);
    return QString();
}

} // namespace

QString prepare(const QString& folder)
{
    bool exists = false;
    return check(folder, true, exists);
}

bool prepareExisting(const QString& folder, QString& cause)
{
    bool exists = false;
    cause = check(folder, false, exists);
    return exists && cause.isEmpty();
}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept
{
    if (this != &other) {
        release();
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

void LockedFile::release()
{
    if (m_handle >= 0)
        ::close(m_handle); // and the lock with it
    m_handle = -1;
}

qint64 LockedFile::size() const
{
    struct stat status {};
    return m_handle >= 0 && ::fstat(m_handle, &status) == 0 ? qint64(status.st_size) : -1;
}

bool LockedFile::openForReading(QFile& file) const
{
    return m_handle >= 0 && file.open(m_handle, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) && file.seek(0);
}

file_reading::ReadResult LockedFile::read(qint64 cap, QByteArray& bytes, QString& cause) const
{
    QFile file;
    if (!openForReading(file)) {
        cause = file.errorString();
        return file_reading::ReadResult::Failed;
    }
    const file_reading::ReadResult result = file_reading::readToEnd(file, cap, bytes);
    if (result == file_reading::ReadResult::Failed)
        cause = file.errorString();
    return result;
}

ClaimResult claim(const QString& folder, const QString& name, LockedFile& lock)
{
    lock.release();
    const Folder opened(folder);
    if (!opened.isOpen())
        return ClaimResult::Absent;
    const QByteArray file = native(name);
    // A writer may rename a new file over this one between the open and the
    // lock, and then drop the old file's lock: a lock on a file that has
    // lost its name says nothing, so it is taken again on the new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = openIn(opened, file, O_RDONLY);
        if (fd < 0)
            return ClaimResult::Absent;
        if (lockOf(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return ClaimResult::Held;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::fstatat(opened.fd(), file.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            lock = LockedFile(fd);
            return ClaimResult::Taken;
        }
        ::close(fd);
    }
    return ClaimResult::Held;
}

QString replace(const QString& folder, const QString& name, const Source& source, LockedFile* lock)
{
    const Folder opened(folder);
    if (!opened.isOpen())
        return opened.cause();
    const QByteArray target = native(name);
    for (;;) {
        const QByteArray temporary =
            target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        const int fd = ::openat(opened.fd(), temporary.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return causeOf(errno);
        const auto fail = [&](int error) {
            ::unlinkat(opened.fd(), temporary.constData(), 0);
            ::close(fd);
            return causeOf(error);
        };
        // 0600 whatever the umask took away or left.
        if (::fchmod(fd, 0600) != 0 || lockOf(fd, LOCK_EX) != 0)
            return fail(errno);
        // Someone clearing a dead run's leftovers took this file for one
        // before it was locked, and removed it: start again under a new name.
        struct stat status {};
        if (::fstat(fd, &status) != 0)
            return fail(errno);
        if (status.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        int error = 0;
        const bool whole = source([&](QByteArrayView piece) { return writeAll(fd, piece, error); });
        if (!whole)
            return fail(error != 0 ? error : ECANCELED);
        if (::fdatasync(fd) != 0 || ::renameat(opened.fd(), temporary.constData(), opened.fd(), target.constData()) != 0)
            return fail(errno);
        if (lock)
            *lock = LockedFile(fd);
        else
            ::close(fd);
        return QString();
    }
}

file_reading::ReadResult read(const QString& folder, const QString& name, qint64 cap, QByteArray& bytes,
                              QString& cause)
{
    bytes.clear();
    const Folder opened(folder);
    const int fd = opened.isOpen() ? openIn(opened, native(name), O_RDONLY) : -1;
    if (fd < 0) {
        cause = opened.isOpen() ? causeOf(errno) : opened.cause();
        return file_reading::ReadResult::Failed;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        cause = file.errorString();
        ::close(fd);
        return file_reading::ReadResult::Failed;
    }
    const file_reading::ReadResult result = file_reading::readToEnd(file, cap, bytes);
    if (result == file_reading::ReadResult::Failed)
        cause = file.errorString();
    return result;
}

QString nextNumber(const QString& folder, const QString& name, quint64& number)
{
    const Folder opened(folder);
    if (!opened.isOpen())
        return opened.cause();
    const int fd = openIn(opened, native(name), O_RDWR | O_CREAT, 0600);
    if (fd < 0)
        return causeOf(errno);
    char text[24] = {};
    ssize_t length = -1;
    if (::fchmod(fd, 0600) == 0 && lockOf(fd, LOCK_EX) == 0)
        length = ::pread(fd, text, sizeof text - 1, 0);
    if (length < 0) {
        const int error = errno;
        ::close(fd);
        return causeOf(error);
    }
    // A counter spoiled by hand starts again; it only orders copies written
    // within one tick of the clock.
    bool valid = false;
    number = QByteArray(text, length).trimmed().toULongLong(&valid) + 1;
    if (!valid)
        number = 1;
    const QByteArray next = QByteArray::number(number) + '\n';
    int error = 0;
    errno = 0;
    if (::pwrite(fd, next.constData(), size_t(next.size()), 0) != ssize_t(next.size())
        || ::ftruncate(fd, off_t(next.size())) != 0)
        error = errno != 0 ? errno : EIO;
    ::close(fd);
    return error == 0 ? QString() : causeOf(error);
}

bool exists(const QString& folder, const QString& name)
{
    const Folder opened(folder);
    struct stat status {};
    return opened.isOpen() && ::fstatat(opened.fd(), native(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(status.st_mode);
}

void remove(const QString& folder, const QString& name)
{
    const Folder opened(folder);
    if (opened.isOpen())
        ::unlinkat(opened.fd(), native(name).constData(), 0);
}

QStringList names(const QString& folder)
{
    QStringList found;
    const Folder opened(folder);
    const int fd = opened.isOpen() ? ::fcntl(opened.fd(), F_DUPFD_CLOEXEC, 0) : -1;
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return found;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            found.append(QFile::decodeName(name));
    }
    ::closedir(dir);
    return found;
}

} // namespace private_folder
