#pragma once
// The game's names in a line of script, found in the tokens the colouring
// uses, so that marks, hovering, F12 and completion agree with the colours.
#include "editor/colorizer.h"

#include <optional>
#include <string_view>
#include <vector>

enum class NameTokenKind { Item, Npc, Page, UnknownAtName, UnknownPage };

struct NameToken {
    int start;
    int end; // exclusive
    NameTokenKind kind;
    bool operator==(const NameToken&) const = default;
};

// An @word ("@" and at least one character of the name) or a double-quoted
// string ending in ".htm" or ".html" (any letter case); comments hold none.
std::vector<NameToken> nameTokens(const LineColouring& colouring, std::u16string_view text);

// The name token that holds `offset`, or ends right before it.
std::optional<NameToken> nameTokenAt(const std::vector<NameToken>& tokens, int offset);

// The unknown names worth marking: @words only while items and NPCs both
// have names, page names only while pages have.
std::vector<NameToken> unknownNames(const std::vector<NameToken>& tokens, bool atNamesLoaded, bool pagesLoaded);

bool isUnknown(NameTokenKind kind);
