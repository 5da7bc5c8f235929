#pragma once
#include <QString>

class Prompts;
class QIODevice;

// True when the file starts with FF FE; it is then positioned just after
// them. Otherwise shows "<file name> is not a Unicode Text File!!!" and
// returns false. Every file the program reads is checked with it.
bool IsUnicodeTextFile(QIODevice& file, const QString& fileName, Prompts& prompts);
