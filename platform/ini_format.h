#pragma once
// The text of a profile file, line by line. Lines are kept exactly as read so
// that a hand-edited file keeps its comments, order, spelling and oddities
// after a write: only the line of the key being set ever changes.
//
// Sections and keys match without regard to ASCII letter case. Values are raw
// text: no quotes, no escapes, commas and backslashes are plain characters.
// When a section or a key occurs more than once, the first occurrence wins;
// sections of the same name are searched in file order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument
{
public:
    IniDocument() = default;

    // Never fails: bytes that make no sense are kept as lines of their own.
    static IniDocument parse(std::string_view bytes);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Leaves the document untouched and returns false when entryProblem()
    // objects, since such an entry would not read back as written or would
    // break the lines around it.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string serialize() const;

    // Why this entry cannot be stored so that it reads back the same, in words
    // fit for a message ("the value holds a line break", in English: the
    // caller translates it in the context "IniDocument"); empty when it can.
    static std::string_view entryProblem(std::string_view section, std::string_view key,
                                         std::string_view value);

private:
    struct Line
    {
        std::string text;
        std::string ending; // "\r\n", "\n", or empty on a last line without one
    };

    void insertLine(std::size_t index, std::string text);

    std::vector<Line> m_lines;
    std::string m_newline = "\n";
    bool m_hasBom = false;
};
