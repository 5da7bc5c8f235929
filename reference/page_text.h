#pragma once
#include "document/unicode_text_file.h"

#include <QString>

class Prompts;
class QIODevice;

// A page as the detail box shows it: the text after the mark up to its
// first zero unit, from a file of at most `maxUnits` units.
UnicodeTextRead readPageText(QIODevice& page, const QString& name, Prompts& prompts, qint64 maxUnits, QString& text);
UnicodeTextRead readPageText(const QString& path, Prompts& prompts, qint64 maxUnits, QString& text);
