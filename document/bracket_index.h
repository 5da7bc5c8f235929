#pragma once
// Answers the typing aids' upward scans ("the nearest line above holding an
// unmatched {", "the nearest line holding a :") without reading the lines
// above. What a line does to such a scan depends only on the brackets and
// colons of its code part, so a short summary of them is kept for each line
// that has any.
#include "document/line_map.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string_view>

class BracketIndex {
public:
    // Whether findOpeningLine can answer for this pair: close 0 with one of
    // { } ( ) [ ] :, or one of the pairs } {, ) (, ] [.
    static bool answers(char16_t close, char16_t open);

    void clear()
    {
        m_lines.clear();
        m_whole.clear();
    }
    void setLine(int line, std::u16string_view text);
    void replaceLines(int first, int oldCount, int newCount)
    {
        m_lines.replaceLines(first, oldCount, newCount);
        m_whole.replaceLines(first, oldCount, newCount);
    }
    // Lines [first, first + oldCount) became the lines of `text` (its line
    // breaks those of the editing control): the index moves once, however
    // many lines came in.
    void replaceLines(int first, int oldCount, std::u16string_view text);
    // Summarises every line of a whole text in one pass.
    void rebuild(std::u16string_view text)
    {
        clear();
        replaceLines(0, 0, text);
    }

    // The nearest line above fromLine whose code part holds an open that no
    // close between it and fromLine matches (close 0: any open); -1 when none.
    int findOpeningLine(int fromLine, char16_t close, char16_t open) const;

    // Ctrl+]'s count, which takes in every bracket of the whole line, in
    // strings and comments too. With `depth` brackets like `bracket` still
    // unmatched where fromLine ends (begins, for a closing bracket): the
    // first line after (before) fromLine that holds the partner, and the
    // depth left at its edge. line -1 when the text ends first.
    struct Reach {
        int line = -1;
        int depth = 0;
    };
    Reach findPartnerLine(int fromLine, char16_t bracket, int depth) const;

private:
    // For one pair, scanning the line's code part from its end: the fewest
    // unmatched closes seen before any open (kNoOpen without an open), and
    // closes minus opens over the whole line.
    struct PairSummary {
        static constexpr int kNoOpen = INT_MAX;
        int fewestBeforeOpen = kNoOpen;
        int net = 0;

        // One bracket of the pair, in the order a walk meets it: one that
        // may end the search notes how far the count had come before it.
        void meet(bool mayEnd)
        {
            if (mayEnd) {
                fewestBeforeOpen = std::min(fewestBeforeOpen, net);
                --net;
            } else {
                ++net;
            }
        }
        // Whether a walk arriving with `depth` unmatched ends on this line.
        bool endsWalkAt(int depth) const { return fewestBeforeOpen != kNoOpen && depth + fewestBeforeOpen <= 0; }
    };
    struct Summary {
        unsigned present = 0; // one bit per tracked character
        std::array<PairSummary, 3> pairs{};
    };
    static Summary summarise(std::u16string_view code);

    // The same count over the whole line, from its end for a closing
    // bracket and from its start for an opening one.
    struct WholeLine {
        std::array<PairSummary, 3> fromEnd{};
        std::array<PairSummary, 3> fromStart{};
    };
    static std::optional<WholeLine> summariseWhole(std::u16string_view text);
    void setWhole(int line, std::u16string_view text);

    LineMap<Summary> m_lines;
    LineMap<WholeLine> m_whole; // lines holding any of ( ) [ ] { }
};
