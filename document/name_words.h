#pragma once
// Which tokens of a script are the game's names, and when the unknown ones
// are worth telling: the colouring's marks and the script's check agree
// through these.
#include "platform/word_set.h"

#include <string_view>

namespace name_words {

// An item or NPC name as a script writes it: "@" and at least one character.
bool isAtWord(std::u16string_view token);
// A page name as a script writes it: a double-quoted string ending in
// ".htm" or ".html", in any letter case.
bool isQuotedPageName(std::u16string_view token);

// Unknown @words are told only while items and NPCs both have names, page
// names only while pages have: with a data file missing, nothing can be
// told unknown.
inline bool atWordsTold(const WordSet& items, const WordSet& npcs)
{
    return !items.empty() && !npcs.empty();
}
inline bool pageNamesTold(const WordSet& pages)
{
    return !pages.empty();
}

} // namespace name_words
