#pragma once
// What the script's structure says in words: a symbol as Go to Symbol lists
// it, the class and member that hold the caret, and a class name's tip and
// the note for a parent the script does not define.
#include "document/script_parts.h"

#include <string>
#include <string_view>

// "harbor_ferryman", "harbor_ferryman › TALKED" or "harbor_ferryman › Crossings".
std::u16string symbolLabel(const ScriptSymbol& symbol);

// The class, and the handler or list, that hold a line; empty outside
// every class.
std::u16string placeText(const ScriptPlace& place);

// The tip over the name of class `name`: its chain of parents on one line
// ("harbor_ferryman : citizen : npc_base"), then how many of the script's
// classes derive from it.
std::u16string classTip(std::u16string_view name, const ClassLineage& lineage);

// "No class citizen in this script."
std::u16string missingClassText(std::u16string_view parent);
