#pragma once
// A script's structure as text: readable in a failure message, and one value
// by which a structure that followed edits and one read afresh compare.
#include "document/script_check.h"
#include "document/script_structure.h"

#include <string>
#include <string_view>
#include <vector>

std::string utf8(std::u16string_view text);

// Each class with its sections, parameters, lists and handlers.
std::string describeClasses(const ScriptStructure& structure);
std::string describeFolds(const ScriptStructure& structure);
std::string describeSymbols(const ScriptStructure& structure);
std::string describeProblems(const std::vector<Problem>& problems);

// Everything the structure answers about `lines`, its text: classes,
// symbols, folds, faults, the place of every line and the partner of
// every bracket character.
std::string describeAll(const ScriptStructure& structure, const std::vector<std::u16string>& lines);

// The lines of a text, cut as the structure cuts them.
std::vector<std::u16string> linesOf(std::u16string_view text);
std::u16string joinLines(const std::vector<std::u16string>& lines);
