#pragma once
// Reading and parsing one item or NPC data file beside the window: plain
// work on data of its own, no widget, no prompt. The pane takes the result
// on the GUI thread.
#include "platform/word_set.h"
#include "reference/data_records.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

struct DataFileLoad {
    explicit DataFileLoad(DataKind kind) : table(kind) {}

    RecordTable table;     // the records read; none when the file was refused
    WordSet names;         // "@" and each record's name
    QStringList messages;  // what the person is to be told, in order
    bool cancelled = false; // stopped early: nothing in it counts
};

// `cancel` is looked at between the steps (open and read, parse, names);
// once it is set the load stops there. `afterRead`, when given, runs once
// the file is read, before that look.
DataFileLoad loadDataFile(const QString& path, DataKind kind, qint64 capBytes, const std::atomic<bool>& cancel,
                          const std::function<void()>& afterRead = {});
