#include "editor/symbol_filter.h"

#include "platform/caseless_text.h"

#include <algorithm>
#include <numeric>

namespace {

bool holds(std::u16string_view label, std::u16string_view typed)
{
    if (typed.size() > label.size())
        return false;
    const char16_t first = typed.front();
    const std::size_t last = label.size() - typed.size();
    for (std::size_t i = 0; i <= last; ++i) {
        if (label[i] != first)
            continue;
        std::size_t k = 1;
        while (k < typed.size() && label[i + k] == typed[k])
            ++k;
        if (k == typed.size())
            return true;
    }
    return false;
}

// Every unit of `typed`, in order, somewhere in `label`.
bool holdsInOrder(std::u16string_view label, std::u16string_view typed)
{
    std::size_t k = 0;
    for (std::size_t i = 0; i < label.size() && k < typed.size(); ++i)
        if (label[i] == typed[k])
            ++k;
    return k == typed.size();
}

} // namespace

SymbolFilter::SymbolFilter(const std::vector<std::u16string>& labels)
{
    std::size_t units = 0;
    for (const std::u16string& label : labels)
        units += label.size();
    m_folded.reserve(units);
    m_starts.reserve(labels.size() + 1);
    for (const std::u16string& label : labels) {
        m_folded += caseless_text::folded(label);
        m_starts.push_back(std::uint32_t(m_folded.size()));
    }
    m_all.resize(labels.size());
    std::iota(m_all.begin(), m_all.end(), 0);
}

const std::vector<int>& SymbolFilter::keep(std::u16string_view typed)
{
    if (typed.empty())
        return m_all;
    const std::u16string text = caseless_text::folded(typed);
    // A text that keeps the letters of an earlier one in order keeps only
    // labels that one kept, in either group.
    while (!m_steps.empty() && !holdsInOrder(text, m_steps.back().typed))
        m_steps.pop_back();
    if (!m_steps.empty() && m_steps.back().typed == text)
        return m_steps.back().kept;
    Step step;
    step.typed = text;
    narrow(m_steps.empty() ? nullptr : &m_steps.back(), step);
    m_steps.push_back(std::move(step));
    return m_steps.back().kept;
}

void SymbolFilter::narrow(const Step* from, Step& to) const
{
    std::vector<int> candidates;
    if (from) {
        // Both groups, back in the labels' order.
        const auto split = from->kept.begin() + std::ptrdiff_t(from->holding);
        candidates.resize(from->kept.size());
        std::merge(from->kept.begin(), split, split, from->kept.end(), candidates.begin());
    }
    const std::vector<int>& tried = from ? candidates : m_all;
    const std::u16string_view typed = to.typed;
    std::vector<int> inOrder;
    for (int label : tried) {
        const std::u16string_view text = folded(label);
        if (holds(text, typed))
            to.kept.push_back(label);
        else if (typed.size() > 1 && holdsInOrder(text, typed))
            inOrder.push_back(label);
    }
    to.holding = to.kept.size();
    to.kept.insert(to.kept.end(), inOrder.begin(), inOrder.end());
}
