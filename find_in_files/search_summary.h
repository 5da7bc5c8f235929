#pragma once
// The counts of a search and the texts that tell them.
#include <QString>

struct FindSummary {
    int searched = 0;  // files done, skipped ones included
    int total = 0;     // files found to search, skipped ones included
    int hits = 0;
    int filesWithHits = 0;
    int skipped = 0;   // files not searched at all
    int cutShort = 0;  // files searched only in part
    bool stopped = false;      // by Stop
    bool hitLimit = false;     // at the most hits a search keeps
    int hitLimitCount = 0;     // that number, when reached
};

// "Searching… 412 of 1,380 files"
QString searchingText(int searched, int total);
// "57 hits in 9 files, 3 files skipped", and the like for a search that
// found nothing, was stopped or reached the most hits kept.
QString summaryText(const FindSummary& summary);
// 1380 as "1,380", whatever the user's locale.
QString countText(qint64 n);
// "1 file", "1,380 files"; "1 hit", "57 hits".
QString filesText(qint64 n);
QString hitsText(qint64 n);
