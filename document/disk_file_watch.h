#pragma once
// Notices when another program changes, removes or locks away the open
// file. What the file held when it was last read or saved is kept as a
// stamp. A change is looked at once the file has stayed the same for a
// while, so that a program still writing it is not caught half-way; a
// change of its stat is then confirmed by a hash of the content, made
// beside the window for a large file, so a touch that changes nothing is no
// change.
#include "document/file_stamp.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <optional>

class QFileSystemWatcher;

class DiskFileWatch : public QObject {
    Q_OBJECT
public:
    explicit DiskFileWatch(QObject* parent = nullptr);

    // How long the file must stay the same before a change is looked at.
    static constexpr std::chrono::milliseconds kSettle{500};
    void setSettleInterval(std::chrono::milliseconds interval);

    // From now on `path` holds what the document holds, as it is on disk
    // now; an empty path watches nothing.
    void follow(const QString& path);
    // The same, as `stamp` tells it: the stamp of what was just read or
    // written, taken by that read or write.
    void follow(const QString& path, const FileStamp& stamp);
    QString path() const { return m_path; }
    // The file changed since it was last read or saved (it is there, and
    // its content is not what it was, or cannot be read to tell).
    bool changedSinceKnown();
    // A change was noticed, and the file has not yet stayed the same for the
    // settle interval.
    bool isSettling() const { return m_settle.isActive(); }
    // A look at a large file waits for its hash, made beside the window in
    // a thread of the watch's own, one file at a time; so does the hash of
    // a large file read when its stat could already tell.
    bool isHashing() const { return m_hashing || m_hashingKnown; }
    QThreadPool& hashPool() { return m_pool; }

Q_SIGNALS:
    // What the file is next to what was last read or saved, each time that
    // changes: None when it holds that again.
    void changedOnDisk(DiskChange change);
    // A look at the file after a change on disk is over, and anything it
    // found reported.
    void looked();

private:
    void setPath(const QString& path);
    void watchAgain();
    void notice();
    void settleFrom(const FileStamp& now);
    void confirmOnceStatTells(const FileStamp& now);
    void settleTick();
    void look(FileStamp now);
    void take(const std::optional<FileStamp>& read);
    void evaluate(const FileStamp& now);
    void hashKnown();
    // Reads the file beside the window when it is large; `done` gets the
    // stamp back on the window's thread, unless the watch is gone by then.
    template <typename Done>
    void stampBeside(qint64 size, Done done);

    QFileSystemWatcher* m_watcher;
    QThreadPool m_pool; // its work ends before the watch does
    QTimer m_settle;
    std::chrono::milliseconds m_settleInterval = kSettle;
    QString m_path;
    FileStamp m_known;    // what was last read or saved
    FileStamp m_seen;     // what the last look found
    FileStamp m_settling; // the stat the file must keep until the settle interval is over
    bool m_unlike = false; // the last report said the file is not what was read or saved
    bool m_hashing = false;
    bool m_hashingKnown = false;
    quint64 m_generation = 0; // of m_known, so a late hash finds its stamp
    quint64 m_look = 0;       // of the look under way, so a late hash of an older state is dropped
};
