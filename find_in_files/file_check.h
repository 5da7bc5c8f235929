#pragma once
// Checking one script file: read as Find in Files reads it, then checked as
// the editor checks the script, each problem a place with its message, on
// its line and column as the editor counts them. Never writes, never asks
// anyone anything: what went wrong is the result.
#include "document/script_check.h"
#include "find_in_files/file_search.h"
#include "find_in_files/script_file_read.h"

#include <atomic>
#include <cstddef>

// Checks file after file against the same names, keeping its buffer from
// one file to the next: one for each thread that checks.
class FileCheck {
public:
    // With no names of a kind, no name of that kind is told unknown.
    explicit FileCheck(GameNameSets names) : m_names(std::move(names)) {}

    // The problems of the file at `path` in text order, or why it was
    // skipped, as FileSearch::search says it. Keeps at most `maxProblems`,
    // and says when there are more. A check cancelled before it is done
    // returns no problems.
    FileResult check(const QString& path, const std::atomic<bool>& cancel, std::size_t maxProblems);

private:
    GameNameSets m_names;
    ScriptFileReader m_reader;
};
