#pragma once
// Stretches of a line marked with a red wavy underline, in offsets from the
// line's start. Like colours, marks are shown by the colour layer and never
// enter the text.
#include <vector>

struct LineMark {
    int start;
    int end; // exclusive
    bool operator==(const LineMark&) const = default;
};

using LineMarks = std::vector<LineMark>;
