#pragma once
// Loading a script file into the pane that holds the document's text.
#include "platform/control_text.h"

#include <QString>

class DocumentPane;
class Prompts;
class QIODevice;

enum class ScriptLoad {
    Refused,   // reported; the pane is then empty
    Whole,
    CutAtZero, // reported: the text ends before the file's first zero character
};

// The most code units a load reads of a file. A text within the limit takes
// at most twice as many (all CR LF), and one more tells that more follow;
// what lies beyond is either past a zero character or over the limit.
inline constexpr qint64 kUnitsLoaded = 2LL * qtext::kTextLimit + 1;
// The largest file a load reads whole, in bytes: the mark and those units.
inline constexpr qint64 kLargestLoaded = 2 + 2 * kUnitsLoaded;

// Replaces the pane's text with the text of `file`, read from its start.
ScriptLoad LoadFromFile(QIODevice& file, const QString& fileName, DocumentPane& pane, Prompts& prompts);

// "<file name> is too large: at most 10,485,760 characters can be edited."
QString tooLargeScriptMessage(const QString& fileName);
