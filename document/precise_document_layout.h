#pragma once
// The plain-text layout, told exactly which positions a change touched.
// Qt reports a change as removed + added positions from its start; laying a
// line's colours down reports the whole line as both, which reaches into the
// lines below and makes the layout throw them away and repaint the whole
// viewport. Only the positions now in the text can need a new layout.
#include <QPlainTextDocumentLayout>
#include <QTextBlock>

class PreciseDocumentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit PreciseDocumentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

    // Setting a block's formats throws its lines away. To learn whether the
    // block's height changed, the next change notice would lay it out once
    // only to measure the old height, then again for the new one; told the
    // old rectangle here, just before the formats change, it lays it out once.
    void keepRectBeforeFormats(const QTextBlock& block);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    QTextBlock m_keptBlock;
    QRectF m_keptRect;
    bool m_inChange = false;
};
