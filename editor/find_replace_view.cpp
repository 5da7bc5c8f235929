// The view's search: the modeless dialog, Find Next, Replace, Replace All,
// and F3 / Shift+F3 repeating the last search.
#include "editor/rich_editor_view.h"

#include "editor/find_replace.h"
#include "editor/search_text_cache.h"
#include "platform/command_router.h"
#include "platform/control_text.h"
#include "platform/find_dialog.h"
#include "platform/prompts.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// The control holds one paragraph separator per line break where the window
// text has CR LF, of which a search sees the CR: a CR in the pattern is a
// line break.
std::u16string controlPattern(const QString& pattern)
{
    std::u16string units(qtext::units(pattern));
    for (char16_t& c : units)
        if (c == u'\r')
            c = qtext::kParagraphSeparator;
    return units;
}

// Whether replacing `pattern` by `replacement` leaves every line with the
// brackets, colons, "//", "/*" and "*/" it had: neither holds one of their
// characters or a line break, and a replacement that is not empty keeps
// apart what stood on either side of a hit. Case folding maps none of these
// characters from another.
bool leavesLineIndexes(std::u16string_view pattern, std::u16string_view replacement)
{
    constexpr std::u16string_view kMarks = u"{}()[]:/*\r\n\u2028\u2029";
    return !replacement.empty() && pattern.find_first_of(kMarks) == std::u16string_view::npos
        && replacement.find_first_of(kMarks) == std::u16string_view::npos;
}

// The replacement as the control will hold it, every line break one
// position, so that the positions after it are known before it is inserted.
QString controlReplacement(const QString& text)
{
    const QString held = qtext::toControlText(text);
    QString out;
    out.reserve(held.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        const QChar c = held.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < held.size() && held.at(i + 1) == u'\n')
                ++i;
            out.append(QChar(qtext::kParagraphSeparator));
        } else {
            out.append(c);
        }
    }
    return out;
}

// Changes that go in by parts: as many a step as 35 ms takes. The paint and
// the events between two steps cost a few ms each time; steps longer than
// the load's keep that near a tenth of the whole, and still well short of
// 50 ms without an event.
constexpr qint64 kReplaceStepMs = 35;

} // namespace

void CRichEditorView::setSearch(const QString& findWhat, bool matchCase)
{
    m_strFind = findWhat;
    m_bMatchCase = matchCase;
}

void CRichEditorView::ShowFindReplaceDialog(bool findOnly)
{
    SetFindTextFromSelection();
    // An open dialog stays as it is, even when the other kind was asked for.
    if (m_pFindDlg)
        return;
    auto* dialog = new FindReplaceDialog(findOnly, m_strFind, this);
    connect(dialog, &FindReplaceDialog::notify, this, &CRichEditorView::OnFindReplace);
    watchFindText(dialog);
    m_pFindDlg = dialog;
    dialog->show();
}

void CRichEditorView::SetFindTextFromSelection()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    const QTextBlock line = document()->findBlock(start);
    const int lineEnd = line.position() + line.length() - 1; // the break excluded
    m_strFind = qtext::fromStd(GetTextRange(start, std::min(cursor.selectionEnd(), lineEnd)));
}

bool CRichEditorView::FindText(const QString& pattern, bool matchCase, bool searchDown)
{
    const int start = textCursor().selectionStart();
    const std::optional<std::size_t> hit =
        find_replace::findText(qtext::units(m_searchText->text()), controlPattern(pattern), std::size_t(start), matchCase, searchDown);
    if (!hit)
        return false;
    QTextCursor selection(document());
    selection.setPosition(int(*hit));
    selection.setPosition(int(*hit) + int(pattern.size()), QTextCursor::KeepAnchor);
    setTextCursor(selection);
    return true;
}

