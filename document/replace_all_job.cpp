// A Replace All's changes going into the buffer: one edit block, one undo
// step, however many parts it takes. Only the changed parts are edited, so
// the colours outside the hits stay, and no edit takes out and puts back
// whole lines.
#include "document/replace_all_job.h"

#include "document/script_buffer.h"
#include "document/search_text_cache.h"

#include <QTextCursor>
#include <QTextDocument>

bool ScriptBuffer::replaceAll(ReplaceAllChanges changes, QDeadlineTimer firstStep)
{
    PendingReplace job;
    job.job = std::move(changes);
    // A change costs 2 to 5 µs here, so up to 5,000 changes, with no more new
    // text than a load puts in at once, take well under 50 ms even on a
    // slower machine and go in at once, done when this returns. More go in by
    // parts between events, as a large load does, so that the window paints
    // and shows how far it is.
    constexpr std::size_t kChangesAtOnce = 5'000;
    constexpr qsizetype kUnitsAtOnce = 128 * 1024;
    if (job.job.changes.size() <= kChangesAtOnce && job.job.texts.size() <= kUnitsAtOnce) {
        applyReplaceChanges(job, QDeadlineTimer::Forever, job.job.changes.size());
        return true;
    }
    // Each part's change spans the lines from its first hit to its last:
    // read part by part, that is most of the text again, in the parts'
    // time. The text it leaves is read beside the window instead.
    setStructureAside();
    // The first part goes in at once: from here on the text is changed, and
    // whoever asks whether it is (a save question) learns that it is.
    applyReplaceChanges(job, firstStep, m_stepSize.replaceChanges);
    m_pendingReplace = std::move(job);
    // File > New keeps the text as an untitled one and marks it unmodified:
    // what it keeps is the whole result, as after a Replace All done at once.
    m_pendingReplace->markedUnmodified = connect(m_text, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified || !m_pendingReplace)
            return;
        completeReplace();
        m_text->setModified(false);
    });
    // Read whole after each part, the search copy would be read once a part.
    m_searchText->holdReadsAfterPaint(true);
    m_loadTimer.start();
    Q_EMIT partsStarted();
    showReplaceProgress();
    return false;
}

void ScriptBuffer::applyReplaceChanges(PendingReplace& pending, QDeadlineTimer until, std::size_t most)
{
    const std::vector<ReplaceAllChanges::Change>& changes = pending.job.changes;
    const QString& texts = pending.job.texts;
    if (pending.next == changes.size())
        return; // nothing found, or only what was there already
    // All the parts make one edit block, one undo step. Then the line
    // indexes need not be read again from the whole text.
    m_editLeavesLineIndexes = pending.job.leavesLineIndexes;
    QTextCursor cursor(m_text);
    if (pending.next == 0)
        cursor.beginEditBlock();
    else
        cursor.joinPreviousEditBlock();
    const std::size_t last = pending.next + std::min(most, changes.size() - pending.next);
    do {
        const ReplaceAllChanges::Change& change = changes[pending.next];
        cursor.setPosition(int(change.from + pending.shift));
        // The text carries no formats of its own (colours are the layer's), so
        // the one taken at the first change serves them all.
        if (!pending.format)
            pending.format = cursor.charFormat();
        if (change.to > change.from)
            cursor.setPosition(int(change.to + pending.shift), QTextCursor::KeepAnchor);
        const int length = change.textTo - change.textFrom;
        if (length == 0)
            cursor.removeSelectedText();
        else if (length == texts.size())
            cursor.insertText(texts, *pending.format); // one change: no copy of its text
        else
            cursor.insertText(texts.sliced(change.textFrom, length), *pending.format);
        pending.shift += length - (change.to - change.from);
        ++pending.next;
    } while (pending.next < last && !until.hasExpired());
    cursor.endEditBlock();
    m_editLeavesLineIndexes = false;
}

void ScriptBuffer::replaceNextParts()
{
    applyReplaceChanges(*m_pendingReplace, QDeadlineTimer(kReplaceStepMs), m_stepSize.replaceChanges);
    if (m_pendingReplace->next == m_pendingReplace->job.changes.size()) {
        endReplace(true);
        return;
    }
    showReplaceProgress();
    // Due again from now, not from before the step: the other timers that
    // came due during it run before the next one.
    m_loadTimer.start();
}

void ScriptBuffer::showReplaceProgress()
{
    Q_EMIT replaceProgress(int(m_pendingReplace->next * 100 / m_pendingReplace->job.changes.size()));
}

void ScriptBuffer::completeReplace()
{
    if (m_pendingReplace->next < m_pendingReplace->job.changes.size())
        applyReplaceChanges(*m_pendingReplace, QDeadlineTimer::Forever, m_pendingReplace->job.changes.size());
    endReplace(true);
}

void ScriptBuffer::endReplace(bool whole)
{
    m_loadTimer.stop();
    const std::size_t count = m_pendingReplace->job.count;
    const int caret = m_pendingReplace->job.caret;
    disconnect(m_pendingReplace->markedUnmodified);
    m_pendingReplace.reset();
    m_searchText->holdReadsAfterPaint(false);
    // Given up, it is for another text, which brings its own reading.
    if (whole)
        readStructure(m_text->toRawText());
    Q_EMIT partsEnded(whole);
    if (whole)
        Q_EMIT replaced(count, caret);
}
