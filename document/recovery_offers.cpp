// What a start, or the opening of a file, offers of the copies that runs
// which died left behind: one question for one copy, one list for several.
#include "document/recovery_keeper.h"
#include "document/script_loading.h"
#include "document/tollivar_doc.h"
#include "platform/file_reading.h"
#include "platform/in_place_write.h"
#include "platform/prompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// A set-aside notice lists this many copies at most.
constexpr qsizetype kLongestNotice = 20;

QString shownName(const recovery::Copy& copy)
{
    return copy.original.isEmpty() ? CTollivarDoc::kUntitled : QFileInfo(copy.original).fileName();
}

// How a copy is named in a list, and where it cannot be used.
QString itemFor(const recovery::Copy& copy)
{
    if (copy.kind == recovery::Kind::BeforeSave)
        return copy.original;
    return QCoreApplication::translate("RecoveryKeeper", "%1 on %2")
        .arg(shownName(copy), shownRecoveryTime(copy.time));
}

} // namespace

std::vector<RecoveryKeeper::HeldCopy>
RecoveryKeeper::claimOffered(recovery::Kind kind, const std::function<bool(const recovery::Copy&)>& wanted)
{
    std::vector<HeldCopy> offered;
    for (const recovery::Copy& copy : recovery::list(m_folder)) {
        // One set aside was told of when it was.
        if (copy.kind != kind || !copy.leftAlone.isEmpty() || !wanted(copy))
            continue;
        // Held while it is offered, so that another instance starting now
        // does not offer it too; one a live run holds is that run's.
        HeldCopy each{copy, {}};
        if (recovery::claim(each.copy, each.lock) != recovery::ClaimResult::Taken)
            continue;
        if (const QString why = whyNotOffered(each); !why.isEmpty())
            setAside(each, why);
        else
            offered.push_back(std::move(each));
    }
    return offered;
}

QString RecoveryKeeper::whyNotOffered(const HeldCopy& offered) const
{
    if (offered.lock.size() > recovery::kLargestCopy)
        return tr("the copy is larger than the %1 MiB a script can take")
            .arg(recovery::kLargestCopy / file_reading::kMiB);
    const recovery::Copy& copy = offered.copy;
    if (copy.kind != recovery::Kind::BeforeSave)
        return QString();
    // Only the very file the bytes came from is written back.
    if (!copy.identity)
        return tr("it was kept by an earlier version of Tollivar, which did not note which file it was");
    return notTheSameFile(copy.original, *copy.identity);
}

void RecoveryKeeper::setAside(HeldCopy& offered, const QString& why)
{
    // Should the sidecar not take the note, the copy is offered again, and
    // set aside again, at the next start: nothing is lost.
    recovery::leaveAlone(offered.copy, why);
    m_setAside.append(QStringLiteral("%1: %2").arg(itemFor(offered.copy), why));
}

void RecoveryKeeper::tellSetAside()
{
    if (m_setAside.isEmpty())
        return;
    QStringList lines = m_setAside.mid(0, kLongestNotice);
    if (m_setAside.size() > kLongestNotice)
        lines.append(tr("and %1 more").arg(m_setAside.size() - kLongestNotice));
    const QString intro = m_setAside.size() == 1
        ? tr("This recovery copy cannot be used and is offered no more; it stays in %1:")
        : tr("These recovery copies cannot be used and are offered no more; they stay in %1:");
    m_prompts.message(intro.arg(m_folder) + u'\n' + lines.join(u'\n'));
    m_setAside.clear();
}

std::optional<QList<bool>> RecoveryKeeper::askAbout(const std::vector<HeldCopy>& offered,
                                                    const std::function<QString(const recovery::Copy&)>& one,
                                                    const QString& several)
{
    if (offered.empty())
        return QList<bool>();
    if (offered.size() == 1)
        return QList<bool>{m_prompts.askYesNoYesDefault(one(offered.front().copy))};
    QStringList items;
    for (const HeldCopy& each : offered)
        items.append(itemFor(each.copy));
    const std::optional<QList<bool>> answers = m_prompts.askWhich(several, items);
    // Anything but one answer a copy decides nothing: they stay for a later start.
    if (!answers || answers->size() != qsizetype(offered.size()))
        return std::nullopt;
    return answers;
}

void RecoveryKeeper::offerCopies(const QString& path)
{
    const QString wanted = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    offer(
        [&wanted](const recovery::Copy& copy) {
            const bool untitled = copy.original.isEmpty() || !QFileInfo::exists(copy.original);
            return wanted.isEmpty() ? untitled : copy.original == wanted;
        },
        false);
}

