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
    CommentOpen,   // a "/*" left open at the line's end: its reading's last event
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

// A piece of a line's text kept with its events.
struct LineWord {
    int column = 0;
    int length = 0;
    std::uint32_t offset = 0; // in its chunk's kept text
};

// What one way of reading a line found besides its events: from its start
// in code, or from the end of the block comment it starts in.
struct LineReading {
    bool opensComment = false; // it ends inside a "/*" of its own
    bool hasCode = false;      // any token outside comments
};

// A line as its chunk keeps it: small, for there is one per line (12
// bytes: the flags share a word with the count of events read from the
// start, which no line within the text limit comes near).
class LineRecord {
public:
    std::uint32_t eventBegin = 0;           // in its chunk: those read from the start, then after the first "*/"
    std::uint32_t wordBegin = 0;            // in its chunk
    std::uint32_t fromStartEvents : 24 = 0; // read from the start

    void setReading(LineReading reading, bool afterComment)
    {
        setFlag(afterComment ? kAfterCommentOpens : kFromStartOpens, reading.opensComment);
        setFlag(afterComment ? kAfterCommentHasCode : kFromStartHasCode, reading.hasCode);
    }
    void setClosesComment(bool closes) { setFlag(kClosesComment, closes); }
    void setStartsInComment(bool starts) { setFlag(kStartsInComment, starts); }

    bool startsInComment() const { return m_flags & kStartsInComment; }
    // Holds a "*/": a comment the line starts in ends on it.
    bool closesComment() const { return m_flags & kClosesComment; }
    // The reading that counts leaves a "/*" of its own open.
    bool opensComment() const
    {
        if (!startsInComment())
            return m_flags & kFromStartOpens;
        return closesComment() && (m_flags & kAfterCommentOpens);
    }
    bool endsInComment() const { return opensComment() || (startsInComment() && !closesComment()); }
    bool hasCode() const
    {
        if (!startsInComment())
            return m_flags & kFromStartHasCode;
        return closesComment() && (m_flags & kAfterCommentHasCode);
    }

private:
    static constexpr std::uint8_t kStartsInComment = 1, kClosesComment = 2, kFromStartOpens = 4,
                                  kAfterCommentOpens = 8, kFromStartHasCode = 16, kAfterCommentHasCode = 32;
    void setFlag(std::uint8_t flag, bool on) { m_flags = std::uint8_t(on ? m_flags | flag : m_flags & ~flag); }

    std::uint32_t m_flags : 8 = 0;
};
static_assert(sizeof(LineRecord) == 12);
// A line holds fewer events than code units.
inline constexpr int kMostEventsOnALine = (1 << 24) - 1;
