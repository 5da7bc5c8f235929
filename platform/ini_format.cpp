#include "platform/ini_format.h"

#include <QtGlobal> // QT_TRANSLATE_NOOP

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Only ASCII folds: other bytes of a UTF-8 name must match exactly.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

bool isComment(std::string_view t)
{
    return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// "[name]" with blanks around the name ignored; text after ']' is ignored too.
// A '[' without ']' is not a header, so it does not end the section above it.
std::optional<std::string_view> sectionName(std::string_view line)
{
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimmed(t.substr(1, close - 1));
}

struct KeyLine
{
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line)
{
    if (isComment(trimmed(line)) || sectionName(line))
        return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = trimmed(line.substr(0, eq));
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, trimmed(line.substr(eq + 1))};
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

IniDocument IniDocument::parse(std::string_view bytes)
{
    IniDocument doc;
    if (bytes.substr(0, kBom.size()) == kBom) {
        doc.m_hasBom = true;
        bytes.remove_prefix(kBom.size());
    }

    bool newlineKnown = false;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            doc.m_lines.push_back({std::string(bytes), {}});
            break;
        }
        const bool crlf = lf > 0 && bytes[lf - 1] == '\r';
        const std::size_t textEnd = crlf ? lf - 1 : lf;
        doc.m_lines.push_back({std::string(bytes.substr(0, textEnd)), crlf ? "\r\n" : "\n"});
        // The first line break decides what lines we add will end with.
        if (!newlineKnown) {
            doc.m_newline = crlf ? "\r\n" : "\n";
            newlineKnown = true;
        }
        bytes.remove_prefix(lf + 1);
    }
    return doc;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (const Line& line : m_lines) {
        if (const auto name = sectionName(line.text)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto kv = keyLine(line.text); kv && sameName(kv->key, key))
            return std::string(kv->value);
    }
    return std::nullopt;
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    if (!entryProblem(section, key, value).empty())
        return false;

    // Where a new key goes: after the last key line of the first section of
    // that name, so trailing comments and blank lines stay with the next one.
    std::optional<std::size_t> insertAt;
    bool inSection = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        if (const auto name = sectionName(line.text)) {
            inSection = sameName(*name, section);
            inFirstSection = inSection && !insertAt;
            if (inFirstSection)
                insertAt = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        const auto kv = keyLine(line.text);
        if (!kv)
            continue;
        if (sameName(kv->key, key)) {
            std::string text(kv->key);
            text += '=';
            text += value;
            line.text = std::move(text);
            return true;
        }
        if (inFirstSection)
            insertAt = i + 1;
    }

    std::string keyText(key);
    keyText += '=';
    keyText += value;
    if (insertAt) {
        insertLine(*insertAt, std::move(keyText));
        return true;
    }
    std::string header = "[";
    header += section;
    header += ']';
    insertLine(m_lines.size(), std::move(header));
    insertLine(m_lines.size(), std::move(keyText));
    return true;
}

void IniDocument::insertLine(std::size_t index, std::string text)
{
    // A last line without a line break would otherwise run into ours.
    if (index > 0 && m_lines[index - 1].ending.empty())
        m_lines[index - 1].ending = m_newline;
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(index), Line{std::move(text), m_newline});
}

std::string IniDocument::serialize() const
{
    std::string out;
    if (m_hasBom)
        out += kBom;
    for (const Line& line : m_lines) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

std::string_view IniDocument::entryProblem(std::string_view section, std::string_view key,
                                           std::string_view value)
{
    if (hasLineBreak(value))
        return QT_TRANSLATE_NOOP("IniDocument", "the value holds a line break");
    if (hasLineBreak(key))
        return QT_TRANSLATE_NOOP("IniDocument", "the key holds a line break");
    if (hasLineBreak(section))
        return QT_TRANSLATE_NOOP("IniDocument", "the section name holds a line break");
    if (section.empty())
        return QT_TRANSLATE_NOOP("IniDocument", "the section name is empty");
    if (trimmed(section).size() != section.size())
        return QT_TRANSLATE_NOOP("IniDocument", "the section name starts or ends with a blank");
    if (section.find(']') != std::string_view::npos)
        return QT_TRANSLATE_NOOP("IniDocument", "the section name holds ']'");
    if (key.empty())
        return QT_TRANSLATE_NOOP("IniDocument", "the key is empty");
    if (trimmed(key).size() != key.size())
        return QT_TRANSLATE_NOOP("IniDocument", "the key starts or ends with a blank");
    if (key.find('=') != std::string_view::npos)
        return QT_TRANSLATE_NOOP("IniDocument", "the key holds '='");
    if (key.front() == '[' || key.front() == ';' || key.front() == '#')
        return QT_TRANSLATE_NOOP("IniDocument", "the key starts with '[', ';' or '#'");
    return {};
}
