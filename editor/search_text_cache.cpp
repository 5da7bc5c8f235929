#include "editor/search_text_cache.h"

#include "platform/line_change_tracker.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

SearchTextCache::SearchTextCache(QTextDocument* document) : m_document(document) {}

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

const QString& SearchTextCache::text()
{
    const int now = length();
    if (m_valid) {
        const int kept = int(m_text.size());
        const int head = std::min({m_unchangedHead, kept, now});
        const int tail = std::min({m_unchangedTail, kept - head, now - head});
        // Qt finds each line of a selection anew, so much changed text is
        // read faster in one walk over the whole.
        constexpr int kLargestRead = 4096;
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
