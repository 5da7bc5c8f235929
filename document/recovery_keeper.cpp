#include "document/recovery_keeper.h"

#include "document/held_text.h"
#include "document/script_file_format.h"
#include "document/script_loading.h"
#include "document/tollivar_doc.h"
#include "platform/file_reading.h"
#include "platform/in_place_write.h"
#include "platform/prompts.h"
#include "platform/text_units.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextDocument>

QString shownRecoveryTime(const QDateTime& time)
{
    return QLocale::system().toString(time.toLocalTime(), QLocale::ShortFormat);
}

RecoveryKeeper::RecoveryKeeper(CTollivarDoc& document, QTextDocument& text, Prompts& prompts, QString folder,
                               QObject* parent)
    : QObject(parent), m_document(document), m_text(text), m_prompts(prompts), m_folder(std::move(folder))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    m_longest.setSingleShot(true);
    m_longest.setInterval(kLongestMs);
    connect(&m_pause, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    connect(&m_longest, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    connect(&m_text, &QTextDocument::contentsChanged, this, &RecoveryKeeper::edited);
    connect(&m_text, &QTextDocument::modificationChanged, this, [this](bool modified) {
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
    else if (m_text.isModified())
        edited();
}

void RecoveryKeeper::edited()
{
    if (!m_enabled || !m_text.isModified())
        return;
    m_pause.start();
    if (!m_longest.isActive())
        m_longest.start();
}

void RecoveryKeeper::removeOwn()
{
    m_pause.stop();
    m_longest.stop();
    if (m_haveOwn)
        recovery::remove(m_own);
    m_haveOwn = false;
}

void RecoveryKeeper::writeNow()
{
    m_pause.stop();
    m_longest.stop();
    if (!m_enabled || !m_text.isModified())
        return;
    DocumentPane* pane = m_document.editorPane();
    QByteArray bytes("\xFF\xFE", 2);
    pane->windowTextChunks([&bytes](std::u16string_view chunk) {
        const std::string encoded = script_file::encode(chunk);
        bytes.append(encoded.data() + 2, qsizetype(encoded.size() - 2));
        return true;
    });
    recovery::Copy copy = recovery::copyFor(m_folder, recovery::Kind::Edits, m_document.pathName(),
                                            QCoreApplication::applicationPid());
    const QString cause = recovery::write(copy, bytes);
    if (!cause.isEmpty()) {
        // Once, in the status bar: the person is typing.
        if (!m_failureShown)
            Q_EMIT statusMessage(QStringLiteral("Cannot write the recovery copy of %1: %2").arg(m_document.title(), cause));
        m_failureShown = true;
        return;
    }
    m_failureShown = false;
    // Saved under another name since the last copy: the old one goes.
    if (m_haveOwn && m_own.copyPath != copy.copyPath)
        recovery::remove(m_own);
    m_own = copy;
    m_haveOwn = true;
}

void RecoveryKeeper::offerCopies(const QString& path)
{
    const QString wanted = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    const qint64 self = QCoreApplication::applicationPid();
    for (const recovery::Copy& copy : recovery::list(m_folder)) {
        if (copy.kind != recovery::Kind::Edits || copy.pid == self || recovery::processAlive(copy.pid))
            continue;
        const bool untitled = copy.original.isEmpty() || !QFileInfo::exists(copy.original);
        if (wanted.isEmpty() ? !untitled : copy.original != wanted)
            continue;
        const QString name = copy.original.isEmpty() ? CTollivarDoc::kUntitled : QFileInfo(copy.original).fileName();
        if (!m_prompts.askYesNoYesDefault(QStringLiteral("Tollivar closed without saving %1 on %2. Restore the unsaved changes?")
                                              .arg(name, shownRecoveryTime(copy.time)))) {
            recovery::remove(copy);
            continue;
        }
        if (restore(copy))
            return;
    }
}

bool RecoveryKeeper::restore(const recovery::Copy& copy)
{
    const bool gone = !copy.original.isEmpty() && !QFileInfo::exists(copy.original);
    const QString name = copy.original.isEmpty() ? CTollivarDoc::kUntitled : QFileInfo(copy.original).fileName();
    QFile file(copy.copyPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_prompts.message(QStringLiteral("Cannot open %1: %2.").arg(copy.copyPath, file.errorString()));
        return false;
    }
    HeldText loaded;
    // A refused copy stays in the folder, where it can still be taken by hand.
    if (LoadFromFile(file, name, loaded, m_prompts) == ScriptLoad::Refused)
        return false;
    file.close();
    m_document.takeRecoveredText(std::move(loaded.held), gone ? QString() : copy.original, name);
    // This run's copy first, then the old one goes: a crash in between
    // leaves one of them.
    writeNow();
    if (m_haveOwn || !m_enabled)
        recovery::remove(copy);
    return true;
}

void RecoveryKeeper::keepBeforeSave(const QString& path)
{
    if (!m_enabled)
        return;
    QFile file;
    if (!file_reading::openRegularFile(file, path, nullptr))
        return;
    const QByteArray old = file.readAll();
    recovery::Copy copy = recovery::copyFor(m_folder, recovery::Kind::BeforeSave, path, QCoreApplication::applicationPid());
    // The save goes on without it: it would fail the same way with or without.
    if (const QString cause = recovery::write(copy, old); !cause.isEmpty())
        Q_EMIT statusMessage(QStringLiteral("Cannot keep the old bytes of %1: %2").arg(QFileInfo(path).fileName(), cause));
}

void RecoveryKeeper::dropBeforeSave(const QString& path)
{
    // overwriteInPlace has synced the new bytes.
    recovery::remove(recovery::copyFor(m_folder, recovery::Kind::BeforeSave, path, QCoreApplication::applicationPid()));
}

void RecoveryKeeper::offerInterruptedSaves()
{
    // A run killed while it kept or dropped a copy left a part of it.
    recovery::removeLeftovers(m_folder);
    const qint64 self = QCoreApplication::applicationPid();
    for (const recovery::Copy& copy : recovery::list(m_folder)) {
        if (copy.kind != recovery::Kind::BeforeSave || copy.pid == self || recovery::processAlive(copy.pid))
            continue;
        const QString name = QFileInfo(copy.original).fileName();
        if (!m_prompts.askYesNoYesDefault(
                QStringLiteral("The last save of %1 was interrupted. Restore the file as it was before that save?").arg(name))) {
            recovery::remove(copy);
            continue;
        }
        QFile kept(copy.copyPath);
        if (!kept.open(QIODevice::ReadOnly)) {
            m_prompts.message(QStringLiteral("Cannot open %1: %2.").arg(copy.copyPath, kept.errorString()));
            continue;
        }
        const QByteArray old = kept.readAll();
        kept.close();
        // Where it stands, as it was saved: its folder may take no new file.
        const QString cause = QFileInfo(copy.original).isFile() ? overwriteInPlace(copy.original, old)
                                                                 : QStringLiteral("it is no longer there");
        if (!cause.isEmpty()) {
            // The old bytes stay in the recovery folder.
            m_prompts.message(QStringLiteral("Cannot restore %1: %2.").arg(name, cause));
            continue;
        }
        recovery::remove(copy);
    }
}
