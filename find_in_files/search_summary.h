#pragma once
// The counts of a search or a check and the texts that tell them.
#include <QString>

// What is done with each file of the folder: searched for a text, or checked.
enum class FolderTask { Find, Check };

struct FindSummary {
    FolderTask task = FolderTask::Find;
    int searched = 0;  // files done, skipped ones included
    int total = 0;     // files found to search, skipped ones included
    int hits = 0;      // for a check, its problems
    int filesWithHits = 0;
    int skipped = 0;   // files not searched at all
    int cutShort = 0;  // files searched only in part
    bool stopped = false;      // by Stop
    bool hitLimit = false;     // at the most hits a search keeps
    int hitLimitCount = 0;     // that number, when reached
    // A check tells unknown names only of the lists that are loaded.
    bool atNamesChecked = false;
    bool pageNamesChecked = false;
};

// "Searching… 412 of 1,380 files", "Checking… 412 of 1,380 files"
QString progressText(FolderTask task, int searched, int total);
// "57 hits in 9 files", "3 problems in 2 files": what has been found so far.
QString foundText(FolderTask task, int hits, int files);
// "57 hits in 9 files, 3 files skipped", "3 problems in 2 of 40 scripts",
// and the like for a search that found nothing, was stopped or reached the
// most hits kept, or a check that could not tell unknown names.
QString summaryText(const FindSummary& summary);
// 1380 as "1,380", whatever the user's locale.
QString countText(qint64 n);
