#pragma once
// A folder that takes no new file while the file in it can still be
// rewritten, for a process the test starts: what makes a save go in place.
// Mode 0555 does it for anyone but root, whom mode bits do not stop. For
// root the process then runs as an unprivileged user (needs CAP_SETUID and
// CAP_SETGID, which a default container keeps); failing that, the folder is
// made immutable (needs CAP_LINUX_IMMUTABLE, which a default container
// drops, and a file system with the flag). A private read-only mount would
// need CAP_SYS_ADMIN, which is rarer still, so it is not tried.
#include "support/child_run.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class UnwritableFolder {
public:
    static constexpr uid_t kUser = 65534; // nobody

    // `file` is in `folder`; `open` are the folders the process must write
    // in besides, and those on the way to them.
    UnwritableFolder(const QString& folder, const QString& file, const QStringList& open) : m_folder(name(folder))
    {
        const QByteArray target = name(file);
        for (const QString& each : open)
            ::chmod(name(each).constData(), 0777);
        ::chmod(target.constData(), 0666);
        ::chmod(m_folder.constData(), 0555);
        if (refusesNewFiles()) {
            how = QStringLiteral("mode 0555");
            return;
        }
        if (geteuid() == 0 && asUserItWorks(target, open)) {
            how = QStringLiteral("mode 0555, the process running as user %1").arg(kUser);
            user = int(kUser);
            return;
        }
        if (setImmutable(true) && refusesNewFiles()) {
            how = QStringLiteral("the immutable flag");
            m_immutable = true;
            return;
        }
        failure = QStringLiteral("mode 0555 does not stop this user, who can neither become user %1 nor set the "
                                 "immutable flag here")
                      .arg(kUser);
    }
    ~UnwritableFolder()
    {
        if (m_immutable)
            setImmutable(false);
        ::chmod(m_folder.constData(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    QString how;     // what locked it, for the test's log
    QString failure; // why nothing did; empty once locked
    int user = -1;   // the user the process must run as; -1: as the test

private:
    static QByteArray name(const QString& path) { return QFile::encodeName(path); }

    bool refusesNewFiles() const { return ::access(m_folder.constData(), W_OK) != 0; }

    bool asUserItWorks(const QByteArray& target, const QStringList& open) const
    {
        const ChildRun run = runInChild([&]() -> std::pair<int, QByteArray> {
            if (setgroups(0, nullptr) != 0 || setgid(kUser) != 0 || setuid(kUser) != 0)
                return {1, {}};
            bool fine = refusesNewFiles() && ::access(target.constData(), R_OK | W_OK) == 0;
            for (const QString& each : open)
                fine = fine && ::access(name(each).constData(), W_OK | X_OK) == 0;
            return {fine ? 0 : 1, {}};
        });
        return run.exited && run.code == 0;
    }

    bool setImmutable(bool on) const
    {
        const int fd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QByteArray m_folder;
    bool m_immutable = false;
};
