#pragma once
// The "Files" field: name patterns separated by ';' ("*.txt; npc_*.txt"),
// '*' for any run of characters and '?' for one. Letter case does not count,
// as on the system the scripts come from, where "*.txt" finds "NPC.TXT".
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class FilePatterns {
public:
    explicit FilePatterns(const QString& field);

    // The patterns, blanks around them removed; empty ones dropped.
    const QStringList& patterns() const { return m_patterns; }
    bool isEmpty() const { return m_patterns.isEmpty(); }
    // Whether a file name (no folder) matches one of them.
    bool matches(const QString& name) const;

private:
    QStringList m_patterns;
    std::vector<std::u16string> m_folded;
};
