#include "platform/document_framework.h"

#include "platform/file_reading.h"
#include "platform/in_place_write.h"
#include "platform/prompts.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// A file that can be written in a folder that cannot take a new file beside
// it is written in place, as other editors do. A link counts for its target.
bool writesInPlace(const QString& path)
{
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    return target.isFile() && target.isWritable() && !QFileInfo(target.absolutePath()).isWritable();
}

} // namespace

QString escapedForWindowTitle(QString text)
{
    // Qt shows "[*][*]" as a literal "[*]".
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

bool Archive::write(const char* data, qint64 size)
{
    while (size > 0) {
        errno = 0;
        const qint64 written = m_device.write(data, size);
        if (written <= 0) {
            m_failure = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : m_device.errorString();
            return false;
        }
        data += written;
        size -= written;
        m_written += written;
    }
    writeBackAhead();
    return true;
}

void Archive::writeBackAhead()
{
    constexpr qint64 kStep = 1 << 20;
    if (m_writebackHandle < 0 || m_written - m_writtenBack < kStep)
        return;
#if defined(__linux__)
    // Only a hint: whatever goes wrong on the way to disk shows at the sync.
    (void)::sync_file_range(m_writebackHandle, m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
#endif
    m_writtenBack = m_written;
}

Document::Document(Prompts& prompts, RecentFiles& recentFiles, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_recentFiles(recentFiles)
{
    // A text still coming in is taken in whole as it is written.
    declareCommands({
        {ids::ID_FILE_NEW, [this] { fileNew(); }},
        {ids::ID_FILE_OPEN, [this] { fileOpen(); }},
        {ids::ID_FILE_SAVE, [this] { fileSave(); }},
        {ids::ID_FILE_SAVE_AS, [this] { fileSaveAs(); }},
    });
}

bool Document::isModified() const
{
    return m_text && m_text->isModified();
}

void Document::setModifiedFlag(bool modified)
{
    if (m_text)
        m_text->setModified(modified);
}

int Document::textRevision() const
{
    return m_text ? m_text->revision() : 0;
}

void Document::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged(m_title);
}

void Document::setPathName(const QString& path)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

bool Document::OnNewDocument()
{
    setPathName(QString());
    setModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const QString& path)
{
    QFile file;
    QString cause;
    if (!file_reading::openRegularFile(file, path, &cause)) {
        m_prompts.message(tr("Cannot open %1: %2.").arg(fileNameOf(path), cause));
        return false;
    }
    Archive archive(file, fileNameOf(path), false);
    m_refused = !Serialize(archive);
    return true;
}

bool Document::OnSaveDocument(const QString& path)
{
    const QString cause = writesInPlace(path) ? saveInPlace(path) : saveAtomically(path);
    if (!cause.isEmpty()) {
        m_prompts.message(tr("Cannot save %1: %2.").arg(fileNameOf(path), cause));
        return false;
    }
    setModifiedFlag(false);
    return true;
}

QString Document::saveAtomically(const QString& path)
{
    // Written beside the old file and renamed over it, so a failure leaves
    // the old file as it was.
    QSaveFile file(path);
    // Unbuffered, so that a short write shows at the write that fell short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    Archive archive(file, fileNameOf(path), true);
    archive.startWritingBackAhead(file.handle());
    if (!Serialize(archive))
        return archive.failure().isEmpty() ? file.errorString() : archive.failure();
    if (!file.commit())
        return file.errorString();
    return QString();
}

QString Document::saveInPlace(const QString& path)
{
    // The whole content first: its size is reserved on disk before the old
    // file changes.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive archive(buffer, fileNameOf(path), true);
    if (!Serialize(archive))
        return archive.failure().isEmpty() ? buffer.errorString() : archive.failure();
    Q_EMIT inPlaceWriteStarting(path);
    const QString cause = overwriteInPlace(path, buffer.data());
    // A failure may have changed the file too: the old bytes stay kept.
    if (cause.isEmpty())
        Q_EMIT inPlaceWriteDone(path);
    return cause;
}

bool Document::fileNew()
{
    return saveModified() && OnNewDocument();
}

bool Document::fileOpen()
{
    if (!saveModified())
        return false;
    const auto path = m_prompts.chooseOpenFile(QString(), m_path);
    return path && openDocumentFile(*path);
}

void Document::setShownElsewhere(std::function<bool(const QString& path)> shownElsewhere)
{
    m_shownElsewhere = std::move(shownElsewhere);
}

bool Document::shownElsewhere(const QString& path) const
{
    return m_shownElsewhere && m_shownElsewhere(path);
}

bool Document::openDocumentFile(const QString& path)
{
    if (shownElsewhere(path))
        return true;
    m_refused = false;
    if (!OnOpenDocument(path))
        return false;
    if (m_refused) {
        // Nothing of the refused file is in the editor: the document must not
        // be able to save over it.
        OnNewDocument();
        return true;
    }
    setModifiedFlag(false);
    setPathName(path);
    setTitle(fileNameOf(path));
    m_recentFiles.add(path);
    OnDocumentOpened();
    return true;
}

bool Document::fileSave()
{
    return doSave(m_path);
}

bool Document::fileSaveAs()
{
    return doSave(QString());
}

bool Document::doSave(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        const auto chosen = m_prompts.chooseSaveFile(m_path.isEmpty() ? m_title : m_path);
        if (!chosen)
            return false;
        target = *chosen;
    }
    if (!OnSaveDocument(target))
        return false;
    setPathName(target);
    setTitle(fileNameOf(target));
    m_recentFiles.add(target);
    return true;
}

bool Document::saveModified()
{
    if (!isModified())
        return true;
    switch (m_prompts.askToSave(m_title)) {
    case SaveAnswer::Yes:
        return fileSave();
    case SaveAnswer::No:
        Q_EMIT editsDiscarded();
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}
