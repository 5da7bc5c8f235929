#pragma once
// The framework's side of the one document: its path, title and modified
// flag, and the New / Open / Save / Save As / close cycle with the save
// question. A document class fills in the file format through Serialize.
#include "platform/command_target.h"

#include <QObject>
#include <QString>
#include <functional>

class QIODevice;
class Prompts;
class RecentFiles;

// The open file handed to Serialize, for reading or for writing.
class Archive {
public:
    Archive(QIODevice& device, QString fileName, bool storing)
        : m_device(device), m_fileName(std::move(fileName)), m_storing(storing) {}
    bool IsStoring() const { return m_storing; }
    QIODevice& device() const { return m_device; }
    // The last component of the file's path.
    const QString& fileName() const { return m_fileName; }

    // Writes all of `data` or reports why not. A device may take fewer bytes
    // than it is given (a full disk, a file-size limit) without calling it
    // an error; that is a failure here.
    bool write(const char* data, qint64 size);
    const QString& failure() const { return m_failure; }

    // For a file that will be synced when complete: its written part starts
    // going to disk while the rest is still being made, so that the final
    // sync waits for little more than the last piece.
    void startWritingBackAhead(int fileHandle) { m_writebackHandle = fileHandle; }

private:
    void writeBackAhead();

    QIODevice& m_device;
    QString m_fileName;
    bool m_storing;
    QString m_failure;
    int m_writebackHandle = -1;
    qint64 m_written = 0;
    qint64 m_writtenBack = 0;
};

// The text whose modified flag is the document's.
class DocumentText {
public:
    virtual bool isModified() const = 0;
    // Announces a change of the flag to whoever follows it.
    virtual void setModified(bool modified) = 0;
    // Moves on with every change of the text (an edit, Undo, Redo), never
    // with a colour or the modified flag.
    virtual int revision() const = 0;

protected:
    ~DocumentText() = default;
};

// `text` as it is to appear in a window title, where Qt reads "[*]" as the
// place of the modified marker: a "[*]" of the text's own stays as it is.
QString escapedForWindowTitle(QString text);

class Document : public QObject, public CommandTarget {
    Q_OBJECT
public:
    Document(Prompts& prompts, RecentFiles& recentFiles, QObject* parent = nullptr);

    // The text whose modified flag is the document's.
    void setText(DocumentText* text) { m_text = text; }

    QString pathName() const { return m_path; }
    QString title() const { return m_title; }
    bool isModified() const;
    void setModifiedFlag(bool modified);

    // The commands. Each returns false when it did not happen (cancelled or failed).
    bool fileNew();
    bool fileOpen();
    bool openDocumentFile(const QString& path);
    bool fileSave();
    bool fileSaveAs();
    // The save question before the document goes away; false: cancel.
    bool saveModified();

    // Asked before a file opens: true when another window shows that file
    // and has come to the front in its place, so that no file is open twice.
    void setShownElsewhere(std::function<bool(const QString& path)> shownElsewhere);
    bool shownElsewhere(const QString& path) const;

Q_SIGNALS:
    void titleChanged(const QString& title);
    // The save question was answered No: the unsaved edits are given up.
    void editsDiscarded();
    // Around a save that rewrites the file where it stands, which a kill can
    // leave part old, part new: the old bytes can be kept meanwhile.
    void inPlaceWriteStarting(const QString& path);
    void inPlaceWriteDone(const QString& path);

protected:
    // Empties the path and clears the modified flag.
    virtual bool OnNewDocument();
    // Opens the file and serializes it in; false when the file could not be read.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the file atomically, or in place where only the file can be
    // written; false (reported) when it could not be written.
    virtual bool OnSaveDocument(const QString& path);
    // Reads or writes the file's content; on loading, false means the content
    // was refused (and reported) and the document is left untitled and empty.
    virtual bool Serialize(Archive& archive) = 0;
    // A file was opened and taken whole, path and title set.
    virtual void OnDocumentOpened() {}
    // The text is still coming in: it cannot be saved yet.
    virtual bool isLoading() const { return false; }

    void setTitle(const QString& title);
    void setPathName(const QString& path);
    // Moves on with every change of the text (an edit, Undo, Redo), never
    // with a colour or the modified flag.
    int textRevision() const;

    Prompts& m_prompts;

private:
    bool doSave(const QString& path);
    // Each gives the cause of a failure, or an empty string.
    QString saveAtomically(const QString& path);
    QString saveInPlace(const QString& path);

    RecentFiles& m_recentFiles;
    std::function<bool(const QString& path)> m_shownElsewhere;
    DocumentText* m_text = nullptr;
    QString m_path;
    QString m_title;
    bool m_refused = false;
};
