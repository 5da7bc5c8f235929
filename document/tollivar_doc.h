#pragma once
// The script document: its file, and the script buffer that holds its text,
// which the views show.
#include "document/file_stamp.h"
#include "platform/document_framework.h"

#include <optional>

class DiskFileWatch;
class ScriptBuffer;
struct LoadedText;

class CTollivarDoc : public Document {
    Q_OBJECT
public:
    CTollivarDoc(Prompts& prompts, RecentFiles& recentFiles, QObject* parent = nullptr);

    static const QString kUntitled; // "ai_script.txt"

    ScriptBuffer& buffer() const { return *m_buffer; }

    DiskFileWatch& diskWatch() const { return *m_watch; }
    // Reads the file again into the buffer, the views keeping their caret's
    // line and their top line; a refused or empty file leaves the text as it
    // was, marked modified.
    bool reloadFromDisk();

    // Unsaved text brought back after a crash: it belongs to `path` (empty
    // for an untitled document, then titled `title`) and is modified.
    void takeRecoveredText(LoadedText text, const QString& path, const QString& title);

Q_SIGNALS:
    // For the status bar.
    void statusMessage(const QString& text);
    void opened(const QString& path);
    // A document came in (New, Open, a reload, a recovered text): its views
    // take the set-up every new document gets (OnInitialUpdate).
    void initialUpdateDue();

protected:
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    // Asks first when it would write over a file whose text after a zero
    // character the editor never held.
    bool OnSaveDocument(const QString& path) override;
    bool Serialize(Archive& archive) override;
    void OnDocumentOpened() override;
    bool isLoading() const override;

private:
    // What another program did to the open file (document/disk_changes.cpp).
    void OnChangedOnDisk(DiskChange change);
    void reactToDisk(DiskChange change);
    // The text is now the only copy of itself, so it must not go without a
    // save question; marked so by the disk rather than by the author, the
    // mark goes again when the disk holds the text again.
    void markForDisk();
    bool hasOwnEdits() const;
    // Asks before a save writes over what another program wrote.
    bool mayOverwrite(const QString& path);

    ScriptBuffer* m_buffer;
    DiskFileWatch* m_watch;
    // One reaction to the disk at a time: a change that comes while its box
    // or question is up waits for it, the newest standing for all.
    bool m_reactingToDisk = false;
    std::optional<DiskChange> m_diskPending;
    DiskChange m_lastDiskChange = DiskChange::None;
    // The text revision when the disk marked an unmodified text modified.
    std::optional<int> m_diskMark;
    // The stamp of the bytes the last load read, and the hash of those the
    // last save wrote.
    std::optional<FileStamp> m_readStamp;
    QByteArray m_writtenHash;
    bool m_lastLoadCut = false;
    // The file (canonical path) loaded only up to its zero character, until
    // a save over it was agreed to or another document took its place.
    QString m_cutFile;
};
