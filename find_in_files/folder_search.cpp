#include "find_in_files/folder_search.h"

#include "document/name_words.h"
#include "find_in_files/file_check.h"
#include "find_in_files/file_patterns.h"
#include "find_in_files/folder_walk.h"
#include "find_in_files/text_matcher.h"

#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

struct FolderSearch::Job {
    Job(FolderSearch* owner, WorkMaker makeWork, const FindInFilesOptions& options)
        : owner(owner), makeWork(std::move(makeWork)), options(options), maxHits(owner->m_maxHits),
          fileHook(owner->m_fileHook)
    {
    }

    // Sets the cancel flag and wakes the threads that wait for the walk.
    void cancelNow()
    {
        {
            std::lock_guard lock(mutex);
            cancel = true;
        }
        walkedOn.notify_all();
    }

    FolderSearch* owner; // outlives the job's threads: it waits for them
    const WorkMaker makeWork;
    const FindInFilesOptions options;
    const std::size_t maxHits;
    const FileHook fileHook;
    std::atomic<bool> cancel{false};
    // Hits in the files taken so far. The files are taken in order, so once
    // these pass the most kept, the files taken hold every hit to show.
    std::atomic<std::size_t> hitsTaken{0};

    std::mutex mutex; // guards what follows
    std::condition_variable walkedOn; // an entry was found, the walk ended, or the search was cancelled
    std::vector<WalkEntry> entries;
    bool walked = false;
    std::size_t nextToTake = 0;
    std::vector<std::optional<FileResult>> done; // by entry, until moved to the outbox
    std::size_t nextInOrder = 0;                 // the first entry not in the outbox yet
    std::vector<FileResult> outbox;              // in order, for the GUI thread
    int running = 0;                             // tasks that have not ended
    bool firstShown = false;                     // the first result to show has been posted
};

namespace {

bool worthShowing(const FileResult& result)
{
    return !result.hits.empty() || !result.skipped.isEmpty() || !result.cutShort.isEmpty();
}

} // namespace

FolderSearch::FolderSearch(QObject* parent)
    : QObject(parent), m_pool(new QThreadPool(this)), m_threads(std::max(1, QThread::idealThreadCount()))
{
    m_pool->setMaxThreadCount(m_threads);
    m_takeTimer.setInterval(kTakeIntervalMs);
    connect(&m_takeTimer, &QTimer::timeout, this, [this] {
        if (m_job)
            take(m_job);
    });
}

FolderSearch::~FolderSearch()
{
    if (m_job)
        m_job->cancelNow();
    m_pool->waitForDone();
}

void FolderSearch::setThreadCount(int threads)
{
    m_threads = std::max(1, threads);
    m_pool->setMaxThreadCount(m_threads);
}

bool FolderSearch::start(const FindInFilesOptions& options, QString* error)
{
    std::optional<TextMatcher> matcher = TextMatcher::make(options.text, error);
    if (!matcher)
        return false;
    begin(options,
          [matcher = std::move(*matcher)]() -> FileWork {
              auto files = std::make_shared<FileSearch>(matcher.copyForThread());
              return [files](const QString& path, const std::atomic<bool>& cancel, std::size_t most) {
                  return files->search(path, cancel, most);
              };
          },
          {});
    return true;
}

void FolderSearch::startCheck(const FindInFilesOptions& options, GameNameSets names)
{
    FindSummary summary;
    summary.task = FolderTask::Check;
    summary.atNamesChecked = name_words::atWordsTold(names.items, names.npcs);
    summary.pageNamesChecked = name_words::pageNamesTold(names.pages);
    // The threads share the names' arrays; each has its own sets over them.
    begin(
        options,
        [names = std::move(names)]() -> FileWork {
            auto files = std::make_shared<FileCheck>(names);
            return [files](const QString& path, const std::atomic<bool>& cancel, std::size_t most) {
                return files->check(path, cancel, most);
            };
        },
        summary);
}

// `summary` holds the counts of nothing done yet, and what the task tells of them.
void FolderSearch::begin(const FindInFilesOptions& options, WorkMaker makeWork, const FindSummary& summary)
{
    if (m_job)
        m_job->cancelNow(); // its threads end on their own; nothing of it is taken any more
    m_job = std::make_shared<Job>(this, std::move(makeWork), options);
    m_summary = summary;
    Q_EMIT started(summary.task, options);
    // One thread walks the folder, then reads; the others read what it has
    // found so far.
    m_job->running = m_threads;
    for (int i = 0; i < m_threads; ++i)
        m_pool->start([job = m_job, walker = i == 0] { run(job, walker); });
    m_takeTimer.start();
}

