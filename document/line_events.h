#pragma once
// What one line of a script holds for its structure and its check: the
// events a reader of the colouring's tokens finds on it, in column order.
// Nothing inside a comment or a string is an event.
#include <cstdint>

enum class LineEventKind : std::uint8_t {
    Open,          // "{", "(" or "[" in code
    Close,         // "}", ")" or "]" in code
    ClassHeader,   // "class NAME" or "class NAME : PARENT" starting a statement
    HandlerHeader, // "EventHandler NAME(ARGUMENTS)" starting a statement
    Declaration,   // "TYPE NAME" then "=", ";" or the line's end, starting a statement
    Label,         // "parameter:", "property:" or "handler:" starting a statement
    Name,          // an @word or a quoted page name
    OpenString,    // a quote whose string the line does not close
};

// The brackets, by index in the event's detail.
inline constexpr char16_t kOpenBrackets[3] = {u'{', u'(', u'['};
inline constexpr char16_t kCloseBrackets[3] = {u'}', u')', u']'};
inline constexpr std::uint8_t kBrace = 0;

// What follows a header on its line (for a declaration: what follows its "=").
enum class Follow : std::uint8_t { Brace, LineEnd, Other };

enum class SectionKind : std::uint8_t { Parameter, Property, Handler };

struct LineEvent {
    LineEventKind kind;
    // Open, Close: the bracket's index. Headers, Declaration: a Follow.
    // Label: a SectionKind.
    std::uint8_t detail = 0;
    // Open: the first code token of its reading.
    bool leading = false;
    int column = 0;
    // The first of its words, counted within its line. ClassHeader: name,
    // parent (empty when none). HandlerHeader: name, arguments.
    // Declaration: type, name. Name: the name as written.
    std::uint32_t word = 0;
};

// A piece of the line's text kept with its events.
struct LineWord {
    int column = 0;
    int length = 0;
    std::uint32_t offset = 0; // in the line's share of the chunk's text
};

// One way of reading a line: from its start in code, or from the end of
// the block comment it starts in.
struct LineReading {
    std::uint32_t eventCount = 0;
    int commentOpen = -1; // column of the "/*" it leaves open, -1: it ends in code
    bool hasCode = false; // any token outside comments
};

struct LineRecord {
    std::uint32_t eventBegin = 0; // the events of fromStart, then those of afterComment
    std::uint32_t wordBegin = 0;
    std::uint32_t textBegin = 0;
    LineReading fromStart;
    LineReading afterComment;
    int commentClose = -1; // column of its first "*/", -1: none
    bool startsInComment = false;

    bool endsInComment() const
    {
        if (!startsInComment)
            return fromStart.commentOpen >= 0;
        return commentClose < 0 || afterComment.commentOpen >= 0;
    }
    const LineReading& reading() const { return startsInComment ? afterComment : fromStart; }
    // Where the reading that counts begins: 0, or after the "*/" of the
    // comment the line starts in; -1 when the whole line is comment.
    int codeStart() const { return !startsInComment ? 0 : commentClose < 0 ? -1 : commentClose + 2; }
};
