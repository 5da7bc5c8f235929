#pragma once
// Loading a script file into the pane that holds the document's text.
#include <QString>

class DocumentPane;
class Prompts;
class QIODevice;

enum class ScriptLoad {
    Refused,   // reported; the pane is then empty
    Whole,
    CutAtZero, // reported: the text ends before the file's first zero character
};

// Replaces the pane's text with the text of `file`, read from its start.
ScriptLoad LoadFromFile(QIODevice& file, const QString& fileName, DocumentPane& pane, Prompts& prompts);

// "<file name> is too large: at most 10,485,760 characters can be edited."
QString tooLargeScriptMessage(const QString& fileName);
