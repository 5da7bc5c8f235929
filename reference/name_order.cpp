#include "reference/name_order.h"

#include "platform/code_unit_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// A name and four of its code units, the window at the offset being sorted.
struct Window {
    std::uint64_t units;  // most significant first, zero past the name's end
    std::uint32_t index;  // of the name in the caller's list
    std::uint16_t count;  // how many of the four units are the name's own
    bool repeat;          // the same name as the one before it, once sorted
    std::u16string_view name;
};

void fillWindow(Window& w, std::size_t from)
{
    std::uint64_t units = 0;
    std::uint16_t count = 0;
    for (std::size_t i = from; i < from + 4; ++i) {
        const bool own = i < w.name.size();
        units = units << 16 | (own ? std::uint64_t(w.name[i]) : 0);
        count += own;
    }
    w.units = units;
    w.count = count;
}

bool sameWindow(const Window& a, const Window& b)
{
    return a.units == b.units && a.count == b.count;
}

// Orders by (units, count), a byte at a time from the least significant:
// a comparison sort of many names spends most of its time on branches it
// cannot predict. Bytes that every window shares (the high byte of ASCII
// text) cost a count and no move.
void radixSort(Window* first, Window* last, std::vector<Window>& scratch)
{
    const std::size_t n = std::size_t(last - first);
    constexpr int kDigits = 9; // the count, then the eight bytes of the units
    auto digit = [](const Window& w, int d) {
        return d == 0 ? std::size_t(w.count) : std::size_t(w.units >> (8 * (d - 1)) & 0xFF);
    };
    std::array<std::array<std::size_t, 256>, kDigits> counts{};
    for (const Window* w = first; w != last; ++w)
        for (int d = 0; d < kDigits; ++d)
            ++counts[std::size_t(d)][digit(*w, d)];

    scratch.resize(n);
    Window* from = first;
    Window* to = scratch.data();
    for (int d = 0; d < kDigits; ++d) {
        auto& count = counts[std::size_t(d)];
        if (count[digit(*from, d)] == n)
            continue;
        std::size_t place = 0;
        for (std::size_t& c : count)
            place += std::exchange(c, place);
        for (const Window* w = from; w != from + n; ++w)
            to[count[digit(*w, d)]++] = *w;
        std::swap(from, to);
    }
    if (from != first)
        std::copy(from, from + n, first);
}

// How many units from `from` on the names of a run have in common.
std::size_t sharedUnits(const Window* first, const Window* last, std::size_t from)
{
    const std::u16string_view head = first->name.substr(std::min(first->name.size(), from));
    std::size_t shared = head.size();
    for (const Window* w = first + 1; w != last && shared > 0; ++w) {
        const std::u16string_view rest = w->name.substr(std::min(w->name.size(), from));
        std::size_t i = 0;
        while (i < shared && i < rest.size() && rest[i] == head[i])
            ++i;
        shared = i;
    }
    return shared;
}

// Runs too short for the byte counts are sorted by comparison, from the
// unit where their names may start to differ.
void sortShortRun(Window* first, Window* last, std::size_t from)
{
    if (last - first < 2)
        return;
    auto rest = [from](const Window& w) { return w.name.substr(std::min(w.name.size(), from)); };
    std::sort(first, last, [&rest](const Window& a, const Window& b) {
        return CodeUnitLess::compare(rest(a), rest(b)) < 0;
    });
    for (Window* w = first + 1; w < last; ++w)
        w->repeat = rest(*w) == rest(w[-1]);
}

// Sorts by the window of four units at an offset, then each run of equal
// windows by the next four: each name's units are read once a level, not
// once a comparison.
// The runs still to sort wait on a list of their own, since names can
// share prefixes longer than the stack is deep.
void sortWindows(Window* begin, Window* end, std::vector<Window>& scratch)
{
    struct Run {
        Window* first;
        Window* last;
        std::size_t from; // the units before it are the same in every name of the run
    };
    std::vector<Run> pending{{begin, end, 0}};
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        if (run.last - run.first < 256) {
            sortShortRun(run.first, run.last, run.from);
            continue;
        }
        // Units every name of the run shares would sort nothing.
        const std::size_t from = run.from + sharedUnits(run.first, run.last, run.from);
        for (Window* w = run.first; w != run.last; ++w)
            fillWindow(*w, from);
        radixSort(run.first, run.last, scratch);
        for (Window* same = run.first; same != run.last;) {
            Window* next = same + 1;
            while (next != run.last && sameWindow(*next, *same))
                ++next;
            // A window short of four units ends its names: the run is one name.
            if (next - same > 1 && same->count == 4)
                pending.push_back({same, next, from + 4});
            else
                for (Window* w = same + 1; w != next; ++w)
                    w->repeat = true;
            same = next;
        }
    }
}

} // namespace

void sortUniqueNames(std::vector<std::u16string>& names)
{
    std::vector<Window> windows;
    windows.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        windows.push_back({0, std::uint32_t(i), 0, false, names[i]});
    std::vector<Window> scratch;
    sortWindows(windows.data(), windows.data() + windows.size(), scratch);

    std::vector<std::u16string> sorted;
    sorted.reserve(windows.size());
    for (const Window& w : windows)
        if (!w.repeat)
            sorted.push_back(std::move(names[w.index]));
    names = std::move(sorted);
}
