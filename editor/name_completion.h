#pragma once
// The names that complete what is typed: the game's names of some kinds, found
// by a case-insensitive prefix (one code unit folded at a time) and listed in
// code-unit order of the names as stored, the order of the reference pane's
// lists.
#include "editor/game_names.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CompletionName {
    std::u16string text; // as stored: "@" + name, or the quoted page name
    GameNameKind kind;
};

class NameIndex {
public:
    NameIndex() = default;
    // Copies the names, so that a later change of the sets cannot leave the
    // index pointing into freed text.
    NameIndex(const GameNames& names, std::initializer_list<GameNameKind> kinds);
    // Over names gathered already, as a worker thread builds it.
    explicit NameIndex(std::vector<CompletionName> names);

    // The names starting with `prefix`, letter case aside, in stored order:
    // indexes into names().
    std::vector<int> matching(std::u16string_view prefix) const;
    // The same with the letter case as typed.
    std::vector<int> startingWith(std::u16string_view prefix) const;
    const std::vector<CompletionName>& names() const { return m_names; }

private:
    std::vector<CompletionName> m_names;  // in code-unit order
    std::vector<std::u16string> m_folded; // in code-unit order of the folded text
    std::vector<int> m_foldedToName;
};

// The sets of those kinds as they are now: copies that share their words
// with the sets, taken in no time, to be read later beside the window.
using KindSets = std::vector<std::pair<WordSet, GameNameKind>>;
KindSets setsOf(const GameNames& names, std::initializer_list<GameNameKind> kinds);
// The names of those sets, copied out.
std::vector<CompletionName> gatherNames(const KindSets& sets);
std::vector<CompletionName> gatherNames(const GameNames& names, std::initializer_list<GameNameKind> kinds);

// The names offered for the word typed so far (from its "@" or quote to the
// caret) while the input method shows `composing` after it: the names that
// also go on with what is composing where there are any, so that a syllable
// being composed narrows the list without ever emptying it.
std::vector<int> offeredNames(const NameIndex& index, std::u16string_view typed, std::u16string_view composing,
                              bool exactCase);

// Whether the word typed is already a whole name, the only one offered: then
// nothing is left to complete.
bool isOnlyNameOffered(const NameIndex& index, const std::vector<int>& offered, std::u16string_view typed);

// A chosen name in place of the word at `anchor` (the "@" or the opening
// quote), the caret at `caret`, on one line. An @word goes whole, up to its
// last character. A page name replaces only what was typed before the
// caret; where the string goes on to a closing quote, that quote closes the
// name, so that nothing typed after the caret is lost.
struct CompletionEdit {
    int start;
    int end; // exclusive
    std::u16string text;
    int caret; // where the caret goes, in the line
};
CompletionEdit completionEdit(std::u16string_view line, int anchor, int caret, std::u16string_view name, bool page);

// Folds each code unit to lower case; the length never changes.
std::u16string foldedName(std::u16string_view text);
