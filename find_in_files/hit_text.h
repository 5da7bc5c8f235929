#pragma once
// How a hit reads in the results: "12: text", the line's indentation left
// out, its tabs as spaces, and a long line cut to a stretch around the hit,
// with the part the hit covers in that text. A check's problem reads
// "12: message", with nothing marked.
#include <QString>

struct FindHit;

struct ShownHit {
    QString text;
    int highlightStart = 0; // in `text`
    int highlightLength = 0;
};

// The most characters of a line shown; a longer one shows a stretch that
// starts a little before its hit.
inline constexpr int kShownLineUnits = 240;

ShownHit shownHit(const FindHit& hit);
