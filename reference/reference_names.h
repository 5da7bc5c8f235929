#pragma once
// The game's names as the script uses them, filled by the reference pane
// from its lists: "@" + name for items and NPCs, the file name in double
// quotes for pages. The colouring reads the sets; a name leads back to its
// record.
#include "platform/word_set.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RecordTable;

enum class NameKind { Item, Npc, Page };

// What a name stands for: a row of its list (the first of that name) and
// its fields labelled for a person to read, or a page and its file.
struct NameRecord {
    int record = -1; // in the file's order
    QString fields;  // items and NPCs: labelledFields, one a line
    QString file;    // pages: the folder and the file name
};

class ReferenceNames : public QObject {
    Q_OBJECT
public:
    explicit ReferenceNames(QObject* parent = nullptr);

    const WordSet& names(NameKind kind) const { return m_sets[index(kind)]; }
    std::optional<NameRecord> find(NameKind kind, std::u16string_view name) const;

    // The names of `table`'s records, "@" before each; the table stays the
    // caller's and must outlive these names.
    void setRecords(NameKind kind, WordSet names, const RecordTable& table);
    // The set of names sorted and once each, built at no comparison per
    // name (and anywhere: a loader builds it beside the window).
    static WordSet setOfSorted(std::vector<std::u16string> sortedNames);
    // The page file names (unquoted) found in `folder`, which ends with "/".
    void setPages(const std::vector<std::u16string>& pages, const QString& folder);

Q_SIGNALS:
    void changed(NameKind kind);

private:
    static std::size_t index(NameKind kind) { return std::size_t(kind); }

    std::array<WordSet, 3> m_sets;
    std::array<const RecordTable*, 2> m_tables{}; // items, NPCs
    QString m_folder;
};
