#pragma once
// How far from the caret a very long line is coloured and shows its colours.
// Qt lays out and paints every colour range of a line again on each edit of
// it, which on a line of millions of characters costs more than the edit
// itself: such a line has its colours only around one column, the caret's
// on the caret's line and its start on any other.
namespace long_lines {

inline constexpr int kLongLine = 16384;      // characters; a longer line is long
inline constexpr int kShownAround = 4096;    // columns shown coloured either side of the centre
inline constexpr int kColouredAround = 8192; // columns coloured either side of it, so that the
                                             // caret can move a while before more is coloured

} // namespace long_lines
