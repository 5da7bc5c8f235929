#pragma once
// What the reader of a segment carries from one line to the next: the code
// brackets open, a header waiting for its "{", the section and the block
// comment it stands in. Kept every so many lines of a long segment, so that
// an edit reads again from the kept state above it and stops at the first
// kept state below it that the new reading arrives at unchanged: from there
// on the same lines read the same way.
#include <cstdint>
#include <vector>

inline constexpr std::uint8_t kNoSection = 0xff;

enum class BracketRole : std::uint8_t { Other, ClassBody, HandlerBody, ListBody };

struct OpenBracket {
    std::uint8_t bracket;
    BracketRole role = BracketRole::Other;
    bool inClass = false; // a brace inside the class body
    int line = 0;         // relative
    int column = 0;
    int item = -1; // the item its block belongs to
};

// A header waiting for its "{": on its own line right after it, or as the
// first code of the next line that has any.
struct PendingHeader {
    enum Kind : std::uint8_t { None, Class, Handler, List, ListOrParameter } kind = None;
    bool nextLine = false;
    int line = 0;
    int event = 0;
};

struct SegmentState {
    std::vector<OpenBracket> open; // outermost first
    PendingHeader pending;
    bool classOpen = false;
    int bracesInClass = 0;
    std::uint8_t section = kNoSection;
    int comment = -1; // the item of the block comment open now
};

// The state before line `line` (relative) is read, when `items` items had begun.
struct SegmentCheckpoint {
    int line = 0;
    int items = 0;
    SegmentState state;
};
