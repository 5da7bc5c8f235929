#include "document/search_text_cache.h"

#include "document/line_change_tracker.h"

#include <QEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace {
// Qt finds each line of a selection anew, so much changed text is read
// faster in one walk over the whole.
constexpr int kLargestRead = 4096;
} // namespace

// Reads the copy whole just after a paint, not within it: the first paint
// of a new text comes first, the read while the author looks at it.
class SearchTextCache::ReadAfterPaint : public QObject {
public:
    explicit ReadAfterPaint(SearchTextCache& cache) : m_cache(cache)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (!m_cache.m_held && m_cache.needsWholeRead())
                m_cache.text();
        });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_timer.isActive() && !m_cache.m_held && m_cache.needsWholeRead())
            m_timer.start();
        return false;
    }

private:
    SearchTextCache& m_cache;
    QTimer m_timer;
};

SearchTextCache::SearchTextCache(QTextDocument* document) : m_document(document) {}

SearchTextCache::~SearchTextCache() = default;

void SearchTextCache::readAfterPaintsOf(QObject* shownIn)
{
    if (!m_readAfterPaint)
        m_readAfterPaint = std::make_unique<ReadAfterPaint>(*this);
    shownIn->installEventFilter(m_readAfterPaint.get());
}

int SearchTextCache::length() const
{
    return m_document->characterCount() - 1; // the final separator is no position
}

void SearchTextCache::followChange(const LineChange& change)
{
    if (!m_valid)
        return;
    const int now = length();
    const int position = std::max(change.position, 0);
    m_unchangedHead = std::min(m_unchangedHead, position);
    m_unchangedTail = std::min({m_unchangedTail, std::max(0, now - position - change.added),
                                std::max(0, m_lengthSeen - position - change.removed)});
    m_lengthSeen = now;
}

void SearchTextCache::clear()
{
    m_text = QString();
    m_valid = false;
}

bool SearchTextCache::needsWholeRead() const
{
    if (!m_valid)
        return length() > 0;
    const int now = length();
    const int kept = int(m_text.size());
    const int head = std::min({m_unchangedHead, kept, now});
    const int tail = std::min({m_unchangedTail, kept - head, now - head});
    return now - tail - head > kLargestRead;
}

const QString& SearchTextCache::text()
{
    const int now = length();
    if (m_valid) {
        const int kept = int(m_text.size());
        const int head = std::min({m_unchangedHead, kept, now});
        const int tail = std::min({m_unchangedTail, kept - head, now - head});
        if (now - tail - head > kLargestRead) {
            m_valid = false;
        } else if (head + tail < kept || kept != now) {
            QTextCursor changed(m_document);
            changed.setPosition(head);
            changed.setPosition(now - tail, QTextCursor::KeepAnchor);
            m_text.replace(head, kept - tail - head, changed.selectedText());
            if (m_text.size() != now)
                m_valid = false; // a change went unreported: read it all
        }
    }
    if (!m_valid) {
        m_text = QString(); // not two copies at once
        m_text = m_document->toRawText();
        m_valid = true;
    }
    m_unchangedHead = m_unchangedTail = m_lengthSeen = now;
    return m_text;
}

QString SearchTextCache::take()
{
    text();
    QString taken = std::move(m_text);
    clear();
    return taken;
}
