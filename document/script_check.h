#pragma once
// The check of a script as its author types: what its structure finds wrong
// (brackets, strings, comments, classes and handlers defined twice) and the
// @names and page names the game's lists do not hold, each a problem at its
// place with a message in the program's plain voice. It follows the edits
// the structure follows, counting again only the lines they read.
#include "document/script_structure.h"
#include "document/line_map.h"
#include "platform/word_set.h"

#include <optional>
#include <string>
#include <vector>

// The game's names as the script writes them: "@" + name for items and
// NPCs, the file name in double quotes for pages.
struct GameNameSets {
    WordSet items;
    WordSet npcs;
    WordSet pages;
};

enum class ProblemKind {
    UnclosedBracket,
    StrayBracket,
    MismatchedBracket,
    OpenString,
    UnclosedComment,
    DuplicateClass,
    DuplicateHandler,
    UnknownName,
};

struct Problem {
    ProblemKind kind;
    TextPoint at;
    int length = 1;
    std::u16string message;
    bool operator==(const Problem&) const = default;
};

class ScriptCheck {
public:
    // A check that knows no names, and so tells none unknown.
    ScriptCheck() = default;
    // The whole check, a function of the structure and the names that a
    // worker can run beside the window.
    static ScriptCheck run(const ScriptStructure& structure, GameNameSets names);
    // After `structure` applied `change`.
    void follow(const ScriptStructure& structure, const ScriptStructure::Change& change);
    void setNames(const ScriptStructure& structure, GameNameSets names);

    int count(const ScriptStructure& structure) const;
    // Those on lines firstLine to lastLine, in text order.
    std::vector<Problem> problems(const ScriptStructure& structure, int firstLine, int lastLine) const;
    // The first problem that begins after `point`, the last one that begins before it.
    std::optional<Problem> next(const ScriptStructure& structure, TextPoint point) const;
    std::optional<Problem> previous(const ScriptStructure& structure, TextPoint point) const;

private:
    struct Unknown {
        int column;
        int length;
        std::u16string_view name;
    };
    // The names of one line the lists do not hold.
    template <typename F>
    void forUnknownNames(const LineRef& line, F&& f) const;
    void recount(const LineTable& lines, int line);
    Problem unknownProblem(int line, const Unknown& name) const;

    GameNameSets m_names;
    bool m_atWordsTold = false;
    bool m_pageNamesTold = false;
    LineMap<int> m_unknownLines; // the lines that hold unknown names, and how many
    int m_unknown = 0;
};
