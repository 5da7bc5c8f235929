#pragma once
// The script document. It holds no text of its own: the text lives in the
// pane it is given, the editor, which it reaches through the frame.
#include "platform/document_framework.h"
#include "platform/document_pane.h"

#include <functional>

class DiskFileWatch;

class CTollivarDoc : public Document {
    Q_OBJECT
public:
    using EditorPane = std::function<DocumentPane*()>;

    CTollivarDoc(Prompts& prompts, RecentFiles& recentFiles, EditorPane editorPane, QObject* parent = nullptr);

    static const QString kUntitled; // "ai_script.txt"

    DiskFileWatch& diskWatch() const { return *m_watch; }
    // Reads the file again into the editor, keeping the caret's line and the
    // top line; a refused file leaves the text as it was, marked modified.
    bool reloadFromDisk();

    // Unsaved text brought back after a crash: it belongs to `path` (empty
    // for an untitled document, then titled `title`) and is modified.
    void takeRecoveredText(LoadedText text, const QString& path, const QString& title);
    DocumentPane* editorPane() const { return m_editorPane(); }

Q_SIGNALS:
    // For the status bar.
    void statusMessage(const QString& text);
    void opened(const QString& path);

protected:
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    // Asks first when it would write over a file whose text after a zero
    // character the editor never held.
    bool OnSaveDocument(const QString& path) override;
    bool Serialize(Archive& archive) override;
    void OnDocumentOpened() override { Q_EMIT opened(pathName()); }
    bool isLoading() const override;

private:
    // What another program did to the open file (document/disk_changes.cpp).
    void OnChangedOnDisk();
    void OnRemovedFromDisk();
    // Asks before a save writes over what another program wrote.
    bool mayOverwrite(const QString& path);

    EditorPane m_editorPane;
    DiskFileWatch* m_watch;
    bool m_askingReload = false;
    bool m_lastLoadCut = false;
    // The file (canonical path) loaded only up to its zero character, until
    // a save over it was agreed to or another document took its place.
    QString m_cutFile;
};
