#pragma once
// A folder only its owner can enter, and the files in it: each made 0600
// whatever the umask, replaced whole, and never reached through a link.
// The process that writes a file can hold a lock on it; the kernel drops
// the lock when that process ends, however it ends (a kill, a crash, a
// zombie not yet reaped), so the lock tells a live writer from a dead one
// where a process id cannot.
#include "platform/file_reading.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QFile;

namespace private_folder {

// Creates the folder 0700 (and those above it that are missing), or takes
// an existing one of this user's, tightened to 0700. The cause when it
// cannot be used: a link, no folder, another user's, or the system's reason.
QString prepare(const QString& folder);
// The same for a folder that may not exist: false, with no cause, when it
// does not; nothing is created.
bool prepareExisting(const QString& folder, QString& cause);

// An open file and the lock on it, held while this lives.
class LockedFile {
public:
    LockedFile() = default;
    explicit LockedFile(int handle) : m_handle(handle) {}
    LockedFile(LockedFile&& other) noexcept : m_handle(std::exchange(other.m_handle, -1)) {}
    LockedFile& operator=(LockedFile&& other) noexcept;
    ~LockedFile() { release(); }

    bool isHeld() const { return m_handle >= 0; }
    void release();
    // Its size now; -1 when it cannot be told.
    qint64 size() const;
    // Reads it from the start, never more than `cap` bytes.
    file_reading::ReadResult read(qint64 cap, QByteArray& bytes, QString& cause) const;
    // Opens `file` on it for reading, from the start; the lock stays here.
    bool openForReading(QFile& file) const;

private:
    int m_handle = -1;
};

enum class ClaimResult {
    Taken,  // no live process held it: the lock is now the caller's
    Held,   // a live process holds it
    Absent, // no regular file of that name
};

// Takes the lock of the file `name` in the folder when no live process
// holds it.
ClaimResult claim(const QString& folder, const QString& name, LockedFile& lock);

// Gives the bytes of a file a piece at a time to `put`, which returns false
// once a write failed; false from the source stops the write.
using Put = std::function<bool(QByteArrayView)>;
using Source = std::function<bool(const Put& put)>;

// Writes a new file `name` in the folder from `source` and renames it over
// the old one, so that a kill leaves the old file or the new, whole. The
// new file is locked before it has a name; with `lock`, that lock then
// marks it as this process's until released (the old file's lock goes),
// without, it goes once the file is in place. The cause of a failure, or
// an empty string.
QString replace(const QString& folder, const QString& name, const Source& source, LockedFile* lock = nullptr);

// A small file read whole, never more than `cap` bytes.
file_reading::ReadResult read(const QString& folder, const QString& name, qint64 cap, QByteArray& bytes,
                              QString& cause);

// The next number of the counter kept in the file `name`, one more at each
// call from any process; the first is 1.
QString nextNumber(const QString& folder, const QString& name, quint64& number);

bool exists(const QString& folder, const QString& name);
void remove(const QString& folder, const QString& name);
// Every name in the folder but "." and "..".
QStringList names(const QString& folder);

} // namespace private_folder
