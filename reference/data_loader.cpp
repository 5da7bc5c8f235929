#include "reference/data_loader.h"

#include <QFileInfo>
#include <QThreadPool>
#include <algorithm>

DataLoader::DataLoader(qint64 capBytes, std::function<void(DataFileLoad&&)> take, QObject* parent)
    : QObject(parent), m_capBytes(capBytes), m_take(std::move(take)), m_pool(new QThreadPool(this))
{
    // One file after the other: the results, and their messages, come in
    // the order the loads were asked for.
    m_pool->setMaxThreadCount(1);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &DataLoader::showProgress);
}

DataLoader::~DataLoader()
{
    for (const Pending& p : m_pending)
        *p.cancel = true;
    m_pool->clear();
    m_pool->waitForDone();
}

void DataLoader::load(DataKind kind, const QString& path)
{
    const auto older = std::find_if(m_pending.begin(), m_pending.end(), [kind](const Pending& p) { return p.kind == kind; });
    if (older != m_pending.end()) {
        *older->cancel = true;
        m_pending.erase(older);
    }
    const Pending pending{kind, ++m_lastId, QFileInfo(path).fileName(), std::make_shared<std::atomic<bool>>(false)};
    m_pending.push_back(pending);
    m_pool->start([this, kind, path, capBytes = m_capBytes, id = pending.id, cancel = pending.cancel,
                   hook = m_stepHook] {
        const auto step = [&hook, &cancel](Step at) {
            if (hook)
                hook(at, *cancel);
        };
        auto result = std::make_shared<DataFileLoad>(
            loadDataFile(path, kind, capBytes, *cancel, [&step] { step(Step::Read); }));
        if (result->cancelled)
            return;
        // This object waits for the pool before it goes, so it is here to
        // take the call, which runs on its own thread.
        QMetaObject::invokeMethod(this, [this, id, result] { arrive(id, result); }, Qt::QueuedConnection);
        step(Step::Posted);
    });
    if (!m_shown.isEmpty())
        showProgress();
    else if (!m_quiet.isActive())
        m_quiet.start();
}

void DataLoader::arrive(std::uint64_t id, std::shared_ptr<DataFileLoad> result)
{
    m_arrived.push_back({id, std::move(result)});
    deliver();
}

void DataLoader::deliver()
{
    if (m_delivering)
        return; // the taker is busy with the one before
    m_delivering = true;
    bool took = false;
    while (!m_arrived.empty()) {
        const Arrived next = m_arrived.front();
        m_arrived.pop_front();
        const auto wanted = std::find_if(m_pending.begin(), m_pending.end(), [&next](const Pending& p) { return p.id == next.id; });
        if (wanted == m_pending.end())
            continue; // a newer load of its kind was asked for since
        m_pending.erase(wanted);
        if (m_pending.empty()) {
            m_quiet.stop();
            if (!m_shown.isEmpty()) {
                m_shown.clear();
                Q_EMIT progress(QString());
            }
        } else if (!m_shown.isEmpty()) {
            showProgress();
        }
        took = true;
        m_take(std::move(*next.result));
    }
    m_delivering = false;
    if (took && m_pending.empty())
        Q_EMIT finished();
}

void DataLoader::showProgress()
{
    if (m_pending.empty())
        return;
    const QString text = tr("Loading %1\u2026").arg(m_pending.front().fileName);
    if (text == m_shown)
        return;
    m_shown = text;
    Q_EMIT progress(text);
}
