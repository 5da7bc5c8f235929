#include "document/disk_file_watch.h"

#include "platform/file_reading.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QThreadPool>
#include <sys/stat.h>

bool FileStamp::sameStat(const FileStamp& other) const
{
    return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs
        && changedNs == other.changedNs && inode == other.inode;
}

DiskChange compareStamps(const FileStamp& known, const FileStamp& now)
{
    if (!now.exists)
        return known.exists ? DiskChange::Removed : DiskChange::None;
    if (known.exists && (known.sameStat(now) || (!now.hash.isEmpty() && now.hash == known.hash)))
        return DiskChange::None;
    return DiskChange::Changed;
}

FileStamp statOf(const QString& path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = quint64(st.st_ino);
    return stamp;
}

QByteArray contentHash(const QString& path)
{
    QFile file;
    if (!file_reading::openRegularFile(file, path, nullptr))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) ? hash.result() : QByteArray();
}

FileStamp stampOf(const QString& path, const FileStamp* previous)
{
    FileStamp stamp = statOf(path);
    if (!stamp.exists)
        return stamp;
    stamp.hash = previous && previous->sameStat(stamp) ? previous->hash : contentHash(path);
    return stamp;
}

DiskFileWatch::DiskFileWatch(QObject* parent) : QObject(parent), m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskFileWatch::check);
    // A program that saves by writing a new file and renaming it over the
    // old one ends the watch on the old file: the folder sees the new one.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskFileWatch::check);
}

void DiskFileWatch::follow(const QString& path)
{
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (absolute != m_path) {
        if (!m_watcher->files().isEmpty())
            m_watcher->removePaths(m_watcher->files());
        if (!m_watcher->directories().isEmpty())
            m_watcher->removePaths(m_watcher->directories());
        m_path = absolute;
        if (!m_path.isEmpty())
            m_watcher->addPath(QFileInfo(m_path).absolutePath());
    }
    m_known = m_path.isEmpty() ? FileStamp() : statOf(m_path);
    ++m_generation;
    hashKnown();
    m_seen = m_known;
    watchAgain();
}

void DiskFileWatch::hashKnown()
{
    // Hashing a large script would read it all again on every open and
    // save; that happens beside the window. Until the hash is in, a change
    // of the stat counts as a change.
    constexpr qint64 kHashedAtOnce = 1 << 20;
    if (!m_known.exists)
        return;
    if (m_known.size <= kHashedAtOnce) {
        m_known.hash = contentHash(m_path);
        return;
    }
    const QPointer<DiskFileWatch> self(this);
    const quint64 generation = m_generation;
    QThreadPool::globalInstance()->start([self, path = m_path, stat = m_known, generation] {
        FileStamp hashed = stat;
        hashed.hash = contentHash(path);
        // A file that moved while it was read may have given a mixed hash.
        if (!statOf(path).sameStat(stat))
            return;
        QMetaObject::invokeMethod(
            qApp, [self, hashed, generation] {
                if (self)
                    self->takeHash(hashed, generation);
            },
            Qt::QueuedConnection);
    });
}

void DiskFileWatch::takeHash(const FileStamp& hashed, quint64 generation)
{
    if (generation != m_generation)
        return;
    if (m_known.sameStat(hashed))
        m_known.hash = hashed.hash;
    if (m_seen.sameStat(hashed) && m_seen.hash.isEmpty())
        m_seen.hash = hashed.hash;
}

bool DiskFileWatch::changedSinceKnown()
{
    if (m_path.isEmpty())
        return false;
    const FileStamp now = stampOf(m_path, &m_known);
    return now.exists && compareStamps(m_known, now) == DiskChange::Changed;
}

void DiskFileWatch::watchAgain()
{
    if (!m_path.isEmpty() && !m_watcher->files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
}

void DiskFileWatch::check()
{
    if (m_path.isEmpty())
        return;
    watchAgain();
    const FileStamp now = stampOf(m_path, &m_seen);
    const DiskChange sinceSeen = compareStamps(m_seen, now);
    if (sinceSeen == DiskChange::None) {
        m_seen = now; // a touch: the new times, the same content
        return;
    }
    m_seen = now;
    // Back to what was read or saved: nothing to tell.
    const DiskChange sinceKnown = compareStamps(m_known, now);
    if (sinceKnown == DiskChange::Changed)
        Q_EMIT changedOnDisk();
    else if (sinceKnown == DiskChange::Removed)
        Q_EMIT removedFromDisk();
}
