#include "document/tollivar_doc.h"

#include "document/disk_file_watch.h"
#include "document/script_buffer.h"
#include "document/script_file_format.h"
#include "document/script_loading.h"
#include "platform/prompts.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <bit>

const QString CTollivarDoc::kUntitled = QStringLiteral("ai_script.txt");

CTollivarDoc::CTollivarDoc(Prompts& prompts, RecentFiles& recentFiles, QObject* parent)
    : Document(prompts, recentFiles, parent), m_buffer(new ScriptBuffer(this)), m_watch(new DiskFileWatch(this))
{
    setText(m_buffer);
    connect(m_watch, &DiskFileWatch::changedOnDisk, this, &CTollivarDoc::OnChangedOnDisk);
}

bool CTollivarDoc::OnNewDocument()
{
    if (!Document::OnNewDocument())
        return false;
    // The buffer keeps its text: it now belongs to an untitled document.
    setTitle(kUntitled);
    m_cutFile.clear();
    m_diskMark.reset();
    m_watch->follow(QString());
    Q_EMIT initialUpdateDue();
    return true;
}

bool CTollivarDoc::OnOpenDocument(const QString& path)
{
    m_lastLoadCut = false;
    m_readStamp.reset();
    // A file that cannot be opened leaves the document, and its question, as they were.
    if (!Document::OnOpenDocument(path))
        return false;
    m_cutFile = m_lastLoadCut ? QFileInfo(path).canonicalFilePath() : QString();
    m_diskMark.reset();
    return true;
}

void CTollivarDoc::OnDocumentOpened()
{
    // Only a file taken whole is followed: a refused one leaves a new
    // document, which watches nothing.
    if (m_readStamp)
        m_watch->follow(pathName(), *m_readStamp);
    else
        m_watch->follow(pathName());
    Q_EMIT opened(pathName());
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
    m_diskMark.reset();
    // What is there now is taken for what was written: a stamp taken so soon
    // after the write cannot tell by its stat, and a look at it follows.
    FileStamp written = statOf(path);
    written.hash = m_writtenHash;
    m_watch->follow(path, written);
    if (overCutFile)
        m_cutFile.clear();
    return true;
}

bool CTollivarDoc::isLoading() const
{
    return m_buffer->isLoading();
}

bool CTollivarDoc::Serialize(Archive& archive)
{
    if (!archive.IsStoring()) {
        // The watch takes the stamp of the very bytes read.
        auto* file = qobject_cast<QFileDevice*>(&archive.device());
        std::optional<StampedRead> stamped;
        if (file)
            stamped.emplace(*file, kLargestLoaded);
        QIODevice& device = stamped ? static_cast<QIODevice&>(*stamped) : archive.device();
        // A refused file leaves a new document, which has its own update.
        const ScriptLoad loaded = LoadFromFile(
            device, archive.fileName(), [this](LoadedText text) { m_buffer->setLoadedText(std::move(text)); }, m_prompts);
        if (loaded == ScriptLoad::Refused)
            return false;
        if (stamped)
            m_readStamp = stamped->stamp();
        m_lastLoadCut = loaded == ScriptLoad::CutAtZero;
        Q_EMIT initialUpdateDue();
        return true;
    }

    ContentHash written;
    const auto write = [&archive, &written](const char* data, qint64 size) {
        written.add(data, size);
        return archive.write(data, size);
    };
    static constexpr char kMark[2] = {char(0xFF), char(0xFE)};
    const bool complete = write(kMark, 2) && m_buffer->windowTextChunks([&write](std::u16string_view chunk) {
        if constexpr (std::endian::native == std::endian::little)
            return write(reinterpret_cast<const char*>(chunk.data()), qint64(chunk.size()) * 2);
        const std::string bytes = script_file::encode(chunk).substr(2);
        return write(bytes.data(), qint64(bytes.size()));
    });
    m_writtenHash = complete ? written.result() : QByteArray();
    return complete;
}

void CTollivarDoc::takeRecoveredText(LoadedText text, const QString& path, const QString& title)
{
    m_buffer->setLoadedText(std::move(text));
    Q_EMIT initialUpdateDue();
    m_cutFile.clear();
    m_diskMark.reset();
    setPathName(path);
    setTitle(path.isEmpty() ? title : QFileInfo(path).fileName());
    // What is on disk now is what the recovered edits are measured against.
    m_watch->follow(path);
    setModifiedFlag(true);
}
