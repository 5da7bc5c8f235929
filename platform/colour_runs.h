#pragma once
// The colours of one line as runs, covering the line's characters and its
// line break. An empty list means the whole line is black on white, which is
// how most lines of a script spend their life.
#include "platform/colour.h"

#include <optional>
#include <vector>

struct ColourRun {
    int length;
    Colour foreground;
    Colour background;
    bool operator==(const ColourRun&) const = default;
};

using ColourRuns = std::vector<ColourRun>;

struct ColourPair {
    Colour foreground = kBlack;
    Colour background = kWhite;
    bool operator==(const ColourPair&) const = default;
};

namespace colour_runs {

// Positions covered by a non-empty list (line length + 1).
int span(const ColourRuns& runs);

ColourPair at(const ColourRuns& runs, int offset);

// The runs of [from, to); an empty list stands for `to - from` default positions.
ColourRuns slice(const ColourRuns& runs, int from, int to);

// Appends `count` positions of `tail` (empty: default) to `runs`,
// merging equal neighbours.
void append(ColourRuns& runs, const ColourRuns& tail, int count);
void append(ColourRuns& runs, ColourPair colours, int count);

// Gives [from, to) of a line spanning `span` positions the foreground and,
// when given, the background. `runs` may be empty (default) on entry.
void paint(ColourRuns& runs, int span, int from, int to, Colour foreground,
           std::optional<Colour> background);

// Lays `top` over the line from `from` on, as far as the line reaches.
void overlay(ColourRuns& runs, int span, int from, const ColourRuns& top);

// Turns a list that is black on white everywhere into the empty list.
void normalise(ColourRuns& runs);

} // namespace colour_runs
