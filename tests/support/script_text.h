#pragma once
// Made-up scripts for the tests and the benchmarks, in the language's usual
// shapes.
#include <QString>

// A made-up script of `lines` lines in the language's usual shapes. With
// `blockComments` false it holds no "/*" and no "*/".
QString makeScript(int lines, bool blockComments);

// One line of statements and calls, `characters` long, with strings, names,
// numbers and short block comments, and no "//" that would end it early.
QString makeLongLine(int characters);

// About `units` code units of script lines of varied lengths, each ended by
// `lineBreak`: the same class again and again, the last one cut off.
QString scriptText(qsizetype units, const QString& lineBreak = QStringLiteral("\r\n"));

// `lines` lines of blocks, handlers, strings, comments, names, Hangul and a
// block comment now and then, lines ended by LF; the same class again and
// again, the last one cut off.
QString largeScript(int lines);
