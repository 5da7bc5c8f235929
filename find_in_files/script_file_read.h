#pragma once
// A script file of the folder read as File > Open would read it: through
// the document's UTF-16 reader with the caps a load has, so that whatever
// is found in it can be opened, and its text ending where the editor's
// would, at the first zero character. A file that cannot be read comes
// with why, in the few words the list of skipped files shows. Never
// writes, never asks anyone anything.
#include <QString>

#include <span>
#include <string>

class ScriptFileReader {
public:
    struct Read {
        QString skipped; // why it was not read; empty when it was
        std::span<char16_t> text; // the text as the editor would show it, until the next read
        int zeroLine = 0; // the line of the zero character it ends at; 0 when it holds none
    };

    // Keeps its buffer from one file to the next: one reader for each thread.
    Read read(const QString& path);

private:
    std::u16string m_text;
};
