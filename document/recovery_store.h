#pragma once
// The recovery folder: copies of unsaved text, each a valid script, with a
// sidecar that names the file it belongs to and when it was written. A copy
// is named after a hash of that file's path and the run that wrote it, so
// two instances never write over each other's. A run holds a lock on each
// of its copies while it lives; a copy whose lock nobody holds was left by
// a run that died, however it died, and whatever process has its id now.
#include "document/private_folder.h"
#include "platform/control_text.h"
#include "platform/in_place_write.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace recovery {

using private_folder::ClaimResult;
using private_folder::LockedFile;

enum class Kind {
    Edits,      // the unsaved text of a document
    BeforeSave, // a file's old bytes while it is rewritten in place
};

// The largest file the editor can open (every unit past the mark half of a
// CR LF), and so the largest copy worth reading.
inline constexpr qint64 kLargestCopy = 2 + 4 * qint64(qtext::kTextLimit);

struct Copy {
    Kind kind = Kind::Edits;
    QString original; // absolute path; empty for an untitled document
    QDateTime time;
    quint64 sequence = 0; // orders copies written within one tick of the clock
    QString run;          // the run that wrote it
    // The file a before-save copy was made of, as it was then; a sidecar
    // of the first format does not say.
    std::optional<FileIdentity> identity;
    QString leftAlone; // why it is no longer offered; empty while it is
    QString folder;
    QString copyPath;
    QString sidecarPath;
};

// $XDG_STATE_HOME/tollivar/recovery, ~/.local/state/tollivar/recovery when unset.
QString defaultFolder();

// This process's run: no other run, before or after, has it.
QString thisRun();
// The run of this process's `nth` document (0 is thisRun()): the copies of
// two untitled documents of one process are two copies.
QString thisRun(int nth);

// The copy of `original` (or of an untitled document) that `run` keeps in
// `folder`.
Copy copyFor(const QString& folder, Kind kind, const QString& original, const QString& run);

// Writes the bytes and then the sidecar, each replaced whole, in a folder
// only this user can enter, so a kill leaves the old pair or the new one.
// `lock` then marks the copy as this run's, until it is removed. Returns
// the cause of a failure, or an empty string.
QString write(Copy& copy, LockedFile& lock, const private_folder::Source& bytes);
QString write(Copy& copy, LockedFile& lock, QByteArrayView bytes);

// Removes the copy and its sidecar, then lets go of its lock.
void remove(const Copy& copy, LockedFile& lock);

// Takes the lock of a copy that no live run holds.
ClaimResult claim(const Copy& copy, LockedFile& lock);

// Keeps the copy where it is but offers it no more, saying why in its
// sidecar. The cause of a failure, or an empty string.
QString leaveAlone(Copy& copy, const QString& why);

// Every copy whose sidecar reads well and whose bytes are there, newest
// first. Anything else in the folder is left alone, and so is a folder
// that is another user's.
QList<Copy> list(const QString& folder);

// Removes what runs that died left half written or half removed: a copy
// without its sidecar, a sidecar without its copy, a temporary file of
// either. Whole pairs stay, to be offered; so does anything a live run
// holds or not named as a copy.
void removeLeftovers(const QString& folder);

// The sidecar's text, and back; false for a sidecar that does not read.
// Sidecars of the first format (a process id, no sequence, no file) read.
QByteArray sidecarText(const Copy& copy);
bool parseSidecar(const QByteArray& text, Copy& copy);

} // namespace recovery
