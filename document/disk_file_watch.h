#pragma once
// Notices when another program changes or removes the open file. What the
// file held when it was last read or saved is kept as a stamp; a change of
// its size, times or inode is confirmed by a hash of the content, so a touch
// that changes nothing is no change.
#include <QByteArray>
#include <QObject>
#include <QString>

class QFileSystemWatcher;

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    QByteArray hash; // of the content; empty when the file could not be read

    // Size, times and inode alike: the content is taken to be the same.
    bool sameStat(const FileStamp& other) const;
};

enum class DiskChange { None, Changed, Removed };

// What `now` is compared with `known`: equal hashes are no change, whatever
// the times say.
DiskChange compareStamps(const FileStamp& known, const FileStamp& now);

// The file's stamp. The content is hashed only when its stat differs from
// `previous`, whose hash it then takes.
FileStamp stampOf(const QString& path, const FileStamp* previous = nullptr);
// The stamp without the hash, and the hash alone.
FileStamp statOf(const QString& path);
QByteArray contentHash(const QString& path);

class DiskFileWatch : public QObject {
    Q_OBJECT
public:
    explicit DiskFileWatch(QObject* parent = nullptr);

    // From now on `path` holds what the document holds (just opened or
    // saved); an empty path watches nothing.
    void follow(const QString& path);
    QString path() const { return m_path; }
    // The file changed since it was last read or saved (it exists, and its
    // content is not what it was).
    bool changedSinceKnown();

Q_SIGNALS:
    // Each change is reported once.
    void changedOnDisk();
    void removedFromDisk();

private:
    void check();
    void watchAgain();
    void hashKnown();
    void takeHash(const FileStamp& hashed, quint64 generation);

    QFileSystemWatcher* m_watcher;
    QString m_path;
    FileStamp m_known; // what was last read or saved
    FileStamp m_seen;  // what was last reported on
    quint64 m_generation = 0; // of m_known, so a late hash finds its stamp
};
