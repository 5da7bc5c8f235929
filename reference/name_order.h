#pragma once
// Sorting the many names of a data file for the name sets: in code-unit
// order, each once.
#include <string>
#include <vector>

// Sorts `names` as CodeUnitLess orders them and drops repeats. The names
// are moved, never copied, so that a set can take them without reading
// their text again in an order the cache does not like.
void sortUniqueNames(std::vector<std::u16string>& names);
