#pragma once
// A script's lines and its structure, edited as the editor would report an
// edit: the text between two points replaced, and what the structure's
// apply said changed.
#include "document/script_structure.h"

#include <QString>
#include <string>
#include <vector>

inline std::vector<std::u16string> linesOf(std::u16string_view text)
{
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        if (c == u'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

inline std::u16string joinLines(const std::vector<std::u16string>& lines)
{
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += lines[i];
    }
    return text;
}

class ScriptEdits {
public:
    explicit ScriptEdits(std::u16string_view text) : m_lines(linesOf(text)), m_structure(ScriptStructure::read(text)) {}

    // Text [from, to) becomes `text`.
    ScriptStructure::Change replace(TextPoint from, TextPoint to, std::u16string_view text)
    {
        const std::u16string joined = m_lines[std::size_t(from.line)].substr(0, std::size_t(from.column))
                                      + std::u16string(text)
                                      + m_lines[std::size_t(to.line)].substr(std::size_t(to.column));
        std::vector<std::u16string> lines = linesOf(joined);
        m_lines.erase(m_lines.begin() + from.line, m_lines.begin() + to.line + 1);
        m_lines.insert(m_lines.begin() + from.line, lines.begin(), lines.end());
        const std::vector<std::u16string_view> views(lines.begin(), lines.end());
        return m_structure.apply(from.line, to.line - from.line + 1, views);
    }
    ScriptStructure::Change type(TextPoint at, std::u16string_view text) { return replace(at, at, text); }

    const std::vector<std::u16string>& lines() const { return m_lines; }
    const ScriptStructure& structure() const { return m_structure; }
    std::u16string text() const { return joinLines(m_lines); }

private:
    std::vector<std::u16string> m_lines;
    ScriptStructure m_structure;
};

inline std::string utf8(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text)).toStdString();
}
