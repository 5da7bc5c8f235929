#pragma once
// Loads the item and NPC data files beside the window, one file at a time
// in the order asked, and hands each result to its taker on the GUI thread.
// A newer load of a kind drops the one before it; a load that runs longer
// than a moment says so.
#include "reference/data_file_load.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QThreadPool;

class DataLoader : public QObject {
    Q_OBJECT
public:
    // How long a load runs before the status bar is told, unless set otherwise.
    static constexpr int kQuietMs = 300;

    // Where a load has got to, on its own thread.
    enum class Step {
        Read,   // the file is read; its records are not parsed yet
        Posted, // the result is on its way to the taker
    };
    // Called at each step with the load's cancel flag; it may block, which
    // holds the load there. For tests that need a load in the middle.
    using StepHook = std::function<void(Step, const std::atomic<bool>& cancel)>;

    // `take` gets each result that is still wanted, one at a time: a result
    // that arrives while it runs (its message box open) waits for it.
    DataLoader(qint64 capBytes, std::function<void(DataFileLoad&&)> take, QObject* parent = nullptr);
    // Stops what is running at its next step and waits for that, no longer.
    ~DataLoader() override;

    void load(DataKind kind, const QString& path);
    bool isLoading() const { return !m_pending.empty(); }

    void setQuietMs(int ms) { m_quiet.setInterval(ms); }
    // For the loads asked for after it.
    void setStepHook(StepHook hook) { m_stepHook = std::move(hook); }

Q_SIGNALS:
    // "Loading <file name>…" while a load has run longer than the quiet
    // interval; empty once nothing is loading any more.
    void progress(const QString& text);
    // Every load asked for has been taken.
    void finished();

private:
    struct Pending {
        DataKind kind;
        std::uint64_t id;
        QString fileName;
        std::shared_ptr<std::atomic<bool>> cancel;
    };
    struct Arrived {
        std::uint64_t id;
        std::shared_ptr<DataFileLoad> result;
    };

    void arrive(std::uint64_t id, std::shared_ptr<DataFileLoad> result);
    void deliver();
    void showProgress();

    qint64 m_capBytes;
    std::function<void(DataFileLoad&&)> m_take;
    QThreadPool* m_pool;
    std::vector<Pending> m_pending; // in the order asked, which is the order run
    std::deque<Arrived> m_arrived;
    std::uint64_t m_lastId = 0;
    bool m_delivering = false;
    QTimer m_quiet;
    QString m_shown; // the progress text on show, if any
    StepHook m_stepHook;
};
