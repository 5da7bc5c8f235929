#pragma once
// Makes a file unreadable where it stands, for as long as the object lives
// or until makeReadable: stat still finds a regular file there, but opening
// it for reading fails. Mode 000 does it for anyone but root, whom mode bits
// do not stop. For root the path becomes, for the while, a link to a kernel
// setting that only takes writes (mode 0200 under /proc/sys, whose owner
// bits bind root too); the file itself waits beside it, untouched, and is
// renamed back.
#include <QFile>
#include <QString>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class UnreadableFile {
public:
    explicit UnreadableFile(const QString& path)
        : m_path(QFile::encodeName(path)), m_aside(m_path + ".readable"), m_link(m_path + ".link")
    {
        struct stat before {};
        if (::stat(m_path.constData(), &before) != 0) {
            failure = QStringLiteral("the file is not there");
            return;
        }
        m_mode = before.st_mode & 07777;
        if (::chmod(m_path.constData(), 0) == 0 && unreadable()) {
            how = QStringLiteral("mode 000");
            m_made = Made::Mode;
            return;
        }
        ::chmod(m_path.constData(), m_mode);
        if (::symlink(kWriteOnly, m_link.constData()) == 0 && ::rename(m_path.constData(), m_aside.constData()) == 0) {
            if (::rename(m_link.constData(), m_path.constData()) == 0 && unreadable()) {
                how = QStringLiteral("a link to %1").arg(QString::fromLatin1(kWriteOnly));
                m_made = Made::Link;
                return;
            }
            ::rename(m_aside.constData(), m_path.constData());
        }
        ::unlink(m_link.constData());
        failure = QStringLiteral("mode 000 does not stop this user, and %1 cannot stand in")
                      .arg(QString::fromLatin1(kWriteOnly));
    }
    ~UnreadableFile() { makeReadable(); }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // The file as it was, the same inode with the same bytes.
    void makeReadable()
    {
        if (m_made == Made::Mode)
            ::chmod(m_path.constData(), m_mode);
        else if (m_made == Made::Link)
            ::rename(m_aside.constData(), m_path.constData());
        m_made = Made::Nothing;
    }

    QString how;     // for the test's log
    QString failure; // why nothing worked; empty once unreadable

private:
    static constexpr const char* kWriteOnly = "/proc/sys/vm/compact_memory";
    enum class Made { Nothing, Mode, Link };

    bool unreadable() const
    {
        struct stat status {};
        if (::stat(m_path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            return false;
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return true;
        ::close(fd);
        return false;
    }

    QByteArray m_path;
    QByteArray m_aside;
    QByteArray m_link;
    mode_t m_mode = 0644;
    Made m_made = Made::Nothing;
};
