#pragma once
// Overwriting a file where it stands, for a folder that cannot take a new
// file beside it.
#include <QByteArray>
#include <QString>

// Replaces the content of the existing file at `path` with `bytes`. The new
// size is reserved before the first byte changes, so a full disk or the
// file-size limit fails with the old content intact; a failure after that
// (an I/O error, a kill) can leave it part old, part new. Returns the cause
// of a failure, or an empty string.
QString overwriteInPlace(const QString& path, const QByteArray& bytes);

// Which file a path names: the same however it is renamed or rewritten.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the open file `handle`; nothing when it cannot be told.
bool identityOf(int handle, FileIdentity& identity);

// Why `path` no longer names the regular file `expected` itself (a link to
// it does not count); empty while it does.
QString notTheSameFile(const QString& path, const FileIdentity& expected);

// The same as overwriteInPlace, but only when `path` still names the
// regular file `expected`, itself and not through a link; otherwise nothing
// is written and the cause says what `path` is now.
QString overwriteInPlace(const QString& path, const FileIdentity& expected, const QByteArray& bytes);
