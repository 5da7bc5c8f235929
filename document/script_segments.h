#pragma once
// The script cut at its class headers: each class with what follows it up
// to the next header, read from the line events alone. A header begins a
// class wherever it stands, so that a brace left open in one class never
// takes in the classes after it; a class whose body is never closed runs
// up to the next header or the end of the text. Lines are kept relative
// to the segment's first line, so that an edit above moves only that.
//
// A long segment keeps the reader's state every kCheckpointLines lines. An
// edit within it reads again from the last checkpoint at or above it and
// stops at the first old checkpoint below it whose state the new reading
// has again (brackets open at the same places, the same header waiting, the
// same section and comment): the lines after it are the same and read the
// same way, so their items and faults are the old ones, moved by the lines
// the edit added. What stays open across that point closes where it did
// before. An edit costs the lines around it, or, when its brackets change
// how every line below reads (a "{" typed and not yet closed), the rest of
// the segment.
#include "document/class_names.h"
#include "document/line_table.h"
#include "document/script_parts.h"
#include "document/segment_state.h"

#include <memory>
#include <optional>
#include <vector>

// Where a segment begins: at the `header`-th class header of `line`
// (counted from 0), or at the text's start (header -1).
struct SegmentStart {
    int line = 0;
    int header = -1;
};

enum class ItemKind : std::uint8_t { Section, Parameter, Handler, List, Block, Comment };

struct SegmentItem {
    ItemKind kind;
    std::uint8_t section = 0; // Section: its kind; members: the section they stand in (kNoSection: none)
    bool closed = false;      // Handler, List, Block, Comment: by its own "}" or "*/"
    int line = 0;             // its header, label or declaration; a Block's "{"; a Comment's "/*"
    int event = -1;           // Parameter, Handler, List: its event on `line`
    int bodyLine = 0;         // Handler, List, Block: the line of its "{"
    int lastLine = 0;         // Handler, List, Block, Comment: where it closes, or the segment's last line
};

// A fault found within one segment, at a line relative to it.
struct Fault {
    FaultKind kind;
    char16_t bracket = 0; // a bracket fault's bracket
    char16_t opener = 0;  // MismatchedBracket: the bracket it closes
    int line = 0;
    int column = 0;
    int length = 1;
    int otherLine = 0; // MismatchedBracket: the opener's; DuplicateHandler: the first handler's
};

// The class a segment begins with.
struct SegmentClass {
    int event = 0;       // its header's event on the segment's first line
    int bodyLine = -1;   // the line of its "{"; -1: it has none
    int bodyColumn = -1;
    int lastLine = 0;    // its "}", or the segment's last line when it has none
    bool closed = false;
    const ClassNames::Entry* name = nullptr;   // kept by the structure
    const ClassNames::Entry* parent = nullptr; // none when the header names none
};

struct Segment {
    int header = -1;  // as in SegmentStart
    int lastLine = 0; // the last line it reaches
    SegmentClass cls; // when header >= 0
    std::vector<SegmentItem> items; // in the order they begin
    std::vector<Fault> faults;      // in text order
    // Every kCheckpointLines lines or so, in line order; none in a short segment.
    std::vector<SegmentCheckpoint> checkpoints;
};
inline constexpr int kCheckpointLines = 128;

// Held one by one, so that a class header typed or deleted in a script of
// thousands of classes moves pointers, not segments.
using Segments = std::vector<std::unique_ptr<Segment>>;

// Reads the segments from `from` up to `to`, the start of the first segment
// kept after them (none: the text's end), appending each segment and its
// first line, and counting each class's name and parent in `names`.
void readSegments(const LineTable& table, ClassNames& names, SegmentStart from, std::optional<SegmentStart> to,
                  std::vector<int>& firstLines, Segments& segments);

// An edit within one segment, lines relative to its first: lines [first,
// first + oldCount) became newCount lines, and lines rereadFirst to
// rereadLast (as now) were read again or now start inside or outside a
// comment.
struct SegmentEdit {
    int first = 0;
    int oldCount = 0;
    int newCount = 0;
    int rereadFirst = 0;
    int rereadLast = 0;
};

// Follows an edit within the segment that begins at line `start` and runs
// up to `next`, the start of the segment after it, as now (none: the text's
// end): reads again from the checkpoint above the edit up to the first
// checkpoint below it where the reading stands as it did before, and moves
// what follows by the lines the edit added. Reads to the end only when the
// edit's brackets change the reading of every line below. False when a
// class header turns up among the lines it reads, other than `next` (the
// segments are then to be read whole, this one with them).
bool followEdit(const LineTable& table, int start, std::optional<SegmentStart> next, Segment& segment,
                const SegmentEdit& edit);

// The same, a line at a time, for a table being read: each line as soon as
// the table holds it.
class SegmentReader {
public:
    SegmentReader(const LineTable& table, ClassNames& names, SegmentStart from, std::optional<SegmentStart> to,
                  std::vector<int>& firstLines, Segments& segments);
    ~SegmentReader();
    // False once `to` is reached.
    bool line(int n, const LineRef& ref);
    // The last segment ends at `lastLine`, unless `to` ended it.
    void finish(int lastLine);

private:
    struct Builder;
    std::unique_ptr<Builder> m_builder;
    SegmentStart m_from;
    std::optional<SegmentStart> m_to;
    std::vector<int>& m_firstLines;
    Segments& m_segments;
    bool m_done = false;
};
