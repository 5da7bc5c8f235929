#include "document/line_change_tracker.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

LineChangeTracker::LineChangeTracker(QTextDocument* document)
    : QObject(document), m_document(document), m_blockCount(document->blockCount())
{
    connect(document, &QTextDocument::contentsChange, this, &LineChangeTracker::onContentsChange);
}

void LineChangeTracker::setSuspended(bool suspended)
{
    m_suspended = suspended;
    m_blockCount = m_document->blockCount();
}

void LineChangeTracker::onContentsChange(int position, int removed, int added)
{
    const int oldBlockCount = m_blockCount;
    m_blockCount = m_document->blockCount();
    if (m_suspended)
        return;

    // Qt counts the document's final paragraph separator in some reports
    // (setting text on an empty document reports one position too many).
    const int lastPosition = m_document->characterCount() - 1;
    position = std::clamp(position, 0, lastPosition);
    const int end = std::min(position + added, lastPosition);

    const QTextBlock first = m_document->findBlock(position);
    const QTextBlock last = m_document->findBlock(end);

    LineChange change;
    change.position = position;
    change.added = end - position;
    change.removed = removed;
    change.firstLine = first.blockNumber();
    change.firstOffset = position - first.position();
    change.newLineCount = last.blockNumber() - change.firstLine + 1;
    const int removedBreaks = oldBlockCount - m_blockCount + (change.newLineCount - 1);
    change.oldLineCount = std::clamp(removedBreaks, 0, std::max(0, oldBlockCount - 1 - change.firstLine)) + 1;
    change.tailLength = last.position() + last.length() - 1 - end;
    Q_EMIT linesChanged(change);
}
