#pragma once
// The files a search reads: those of a folder whose names match the
// patterns, and with subfolders those of every folder below it, symbolic
// links followed. Only names and kinds are looked at; nothing is opened but
// folders, so a FIFO or a device is never touched.
#include <QString>

#include <atomic>
#include <functional>

class FilePatterns;

struct WalkEntry {
    QString path;
    // Why it is not read: not a regular file, a link loop, a folder that
    // cannot be listed, ...; empty for a file to search.
    QString skipped;
};

// Each entry in a fixed order: a folder's files by name, letter case aside,
// then its subfolders one after the other, each the same way. A folder
// reached again through a link is listed once. Stops early when `cancel` is
// set.
void walkFolder(const QString& folder, const FilePatterns& patterns, bool subfolders,
                const std::atomic<bool>& cancel, const std::function<void(WalkEntry)>& found);