int CRichEditorView::OnFindReplace(unsigned flags, const QString& findWhat, const QString& replaceWith)
{
    if (!m_pFindDlg)
        return -1;
    if (flags & FR_DIALOGTERM) {
        m_pFindDlg = nullptr;
        return 0;
    }
    // A search or a replacement waits for the whole text.
    if (isLoading()) {
        m_prompts.beep();
        return 0;
    }
    if (flags & FR_FINDNEXT) {
        m_strFind = findWhat;
        m_bMatchCase = (flags & FR_MATCHCASE) != 0;
        m_bSearchDown = (flags & FR_DOWN) != 0;
        if (!FindText(m_strFind, m_bMatchCase, m_bSearchDown))
            reportNotFound();
        showFindHits();
    }
    if (flags & FR_REPLACE) {
        m_strFind = findWhat;
        m_strReplace = qtext::upToFirstZero(replaceWith);
        m_bMatchCase = (flags & FR_MATCHCASE) != 0;
        m_bSearchDown = true;
        // Only what the last search found is replaced; the first press finds.
        if (find_replace::sameText(GetTextRange(-1, -1), qtext::units(m_strFind), m_bMatchCase))
            ReplaceSel(m_strReplace);
        if (!FindText(m_strFind, m_bMatchCase, true))
            reportNotFound();
        showFindHits();
    }
    if (flags & FR_REPLACEALL) {
        m_strFind = findWhat;
        m_strReplace = qtext::upToFirstZero(replaceWith);
        m_bMatchCase = (flags & FR_MATCHCASE) != 0;
        m_bSearchDown = true;
        ReplaceAll();
    }
    return 0;
}

void CRichEditorView::ReplaceAll()
{
    const QDeadlineTimer firstStep(kReplaceStepMs);
    // Replacing hit by hit as the dialog's loop does would copy the whole
    // text for each one; the changes are computed in one pass over one copy.
    // The edits make the kept copy stale; this one lives on until they are computed.
    const QString text = m_searchText->take();
    const std::u16string pattern = controlPattern(m_strFind);
    const QString replacement = controlReplacement(m_strReplace);
    const std::u16string_view units = qtext::units(text);
    if (replacement.size() > qsizetype(pattern.size())) {
        const std::size_t hits = find_replace::countAll(units, pattern, m_bMatchCase);
        const qint64 growth = qint64(hits) * (replacement.size() - qsizetype(pattern.size()));
        if (textLength() + growth > kTextLimit) {
            // Where a Replace All tells what it did, as the load's message
            // tells the limit.
            const QLocale english(QLocale::English);
            Q_EMIT statusMessage(tr("Replacing %1 occurrences would make the script too large: at most %2 characters can be edited.")
                                     .arg(english.toString(qulonglong(hits)), english.toString(kTextLimit)));
            m_prompts.beep();
            return;
        }
    }
    // Only the changed parts are edited, so the colours outside the range of
    // the hits stay, and an edit that would take out and put back whole
    // lines is not made.
    PendingReplace job;
    job.leavesLineIndexes = leavesLineIndexes(pattern, qtext::units(replacement));
    const find_replace::ReplaceAllResult result = find_replace::replaceAll(
        units, pattern, qtext::units(replacement), m_bMatchCase, [&](std::size_t from, std::size_t to, std::u16string_view changed) {
            const int textFrom = int(job.texts.size());
            job.texts.append(QStringView(changed.data(), qsizetype(changed.size())));
            job.changes.push_back({int(from), int(to), textFrom, int(job.texts.size())});
        });
    job.count = result.count;
    job.caret = result.count > 0 ? int(result.caret) : 0;

    // A change costs 2 to 5 µs here, so up to 5,000 changes, with no more new
    // text than a load puts in at once, take well under 50 ms even on a
    // slower machine and go in at once, done when this returns. More go in by
    // parts between events, as a large load does, so that the window paints
    // and shows how far it is.
    constexpr std::size_t kChangesAtOnce = 5'000;
    constexpr qsizetype kUnitsAtOnce = 128 * 1024;
    if (job.changes.size() <= kChangesAtOnce && job.texts.size() <= kUnitsAtOnce) {
        applyReplaceChanges(job, QDeadlineTimer::Forever, job.changes.size());
        QTextCursor cursor(document());
        cursor.setPosition(job.caret);
        setTextCursor(cursor);
        Q_EMIT statusMessage(tr("Replaced %1 occurrences").arg(job.count));
        return;
    }
    // The first part goes in at once: from here on the text is changed, and
    // whoever asks whether it is (a save question) learns that it is.
    applyReplaceChanges(job, firstStep, m_stepSize.replaceChanges);
    m_pendingReplace = std::move(job);
    // File > New keeps the text as an untitled one and marks it unmodified:
    // what it keeps is the whole result, as after a Replace All done at once.
    m_pendingReplace->markedUnmodified = connect(document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified || !m_pendingReplace)
            return;
        completeReplace();
        document()->setModified(false);
    });
    // Read whole after each part, the search copy would be read once a part.
    m_searchText->holdReadsAfterPaint(true);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_loadTimer.start();
    if (m_router)
        m_router->scheduleUpdate();
    showReplaceProgress();
}

