#include "platform/precise_document_layout.h"

#include <QTextLayout>
#include <algorithm>

void PreciseDocumentLayout::keepRectBeforeFormats(const QTextBlock& block)
{
    // Formats set twice before the notice: the rectangle kept the first
    // time is still the one the lines had.
    if (block.isValid() && block == m_keptBlock)
        return;
    // Without lines the block has no height to keep: it is laid out anyway.
    if (!block.isValid() || block.layout()->lineCount() == 0) {
        m_keptBlock = QTextBlock();
        return;
    }
    m_keptBlock = block;
    m_keptRect = QPlainTextDocumentLayout::blockBoundingRect(block);
}

QRectF PreciseDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    // Only the change notice compares with the old height, and only while
    // the block has not been laid out since.
    if (m_inChange && m_keptBlock.isValid() && block == m_keptBlock && block.layout()->lineCount() == 0)
        return m_keptRect;
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void PreciseDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // The base takes the blocks of [from, from + removed + added) as changed.
    // What was removed is gone; a block count that changed is handled by the
    // base whatever the range says.
    Q_UNUSED(charsRemoved);
    m_inChange = true;
    QPlainTextDocumentLayout::documentChanged(from, 0, std::max(charsAdded, 1));
    m_inChange = false;
    m_keptBlock = QTextBlock();
}
