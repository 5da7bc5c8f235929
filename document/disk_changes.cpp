// What the document does when another program changes, removes or locks
// away its file. Nothing the user typed is dropped without a Yes, and the
// text is never marked modified only because the disk no longer holds it
// once the disk holds it again.
#include "document/disk_file_watch.h"
#include "document/file_stamp.h"
#include "document/script_buffer.h"
#include "document/script_loading.h"
#include "document/tollivar_doc.h"
#include "platform/file_reading.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

bool CTollivarDoc::reloadFromDisk()
{
    const QString path = pathName();
    const QString name = QFileInfo(path).fileName();
    QFile file;
    QString cause;
    if (!file_reading::openRegularFile(file, path, &cause)) {
        m_prompts.message(QStringLiteral("Cannot open %1: %2.").arg(name, cause));
        markForDisk();
        return false;
    }
    StampedRead read(file, kLargestLoaded);
    // A program about to write the file anew empties it first; that is no
    // script to refuse with a box.
    if (read.size() == 0) {
        markForDisk();
        Q_EMIT statusMessage(
            QStringLiteral("%1 was emptied by another program: Save writes the text back").arg(name));
        return false;
    }
    // Held until the file is known good: the buffer keeps its text otherwise.
    LoadedText held;
    const ScriptLoad result = LoadFromFile(read, name, [&held](LoadedText text) { held = std::move(text); }, m_prompts);
    if (result == ScriptLoad::Refused) {
        // The buffer still holds the only copy of the text it had.
        markForDisk();
        return false;
    }
    // The same file again: the views stay where they were.
    m_buffer->setLoadedText(std::move(held), true);
    Q_EMIT initialUpdateDue();
    m_lastLoadCut = result == ScriptLoad::CutAtZero;
    m_cutFile = m_lastLoadCut ? QFileInfo(path).canonicalFilePath() : QString();
    m_diskMark.reset();
    setModifiedFlag(false);
    m_watch->follow(path, read.stamp());
    Q_EMIT statusMessage(QStringLiteral("Reloaded %1: it was changed by another program").arg(name));
    return true;
}

void CTollivarDoc::OnChangedOnDisk(DiskChange change)
{
    if (pathName().isEmpty())
        return;
    m_diskPending = change;
    if (m_reactingToDisk)
        return;
    const QScopedValueRollback reacting(m_reactingToDisk, true);
    while (m_diskPending)
        reactToDisk(*std::exchange(m_diskPending, std::nullopt));
}

void CTollivarDoc::reactToDisk(DiskChange change)
{
    const QString name = QFileInfo(pathName()).fileName();
    const DiskChange last = std::exchange(m_lastDiskChange, change);
    switch (change) {
    case DiskChange::Changed:
        if (hasOwnEdits()
            && !m_prompts.askYesNo(
                QStringLiteral("%1 was changed by another program. Reload it and lose your changes?").arg(name))) {
            // The No answers for whatever changed while it was asked.
            if (m_diskPending == DiskChange::Changed)
                m_diskPending.reset();
            Q_EMIT statusMessage(
                QStringLiteral("%1 was changed by another program: Save asks before writing over it").arg(name));
            return;
        }
        // The read answers for whatever came before it.
        m_diskPending.reset();
        reloadFromDisk();
        return;
    case DiskChange::Removed:
        markForDisk();
        Q_EMIT statusMessage(
            QStringLiteral("%1 was deleted or renamed by another program: Save writes it back").arg(name));
        return;
    case DiskChange::Unreadable:
        Q_EMIT statusMessage(QStringLiteral("%1 can no longer be read").arg(name));
        return;
    case DiskChange::None:
        if (m_diskMark && !hasOwnEdits())
            setModifiedFlag(false);
        m_diskMark.reset();
        Q_EMIT statusMessage(last == DiskChange::Unreadable
                                 ? QStringLiteral("%1 can be read again").arg(name)
                                 : QStringLiteral("%1 is back on disk as it was").arg(name));
        return;
    }
}

void CTollivarDoc::markForDisk()
{
    if (!isModified())
        m_diskMark = textRevision();
    setModifiedFlag(true);
}

bool CTollivarDoc::hasOwnEdits() const
{
    return isModified() && !(m_diskMark && *m_diskMark == textRevision());
}

bool CTollivarDoc::mayOverwrite(const QString& path)
{
    if (m_watch->path().isEmpty() || QFileInfo(path).absoluteFilePath() != m_watch->path()
        || !m_watch->changedSinceKnown())
        return true;
    return m_prompts.askYesNo(QStringLiteral("%1 was changed by another program since it was opened. Overwrite it?")
                                  .arg(QFileInfo(path).fileName()));
}
