#pragma once
// Go to Symbol's list narrowed to what the author types, letter case aside:
// first the labels that hold the text, then those that hold its letters in
// order with others between them; each group in the labels' own order.
//
// The labels are folded once, so that a keystroke only compares code units,
// and a text that keeps the letters of the one typed before it in order (a
// letter typed on, most often) tries only the labels that one kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SymbolFilter {
public:
    SymbolFilter() = default;
    explicit SymbolFilter(const std::vector<std::u16string>& labels);

    int size() const { return int(m_starts.size()) - 1; }

    // The labels `typed` keeps, as indexes into the labels given, the
    // holding ones first. Valid until the next call.
    const std::vector<int>& keep(std::u16string_view typed);

private:
    std::u16string_view folded(int label) const
    {
        return std::u16string_view(m_folded).substr(m_starts[std::size_t(label)],
                                                     m_starts[std::size_t(label) + 1] - m_starts[std::size_t(label)]);
    }

    // What one text kept: the holding labels, then the others.
    struct Step {
        std::u16string typed; // folded
        std::vector<int> kept;
        std::size_t holding = 0;
    };
    void narrow(const Step* from, Step& to) const;

    std::u16string m_folded;          // every label folded, one after the other
    std::vector<std::uint32_t> m_starts{0}; // where each begins, and where the last ends
    std::vector<int> m_all;
    // Each text typed on from the one before, the shortest first.
    std::vector<Step> m_steps;
};
