// The lines coloured since they came in: kept as runs that must move with
// their lines through any mix of insertions, removals and replacements.
#include "document/line_ranges.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The same set, one flag a line, changed the slow and obvious way.
struct Model {
    std::vector<bool> lines = std::vector<bool>(60, false);

    void insert(int first, int end)
    {
        for (int line = first; line < end; ++line)
            lines[std::size_t(line)] = true;
    }
    void replaceLines(int first, int oldCount, int newCount, bool kept)
    {
        auto at = lines.begin() + first;
        at = lines.erase(at, at + oldCount);
        lines.insert(at, std::size_t(newCount), kept);
    }
};

} // namespace

TEST(LineRanges, FollowsItsLinesThroughEveryKindOfChange)
{
    std::mt19937 random(29);
    for (int round = 0; round < 200; ++round) {
        Model model;
        LineRanges ranges;
        for (int step = 0; step < 40; ++step) {
            const int size = int(model.lines.size());
            if (random() % 2 == 0) {
                const int first = int(random() % std::size_t(size));
                const int end = std::min(size, first + int(random() % 8));
                model.insert(first, end);
                ranges.insert(first, end);
            } else {
                // Lines typed in, joined, pasted over or cut, never past the end.
                const int first = int(random() % std::size_t(size));
                const int oldCount = std::min(size - first, int(random() % 5));
                const int newCount = int(random() % 5);
                const bool kept = random() % 2 == 0;
                model.replaceLines(first, oldCount, newCount, kept);
                ranges.replaceLines(first, oldCount, newCount, kept);
            }
            for (int line = 0; line < int(model.lines.size()) + 2; ++line) {
                const bool expected = line < int(model.lines.size()) && model.lines[std::size_t(line)];
                ASSERT_EQ(ranges.contains(line), expected) << "round " << round << ", step " << step << ", line " << line;
            }
        }
    }
}
