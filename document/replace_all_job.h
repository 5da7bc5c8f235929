#pragma once
// What a Replace All changes, computed in one pass over the text before any
// of it goes in: the buffer puts the changes in as one undo step, by parts
// when there are many (document/replace_all_job.cpp).
#include <QString>

#include <cstddef>
#include <vector>

struct ReplaceAllChanges {
    struct Change {
        int from; // [from, to) of the old text becomes texts[textFrom, textTo)
        int to;
        int textFrom;
        int textTo;
    };
    std::vector<Change> changes; // in the order of the text, none overlapping
    QString texts;
    // Every line keeps the brackets, colons and comment marks it had, so the
    // line indexes need not be read again.
    bool leavesLineIndexes = false;
    std::size_t count = 0; // occurrences
    int caret = 0;         // where the caret goes once all are in
};
