// Taking a loaded script: a replacement of the whole text, which Undo cannot
// take back. Building a large text in Qt's document takes seconds, so it
// goes in by parts between events: the first part holds the first screen,
// which the views colour and show at once, and the window paints and
// answers while the rest comes in. The author may edit what is in
// meanwhile: the parts go in at the end, after every edit, and never into
// the undo history.
// Parts rather than a document built in another thread: that document would
// have to take this one's place, with everything that follows it (colour
// layer, line tracker, views, recovery keeper, the modified flag), and
// laying out its lines when it is attached holds the window for a good part
// of a second at once.
// The same timer takes a large Replace All's changes in by parts
// (document/replace_all_job.cpp): for the views, a text still going in is
// one state, whichever it is.
#include "document/script_buffer.h"

#include "document/colour_layer.h"
#include "document/line_change_tracker.h"
#include "document/search_text_cache.h"
#include "platform/control_text.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace {

// Turning Qt's undo off drops the whole history, the author's edits made
// during the load with it; but Qt records nothing while it undoes a step.
// So a part goes in as a step of this kind is undone, and the step is then
// dropped from the redo side, leaving the author's steps as they were. A
// part appended after them moves none of the positions they hold.
class UnrecordedEdit : public QAbstractUndoItem {
public:
    explicit UnrecordedEdit(std::function<void()> edit) : m_edit(std::move(edit)) {}
    void undo() override
    {
        if (m_edit)
            std::exchange(m_edit, nullptr)();
    }
    void redo() override {}

private:
    std::function<void()> m_edit;
};

// The redo side must be empty: appending a step drops it (the views take
// the rest in before an Undo, so none is there while parts go in).
void editUnrecorded(QTextDocument& text, std::function<void()> edit)
{
    text.appendUndoItem(new UnrecordedEdit(std::move(edit)));
    text.undo();
    text.clearUndoRedoStacks(QTextDocument::RedoStack);
}

// Up to this many units (some 4,000 lines) a text goes in at once, in less
// time than one step of the parts takes; a larger one goes in by parts.
constexpr qsizetype kWholeAtOnce = 128 * 1024;
// The first part: more lines than the tallest screen shows, or as many
// units as that would take if the lines are long.
constexpr int kFirstLines = 256;
constexpr qsizetype kFirstPart = 32 * 1024;
// Later parts, as many as fit in one step between events.
constexpr qsizetype kPart = 64 * 1024;
constexpr qint64 kStepMs = 20;

// Where a part meant to end near `wanted` ends: after the next line break,
// never between the CR and the LF of one break, which would make two. A
// line is never cut: a long line laid out again for every part that grows
// it would cost far more than taking it in one.
qsizetype partEnd(const QString& text, qsizetype wanted)
{
    for (qsizetype i = std::max<qsizetype>(wanted, 1) - 1; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n' || c == qtext::kParagraphSeparator)
            return i + 1;
        if (c == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? i + 2 : i + 1;
    }
    return text.size();
}

qsizetype firstPartEnd(const QString& text)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = std::min(text.size(), kFirstPart);
    int breaks = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        const bool lineEnds = c == u'\n' || c == qtext::kParagraphSeparator
                              || (c == u'\r' && (i + 1 == text.size() || units[i + 1] != u'\n'));
        if (lineEnds && ++breaks == kFirstLines)
            return i + 1;
    }
    return partEnd(text, size);
}

} // namespace

