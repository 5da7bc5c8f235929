#include "platform/precise_document_layout.h"

#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

PreciseDocumentLayout::PreciseDocumentLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), m_blockCount(document->blockCount())
{
}

void PreciseDocumentLayout::keepRectBeforeFormats(const QTextBlock& block)
{
    if (!block.isValid())
        return;
    // Without lines the block has no height to keep: it is laid out anyway.
    if (block.layout()->lineCount() == 0) {
        if (block != m_keptBlock && std::find(m_withoutLines.begin(), m_withoutLines.end(), block) == m_withoutLines.end())
            m_withoutLines.push_back(block);
        return;
    }
    // Formats set twice before the notice: the rectangle kept the first
    // time is still the one the lines had.
    if (block == m_keptBlock)
        return;
    m_keptBlock = block;
    m_keptRect = QPlainTextDocumentLayout::blockBoundingRect(block);
}

QRectF PreciseDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    // Only the change notice compares with the old height, and only while
    // the block has not been laid out since.
    if (m_inChange && m_keptBlock.isValid() && block == m_keptBlock && block.layout()->lineCount() == 0)
        return m_keptRect;
    if (m_beforeLayout && !m_inChange && !m_inBeforeLayout && block.isValid() && block.layout()->lineCount() == 0) {
        const QScopedValueRollback once(m_inBeforeLayout, true);
        m_beforeLayout(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

bool PreciseDocumentLayout::onlyBlocksWithoutLines(int from, int length) const
{
    if (m_withoutLines.empty() || document()->blockCount() != m_blockCount)
        return false;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < from + length;
         block = block.next()) {
        if (std::find(m_withoutLines.begin(), m_withoutLines.end(), block) == m_withoutLines.end())
            return false;
    }
    return true;
}

namespace {

// Whether the block's lines were laid out for another text than it holds.
bool linesOfOtherText(const QTextBlock& block)
{
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || layout->lineCount() == 0)
        return false;
    int laidOut = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        laidOut += layout->lineAt(i).textLength();
    return laidOut != block.length() - 1 + int(layout->preeditAreaText().size());
}

} // namespace

void PreciseDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // The base takes the blocks of [from, from + removed + added) as changed.
    // What was removed is gone; a block count that changed is handled by the
    // base whatever the range says.
    Q_UNUSED(charsRemoved);
    const int added = std::max(charsAdded, 1);
    // New formats on lines not laid out: nothing to lay out or repaint now.
    const bool nothingLaidOut = onlyBlocksWithoutLines(from, added);
    m_withoutLines.clear();
    if (nothingLaidOut)
        return;
    m_inChange = true;
    QPlainTextDocumentLayout::documentChanged(from, 0, added);
    m_inChange = false;
    m_blockCount = document()->blockCount();
    m_keptBlock = QTextBlock();
    // One line more may need it. Undoing a removal of line breaks, Qt can
    // hand the line after the change the block, and the lines, of a line
    // that was removed; a caret shown there past those lines crashes Qt.
    QTextBlock after = document()->findBlock(from + added);
    if (linesOfOtherText(after)) {
        after.clearLayout();
        ensureBlockLayout(after);
    }
}
