#pragma once
// The plain-text layout, told exactly which positions a change touched.
// Qt reports a change as removed + added positions from its start; laying a
// line's colours down reports the whole line as both, which reaches into the
// lines below and makes the layout throw them away and repaint the whole
// viewport. Only the positions now in the text can need a new layout.
#include <QPlainTextDocumentLayout>

class PreciseDocumentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit PreciseDocumentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
};