void FolderSearch::stop()
{
    if (m_job)
        take(m_job);
    if (!m_job)
        return; // it has just ended
    m_job->cancelNow();
    m_summary.stopped = true;
}

void FolderSearch::run(const std::shared_ptr<Job>& job, bool walker)
{
    const FileWork work = job->makeWork();
    if (walker) {
        walkFolder(job->options.folder, FilePatterns(job->options.files), job->options.subfolders, job->cancel,
                   [&job](WalkEntry entry) {
                       {
                           std::lock_guard lock(job->mutex);
                           job->entries.push_back(std::move(entry));
                           job->done.emplace_back();
                       }
                       job->walkedOn.notify_one();
                   });
        {
            std::lock_guard lock(job->mutex);
            job->walked = true;
        }
        job->walkedOn.notify_all();
    }
    for (;;) {
        std::size_t index;
        WalkEntry entry;
        {
            std::unique_lock lock(job->mutex);
            job->walkedOn.wait(lock, [&job] {
                return job->cancel || job->walked || job->nextToTake < job->entries.size();
            });
            if (job->cancel || job->nextToTake == job->entries.size() || job->hitsTaken > job->maxHits)
                break;
            index = job->nextToTake++;
            entry = job->entries[index];
        }
        FileResult result;
        if (entry.skipped.isEmpty()) {
            if (job->fileHook)
                job->fileHook(entry.path, FileStep::BeforeRead);
            if (job->cancel)
                break;
            // A result that comes after Stop is dropped by the GUI thread,
            // which alone knows when Stop came.
            result = work(entry.path, job->cancel, job->maxHits);
            if (job->fileHook)
                job->fileHook(entry.path, FileStep::Searched);
            job->hitsTaken += result.hits.size() + (result.moreHits ? 1 : 0);
        } else {
            result.path = entry.path;
            result.skipped = entry.skipped;
        }
        std::lock_guard lock(job->mutex);
        job->done[index] = std::move(result);
        bool show = false;
        while (job->nextInOrder < job->done.size() && job->done[job->nextInOrder]) {
            show = show || worthShowing(*job->done[job->nextInOrder]);
            job->outbox.push_back(std::move(*job->done[job->nextInOrder]));
            job->done[job->nextInOrder++].reset();
        }
        // The first result goes at once; the rest wait for the GUI thread's
        // next round.
        if (show && !job->firstShown) {
            job->firstShown = true;
            post(job);
        }
    }
    std::lock_guard lock(job->mutex);
    if (--job->running == 0)
        post(job);
}

void FolderSearch::post(const std::shared_ptr<Job>& job)
{
    QMetaObject::invokeMethod(job->owner, [owner = job->owner, job] { owner->take(job); }, Qt::QueuedConnection);
}

void FolderSearch::take(const std::shared_ptr<Job>& job)
{
    std::vector<FileResult> arrived;
    bool ended;
    int total;
    {
        std::lock_guard lock(job->mutex);
        arrived.swap(job->outbox);
        ended = job->running == 0;
        total = int(job->entries.size());
    }
    if (job != m_job)
        return; // dropped for a newer search
    if (m_summary.stopped) {
        if (ended)
            endJob();
        return;
    }
    std::vector<FileResult> shown;
    for (FileResult& result : arrived) {
        if (m_summary.hitLimit)
            break;
        const std::size_t room = job->maxHits - std::size_t(m_summary.hits);
        if (result.moreHits || result.hits.size() > room) {
            m_summary.hitLimit = true;
            m_summary.hitLimitCount = int(job->maxHits);
            job->cancelNow();
            // A file none of whose hits are kept is not counted as done.
            if (room == 0)
                break;
            result.hits.resize(std::min(result.hits.size(), room));
        }
        ++m_summary.searched;
        m_summary.hits += int(result.hits.size());
        m_summary.filesWithHits += result.hits.empty() ? 0 : 1;
        m_summary.skipped += result.skipped.isEmpty() ? 0 : 1;
        m_summary.cutShort += result.cutShort.isEmpty() ? 0 : 1;
        if (worthShowing(result))
            shown.push_back(std::move(result));
    }
    m_summary.total = total;
    if (!shown.empty())
        Q_EMIT resultsArrived(shown);
    Q_EMIT progress(m_summary.searched, total);
    if (ended)
        endJob();
}

void FolderSearch::endJob()
{
    m_takeTimer.stop();
    m_job.reset();
    const FindSummary summary = m_summary;
    Q_EMIT finished(summary);
}
