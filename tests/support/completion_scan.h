#pragma once
// The linear scan the name index replaces: the oracle its answers are
// checked against, and the benchmark's baseline.
#include "editor/name_completion.h"
#include "platform/wide_ctype.h"

#include <string>
#include <string_view>
#include <vector>

inline std::vector<int> matchingByScan(const std::vector<CompletionName>& names, std::u16string_view prefix)
{
    const std::u16string key = foldedName(prefix);
    std::vector<int> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::u16string& text = names[i].text;
        if (text.size() < key.size())
            continue;
        bool same = true;
        for (std::size_t j = 0; j < key.size() && same; ++j)
            same = wide_ctype::toLower(text[j]) == key[j];
        if (same)
            out.push_back(int(i));
    }
    return out;
}
