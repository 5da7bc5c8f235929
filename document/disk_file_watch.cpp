#include "document/disk_file_watch.h"

#include "document/script_loading.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <unistd.h>

namespace {

// A larger file is more than a load reads whole: it cannot be what was read
// or saved, and is not read to tell.
constexpr qint64 kLargestHashed = kLargestLoaded;

} // namespace

DiskFileWatch::DiskFileWatch(QObject* parent) : QObject(parent), m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskFileWatch::notice);
    // A program that saves by writing a new file and renaming it over the
    // old one ends the watch on the old file: the folder sees the new one.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskFileWatch::notice);
    m_pool.setMaxThreadCount(1);
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &DiskFileWatch::settleTick);
}

void DiskFileWatch::setSettleInterval(std::chrono::milliseconds interval)
{
    m_settleInterval = interval;
    if (m_settle.isActive())
        m_settle.start(m_settleInterval);
}

void DiskFileWatch::setPath(const QString& path)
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
    // Whatever was being looked at belongs to what went before.
    m_settle.stop();
    m_pool.clear();
    m_hashing = false;
    m_hashingKnown = false;
    m_unlike = false;
    ++m_generation;
    ++m_look;
}

void DiskFileWatch::follow(const QString& path)
{
    setPath(path);
    m_known = m_path.isEmpty() ? FileStamp() : statOf(m_path);
    hashKnown();
    m_seen = m_known;
    watchAgain();
}

void DiskFileWatch::follow(const QString& path, const FileStamp& stamp)
{
    setPath(path);
    m_known = m_seen = stamp;
    watchAgain();
    // Another program may have written between the read and now, before a
    // watch was even set for an open.
    const FileStamp now = statOf(m_path);
    if (!now.sameStat(m_known)) {
        settleFrom(now);
        return;
    }
    if (!m_known.vouchesFor(now))
        confirmOnceStatTells(now);
    else if (m_known.hash.isEmpty())
        hashKnown(); // a large file read when its stat could tell
}

void DiskFileWatch::confirmOnceStatTells(const FileStamp& now)
{
    // A stamp taken within a step of the file's clock after a change (always,
    // after a save) cannot tell by its stat: a look once that step is over
    // confirms it by the hash, and from then on the stat tells. Until then,
    // the check before a save reads the file.
    const qint64 stepLeftNs = std::max<qint64>(0, m_known.statTellsFromNs() - now.takenNs);
    // Times far in the future (a wrong clock where the file was written)
    // would overflow the timer; the check reads such a file until then.
    constexpr qint64 kLongestWaitNs = 24LL * 3600 * 1'000'000'000;
    if (stepLeftNs > kLongestWaitNs)
        return;
    settleFrom(now);
    m_settle.start(std::chrono::milliseconds(stepLeftNs / 1'000'000 + 1));
}

template <typename Done>
void DiskFileWatch::stampBeside(qint64 size, Done done)
{
    if (size <= kHashedAtOnce) {
        done(stampByReading(m_path, kLargestHashed));
        return;
    }
    const QPointer<DiskFileWatch> self(this);
    m_pool.start([self, path = m_path, done] {
        const std::optional<FileStamp> read = stampByReading(path, kLargestHashed);
        QMetaObject::invokeMethod(
            qApp, [self, read, done] {
                if (self)
                    done(read);
            },
            Qt::QueuedConnection);
    });
}

void DiskFileWatch::hashKnown()
{
    // Until the hash is in, a change of the stat counts as a change.
    if (m_known.state != FileStamp::Present || m_known.size > kLargestHashed)
        return;
    m_hashingKnown = true;
    stampBeside(m_known.size, [this, generation = m_generation](const std::optional<FileStamp>& hashed) {
        if (generation != m_generation)
            return;
        m_hashingKnown = false;
        // One that moved while it was read may have given a mixed hash. One
        // taken of the stat known is of the bytes known, even when the file
        // has moved on since: that move is the look's to judge.
        if (!hashed)
            return;
        if (m_known.sameStat(*hashed))
            m_known.hash = hashed->hash;
        if (m_seen.sameStat(*hashed) && m_seen.hash.isEmpty())
            m_seen.hash = hashed->hash;
    });
}

