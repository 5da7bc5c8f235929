#pragma once
#include <QString>

// A made-up script of `lines` lines in the language's usual shapes. With
// `blockComments` false it holds no "/*" and no "*/".
QString makeScript(int lines, bool blockComments);

// One line of statements and calls, `characters` long, with strings, names,
// numbers and short block comments, and no "//" that would end it early.
QString makeLongLine(int characters);
