#pragma once
// Searching one script file: read through the document's UTF-16 reader with
// its caps, then every hit placed on its line as the editor numbers lines.
// Never writes, never asks anyone anything: what went wrong is the result.
#include "find_in_files/script_file_read.h"
#include "find_in_files/text_matcher.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

// A place a search found, or a problem a check found.
struct FindHit {
    int line = 0;   // one-based, a line break being CR LF, CR, LF, U+2028 or U+2029
    int column = 0; // one-based, in code units, as the status bar counts them
    int length = 0; // code units, cut at the end of the line
    QString lineText; // a search's: the whole line, without its break
    QString problem = {}; // a check's: what is wrong there, shown instead of the line
};

struct FileResult {
    QString path;
    std::vector<FindHit> hits; // or a check's problems
    QString skipped;  // why the file was not searched at all; empty when it was
    QString cutShort; // why only the start of it was searched; empty when all was
    bool moreHits = false; // it holds more than the hits kept
};

// Searches file after file with a matcher of its own, keeping its buffers
// from one file to the next: one for each thread that searches.
class FileSearch {
public:
    explicit FileSearch(TextMatcher matcher) : m_matcher(std::move(matcher)) {}

    // The hits of the file at `path`, or why it was skipped: "not a Unicode
    // Text File", "too large: ...", the system's cause for a file that
    // cannot be opened, and so on; nothing is shown. Stops, keeping at most
    // `maxHits` hits, at the first hit past them. `cancel` is looked at
    // while the text is searched; a cancelled search returns no hits.
    FileResult search(const QString& path, const std::atomic<bool>& cancel, std::size_t maxHits);

private:
    TextMatcher m_matcher;
    ScriptFileReader m_reader;
};
