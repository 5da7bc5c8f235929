#include "reference/reference_names.h"

#include "platform/text_units.h"
#include "reference/data_records.h"

ReferenceNames::ReferenceNames(QObject* parent) : QObject(parent) {}

WordSet ReferenceNames::setOfSorted(std::vector<std::u16string> sortedNames)
{
    return WordSet::ofSorted(std::move(sortedNames));
}

void ReferenceNames::setRecords(NameKind kind, WordSet names, const RecordTable& table)
{
    // Swapped in: the colouring holds a reference to this very set.
    m_sets[index(kind)].swap(names);
    m_tables[index(kind)] = &table;
    Q_EMIT changed(kind);
}

void ReferenceNames::setPages(const std::vector<std::u16string>& pages, const QString& folder)
{
    std::vector<std::u16string> quoted;
    quoted.reserve(pages.size());
    for (const std::u16string& page : pages) {
        std::u16string& name = quoted.emplace_back();
        name.reserve(page.size() + 2);
        name.push_back(u'"');
        name.append(page);
        name.push_back(u'"');
    }
    WordSet::sortUnique(quoted);
    m_sets[index(NameKind::Page)] = WordSet::ofSorted(std::move(quoted));
    m_folder = folder;
    Q_EMIT changed(NameKind::Page);
}

std::optional<NameRecord> ReferenceNames::find(NameKind kind, std::u16string_view name) const
{
    if (!names(kind).contains(name))
        return std::nullopt;
    NameRecord found;
    if (kind == NameKind::Page) {
        found.file = m_folder + qtext::fromStd(name.substr(1, name.size() - 2));
        return found;
    }
    // Asked for one name at a time, by a person: a walk in the file's order
    // finds the first record of a repeated name and costs no index.
    const RecordTable* table = m_tables[index(kind)];
    const std::u16string_view inner = name.substr(1);
    for (int row = 0; table && row < table->rowCount(); ++row) {
        if (table->sortText(row, 1) == inner) {
            found.record = row;
            found.fields = qtext::fromStd(table->labelledFields(row));
            return found;
        }
    }
    return std::nullopt;
}
