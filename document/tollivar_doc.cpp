#include "document/tollivar_doc.h"

#include "document/script_file_format.h"
#include "editor/rich_editor_view.h"

#include <QIODevice>
#include <bit>

const QString CTollivarDoc::kUntitled = QStringLiteral("ai_script.txt");

CTollivarDoc::CTollivarDoc(Prompts& prompts, RecentFiles& recentFiles, EditorPane editorPane, QObject* parent)
    : Document(prompts, recentFiles, parent), m_editorPane(std::move(editorPane))
{
}

bool CTollivarDoc::OnNewDocument()
{
    if (!Document::OnNewDocument())
        return false;
    // The editor keeps its text: it now belongs to an untitled document.
    setTitle(kUntitled);
    m_editorPane()->OnInitialUpdate();
    return true;
}

bool CTollivarDoc::Serialize(Archive& archive)
{
    CRichEditorView* editor = m_editorPane();
    if (!archive.IsStoring()) {
        // A refused file leaves a new document, which has its own update.
        if (!editor->LoadFromFile(archive.device(), archive.fileName()))
            return false;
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
