#include "document/recovery_keeper.h"

#include "document/script_buffer.h"
#include "document/script_file_format.h"
#include "document/tollivar_doc.h"
#include "platform/file_reading.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <chrono>

QString shownRecoveryTime(const QDateTime& time)
{
    return QLocale::system().toString(time.toLocalTime(), QLocale::ShortFormat);
}

namespace {

// The bytes of the file a save is about to rewrite, and which file it is.
QString readOldBytes(const QString& path, QByteArray& old, FileIdentity& identity)
{
    QFile source;
    QString cause;
    if (!file_reading::openRegularFile(source, path, &cause))
        return cause;
    if (!identityOf(source.handle(), identity))
        return qt_error_string(errno);
    switch (file_reading::readToEnd(source, recovery::kLargestCopy, old)) {
    case file_reading::ReadResult::Complete:
        return QString();
    case file_reading::ReadResult::TooLarge:
        return QCoreApplication::translate("RecoveryKeeper", "it is larger than the %1 MiB a script can take")
            .arg(recovery::kLargestCopy / file_reading::kMiB);
    case file_reading::ReadResult::Failed:
        break;
    }
    return source.errorString();
}

} // namespace

RecoveryKeeper::RecoveryKeeper(CTollivarDoc& document, Prompts& prompts, QString folder, QObject* parent)
    : QObject(parent), m_document(document), m_buffer(document.buffer()), m_prompts(prompts), m_folder(std::move(folder))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    connect(&m_buffer, &ScriptBuffer::contentsChanged, this, &RecoveryKeeper::edited);
    connect(&m_buffer, &ScriptBuffer::modificationChanged, this, [this](bool modified) {
        if (modified)
            edited();
        else
            removeOwn(); // saved, new, opened, or undone back to the saved text
    });
    connect(&m_document, &Document::editsDiscarded, this, &RecoveryKeeper::removeOwn);
    connect(&m_document, &Document::inPlaceWriteStarting, this, &RecoveryKeeper::keepBeforeSave);
    connect(&m_document, &Document::inPlaceWriteDone, this, &RecoveryKeeper::dropBeforeSave);
}

void RecoveryKeeper::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        removeOwn();
    else if (m_buffer.isModified())
        edited();
}

void RecoveryKeeper::setTiming(RecoveryTiming timing)
{
    m_timing = std::move(timing);
}

qint64 RecoveryKeeper::now() const
{
    if (m_timing.clock)
        return m_timing.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RecoveryKeeper::edited()
{
    // A part of a load coming in is not the author's edit.
    if (!m_enabled || !m_buffer.isModified() || m_buffer.isTakingLoadedText())
        return;
    // Each edit puts the copy off by a pause, but never past the longest
    // wait counted from the first edit it does not hold.
    const qint64 at = now();
    if (m_unsavedSince < 0)
        m_unsavedSince = at;
    const qint64 left = std::max<qint64>(0, m_timing.longestMs - (at - m_unsavedSince));
    m_timer.start(int(std::min<qint64>(m_timing.pauseMs, left)));
}

void RecoveryKeeper::removeOwn()
{
    m_timer.stop();
    m_unsavedSince = -1;
    if (m_own.lock.isHeld())
        recovery::remove(m_own.copy, m_own.lock);
}

void RecoveryKeeper::showFailure(const QString& text)
{
    // Once, in the status bar: the person is typing.
    if (!m_failureShown)
        Q_EMIT statusMessage(text);
    m_failureShown = true;
}

QString RecoveryKeeper::writeHeld(HeldCopy& held, recovery::Copy copy, const private_folder::Source& bytes,
                                  bool removeReplaced)
{
    const bool same = held.lock.isHeld() && held.copy.copyPath == copy.copyPath;
    recovery::LockedFile fresh;
    if (QString cause = recovery::write(copy, same ? held.lock : fresh, bytes); !cause.isEmpty()) {
        // A new copy whose sidecar could not follow would never be offered.
        if (!same)
            recovery::remove(copy, fresh);
        return cause;
    }
    if (!same) {
        if (removeReplaced && held.lock.isHeld())
            recovery::remove(held.copy, held.lock);
        held.lock = std::move(fresh);
    }
    held.copy = copy;
    return QString();
}

void RecoveryKeeper::writeNow()
{
    m_timer.stop();
    m_unsavedSince = -1;
    if (!m_enabled || !m_buffer.isModified())
        return;
    // Saved under another name since the last copy: a new copy, and the old one goes.
    const QString cause = writeHeld(
        m_own, recovery::copyFor(m_folder, recovery::Kind::Edits, m_document.pathName(), recovery::thisRun(m_nth)),
        [this](const private_folder::Put& put) {
            if (!put(QByteArrayView("\xFF\xFE", 2)))
                return false;
            return m_buffer.windowTextChunks([&put](std::u16string_view chunk) {
                const std::string encoded = script_file::encode(chunk);
                return put(QByteArrayView(encoded).sliced(2));
            });
        },
        true);
    if (!cause.isEmpty()) {
        showFailure(tr("Cannot write the recovery copy of %1: %2").arg(m_document.title(), cause));
        return;
    }
    m_failureShown = false;
}

void RecoveryKeeper::keepBeforeSave(const QString& path)
{
    if (!m_enabled)
        return;
    // The save rewrites what a link points to.
    const QString file = QFileInfo(path).canonicalFilePath();
    QByteArray old;
    FileIdentity identity;
    QString cause = readOldBytes(file.isEmpty() ? path : file, old, identity);
    if (cause.isEmpty()) {
        recovery::Copy copy = recovery::copyFor(m_folder, recovery::Kind::BeforeSave, file, recovery::thisRun(m_nth));
        copy.identity = identity;
        // A copy still held of another file, whose save failed half way, is
        // let go: it is offered at the next start.
        cause = writeHeld(m_beforeSave, copy, [&old](const private_folder::Put& put) { return put(old); }, false);
    }
    if (cause.isEmpty())
        return;
    // The save goes on without them, as the person asked; should it be cut
    // short, the recovery copy holds the text that was being saved.
    Q_EMIT statusMessage(tr("Cannot keep the old bytes of %1: %2").arg(QFileInfo(path).fileName(), cause));
    writeNow();
}

void RecoveryKeeper::dropBeforeSave()
{
    // overwriteInPlace has synced the new bytes.
    if (m_beforeSave.lock.isHeld())
        recovery::remove(m_beforeSave.copy, m_beforeSave.lock);
}
