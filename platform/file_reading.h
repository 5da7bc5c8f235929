#pragma once
// Opening and reading the files the program only reads: scripts, the
// profile, the data files and the pages. A FIFO, a device or a folder is
// refused before anything can wait on it, and no read takes more than a cap
// that a real file of its kind never reaches, so a huge or endless file
// cannot exhaust memory.
#include <QString>
#include <QtGlobal>

#include <string>

class QByteArray;
class QFile;
class QIODevice;

namespace file_reading {

inline constexpr qint64 kMiB = qint64(1) << 20;

// Opens `file` read-only on `path` when that is a regular file, symlinks
// followed; anything else is refused with the cause "not a regular file".
// The check and the open are one step, so the file cannot be swapped for a
// FIFO in between. `file.fileName()` stays empty: name the file by `path`.
// False, with the system's cause in `cause` (unless that is null), when it
// cannot be opened.
bool openRegularFile(QFile& file, const QString& path, QString* cause);

enum class ReadResult {
    Complete,
    TooLarge, // more than the cap: nothing is kept, unless asked otherwise
    Failed,   // a read error: what was read before it is kept
};

// What a read of more than the cap keeps: nothing, or its first `cap` bytes.
enum class OverCap { KeepNothing, KeepFirst };

// Reads from the file's position to its end in bounded chunks, never more
// than `cap` bytes.
ReadResult readToEnd(QIODevice& file, qint64 cap, QByteArray& bytes);
// The same as UTF-16 code units, low byte first; a last odd byte is dropped.
ReadResult readUnitsToEnd(QIODevice& file, qint64 cap, std::u16string& units,
                          OverCap over = OverCap::KeepNothing);
ReadResult readUnitsToEnd(QIODevice& file, qint64 cap, QString& units, OverCap over = OverCap::KeepNothing);

// "<file name> is too large: at most <cap> MiB can be read."
QString tooLargeMessage(const QString& fileName, qint64 cap);

} // namespace file_reading
