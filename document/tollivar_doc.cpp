#include "document/tollivar_doc.h"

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
    return true;
}

bool CTollivarDoc::Serialize(Archive& archive)
{
    CRichEditorView* editor = m_editorPane();
    if (!archive.IsStoring())
        return editor->LoadFromFile(archive.device(), archive.fileName());

    static constexpr char kMark[2] = {char(0xFF), char(0xFE)};
    const QString text = editor->windowText();
    const qint64 bytes = qint64(text.size()) * 2;
    if (!archive.write(kMark, 2))
        return false;
    if constexpr (std::endian::native == std::endian::little)
        return archive.write(reinterpret_cast<const char*>(text.utf16()), bytes);
    QByteArray swapped(bytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        swapped[2 * i] = char(text.at(i).unicode() & 0xFF);
        swapped[2 * i + 1] = char(text.at(i).unicode() >> 8);
    }
    return archive.write(swapped.constData(), bytes);
}