void CRichEditorView::applyReplaceChanges(PendingReplace& job, QDeadlineTimer until, std::size_t most)
{
    if (job.next == job.changes.size())
        return; // nothing found, or only what was there already
    // All the parts make one edit block, one undo step. Then the line
    // indexes need not be read again from the whole text.
    m_editLeavesLineIndexes = job.leavesLineIndexes;
    QTextCursor cursor(document());
    if (job.next == 0)
        cursor.beginEditBlock();
    else
        cursor.joinPreviousEditBlock();
    const std::size_t last = job.next + std::min(most, job.changes.size() - job.next);
    do {
        const PendingReplace::Change& change = job.changes[job.next];
        cursor.setPosition(int(change.from + job.shift));
        // The text carries no formats of its own (colours are the layer's), so
        // the one taken at the first change serves them all.
        if (!job.format)
            job.format = cursor.charFormat();
        if (change.to > change.from)
            cursor.setPosition(int(change.to + job.shift), QTextCursor::KeepAnchor);
        const int length = change.textTo - change.textFrom;
        if (length == 0)
            cursor.removeSelectedText();
        else if (length == job.texts.size())
            cursor.insertText(job.texts, *job.format); // one change: no copy of its text
        else
            cursor.insertText(job.texts.sliced(change.textFrom, length), *job.format);
        job.shift += length - (change.to - change.from);
        ++job.next;
    } while (job.next < last && !until.hasExpired());
    cursor.endEditBlock();
    m_editLeavesLineIndexes = false;
}

void CRichEditorView::replaceNextParts()
{
    applyReplaceChanges(*m_pendingReplace, QDeadlineTimer(kReplaceStepMs), m_stepSize.replaceChanges);
    if (m_pendingReplace->next == m_pendingReplace->changes.size()) {
        endReplace(true);
        return;
    }
    showReplaceProgress();
    // Due again from now, not from before the step: the other timers that
    // came due during it run before the next one.
    m_loadTimer.start();
}

void CRichEditorView::showReplaceProgress()
{
    Q_EMIT replaceProgress(int(m_pendingReplace->next * 100 / m_pendingReplace->changes.size()));
}

void CRichEditorView::completeReplace()
{
    if (m_pendingReplace->next < m_pendingReplace->changes.size())
        applyReplaceChanges(*m_pendingReplace, QDeadlineTimer::Forever, m_pendingReplace->changes.size());
    endReplace(true);
}

void CRichEditorView::endReplace(bool whole)
{
    m_loadTimer.stop();
    const std::size_t count = m_pendingReplace->count;
    const int caret = m_pendingReplace->caret;
    disconnect(m_pendingReplace->markedUnmodified);
    m_pendingReplace.reset();
    m_searchText->holdReadsAfterPaint(false);
    setReadOnly(false);
    if (m_router)
        m_router->scheduleUpdate();
    Q_EMIT partsEnded();
    if (!whole)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(caret);
    setTextCursor(cursor);
    Q_EMIT statusMessage(tr("Replaced %1 occurrences").arg(count));
}
