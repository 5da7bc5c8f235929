#include "document/file_stamp.h"

#include "platform/file_reading.h"

#include <QFile>
#include <QHashFunctions>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace {

constexpr qint64 kSecondNs = 1'000'000'000;

// How far the times of a file may lag behind a write to it. A file system
// that keeps them to the nanosecond (Linux's own) takes them from the
// kernel's clock, which moves a tick at a time (at most 10 ms); one that
// keeps whole seconds moves them up to two at a time (FAT).
qint64 clockStepNs(const FileStamp& stamp)
{
    return stamp.modifiedNs % kSecondNs != 0 ? 20'000'000 : 2 * kSecondNs;
}

qint64 nowNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * kSecondNs + now.tv_nsec;
}

// Taken before the stat, so that the stamp never claims a later moment than
// the one its stat tells of.
FileStamp fromStat(const struct stat& st, qint64 takenNs)
{
    FileStamp stamp;
    if (!S_ISREG(st.st_mode))
        return stamp;
    stamp.state = FileStamp::Present;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * kSecondNs + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * kSecondNs + st.st_ctim.tv_nsec;
    stamp.inode = quint64(st.st_ino);
    stamp.takenNs = takenNs;
    return stamp;
}

FileStamp fstatOf(int handle)
{
    const qint64 taken = nowNs();
    struct stat st {};
    if (::fstat(handle, &st) != 0) {
        FileStamp unknown;
        unknown.state = FileStamp::Unreadable;
        return unknown;
    }
    return fromStat(st, taken);
}

} // namespace

bool FileStamp::sameStat(const FileStamp& other) const
{
    return (state == Missing) == (other.state == Missing) && size == other.size && modifiedNs == other.modifiedNs
        && changedNs == other.changedNs && inode == other.inode;
}

bool FileStamp::vouchesFor(const FileStamp& now) const
{
    return state == Present && now.state == Present && sameStat(now) && statTellsFromNs() < takenNs;
}

qint64 FileStamp::statTellsFromNs() const
{
    // The change time too: a program may have put the modification time back.
    return std::max(modifiedNs, changedNs) + clockStepNs(*this);
}

DiskChange compareStamps(const FileStamp& known, const FileStamp& now)
{
    switch (now.state) {
    case FileStamp::Missing:
        return known.state == FileStamp::Missing ? DiskChange::None : DiskChange::Removed;
    case FileStamp::Unreadable:
        return known.state == FileStamp::Unreadable ? DiskChange::None : DiskChange::Unreadable;
    case FileStamp::Present:
        break;
    }
    if (known.state == FileStamp::Present
        && (known.vouchesFor(now) || (!now.hash.isEmpty() && now.hash == known.hash)))
        return DiskChange::None;
    return DiskChange::Changed;
}

FileStamp statOf(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const qint64 taken = nowNs();
    struct stat st {};
    if (::stat(native.constData(), &st) == 0)
        return fromStat(st, taken);
    const int error = errno;
    FileStamp stamp;
    // A folder on the way that may not be searched hides the file without
    // removing it.
    if (error != ENOENT && error != ENOTDIR)
        stamp.state = FileStamp::Unreadable;
    return stamp;
}

void ContentHash::add(const char* data, qint64 size)
{
    m_total += size;
    if (!m_partial.isEmpty()) {
        const qsizetype taken = qsizetype(std::min<qint64>(size, kBlock - m_partial.size()));
        m_partial.append(data, taken);
        data += taken;
        size -= taken;
        if (m_partial.size() < kBlock)
            return;
        addBlock(m_partial.constData(), kBlock);
        m_partial.clear();
    }
    for (; size >= kBlock; data += kBlock, size -= kBlock)
        addBlock(data, kBlock);
    m_partial.append(data, qsizetype(size));
}

void ContentHash::addBlock(const char* block, qsizetype size)
{
    m_state = qHashBits(block, size_t(size), m_state);
}

QByteArray ContentHash::result() const
{
    ContentHash last = *this;
    last.addBlock(m_partial.constData(), m_partial.size());
    last.addBlock(reinterpret_cast<const char*>(&m_total), sizeof m_total);
    return QByteArray(reinterpret_cast<const char*>(&last.m_state), qsizetype(sizeof last.m_state));
}

std::optional<FileStamp> stampByReading(const QString& path, qint64 cap)
{
    QFile file;
    if (!file_reading::openRegularFile(file, path, nullptr)) {
        FileStamp there = statOf(path);
        if (there.state == FileStamp::Present)
            there.state = FileStamp::Unreadable;
        return there;
    }
    FileStamp stamp = fstatOf(file.handle());
    if (stamp.state != FileStamp::Present || stamp.size > cap)
        return stamp;
    ContentHash hash;
    constexpr qint64 kChunk = 1 << 20;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (qint64 read; (read = file.read(chunk.data(), kChunk)) != 0;) {
        if (read < 0) {
            stamp.state = FileStamp::Unreadable;
            return stamp;
        }
        hash.add(chunk.constData(), read);
    }
    // Written meanwhile: the hash may be of neither the old nor the new bytes.
    if (!fstatOf(file.handle()).sameStat(stamp))
        return std::nullopt;
    stamp.hash = hash.result();
    return stamp;
}

StampedRead::StampedRead(QFileDevice& file, qint64 cap) : m_file(file), m_opened(fstatOf(file.handle()))
{
    // Not hashed at all: a reader stops before the end of it, or the hash is
    // better made where the window does not wait for it.
    m_gap = m_opened.size > cap || (m_opened.size > kHashedAtOnce && m_opened.vouchesFor(m_opened));
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

FileStamp StampedRead::stamp() const
{
    FileStamp stamp = m_opened;
    if (m_whole && !m_gap)
        stamp.hash = m_hash.result();
    return stamp;
}

qint64 StampedRead::size() const
{
    return m_file.size();
}

bool StampedRead::seek(qint64 position)
{
    return QIODevice::seek(position) && m_file.seek(position);
}

qint64 StampedRead::readData(char* data, qint64 maxSize)
{
    const qint64 at = m_file.pos();
    const qint64 read = m_file.read(data, maxSize);
    if (read < 0) {
        setErrorString(m_file.errorString());
        return -1;
    }
    if (m_gap || at > m_hashed)
        m_gap = true;
    else if (at + read > m_hashed) {
        m_hash.add(data + (m_hashed - at), at + read - m_hashed);
        m_hashed = at + read;
    }
    if (read == 0 && at == m_hashed)
        m_whole = true;
    return read;
}
