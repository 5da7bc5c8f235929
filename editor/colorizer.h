#pragma once
#include "platform/line_marks.h"
#include "editor/colour_table.h"
#include "platform/word_set.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class ColourTarget;


// One coloured stretch of a line, in offsets from the line's start. A comment
// may run past the line: over its break, and for an unclosed "/*" over the
// first character of the next line too.
struct ColouredSpan {
    int start;
    int end; // exclusive
    TokenClass tokenClass;
    bool operator==(const ColouredSpan&) const = default;
};

struct LineColouring {
    std::vector<ColouredSpan> spans;
    bool startsInComment = false;
    bool endsInComment = false;
};

class CSyntaxColorizer {
public:
    CSyntaxColorizer();
    virtual ~CSyntaxColorizer();

    // Decides the colours of one line of text; touches nothing.
    LineColouring ColourLine(std::u16string_view text, bool startsInComment) const;
    // The same for `text`, from the colouring `old` of the line's earlier
    // text `before`: the tokens from the edit on are taken again only until
    // they line up with the old ones, which are kept, moved by the edit's length.
    LineColouring RecolourLine(std::u16string_view before, const LineColouring& old, std::u16string_view text,
                               bool startsInComment) const;

    // The same for at least the tokens that reach into [from, to): all of a
    // line up to long_lines::kLongLine characters, only those of a longer
    // one. Where a long line is read from to find them is kept, so that the
    // next stretch of the same line, or of the line after an edit, reads
    // only from there.
    LineColouring ColourAround(std::u16string_view text, bool startsInComment, int from, int to) const;

    // Colours one line of the target (-1: the caret's line) and returns the
    // block-comment state at its end. The line's colouring is kept, so that
    // colouring it again after an edit is RecolourLine. A long line
    // (platform/long_lines.h) is coloured around the target's centre for it.
    bool ColorizeLine(ColourTarget& target, int line, bool startsInComment);

    TokenClass Classify(std::u16string_view token) const;

    // The game's names are kept elsewhere (the reference pane fills them);
    // the colorizer reads them where they are. Until set, they are empty.
    void SetNameSets(const WordSet& itemNames, const WordSet& npcNames, const WordSet& htmlNames);
    // Unknown @words and page names get a wavy underline while coloured.
    void SetMarkUnknownNames(bool on) { m_bMarkUnknown = on; }
    bool IsMarkingUnknownNames() const { return m_bMarkUnknown; }
    // The unknown names of a coloured line that are worth marking: none for
    // a kind whose data gave no names.
    LineMarks UnknownNameMarks(const LineColouring& colouring, std::u16string_view text) const;

private:
    template <typename LinedUp>
    bool colourTokens(std::u16string_view text, int pos, LineColouring& result, LinedUp&& linedUp) const;
    int colourOpenComment(std::u16string_view text, LineColouring& result) const;

    struct LastLine {
        std::u16string text;
        LineColouring colouring;
    };
    std::optional<LastLine> m_last;
    // Where the tokens of the last long line coloured can be read from: the
    // start of a token outside any comment, every few thousand characters.
    struct LongLineScan {
        std::u16string text;
        bool startsInComment = false;
        std::vector<int> resumeAt; // increasing
        int restIsComment = -1;    // from here the line is one comment; -1: not reached
        bool reachedEnd = false;
    };
    mutable LongLineScan m_scan;
    int resumePointFor(std::u16string_view text, bool startsInComment, int from) const;
    WordSet m_setKeywords;
    const WordSet* m_setItemNames; // "@" + name
    const WordSet* m_setNpcNames;  // "@" + name
    const WordSet* m_setHtmlNames; // the file name in double quotes
    bool m_bMarkUnknown = false;
};