bool DiskFileWatch::changedSinceKnown()
{
    if (m_path.isEmpty())
        return false;
    FileStamp now = statOf(m_path);
    // Nothing there that a save would write over.
    if (now.state == FileStamp::Missing || m_known.vouchesFor(now))
        return false;
    if (now.state == FileStamp::Present && now.size <= kLargestHashed) {
        const std::optional<FileStamp> read = stampByReading(m_path, kLargestHashed);
        if (!read)
            return true; // being written as we speak
        now = *read;
    }
    return compareStamps(m_known, now) != DiskChange::None;
}

void DiskFileWatch::watchAgain()
{
    // A file that cannot be read cannot be watched either; its folder is.
    if (!m_path.isEmpty() && !m_watcher->files().contains(m_path)
        && ::access(QFile::encodeName(m_path).constData(), R_OK) == 0)
        m_watcher->addPath(m_path);
}

void DiskFileWatch::notice()
{
    if (m_path.isEmpty())
        return;
    watchAgain();
    const FileStamp now = statOf(m_path);
    // Nothing has changed since the last look, as its stat tells (a notice
    // of another file in the folder, or a late one of a write already seen).
    if (m_seen.vouchesFor(now))
        return;
    // A notice of what the stat already showed, such as one of a save's own
    // write, leaves the look already due where it is: put off each time, the
    // look that confirms a save came only a settle interval after the last
    // notice, and a save before it read the whole file again.
    if (m_settle.isActive() && now.sameStat(m_settling))
        return;
    settleFrom(now);
}

void DiskFileWatch::settleFrom(const FileStamp& now)
{
    m_settling = now;
    m_hashing = false;
    ++m_look;
    m_settle.start(m_settleInterval);
}

void DiskFileWatch::settleTick()
{
    const FileStamp now = statOf(m_path);
    if (!now.sameStat(m_settling)) {
        settleFrom(now); // still being written
        return;
    }
    look(now);
}

void DiskFileWatch::look(FileStamp now)
{
    if (m_seen.vouchesFor(now)) {
        now.hash = m_seen.hash;
        evaluate(now);
        return;
    }
    if (now.state != FileStamp::Present || now.size > kLargestHashed) {
        evaluate(now);
        return;
    }
    m_hashing = now.size > kHashedAtOnce;
    stampBeside(now.size, [this, look = m_look](const std::optional<FileStamp>& read) {
        if (look == m_look)
            take(read);
    });
}

void DiskFileWatch::take(const std::optional<FileStamp>& read)
{
    m_hashing = false;
    const FileStamp now = statOf(m_path);
    // Written while it was read, or since: look again once it settles.
    if (!read || !now.sameStat(*read)) {
        settleFrom(now);
        return;
    }
    evaluate(*read);
}

void DiskFileWatch::evaluate(const FileStamp& now)
{
    // A look that finds what was read or saved lets the stat tell it from
    // then on, once that look is more than a step of the clock after the
    // file's last change; one that came sooner (the notices of a save's own
    // write call one) is made again when the step is over.
    if (now.sameStat(m_known) && !now.hash.isEmpty() && now.hash == m_known.hash) {
        m_known.takenNs = std::max(m_known.takenNs, now.takenNs);
        if (!m_known.vouchesFor(now))
            confirmOnceStatTells(now);
    }
    const DiskChange sinceSeen = compareStamps(m_seen, now);
    m_seen = now; // a touch: the new times, the same content
    if (sinceSeen != DiskChange::None) {
        const DiskChange sinceKnown = compareStamps(m_known, now);
        // Back to what was read or saved is news only after a report that
        // it was not.
        if (sinceKnown != DiskChange::None || m_unlike) {
            m_unlike = sinceKnown != DiskChange::None;
            Q_EMIT changedOnDisk(sinceKnown);
        }
    }
    Q_EMIT looked();
}
