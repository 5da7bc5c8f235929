#pragma once
// What the structure of a script tells: its classes with their sections,
// parameters, handlers and property lists, the symbols to go to, the blocks
// that fold, the place of a line, and what is wrong with its brackets,
// strings, comments and names. Lines and columns count from 0, in UTF-16
// code units of the line.
#include "document/line_events.h"

#include <compare>
#include <optional>
#include <string>
#include <vector>

struct TextPoint {
    int line = 0;
    int column = 0;
    auto operator<=>(const TextPoint&) const = default;
};

struct ScriptSection {
    SectionKind kind;
    int line = 0;
    bool operator==(const ScriptSection&) const = default;
};

// A declaration in a class's body: "int fare = 120;".
struct ScriptParameter {
    std::u16string type;
    std::u16string name;
    TextPoint nameAt;
    std::optional<SectionKind> section; // the label it stands under
    bool operator==(const ScriptParameter&) const = default;
};

// "EventHandler NAME(ARGUMENTS) { ... }" in a class's body.
struct ScriptHandler {
    std::u16string name;
    std::u16string arguments; // as written between the parentheses, blanks trimmed
    TextPoint nameAt;
    int firstLine = 0; // its header
    int lastLine = 0;  // its "}", or as far as its class runs when never closed
    bool closed = false;
    std::optional<SectionKind> section;
    bool operator==(const ScriptHandler&) const = default;
};

// "TelPosList Crossings = { ... };" in a class's body.
struct ScriptList {
    std::u16string kind; // the type it is declared with
    std::u16string name;
    TextPoint nameAt;
    int firstLine = 0;
    int lastLine = 0;
    bool closed = false;
    std::optional<SectionKind> section;
    bool operator==(const ScriptList&) const = default;
};

struct ScriptClass {
    std::u16string name;
    std::u16string parent; // empty when the header names none
    TextPoint nameAt;
    std::optional<TextPoint> parentAt;
    int firstLine = 0; // its header
    // Its "}"; never closed, the line before the next class header or the
    // text's last; without a body, its header's.
    int lastLine = 0;
    bool closed = false;
    std::vector<ScriptSection> sections;
    std::vector<ScriptParameter> parameters;
    std::vector<ScriptHandler> handlers;
    std::vector<ScriptList> lists;
    bool operator==(const ScriptClass&) const = default;
};

enum class SymbolKind { Class, Handler, List };

// A name to go to: a class, or a handler or list of a class.
struct ScriptSymbol {
    SymbolKind kind;
    std::u16string className;
    std::u16string name; // the handler's or list's; empty for a class
    TextPoint at;        // the name's first character
    bool operator==(const ScriptSymbol&) const = default;
};

enum class FoldKind { Class, Handler, List, Braces, Comment };

// A block that folds: from the line of its "{" (a comment's "/*") to the
// line that closes it, at least one line further.
struct FoldBlock {
    FoldKind kind;
    int firstLine = 0;
    int lastLine = 0;
    bool operator==(const FoldBlock&) const = default;
};

// The class and the handler or list that hold a line.
struct ScriptPlace {
    std::u16string className;  // empty: no class holds the line
    std::u16string memberName; // empty: no handler or list holds it
    std::optional<SymbolKind> member;
    bool operator==(const ScriptPlace&) const = default;
};

// A class's parents, nearest first, as far as the script defines them (the
// first one it does not define ends the chain), and how many of its classes
// derive from it: directly, and through any number of steps.
struct ClassLineage {
    std::vector<std::u16string> parents;
    int derived = 0;
    int descendants = 0;
    bool operator==(const ClassLineage&) const = default;
};

// The answer for a position that may hold a bracket of the code.
struct BracketPartner {
    bool isCodeBracket = false;       // false: no bracket there, or one in a string or comment
    std::optional<TextPoint> partner; // none: a code bracket that pairs with nothing
    bool operator==(const BracketPartner&) const = default;
};

enum class FaultKind : std::uint8_t {
    UnclosedBracket,
    StrayBracket,
    MismatchedBracket,
    OpenString,
    UnclosedComment,
    DuplicateClass,
    DuplicateHandler,
};

// Something wrong with the script's structure, at its place.
struct StructureFault {
    FaultKind kind = FaultKind::UnclosedBracket;
    TextPoint at;
    int length = 1;
    char16_t bracket = 0;  // bracket faults: the bracket at the place
    char16_t opener = 0;   // MismatchedBracket: the bracket it closes
    int otherLine = 0;     // MismatchedBracket: the opener's line; duplicates: the first definition's
    std::u16string name;   // duplicates: the name defined again
    bool operator==(const StructureFault&) const = default;
};
