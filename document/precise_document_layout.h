#pragma once
// The plain-text layout, told exactly which positions a change touched.
// Qt reports a change as removed + added positions from its start; laying a
// line's colours down reports the whole line as both, which reaches into the
// lines below and makes the layout throw them away and repaint the whole
// viewport. Only the positions now in the text can need a new layout.
//
// Qt keeps a line's width in 26.6 fixed point: past 33,554,431 pixels (some
// 4.5 million characters at 11 points) it wraps round to a negative width,
// and the view can no longer scroll to the line's end nor show its caret
// there. A line that may come within half of that (kSafeWidth, each of its
// characters counted as wide as any could be) is laid out here, in rows of
// kRowWidth pixels at most, broken where a word ends when one does. Such a
// row still scrolls a long way sideways, yet Qt, which shapes a whole row
// again to place the caret in it or to paint it, does so quickly. Every
// other line is laid out by Qt, one row as without wrapping.
#include "document/line_map.h"

#include <QFont>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <functional>
#include <vector>

class PreciseDocumentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit PreciseDocumentLayout(QTextDocument* document);

    // Setting a block's formats throws its lines away. To learn whether the
    // block's height changed, the next change notice would lay it out once
    // only to measure the old height, then again for the new one; told the
    // old rectangle here, just before the formats change, it lays it out once.
    // A block without lines is laid out anyway when it is next shown or
    // measured, so new formats need no notice of their own; the layout only
    // takes the change that setting them leaves pending.
    void keepRectBeforeFormats(const QTextBlock& block);

    // Called just before a block is laid out (shown or measured for the
    // first time since it changed), so that what it shows can be given to it
    // first and the block laid out once. Every view of the text lays it out
    // through this one layout: the hook is the last one set, and a view that
    // goes takes its own away.
    void setBeforeLayout(const void* owner, std::function<void(const QTextBlock&)> hook)
    {
        m_beforeLayoutOwner = owner;
        m_beforeLayout = std::move(hook);
    }
    void dropBeforeLayout(const void* owner)
    {
        if (m_beforeLayoutOwner == owner)
            setBeforeLayout(nullptr, {});
    }

    QRectF blockBoundingRect(const QTextBlock& block) const override;
    QSizeF documentSize() const override;

    static constexpr qreal kSafeWidth = 1 << 24;
    static constexpr qreal kRowWidth = 1 << 18;
    // Whether the block may be too wide for one row, so that this layout
    // lays it out in rows, when it is first shown or measured after a change.
    bool laysOutInRows(const QTextBlock& block) const;
    // Whether some line is laid out in rows.
    bool laysOutLinesInRows() const { return !m_rowWidths.empty(); }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool onlyBlocksWithoutLines(int from, int length) const;
    void layOutInRows(const QTextBlock& block) const;
    int longestOneRowLine() const; // characters Qt is left to lay out
    void followRowWidths(int from, int length);

    mutable LineMap<qreal> m_rowWidths; // the widest row of each block laid out here
    mutable QFont m_metricsFont;
    mutable qreal m_metricsTabStop = -1;
    mutable int m_longestOneRowLine = 0;

    QTextBlock m_keptBlock;
    QRectF m_keptRect;
    std::vector<QTextBlock> m_withoutLines; // formats set since the last notice, on blocks without lines
    int m_blockCount = 1;
    bool m_inChange = false;
    std::function<void(const QTextBlock&)> m_beforeLayout;
    const void* m_beforeLayoutOwner = nullptr;
    mutable bool m_inBeforeLayout = false;
};