void RecoveryKeeper::offerEveryCopy()
{
    if (!m_anotherWindow) {
        offerCopies(QString());
        return;
    }
    offer([](const recovery::Copy&) { return true; }, true);
}

void RecoveryKeeper::offer(const std::function<bool(const recovery::Copy&)>& wanted, bool everyChecked)
{
    std::vector<HeldCopy> offered = claimOffered(recovery::Kind::Edits, wanted);
    const std::optional<QList<bool>> answers = askAbout(
        offered,
        [](const recovery::Copy& copy) {
            return tr("Tollivar closed without saving %1 on %2. Restore the unsaved changes?")
                .arg(shownName(copy), shownRecoveryTime(copy.time));
        },
        everyChecked
            ? tr("Tollivar closed without saving these scripts. Restore the ones checked, each in a "
                             "window of its own? Those not checked are deleted.")
            : tr("Tollivar closed without saving these scripts. Restore the first one checked? "
                             "The other checked ones stay for a later start; those not checked are deleted."));
    bool restored = false;
    for (std::size_t i = 0; answers && i < offered.size(); ++i) {
        if (!answers->at(qsizetype(i))) {
            recovery::remove(offered[i].copy, offered[i].lock);
        } else if (!restored) {
            restored = restore(offered[i]);
        } else if (everyChecked) {
            // A window that cannot be made leaves the copy for a later start.
            if (RecoveryKeeper* another = m_anotherWindow()) {
                another->restore(offered[i]);
                m_setAside.append(std::exchange(another->m_setAside, {}));
            }
        }
    }
    tellSetAside();
}

bool RecoveryKeeper::restore(HeldCopy& offered)
{
    const recovery::Copy& copy = offered.copy;
    const bool gone = !copy.original.isEmpty() && !QFileInfo::exists(copy.original);
    const QString name = shownName(copy);
    QFile file;
    if (!offered.lock.openForReading(file)) {
        m_prompts.message(tr("Cannot open %1: %2.").arg(copy.copyPath, file.errorString()));
        return false;
    }
    LoadedText loaded;
    // The load has said why; the copy stays in the folder, where it can
    // still be taken by hand.
    if (LoadFromFile(file, name, [&loaded](LoadedText text) { loaded = std::move(text); }, m_prompts) == ScriptLoad::Refused) {
        setAside(offered, tr("it cannot be opened as a script"));
        return false;
    }
    file.close();
    m_document.takeRecoveredText(std::move(loaded), gone ? QString() : copy.original, name);
    // This run's copy first, then the old one goes: a crash in between
    // leaves one of them.
    writeNow();
    if (m_own.lock.isHeld() || !m_enabled)
        recovery::remove(copy, offered.lock);
    return true;
}

void RecoveryKeeper::offerInterruptedSaves()
{
    QString cause;
    if (!private_folder::prepareExisting(m_folder, cause)) {
        // Not there yet is no failure.
        if (!cause.isEmpty())
            showFailure(tr("Cannot use the recovery folder: %1").arg(cause));
        return;
    }
    // A run killed while it kept or dropped a copy left a part of it.
    recovery::removeLeftovers(m_folder);
    std::vector<HeldCopy> offered = claimOffered(recovery::Kind::BeforeSave, [](const recovery::Copy&) { return true; });
    const std::optional<QList<bool>> answers = askAbout(
        offered,
        [](const recovery::Copy& copy) {
            return tr("The last save of %1 was interrupted. Restore the file as it was before that save?")
                .arg(copy.original);
        },
        tr("The last saves of these files were interrupted. Restore the checked ones as they were "
           "before those saves? The old bytes of the others are deleted."));
    for (std::size_t i = 0; answers && i < offered.size(); ++i) {
        HeldCopy& each = offered[i];
        if (!answers->at(qsizetype(i))) {
            recovery::remove(each.copy, each.lock);
            continue;
        }
        QByteArray old;
        QString failure;
        const file_reading::ReadResult read = each.lock.read(recovery::kLargestCopy, old, failure);
        if (read != file_reading::ReadResult::Complete) {
            m_prompts.message(tr("Cannot open %1: %2.")
                                  .arg(each.copy.copyPath, read == file_reading::ReadResult::TooLarge
                                                               ? tr("it has grown too large")
                                                               : failure));
            continue;
        }
        // Where it stands, as it was saved: its folder may take no new file.
        failure = overwriteInPlace(each.copy.original, *each.copy.identity, old);
        if (!failure.isEmpty()) {
            // The old bytes stay in the recovery folder.
            m_prompts.message(tr("Cannot restore %1: %2.").arg(each.copy.original, failure));
            continue;
        }
        recovery::remove(each.copy, each.lock);
    }
    tellSetAside();
}
