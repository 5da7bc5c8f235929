#pragma once
// The bracket next to the caret and its partner, by Ctrl+]'s rule (the same
// kind of bracket counted, strings and comments not skipped), found through
// the bracket index: only the caret's line and the partner's are read.
#include "document/bracket_index.h"
#include "editor/typing_aids.h"

#include <optional>

namespace bracket_match {

struct Place {
    int line = 0;
    int column = 0;
    bool operator==(const Place&) const = default;
};

struct Match {
    Place bracket;
    std::optional<Place> partner; // none: the bracket is unmatched
};

// The bracket Ctrl+] takes (typing_aids::bracketAtCaret) and its partner;
// nothing when neither character beside the caret is one of ( ) [ ] { }.
std::optional<Match> atCaret(const BracketIndex& index, const typing_aids::LineSource& lines, int line, int column);

} // namespace bracket_match
