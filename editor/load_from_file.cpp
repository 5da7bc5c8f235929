// Taking a loaded script: a replacement of the whole text, which Undo cannot
// take back. Building a large text in the control takes seconds, so it goes
// in by parts between events: the first part holds the first screen, which
// is coloured and shown at once, and the window paints and answers while the
// rest comes in. The view is read-only until the last part is in.
// Parts rather than a document built in another thread: that document would
// have to take this one's place, with everything that follows it (colour
// layer, line tracker, gutter, recovery keeper, the modified flag), and
// laying out its lines when it is attached holds the window for a good part
// of a second at once.
// The same timer takes a large Replace All's changes in by parts
// (editor/find_replace_view.cpp): for the rest of the view, a text still
// going in is one state, whichever it is.
#include "editor/rich_editor_view.h"

#include "document/colour_layer.h"
#include "document/line_change_tracker.h"
#include "document/search_text_cache.h"
#include "editor/line_number_area.h"
#include "platform/command_router.h"
#include "platform/control_text.h"

#include <QElapsedTimer>

namespace {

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

void CRichEditorView::setLoadedText(LoadedText loaded)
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
    setUpdatesEnabled(false);
    m_tracker->setSuspended(true);
    const bool modified = document()->isModified();
    m_takingLoadedText = true;
    setPlainText(first == controlText.size() ? controlText : controlText.first(first)); // clears the undo history too
    m_takingLoadedText = false;
    document()->setModified(modified); // the document decides what a load leaves
    m_tracker->setSuspended(false);
    m_layer->reset();
    m_searchText->clear();
    rebuildLineIndexes(qtext::units(QStringView(controlText).first(first)));
    moveCursor(QTextCursor::Start);
    setUpdatesEnabled(true);
    m_nLastTopLine = -1;

    if (first < controlText.size()) {
        m_loadText = std::move(controlText);
        m_loadedUpTo = first;
        m_searchText->holdReadsAfterPaint(true);
        // The parts are the load, not steps of their own.
        document()->setUndoRedoEnabled(false);
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_lineNumbers->expectLines(int(loaded.lines));
        m_loadTimer.start();
        if (m_router)
            m_router->scheduleUpdate();
    }
    colourScreenNow();
}

void CRichEditorView::appendLoadPart(qsizetype end)
{
    // Every part starts a line: the last one, empty so far.
    const int first = lineCount() - 1;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    m_takingLoadedText = true;
    cursor.insertText(m_loadText.sliced(m_loadedUpTo, end - m_loadedUpTo));
    m_takingLoadedText = false;

    // The part's lines are read from the text they came from, not out of the
    // control line by line.
    const std::u16string_view part = qtext::units(QStringView(m_loadText).sliced(m_loadedUpTo, end - m_loadedUpTo));
    m_commentIndex.replaceLines(first, 1, part);
    m_bracketIndex.replaceLines(first, 1, part);
    m_loadedUpTo = end;
}

void CRichEditorView::loadNextParts()
{
    if (m_pendingReplace) {
        replaceNextParts();
        return;
    }
    QElapsedTimer step;
    step.start();
    const bool modified = document()->isModified();
    const int shownTop = m_nLastTopLine;
    const int firstNewLine = lineCount() - 1;
    const qsizetype stepStart = m_loadedUpTo;
    const qsizetype part = std::min(kPart, m_stepSize.loadUnits);
    do
        appendLoadPart(partEnd(m_loadText, m_loadedUpTo + part));
    while (m_loadedUpTo < m_loadText.size() && step.elapsed() < kStepMs && m_loadedUpTo - stepStart < m_stepSize.loadUnits);
    document()->setModified(modified);
    // The screen keeps its colours unless new lines came into it.
    m_nLastTopLine = LastVisibleLine() >= firstNewLine ? -1 : shownTop;
    if (m_loadedUpTo < m_loadText.size()) {
        Q_EMIT loadProgress(int(m_loadedUpTo * 100 / m_loadText.size()));
        // Due again from now, so that a timer that came due during this
        // step runs before the next one.
        m_loadTimer.start();
    } else {
        endLoad(true);
    }
    colourScreenNow();
}

void CRichEditorView::completeLoad()
{
    if (!isLoading())
        return;
    if (m_pendingReplace) {
        completeReplace();
        return;
    }
    const bool modified = document()->isModified();
    appendLoadPart(m_loadText.size());
    document()->setModified(modified);
    endLoad(true);
    m_nLastTopLine = -1;
    colourScreenNow();
}

void CRichEditorView::endLoad(bool whole)
{
    m_loadTimer.stop();
    m_loadText = QString();
    m_loadedUpTo = 0;
    m_lineNumbers->expectLines(0);
    m_searchText->holdReadsAfterPaint(false); // the next paint has it read whole
    document()->setUndoRedoEnabled(true);
    setReadOnly(false);
    const std::optional<PanePlace> place = std::exchange(m_placeAfterLoad, std::nullopt);
    if (whole && place)
        setPlace(*place);
    if (m_router)
        m_router->scheduleUpdate();
    Q_EMIT partsEnded();
}

void CRichEditorView::colourScreenNow()
{
    if (m_nLastTopLine == -1)
        OnTimer();
}
