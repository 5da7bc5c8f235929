#pragma once
// What line colouring needs of the text it colours: the editor view provides
// it, so the colorizer itself knows no widget.
#include "platform/colour.h"
#include "platform/colour_runs.h"
#include "platform/line_marks.h"

#include <optional>
#include <string>

class ColourTarget {
public:
    virtual ~ColourTarget() = default;

    // Line -1 is the caret's line throughout.
    virtual std::u16string GetLineText(int line) const = 0;
    virtual int LineIndex(int line) const = 0; // first position of the line
    virtual bool IsInBlockComment(int line) const = 0;
    // [start, end) in positions; without a background only the foreground changes.
    virtual void SetRangeColor(Colour foreground, std::optional<Colour> background, int start, int end) = 0;

    // Colours consecutive ranges from `start` on, in one pass.
    virtual void SetRangeColors(int start, const ColourRuns& runs) = 0;

    // The column a long line is coloured around (platform/long_lines.h).
    virtual int ColouringCentre(int line) const { (void)line; return 0; }

    // The wavy underlines of the line that starts at `lineStart`.
    virtual void SetLineMarks(int lineStart, const LineMarks& marks) { (void)lineStart, (void)marks; }
};
