// A profile file -> the values read, and what a write does to the rest.
// Parse then serialize gives the same bytes; a setValue changes the value
// of its own key only, and every other key reads as before.
//
// Input: up to the first zero byte, "section\x01key\x01value" to set; the
// rest is the file. Without a zero byte the whole input is the file and a
// fixed key is set.
#include "platform/ini_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

struct Entry {
    std::string section;
    std::string key;
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Every section and key name the file seems to hold, found crudely: whatever
// the parser makes of them, a write elsewhere must not change their values.
std::vector<Entry> namesIn(std::string_view file)
{
    std::vector<Entry> found;
    std::string section;
    for (std::size_t from = 0; from <= file.size();) {
        std::size_t end = file.find('\n', from);
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view line = file.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view t = trimmed(line);
        if (!t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos) {
            section = std::string(trimmed(t.substr(1, t.find(']') - 1)));
        } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
            found.push_back({section, std::string(trimmed(line.substr(0, eq)))});
        }
        from = end + 1;
    }
    return found;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string section = "OPTION", key = "ItemData", value = "C:\\data\\ItemData.txt, new";
    std::string_view file = input;
    if (const std::size_t zero = input.find('\0'); zero != std::string_view::npos) {
        const std::string_view head = input.substr(0, zero);
        file = input.substr(zero + 1);
        const std::size_t a = head.find('\x01');
        const std::size_t b = a == std::string_view::npos ? a : head.find('\x01', a + 1);
        if (b != std::string_view::npos) {
            section = std::string(head.substr(0, a));
            key = std::string(head.substr(a + 1, b - a - 1));
            value = std::string(head.substr(b + 1));
        }
    }

    IniDocument doc = IniDocument::parse(file);
    require(doc.serialize() == file);

    const std::vector<Entry> entries = namesIn(file);
    std::vector<std::optional<std::string>> before;
    for (const Entry& e : entries)
        before.push_back(doc.value(e.section, e.key));

    const bool storable = IniDocument::entryProblem(section, key, value).empty();
    IniDocument changed = doc;
    require(changed.setValue(section, key, value) == storable);
    if (!storable) {
        require(changed.serialize() == file);
        return 0;
    }
    // The value reads back without its surrounding blanks, as every value does.
    const std::string readBack(trimmed(value));
    require(changed.value(section, key) == readBack);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (sameName(entries[i].section, section) && sameName(entries[i].key, key))
            continue;
        require(changed.value(entries[i].section, entries[i].key) == before[i]);
    }
    // What was written reads back the same after a reload from the bytes.
    const IniDocument reread = IniDocument::parse(changed.serialize());
    require(reread.serialize() == changed.serialize());
    require(reread.value(section, key) == readBack);
    return 0;
}
