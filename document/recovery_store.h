#pragma once
// The recovery folder: copies of unsaved text, each a valid script, with a
// sidecar that names the file it belongs to and when it was written. A copy
// is named after the hash of that file's path and the process that wrote it,
// so two instances never write over each other's.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace recovery {

enum class Kind {
    Edits,      // the unsaved text of a document
    BeforeSave, // a file's old bytes while it is rewritten in place
};

struct Copy {
    Kind kind = Kind::Edits;
    QString original; // absolute path; empty for an untitled document
    QDateTime time;
    qint64 pid = 0;
    QString copyPath;
    QString sidecarPath;
};

// $XDG_STATE_HOME/tollivar/recovery, ~/.local/state/tollivar/recovery when unset.
QString defaultFolder();

// The copy of `original` (or of an untitled document) that process `pid`
// keeps in `folder`.
Copy copyFor(const QString& folder, Kind kind, const QString& original, qint64 pid);

// Writes the bytes and then the sidecar, each replaced whole (QSaveFile), so
// a kill leaves the old pair or the new one. Returns the cause of a
// failure, or an empty string.
QString write(Copy& copy, const QByteArray& bytes);

// Removes the copy and its sidecar.
void remove(const Copy& copy);

// Every copy whose sidecar reads well and whose bytes are there, newest first.
// Anything else in the folder is left alone.
QList<Copy> list(const QString& folder);

// Removes what runs that died left half written or half removed: a copy
// without its sidecar, a sidecar without its copy, a temporary file of
// either. Whole pairs stay, to be offered; so does anything of a running
// process or not named as a copy.
void removeLeftovers(const QString& folder);

// A process of that id is running (a copy of a live instance is its own).
bool processAlive(qint64 pid);

// The sidecar's text, and back; nothing for a sidecar that does not read.
QByteArray sidecarText(const Copy& copy);
bool parseSidecar(const QByteArray& text, Copy& copy);

} // namespace recovery
