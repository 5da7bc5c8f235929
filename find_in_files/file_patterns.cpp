#include "find_in_files/file_patterns.h"

#include "platform/wide_ctype.h"

#include <string>
#include <string_view>

namespace {

std::u16string folded(const QString& text)
{
    std::u16string out;
    out.reserve(std::size_t(text.size()));
    for (QChar c : text)
        out.push_back(wide_ctype::toLower(c.unicode()));
    return out;
}

// Matching with one step back to the last '*' seen, which is enough since a
// later '*' can only take over what an earlier one would have matched.
bool globMatches(std::u16string_view pattern, std::u16string_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::u16string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || (pattern[p] != u'*' && pattern[p] == name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            starName = n;
        } else if (starAt != std::u16string_view::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

FilePatterns::FilePatterns(const QString& field)
{
    for (const QString& part : field.split(u';')) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        m_patterns << pattern;
        m_folded.push_back(folded(pattern));
    }
}

bool FilePatterns::matches(const QString& name) const
{
    const std::u16string foldedName = folded(name);
    for (const std::u16string& pattern : m_folded)
        if (globMatches(pattern, foldedName))
            return true;
    return false;
}