void ScriptBuffer::setLoadedText(LoadedText loaded, bool keepPlaces)
{
    // A text still coming in is given up for this one.
    if (m_pendingReplace)
        endReplace(false);
    else if (isLoading())
        endLoad(false);
    QString controlText = std::move(loaded.text); // one copy of a large text at a time
    const qsizetype first = controlText.size() <= kWholeAtOnce ? controlText.size() : firstPartEnd(controlText);

    // The whole text is new: the tables are rebuilt from it in one pass
    // rather than line by line as they follow an edit.
    Q_EMIT textReplacing(keepPlaces);
    m_tracker->setSuspended(true);
    const bool modified = m_text->isModified();
    m_takingLoadedText = true;
    m_text->setPlainText(first == controlText.size() ? controlText : controlText.first(first)); // clears the undo history too
    m_takingLoadedText = false;
    m_text->setModified(modified); // the document decides what a load leaves
    m_tracker->setSuspended(false);
    m_layer->reset();
    m_searchText->clear();
    rebuildLineIndexes(qtext::units(QStringView(controlText).first(first)));

    const bool byParts = first < controlText.size();
    if (byParts) {
        m_loadText = std::move(controlText);
        m_loadedUpTo = first;
        m_searchText->holdReadsAfterPaint(true);
        m_loadTimer.start();
        // Read beside the window: a whole reading of a text at the limit
        // would hold it for longer than a part does.
        setStructureAside();
        readStructure(m_loadText);
    } else {
        readStructureAtOnce(qtext::units(controlText));
    }
    // The views' carets went to the end of what came in: put back at the
    // start before anything shows them, which would lay out every line
    // up to there.
    Q_EMIT textReplaced(loaded.lines);
    if (byParts)
        Q_EMIT partsStarted();
}

void ScriptBuffer::appendLoadPart(qsizetype end)
{
    // Every part starts a line: the last one, empty unless the author typed
    // there, whose text the part goes on.
    const int first = lineCount() - 1;
    const QString lastLine = m_text->lastBlock().text();
    const QString part = m_loadText.sliced(m_loadedUpTo, end - m_loadedUpTo);
    m_takingLoadedText = true;
    editUnrecorded(*m_text, [this, &part] {
        QTextCursor cursor(m_text);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(part);
    });
    m_takingLoadedText = false;

    // The part's lines are read from the text they came from, not out of
    // Qt's document line by line.
    const QString joined = lastLine.isEmpty() ? part : lastLine + part;
    m_commentIndex.replaceLines(first, 1, qtext::units(joined));
    m_bracketIndex.replaceLines(first, 1, qtext::units(joined));
    m_loadedUpTo = end;
}

void ScriptBuffer::loadNextParts()
{
    if (m_pendingReplace) {
        replaceNextParts();
        return;
    }
    QElapsedTimer step;
    step.start();
    Q_EMIT partsComing();
    const int firstNewLine = lineCount() - 1;
    const qsizetype stepStart = m_loadedUpTo;
    const qsizetype part = std::min(kPart, m_stepSize.loadUnits);
    do
        appendLoadPart(partEnd(m_loadText, m_loadedUpTo + part));
    while (m_loadedUpTo < m_loadText.size() && step.elapsed() < kStepMs && m_loadedUpTo - stepStart < m_stepSize.loadUnits);
    if (m_loadedUpTo < m_loadText.size()) {
        Q_EMIT loadProgress(int(m_loadedUpTo * 100 / m_loadText.size()));
        // Due again from now, so that a timer that came due during this
        // step runs before the next one.
        m_loadTimer.start();
    } else {
        endLoad(true);
    }
    Q_EMIT partsAdded(firstNewLine);
}

void ScriptBuffer::completeLoad()
{
    if (!isLoading())
        return;
    if (m_pendingReplace) {
        completeReplace();
        return;
    }
    Q_EMIT partsComing();
    const int firstNewLine = lineCount() - 1;
    appendLoadPart(m_loadText.size());
    endLoad(true);
    Q_EMIT partsAdded(firstNewLine);
}

void ScriptBuffer::endLoad(bool whole)
{
    m_loadTimer.stop();
    m_loadText = QString();
    m_loadedUpTo = 0;
    m_searchText->holdReadsAfterPaint(false); // the next paint has it read whole
    // A reading that came in before the last part is taken with it.
    if (whole && m_structureReading && m_structureReading->arrived) {
        const std::shared_ptr<StructureReading> arrived = m_structureReading->arrived;
        installStructure(*arrived);
    }
    Q_EMIT partsEnded(whole);
}
