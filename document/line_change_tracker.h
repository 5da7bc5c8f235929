#pragma once
#include <QObject>

class QTextDocument;

// One change of the text, in lines. Qt reports a change as a range of
// positions; this adds the line structure before and after it, which is what
// per-line tables need to follow their lines.
struct LineChange {
    int position = 0;     // first changed position
    int added = 0;        // positions added, as Qt reported them (clamped)
    int removed = 0;      // positions removed, as Qt reported them
    int firstLine = 0;    // the line holding `position`
    int firstOffset = 0;  // `position` minus the start of firstLine
    int oldLineCount = 1; // lines the changed range spanned before the change
    int newLineCount = 1; // lines it spans now
    int tailLength = 0;   // characters of the last spanned line after the range, break excluded
};

class LineChangeTracker : public QObject {
    Q_OBJECT
public:
    explicit LineChangeTracker(QTextDocument* document);

    // While set, changes are not reported: for callers that rebuild their
    // tables themselves after replacing the whole text.
    void setSuspended(bool suspended);

Q_SIGNALS:
    void linesChanged(const LineChange& change);

private:
    void onContentsChange(int position, int removed, int added);

    QTextDocument* m_document;
    int m_blockCount;
    bool m_suspended = false;
};
