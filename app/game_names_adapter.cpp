#include "app/game_names_adapter.h"

#include "document/unicode_text_file.h"
#include "reference/ai_form_view.h"
#include "reference/reference_names.h"

#include <QFileInfo>

namespace {

NameKind referenceKind(GameNameKind kind)
{
    switch (kind) {
    case GameNameKind::Item: return NameKind::Item;
    case GameNameKind::Npc: return NameKind::Npc;
    case GameNameKind::Page: break;
    }
    return NameKind::Page;
}

// The first lines of a page, read now and closed again. A tip says nothing
// of a file it cannot read: the detail box reports that when chosen.
QString pageStart(const QString& path, int lines)
{
    // Enough for the first lines of any page, never the whole of a large one.
    QString text;
    const UnicodeTextRead read = PeekUnicodeText(path, 8 * 1024, text);
    if (read.result == UnicodeTextRead::CannotOpen || read.result == UnicodeTextRead::NotUnicode)
        return {};
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList all = text.split(u'\n');
    if (all.size() > lines)
        all = all.mid(0, lines) << QStringLiteral("...");
    return all.join(u'\n');
}

} // namespace

GameNamesAdapter::GameNamesAdapter(const ReferenceNames& names, CAIFormView& pane) : m_names(names), m_pane(pane) {}

const WordSet& GameNamesAdapter::names(GameNameKind kind) const
{
    return m_names.names(referenceKind(kind));
}

QString GameNamesAdapter::details(GameNameKind kind, std::u16string_view name) const
{
    const auto record = m_names.find(referenceKind(kind), name);
    if (!record)
        return {};
    if (kind != GameNameKind::Page)
        return record->fields;
    const QString start = pageStart(record->file, kPageTipLines);
    const QString fileName = QFileInfo(record->file).fileName();
    return start.isEmpty() ? fileName : fileName + u'\n' + start;
}

bool GameNamesAdapter::showRecord(GameNameKind kind, std::u16string_view name)
{
    const auto record = m_names.find(referenceKind(kind), name);
    if (!record)
        return false;
    if (kind == GameNameKind::Page)
        return m_pane.showRecord(2, m_pane.pageRecord(name.substr(1, name.size() - 2)));
    return m_pane.showRecord(kind == GameNameKind::Item ? 0 : 1, record->record);
}
