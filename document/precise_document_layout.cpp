#include "document/precise_document_layout.h"

#include <QFontMetricsF>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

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
    if (block.isValid() && block.layout()->lineCount() == 0) {
        if (m_beforeLayout && !m_inChange && !m_inBeforeLayout) {
            const QScopedValueRollback once(m_inBeforeLayout, true);
            m_beforeLayout(block);
        }
        if (laysOutInRows(block))
            layOutInRows(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

QSizeF PreciseDocumentLayout::documentSize() const
{
    QSizeF size = QPlainTextDocumentLayout::documentSize();
    for (const auto& [line, width] : m_rowWidths.entries())
        size.setWidth(std::max(size.width(), width));
    return size;
}

int PreciseDocumentLayout::longestOneRowLine() const
{
    const QFont font = document()->defaultFont();
    const qreal tabStop = document()->defaultTextOption().tabStopDistance();
    if (m_metricsTabStop < 0 || font != m_metricsFont || tabStop != m_metricsTabStop) {
        const QFontMetricsF metrics = paintDevice() ? QFontMetricsF(font, paintDevice()) : QFontMetricsF(font);
        // Wider than any character the line can hold: a tab, a glyph of the
        // fallback fonts.
        const qreal widest = std::max({metrics.maxWidth(), 2 * metrics.height(), tabStop, qreal(1)});
        m_metricsFont = font;
        m_metricsTabStop = tabStop;
        m_longestOneRowLine = int(kSafeWidth / widest);
    }
    return m_longestOneRowLine;
}

bool PreciseDocumentLayout::laysOutInRows(const QTextBlock& block) const
{
    return block.isValid() && block.length() - 1 > longestOneRowLine();
}

void PreciseDocumentLayout::layOutInRows(const QTextBlock& block) const
{
    // As Qt lays out a line, but breaking it wherever it would pass kRowWidth.
    QTextDocument* text = document();
    QTextLayout* layout = block.layout();
    QTextOption option = text->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    const qreal margin = text->documentMargin();
    qreal height = 0;
    qreal widest = 0;
    layout->beginLayout();
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLeadingIncluded(true);
        row.setLineWidth(kRowWidth);
        row.setPosition(QPointF(margin, height));
        height += row.height();
        if (row.leading() < 0)
            height += std::ceil(row.leading());
        widest = std::max(widest, row.naturalTextWidth() + 2 * margin);
    }
    layout->endLayout();

    const int linesBefore = text->lineCount();
    const qreal widthBefore = documentSize().width();
    QTextBlock rows = block;
    rows.setLineCount(block.isVisible() ? layout->lineCount() : 0);
    m_rowWidths.set(block.blockNumber(), widest);
    if (text->lineCount() != linesBefore || documentSize().width() != widthBefore)
        Q_EMIT const_cast<PreciseDocumentLayout*>(this)->documentSizeChanged(documentSize());
}

void PreciseDocumentLayout::followRowWidths(int from, int length)
{
    if (m_rowWidths.empty())
        return;
    // The changed lines are laid out again, and measured again.
    const QTextDocument* text = document();
    const int first = text->findBlock(from).blockNumber();
    const int last = std::max(first, text->findBlock(std::min(from + length, text->characterCount()) - 1).blockNumber());
    const int newCount = last - first + 1;
    const int oldCount = std::max(0, newCount - (text->blockCount() - m_blockCount));
    m_rowWidths.replaceLines(first, oldCount, newCount);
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
    followRowWidths(from, added);
    // A change within a line laid out in rows: the line is laid out when it
    // is next shown or measured, once, with whatever colours it gets first.
    QTextBlock changed = document()->findBlock(from);
    if (document()->blockCount() == m_blockCount && laysOutInRows(changed) && changed.contains(from + added - 1)) {
        changed.clearLayout();
        m_keptBlock = QTextBlock();
        Q_EMIT update(QRectF(0., -document()->documentMargin(), 1000000000., 1000000000.));
        return;
    }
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
        if (laysOutInRows(after))
            layOutInRows(after);
        else
            ensureBlockLayout(after);
    }
}
