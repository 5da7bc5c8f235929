#pragma once
// What a file held when it was read or written, as its stat and a hash of
// its bytes tell, and what a later look at it says of that.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

class QFileDevice;

struct FileStamp {
    enum State {
        Missing,    // nothing there, or nothing a script can be read from (a folder, a FIFO)
        Unreadable, // a file is there, but it cannot be read
        Present,
    };
    State state = Missing;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    qint64 takenNs = 0; // when the stat was taken, on the clock of the file times
    QByteArray hash;    // of the content; empty when it was not read whole

    // The same thing stands there, by its stat.
    bool sameStat(const FileStamp& other) const;
    // The stat alone tells that `now` holds what this stamp was taken of.
    // Every change to a file sets its change time to the clock's, which no
    // program can set back, so a change made after the stamp was taken shows
    // in the stat, even one that leaves the size and puts the modification
    // time back. But file times move in steps (a tick of the kernel's clock
    // on Linux's own file systems, two seconds on FAT): a change within a
    // step of the last one may leave every time as it was, so a stamp taken
    // that soon after a change (always, after a save) cannot tell by its
    // stat; only the content can.
    bool vouchesFor(const FileStamp& now) const;
    // From then on, a stamp of the file as it is can tell by its stat.
    qint64 statTellsFromNs() const;
};

enum class DiskChange { None, Changed, Removed, Unreadable };

// What `now` is next to `known`: equal hashes are no change, whatever the
// times say.
DiskChange compareStamps(const FileStamp& known, const FileStamp& now);

// The stat alone, without the hash.
FileStamp statOf(const QString& path);

// The hash stamps are compared by. Not for security: it tells one content
// from another in 64 bits, and is fast enough (gigabytes a second) to be
// taken as the bytes are read or written. One pass over them: a second,
// for 128 bits, doubled its cost at every read, save and look, and a change
// that 64 bits miss is one in 2^64. The bytes go in fixed blocks, so the
// result does not depend on how they were handed in.
class ContentHash {
public:
    void add(const char* data, qint64 size);
    QByteArray result() const;

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    void addBlock(const char* block, qsizetype size);

    // Each block seeded with the hash of those before it.
    size_t m_state = 0x9E3779B97F4A7C15;
    QByteArray m_partial; // the start of a block
    qint64 m_total = 0;
};

// Up to this size a file is hashed at once, in about a millisecond; a larger
// one beside the window where it can be.
inline constexpr qint64 kHashedAtOnce = 1 << 20;

// Reads the file at `path` to stamp it; a file of more than `cap` bytes is
// stamped without its hash. Nothing when it changed while it was read.
std::optional<FileStamp> stampByReading(const QString& path, qint64 cap);

// Hands a file's bytes on to a reader and stamps what it handed out: the
// file's stat when it was opened, and the hash of its bytes once the reader
// has read them all, in order, from the start. A reader that skips or stops
// early, or a file of more than `cap` bytes, leaves the hash empty. So does
// a file larger than kHashedAtOnce whose stat, when it was opened, could
// already tell: any change since shows in its stat, so a hash made later
// beside the window, of the file as that stat still stands, is a hash of
// the bytes read.
class StampedRead : public QIODevice {
public:
    // `file` is open for reading, at its start.
    StampedRead(QFileDevice& file, qint64 cap);

    FileStamp stamp() const;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFileDevice& m_file;
    FileStamp m_opened;
    ContentHash m_hash;
    qint64 m_hashed = 0; // bytes from the start that are in the hash
    bool m_gap = false;
    bool m_whole = false;
};
