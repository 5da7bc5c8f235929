#include "document/tollivar_doc.h"

#include "document/disk_file_watch.h"
#include "document/script_file_format.h"
#include "document/script_loading.h"
#include "platform/document_pane.h"
#include "platform/prompts.h"

#include <QFileInfo>
#include <QIODevice>
#include <bit>

const QString CTollivarDoc::kUntitled = QStringLiteral("ai_script.txt");

CTollivarDoc::CTollivarDoc(Prompts& prompts, RecentFiles& recentFiles, EditorPane editorPane, QObject* parent)
    : Document(prompts, recentFiles, parent), m_editorPane(std::move(editorPane)), m_watch(new DiskFileWatch(this))
{
    connect(m_watch, &DiskFileWatch::changedOnDisk, this, &CTollivarDoc::OnChangedOnDisk);
    connect(m_watch, &DiskFileWatch::removedFromDisk, this, &CTollivarDoc::OnRemovedFromDisk);
}

bool CTollivarDoc::OnNewDocument()
{
    if (!Document::OnNewDocument())
        return false;
    // The editor keeps its text: it now belongs to an untitled document.
    setTitle(kUntitled);
    m_cutFile.clear();
    m_watch->follow(QString());
    m_editorPane()->OnInitialUpdate();
    return true;
}

bool CTollivarDoc::OnOpenDocument(const QString& path)
{
    m_lastLoadCut = false;
    // A file that cannot be opened leaves the document, and its question, as they were.
    if (!Document::OnOpenDocument(path))
        return false;
    m_cutFile = m_lastLoadCut ? QFileInfo(path).canonicalFilePath() : QString();
    // A refused file is followed by a new document, which watches nothing.
    m_watch->follow(path);
    return true;
}

bool CTollivarDoc::OnSaveDocument(const QString& path)
{
    const bool overCutFile = !m_cutFile.isEmpty() && QFileInfo(path).canonicalFilePath() == m_cutFile;
    if (overCutFile
        && !m_prompts.askYesNo(QStringLiteral("Saving %1 drops the text after its zero character. Save anyway?")
                                   .arg(QFileInfo(path).fileName())))
        return false;
    if (!mayOverwrite(path))
        return false;
    if (!Document::OnSaveDocument(path))
        return false;
    m_watch->follow(path);
    if (overCutFile)
        m_cutFile.clear();
    return true;
}

bool CTollivarDoc::isLoading() const
{
    const DocumentPane* editor = m_editorPane();
    return editor && editor->isLoading();
}

bool CTollivarDoc::Serialize(Archive& archive)
{
    DocumentPane* editor = m_editorPane();
    if (!archive.IsStoring()) {
        // A refused file leaves a new document, which has its own update.
        const ScriptLoad loaded = LoadFromFile(archive.device(), archive.fileName(), *editor, m_prompts);
        if (loaded == ScriptLoad::Refused)
            return false;
        m_lastLoadCut = loaded == ScriptLoad::CutAtZero;
        editor->OnInitialUpdate();
        return true;
    }

    static constexpr char kMark[2] = {char(0xFF), char(0xFE)};
    if (!archive.write(kMark, 2))
        return false;
    return editor->windowTextChunks([&archive](std::u16string_view chunk) {
        if constexpr (std::endian::native == std::endian::little)
            return archive.write(reinterpret_cast<const char*>(chunk.data()), qint64(chunk.size()) * 2);
        const std::string bytes = script_file::encode(chunk).substr(2);
        return archive.write(bytes.data(), qint64(bytes.size()));
    });
}

void CTollivarDoc::takeRecoveredText(LoadedText text, const QString& path, const QString& title)
{
    DocumentPane* editor = m_editorPane();
    editor->setLoadedText(std::move(text));
    editor->OnInitialUpdate();
    m_cutFile.clear();
    setPathName(path);
    setTitle(path.isEmpty() ? title : QFileInfo(path).fileName());
    // What is on disk now is what the recovered edits are measured against.
    m_watch->follow(path);
    setModifiedFlag(true);
}
