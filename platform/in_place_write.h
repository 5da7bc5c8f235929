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
