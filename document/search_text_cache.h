#pragma once
// The text as searched: a copy of the buffer's raw text, where a line break
// is one U+2029. Copying the text out of Qt's document walks every line, so
// the copy is kept from one search to the next and, before a search, only
// what changed since the last one is read again.
#include <QString>

#include <memory>

class QObject;
class QTextDocument;
struct LineChange;

class SearchTextCache {
public:
    explicit SearchTextCache(QTextDocument* document);
    ~SearchTextCache();

    // A copy that would have to be read whole (after a load, a large paste,
    // a Replace All) is read once `shownIn` (a view's viewport) has painted
    // the change, so that the next search does not wait for it.
    void readAfterPaintsOf(QObject* shownIn);

    // Fed with every change of the text (the line-change tracker's reports).
    void followChange(const LineChange& change);
    // Forgets the copy, for a change that was not reported (a load).
    void clear();

    // The whole text as it is now.
    const QString& text();
    // The same, handed over: the cache keeps no copy of it afterwards, so a
    // caller about to change the whole text holds the only one.
    QString take();

    // Whether text() would read the text whole.
    bool needsWholeRead() const;
    // While a text comes in by parts, reading it after each paint would read
    // it whole once a part: the read waits for the last one.
    void holdReadsAfterPaint(bool hold) { m_held = hold; }

private:
    class ReadAfterPaint;

    int length() const;

    QTextDocument* m_document;
    std::unique_ptr<ReadAfterPaint> m_readAfterPaint;
    QString m_text;
    bool m_valid = false;
    int m_unchangedHead = 0; // positions at the start, and at the end, that
    int m_unchangedTail = 0; // are still those of m_text
    int m_lengthSeen = 0;
    bool m_held = false;
};
