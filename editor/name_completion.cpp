#include "editor/name_completion.h"

#include "document/tokenizer.h"
#include "platform/code_unit_order.h"
#include "platform/wide_ctype.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

std::u16string foldedName(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out)
        c = wide_ctype::toLower(c);
    return out;
}

KindSets setsOf(const GameNames& names, std::initializer_list<GameNameKind> kinds)
{
    KindSets sets;
    for (GameNameKind kind : kinds)
        sets.emplace_back(names.names(kind), kind);
    return sets;
}

std::vector<CompletionName> gatherNames(const KindSets& sets)
{
    std::size_t count = 0;
    for (const auto& [set, kind] : sets)
        count += set.size();
    std::vector<CompletionName> out;
    out.reserve(count);
    for (const auto& [set, kind] : sets)
        for (const std::u16string& name : set)
            out.push_back({name, kind});
    return out;
}

std::vector<CompletionName> gatherNames(const GameNames& names, std::initializer_list<GameNameKind> kinds)
{
    return gatherNames(setsOf(names, kinds));
}

NameIndex::NameIndex(const GameNames& names, std::initializer_list<GameNameKind> kinds)
    : NameIndex(gatherNames(names, kinds))
{
}

NameIndex::NameIndex(std::vector<CompletionName> names) : m_names(std::move(names))
{
    // Each set is sorted already; an item and an NPC of the same name both stay.
    std::stable_sort(m_names.begin(), m_names.end(), [](const CompletionName& a, const CompletionName& b) {
        return CodeUnitLess::compare(a.text, b.text) < 0;
    });

    std::vector<std::u16string> folded;
    folded.reserve(m_names.size());
    for (const CompletionName& name : m_names)
        folded.push_back(foldedName(name.text));
    m_foldedToName.resize(m_names.size());
    std::iota(m_foldedToName.begin(), m_foldedToName.end(), 0);
    std::stable_sort(m_foldedToName.begin(), m_foldedToName.end(),
                     [&](int a, int b) { return CodeUnitLess::compare(folded[std::size_t(a)], folded[std::size_t(b)]) < 0; });
    m_folded.reserve(folded.size());
    for (int i : m_foldedToName)
        m_folded.push_back(std::move(folded[std::size_t(i)]));
}

std::vector<int> NameIndex::matching(std::u16string_view prefix) const
{
    const std::u16string key = foldedName(prefix);
    const std::u16string_view k(key);
    // The names that start with the key are one run of the folded order.
    const auto first = std::lower_bound(m_folded.begin(), m_folded.end(), k,
                                        [](const std::u16string& name, std::u16string_view p) {
                                            return CodeUnitLess::compare(name, p) < 0;
                                        });
    const auto last = std::upper_bound(first, m_folded.end(), k, [](std::u16string_view p, const std::u16string& name) {
        return CodeUnitLess::compare(p, std::u16string_view(name).substr(0, p.size())) < 0;
    });
    const std::size_t from = std::size_t(first - m_folded.begin());
    const std::size_t count = std::size_t(last - first);
    std::vector<int> out;
    if (count == m_names.size()) { // every name: the stored order as it is
        out.resize(count);
        std::iota(out.begin(), out.end(), 0);
        return out;
    }
    const auto run = m_foldedToName.begin() + std::ptrdiff_t(from);
    // Back to the stored order: a small run is sorted; a large one is marked
    // in a bit per name and read off, which costs no comparison.
    if (count < 4096) {
        out.assign(run, run + std::ptrdiff_t(count));
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::uint64_t> marks((m_names.size() + 63) / 64);
    for (auto i = run; i != run + std::ptrdiff_t(count); ++i)
        marks[std::size_t(*i) / 64] |= std::uint64_t(1) << (*i % 64);
    out.reserve(count);
    for (std::size_t word = 0; word < marks.size(); ++word)
        for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1)
            out.push_back(int(word * 64 + std::size_t(std::countr_zero(bits))));
    return out;
}

std::vector<int> NameIndex::startingWith(std::u16string_view prefix) const
{
    // The stored order is code-unit order: the names with the prefix are one run.
    const auto first = std::lower_bound(m_names.begin(), m_names.end(), prefix,
                                        [](const CompletionName& name, std::u16string_view p) {
                                            return CodeUnitLess::compare(name.text, p) < 0;
                                        });
    std::vector<int> out;
    for (auto i = first; i != m_names.end() && std::u16string_view(i->text).starts_with(prefix); ++i)
        out.push_back(int(i - m_names.begin()));
    return out;
}

std::vector<int> offeredNames(const NameIndex& index, std::u16string_view typed, std::u16string_view composing,
                              bool exactCase)
{
    const auto find = [&](std::u16string_view prefix) {
        return exactCase ? index.startingWith(prefix) : index.matching(prefix);
    };
    if (!composing.empty()) {
        std::u16string withComposing(typed);
        withComposing += composing;
        std::vector<int> narrower = find(withComposing);
        if (!narrower.empty())
            return narrower;
    }
    return find(typed);
}

bool isOnlyNameOffered(const NameIndex& index, const std::vector<int>& offered, std::u16string_view typed)
{
    return offered.size() == 1 && index.names()[std::size_t(offered.front())].text == typed;
}

CompletionEdit completionEdit(std::u16string_view line, int anchor, int caret, std::u16string_view name, bool page)
{
    const Token token = GetNextToken(line, anchor);
    if (!page) {
        const int end = std::max(caret, token.end + 1);
        return {anchor, end, std::u16string(name), anchor + int(name.size())};
    }
    const bool closed = token.end > anchor && token.end >= caret && token.end < int(line.size())
                     && line[std::size_t(token.end)] == u'"';
    if (!closed || name.empty() || name.back() != u'"')
        return {anchor, caret, std::u16string(name), anchor + int(name.size())};
    const std::u16string_view open = name.substr(0, name.size() - 1);
    // Right before the closing quote the caret goes past it, as if it had been typed.
    const int after = anchor + int(open.size()) + (token.end == caret ? 1 : 0);
    return {anchor, caret, std::u16string(open), after};
}

