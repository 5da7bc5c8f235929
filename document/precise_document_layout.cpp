#include "document/precise_document_layout.h"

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
    m_inChange = true;
    QPlainTextDocumentLayout::documentChanged(from, 0, added);
    m_inChange = false;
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
