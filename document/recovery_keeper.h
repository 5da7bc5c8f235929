#pragma once
// Keeps a recovery copy of the document's unsaved text: written about two
// seconds after typing pauses and at least every 30 seconds while it goes
// on, removed when the text is saved, given up or back to the saved text.
// At start, and when a file opens, it offers the copies a crashed run left.
#include "document/recovery_store.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class CTollivarDoc;
class Prompts;
class ScriptBuffer;

// How long the keeper waits, on what clock.
struct RecoveryTiming {
    int pauseMs = 2000;    // after the last edit
    int longestMs = 30000; // after the first edit the copy does not hold yet
    // Milliseconds on a clock that never goes back; the system's when empty.
    std::function<qint64()> clock;
};

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // Keeps the copies of the document's buffer.
    RecoveryKeeper(CTollivarDoc& document, Prompts& prompts, QString folder, QObject* parent = nullptr);

    // Off: no copy is written and this run's copy goes.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    const QString& folder() const { return m_folder; }
    // Takes effect from the next edit.
    void setTiming(RecoveryTiming timing);
    // The keeper of this process's `nth` document, whose copies are its own
    // beside those of the others; 0 unless set.
    void setNth(int nth) { m_nth = nth; }

    // Where each checked copy after the first goes at start: the keeper of
    // a new window with an untitled, unmodified script; null when none can
    // be made.
    using AnotherWindow = std::function<RecoveryKeeper*()>;
    void setAnotherWindow(AnotherWindow anotherWindow) { m_anotherWindow = std::move(anotherWindow); }

    // Writes the copy now, when the text is modified.
    void writeNow();
    // The copies of crashed runs for `path` (for an untitled document when
    // empty, and then also those whose file is gone), newest first: one
    // question for one copy, one list for several, whose first copy taken
    // is restored.
    void offerCopies(const QString& path);
    // At a start without a file, when another window can be made: every
    // copy of crashed runs, titled or not, each checked one restored in a
    // window of its own, this one first.
    void offerEveryCopy();
    // The old bytes of files whose in-place save a crashed run left
    // unfinished, offered back (all of them, at start, in one list).
    void offerInterruptedSaves();

Q_SIGNALS:
    void statusMessage(const QString& text);

private:
    // A copy with its lock: this run's own, or a crashed run's while it is offered.
    struct HeldCopy {
        recovery::Copy copy;
        recovery::LockedFile lock;
    };

    void offer(const std::function<bool(const recovery::Copy&)>& wanted, bool everyChecked);
    void edited();
    qint64 now() const;
    void removeOwn();
    // Writes `copy` into `held`: the same copy again, or a new one that
    // takes the place of the one held once it is whole, the replaced one
    // removed or only let go. The cause of a failure, or an empty string.
    QString writeHeld(HeldCopy& held, recovery::Copy copy, const private_folder::Source& bytes, bool removeReplaced);
    bool restore(HeldCopy& offered);
    void keepBeforeSave(const QString& path);
    void dropBeforeSave();
    void showFailure(const QString& text);
    // The crashed runs' copies of one kind that may be offered, locked;
    // those that can no longer be used are set aside, told of once.
    std::vector<HeldCopy> claimOffered(recovery::Kind kind, const std::function<bool(const recovery::Copy&)>& wanted);
    // Why a copy cannot be offered; empty when it can.
    QString whyNotOffered(const HeldCopy& offered) const;
    // One question for one copy, one list for several: true for each to
    // take, false for each to delete; nothing when the list was cancelled.
    std::optional<QList<bool>> askAbout(const std::vector<HeldCopy>& offered,
                                        const std::function<QString(const recovery::Copy&)>& one,
                                        const QString& several);
    void setAside(HeldCopy& offered, const QString& why);
    void tellSetAside();

    CTollivarDoc& m_document;
    ScriptBuffer& m_buffer;
    Prompts& m_prompts;
    QString m_folder;
    int m_nth = 0;
    AnotherWindow m_anotherWindow;
    bool m_enabled = true;
    RecoveryTiming m_timing;
    QTimer m_timer;
    qint64 m_unsavedSince = -1; // when the first edit the copy lacks was made
    HeldCopy m_own;        // this run's copy, once written
    HeldCopy m_beforeSave; // the old bytes of the file being saved in place
    bool m_failureShown = false;
    QStringList m_setAside; // copies left alone at this offer, to be told of
};

// "<date, time>" as the restore question shows it.
QString shownRecoveryTime(const QDateTime& time);
