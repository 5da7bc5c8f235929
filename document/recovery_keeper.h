#pragma once
// Keeps a recovery copy of the document's unsaved text: written about two
// seconds after typing pauses and at least every 30 seconds while it goes
// on, removed when the text is saved, given up or back to the saved text.
// At start, and when a file opens, it offers the copies a crashed run left.
#include "document/recovery_store.h"

#include <QObject>
#include <QTimer>

class CTollivarDoc;
class Prompts;
class QTextDocument;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 2000;
    static constexpr int kLongestMs = 30000;

    RecoveryKeeper(CTollivarDoc& document, QTextDocument& text, Prompts& prompts, QString folder,
                   QObject* parent = nullptr);

    // Off: no copy is written and this run's copy goes.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    const QString& folder() const { return m_folder; }

    // Writes the copy now, when the text is modified.
    void writeNow();
    // The copies of crashed runs for `path` (for an untitled document when
    // empty, and then also those whose file is gone), offered newest first
    // until one is restored.
    void offerCopies(const QString& path);
    // The old bytes of files whose in-place save a crashed run left
    // unfinished, offered back (all of them, at start).
    void offerInterruptedSaves();

Q_SIGNALS:
    void statusMessage(const QString& text);

private:
    void edited();
    void removeOwn();
    bool restore(const recovery::Copy& copy);
    void keepBeforeSave(const QString& path);
    void dropBeforeSave(const QString& path);

    CTollivarDoc& m_document;
    QTextDocument& m_text;
    Prompts& m_prompts;
    QString m_folder;
    bool m_enabled = true;
    QTimer m_pause;
    QTimer m_longest;
    recovery::Copy m_own; // this run's copy, once written
    bool m_haveOwn = false;
    bool m_failureShown = false;
};

// "<date, time>" as the restore question shows it.
QString shownRecoveryTime(const QDateTime& time);
