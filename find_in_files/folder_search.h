#pragma once
// Find in Files and Check Folder beside the window: the folder walked and
// its files read and searched, or checked, on every core, the results
// handed to the GUI thread in the walk's order, in batches as they come,
// with the progress; Stop ends it within a file.
#include "document/script_check.h"
#include "find_in_files/file_search.h"
#include "find_in_files/find_in_files_options.h"
#include "find_in_files/search_summary.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QThreadPool;

class FolderSearch : public QObject {
    Q_OBJECT
public:
    // A search keeps at most this many hits (a check, problems), then stops
    // and says so.
    static constexpr std::size_t kMaxHits = 100'000;
    // The GUI thread takes what has come this often, besides the first
    // result, which it takes at once, and the end.
    static constexpr int kTakeIntervalMs = 15;

    explicit FolderSearch(QObject* parent = nullptr);
    // Stops what runs and waits for its threads, which end within a file.
    ~FolderSearch() override;

    // Starts a search, dropping one that runs or a check. False, with the
    // message to show in `error`, when the text cannot be searched for.
    bool start(const FindInFilesOptions& options, QString* error = nullptr);
    // Starts a check of every file the folder and patterns of `options`
    // take, dropping a search or a check that runs. Unknown names are told
    // as far as `names` has their lists; the text to find is not looked at.
    void startCheck(const FindInFilesOptions& options, GameNameSets names);
    // What has been found so far arrives at once, and nothing after it;
    // `finished` follows once the threads have ended.
    void stop();
    bool isRunning() const { return m_job != nullptr; }
    // A search or a check: what was started last.
    FolderTask task() const { return m_summary.task; }

    // Where a file's search has got to when the file hook runs.
    enum class FileStep {
        BeforeRead,
        Searched, // its result is not handed on yet
    };
    using FileHook = std::function<void(const QString& path, FileStep step)>;

    // For the searches started after it: the threads that read (every core
    // unless set), the most hits kept, and a hook run on the reading thread
    // at each step of each file, which may block, for tests that need a
    // search in the middle.
    void setThreadCount(int threads);
    void setMaxHits(std::size_t hits) { m_maxHits = hits; }
    void setFileHook(FileHook hook) { m_fileHook = std::move(hook); }

Q_SIGNALS:
    void started(FolderTask task, const FindInFilesOptions& options);
    // The next files in the walk's order that have hits, were skipped or
    // were searched in part; files with nothing to show are left out.
    void resultsArrived(const std::vector<FileResult>& results);
    // "Searching… 412 of 1,380 files" (or "Checking…"); the total grows
    // while the folder is walked.
    void progress(int searched, int total);
    // Once a search has ended, also one that was stopped.
    void finished(const FindSummary& summary);

private:
    struct Job;
    // What one reading thread does with each file, with buffers of its own.
    using FileWork = std::function<FileResult(const QString& path, const std::atomic<bool>& cancel, std::size_t most)>;
    using WorkMaker = std::function<FileWork()>;

    void begin(const FindInFilesOptions& options, WorkMaker makeWork, const FindSummary& summary);
    static void run(const std::shared_ptr<Job>& job, bool walker);
    // Asks the GUI thread to take what has come.
    static void post(const std::shared_ptr<Job>& job);
    void take(const std::shared_ptr<Job>& job);
    void endJob();

    QThreadPool* m_pool;
    int m_threads;
    std::size_t m_maxHits = kMaxHits;
    FileHook m_fileHook;
    std::shared_ptr<Job> m_job;
    FindSummary m_summary;
    QTimer m_takeTimer;
};
