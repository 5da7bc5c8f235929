#pragma once
// The names of a script's classes, each kept once with how many classes
// define it and how many name it as their parent, so that a class defined
// twice is known without looking at every class.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct ClassNameCounts {
    int definitions = 0;
    int derived = 0;
};

class ClassNames {
public:
    using Entry = std::pair<const std::u16string, ClassNameCounts>;

    // Entries stay where they are while counted.
    const Entry* addDefinition(std::u16string_view name);
    const Entry* addDerived(std::u16string_view parent);
    void removeDefinition(const Entry* entry);
    void removeDerived(const Entry* entry);

    const Entry* find(std::u16string_view name) const;
    // Definitions beyond each name's first.
    int duplicates() const { return m_duplicates; }

private:
    // FNV-1a over code units: class names are short, and a large script
    // has thousands of them.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view s) const
        {
            std::uint64_t h = 14695981039346656037ull;
            for (const char16_t c : s)
                h = (h ^ c) * 1099511628211ull;
            return std::size_t(h);
        }
    };
    Entry& entry(std::u16string_view name);
    void dropIfUnused(const Entry* entry);

    std::unordered_map<std::u16string, ClassNameCounts, Hash, std::equal_to<>> m_names;
    int m_duplicates = 0;
};
