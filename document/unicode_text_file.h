#pragma once
#include "platform/file_reading.h"

#include <QString>

#include <string>

class Prompts;
class QIODevice;

// True when the file starts with FF FE; it is then positioned just after
// them. Otherwise shows "<file name> is not a Unicode Text File!!!" and
// returns false. Every file the program reads is checked with it.
bool IsUnicodeTextFile(QIODevice& file, const QString& fileName, Prompts& prompts);

// Every UTF-16 file the program reads is read whole by one of these: the mark
// checked with IsUnicodeTextFile, then the code units after it in the host's
// byte order, a last odd byte dropped, zero units kept. Where the text ends
// early, and what a file over the limit is told, is the caller's own rule.
struct UnicodeTextRead {
    enum Result {
        CannotOpen, // `cause` says why
        NotUnicode, // IsUnicodeTextFile has said so
        Complete,
        // More than `maxUnits` units (an odd last byte past them counts):
        // the text is empty, or holds the first `maxUnits` with KeepFirst.
        TooLarge,
        Failed, // a read error, `cause` says which: the text holds what came before it
    };
    Result result;
    QString cause;
};

UnicodeTextRead ReadUnicodeText(QIODevice& file, const QString& fileName, Prompts& prompts, qint64 maxUnits,
                                QString& text, file_reading::OverCap over = file_reading::OverCap::KeepNothing);
UnicodeTextRead ReadUnicodeText(QIODevice& file, const QString& fileName, Prompts& prompts, qint64 maxUnits,
                                std::u16string& text,
                                file_reading::OverCap over = file_reading::OverCap::KeepNothing);
// The same for the regular file at `path` (file_reading::openRegularFile),
// named by the last component of the path.
UnicodeTextRead ReadUnicodeText(const QString& path, Prompts& prompts, qint64 maxUnits, QString& text);
UnicodeTextRead ReadUnicodeText(const QString& path, Prompts& prompts, qint64 maxUnits, std::u16string& text);
// A glance at the start of the file at `path`: at most its first `maxUnits`
// units (TooLarge when more follow), and nothing said of a file without the
// mark or one that cannot be opened.
UnicodeTextRead PeekUnicodeText(const QString& path, qint64 maxUnits, QString& text);
