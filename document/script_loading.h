#pragma once
// Loading a script file: its text, decoded and checked, handed to whoever
// takes it (the script buffer, or a holder until the load is known good).
#include "document/script_buffer.h"
#include "platform/control_text.h"

#include <QString>
#include <functional>

class Prompts;
class QIODevice;

enum class ScriptLoad {
    Refused,   // reported; the text taken is then empty
    Whole,
    CutAtZero, // reported: the text ends before the file's first zero character
};

// The most code units a load reads of a file. A text within the limit takes
// at most twice as many (all CR LF), and one more tells that more follow;
// what lies beyond is either past a zero character or over the limit.
inline constexpr qint64 kUnitsLoaded = 2LL * qtext::kTextLimit + 1;
// The largest file a load reads whole, in bytes: the mark and those units.
inline constexpr qint64 kLargestLoaded = 2 + 2 * kUnitsLoaded;

// Reads `file` from its start and hands its text to `take`: an empty text
// first, so that the old one can go before the new one is read, then the
// file's text, unless it is refused.
using TakeText = std::function<void(LoadedText)>;
ScriptLoad LoadFromFile(QIODevice& file, const QString& fileName, const TakeText& take, Prompts& prompts);

// "<file name> is too large: at most 10,485,760 characters can be edited."
QString tooLargeScriptMessage(const QString& fileName);
