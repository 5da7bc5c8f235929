#include "reference/reference_data.h"

#include "platform/file_reading.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/text_units.h"
#include "reference/data_file_load.h"
#include "reference/data_loader.h"
#include "reference/reference_names.h"

#include <QDir>
#include <QFileInfo>

namespace {

// No real data file or page comes near this; a larger one is refused
// rather than read into memory.
constexpr qint64 kReadCap = 512 * file_reading::kMiB;

} // namespace

ReferenceData::ReferenceData(Profile& profile, Prompts& prompts, QObject* parent)
    : QObject(parent), m_profile(profile), m_prompts(prompts), m_names(new ReferenceNames(this)),
      m_items(std::make_shared<RecordTable>(DataKind::Item)), m_npcs(std::make_shared<RecordTable>(DataKind::Npc)),
      m_pages(std::make_shared<Pages>())
{
    m_loader = new DataLoader(kReadCap, [this](DataFileLoad&& load) { takeRecords(std::move(load)); }, this);
    connect(m_loader, &DataLoader::progress, this, &ReferenceData::loadProgress);
    connect(m_loader, &DataLoader::finished, this, &ReferenceData::loadsFinished);
}

ReferenceData::~ReferenceData()
{
    // A file still being read is let go of before anything it would fill.
    delete m_loader;
}

std::shared_ptr<const RecordTable> ReferenceData::table(DataKind kind) const
{
    return kind == DataKind::Item ? m_items : m_npcs;
}

bool ReferenceData::isLoading() const
{
    return m_loader->isLoading();
}

void ReferenceData::loadOnce()
{
    if (m_started)
        return; // New, Open and another window do not reload the lists
    m_started = true;
    m_strItemData = m_profile.readString(kOptionSection, QStringLiteral("ItemData"));
    LoadItemData();
    m_strNPCData = m_profile.readString(kOptionSection, QStringLiteral("NPCData"));
    LoadNPCData();
    m_strHtmlFile = m_profile.readString(kOptionSection, QStringLiteral("HtmlFile"));
    LoadHtmlFiles();
}

bool ReferenceData::LoadItemData()
{
    if (m_strItemData.isEmpty())
        SelectItemDataFile();
    if (m_strItemData.isEmpty())
        return false;
    Q_EMIT loadStarted();
    m_loader->load(DataKind::Item, m_strItemData);
    return true;
}

bool ReferenceData::LoadNPCData()
{
    if (m_strNPCData.isEmpty())
        SelectNpcDataFile();
    if (m_strNPCData.isEmpty())
        return false;
    Q_EMIT loadStarted();
    m_loader->load(DataKind::Npc, m_strNPCData);
    return true;
}

void ReferenceData::takeRecords(DataFileLoad&& load)
{
    const bool items = load.table.kind() == DataKind::Item;
    // A refused file leaves the list and its names empty; a read that
    // failed part-way keeps what came before the failure.
    auto table = std::make_shared<const RecordTable>(std::move(load.table));
    (items ? m_items : m_npcs) = table;
    Q_EMIT tableChanged(table->kind());
    m_names->setRecords(items ? NameKind::Item : NameKind::Npc, std::move(load.names), *table);
    for (const QString& message : load.messages)
        m_prompts.message(message);
}

bool ReferenceData::LoadHtmlFiles()
{
    if (m_strHtmlFile.isEmpty())
        SelectHtmlFolder();
    if (m_strHtmlFile.isEmpty())
        return false;
    Q_EMIT loadStarted();

    // Pages end in .htm or .html, in any letter case; folders never count.
    const QFileInfoList entries =
        QDir(m_strHtmlFile).entryInfoList({QStringLiteral("*.htm"), QStringLiteral("*.html")},
                                          QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    auto pages = std::make_shared<Pages>();
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const QString lower = name.toLower();
        if (!entry.isFile() || !(lower.endsWith(QStringLiteral(".htm")) || lower.endsWith(QStringLiteral(".html"))))
            continue;
        pages->push_back(qtext::toStd(name));
    }
    m_names->setPages(*pages, m_strHtmlFile);
    m_pages = std::move(pages);
    Q_EMIT pagesChanged();
    return true;
}

void ReferenceData::SelectItemDataFile()
{
    const auto chosen = m_prompts.chooseOpenFile(tr("Select item data file"), m_strItemData);
    if (!chosen)
        return;
    m_strItemData = *chosen;
    // Stored before the reload, so the choice stays even if the file fails.
    m_profile.writeString(kOptionSection, QStringLiteral("ItemData"), m_strItemData);
    LoadItemData();
}

void ReferenceData::SelectNpcDataFile()
{
    const auto chosen = m_prompts.chooseOpenFile(tr("Select npc data file"), m_strNPCData);
    if (!chosen)
        return;
    m_strNPCData = *chosen;
    m_profile.writeString(kOptionSection, QStringLiteral("NPCData"), m_strNPCData);
    LoadNPCData();
}

void ReferenceData::SelectHtmlFolder()
{
    const auto chosen = m_prompts.chooseFolder(tr("Select a Folder in which HTML files burrow"), m_strHtmlFile);
    if (!chosen || chosen->isEmpty())
        return;
    m_strHtmlFile = *chosen;
    if (!m_strHtmlFile.endsWith(u'/'))
        m_strHtmlFile += u'/';
    m_profile.writeString(kOptionSection, QStringLiteral("HtmlFile"), m_strHtmlFile);
    LoadHtmlFiles();
}
