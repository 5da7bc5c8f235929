// The view's search: the modeless dialog, Find Next, Replace, Replace All,
// and F3 / Shift+F3 repeating the last search.
#include "editor/rich_editor_view.h"

#include "document/script_buffer.h"
#include "document/search_text_cache.h"
#include "editor/find_dialog.h"
#include "editor/find_replace.h"
#include "platform/command_router.h"
#include "platform/control_text.h"
#include "platform/prompts.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QTextBlock>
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
        find_replace::findText(qtext::units(m_buffer.searchText().text()), controlPattern(pattern), std::size_t(start), matchCase, searchDown);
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
    // The first part goes in within one step's time from the press.
    const QDeadlineTimer firstStep(ScriptBuffer::kReplaceStepMs);
    // Replacing hit by hit as the dialog's loop does would copy the whole
    // text for each one; the changes are computed in one pass over one copy.
    // The edits make the kept copy stale; this one lives on until they are computed.
    const QString text = m_buffer.searchText().take();
    const std::u16string pattern = controlPattern(m_strFind);
    const QString replacement = controlReplacement(m_strReplace);
    const std::u16string_view units = qtext::units(text);
    if (replacement.size() > qsizetype(pattern.size())) {
        const std::size_t hits = find_replace::countAll(units, pattern, m_bMatchCase);
        const qint64 growth = qint64(hits) * (replacement.size() - qsizetype(pattern.size()));
        if (m_buffer.wouldPassLimit(0, growth)) {
            // Where a Replace All tells what it did, as the load's message
            // tells the limit.
            const QLocale english(QLocale::English);
            Q_EMIT statusMessage(tr("Replacing %1 occurrences would make the script too large: at most %2 characters can be edited.")
                                     .arg(english.toString(qulonglong(hits)), english.toString(kTextLimit)));
            m_prompts.beep();
            return;
        }
    }
    ReplaceAllChanges changes;
    changes.leavesLineIndexes = leavesLineIndexes(pattern, qtext::units(replacement));
    const find_replace::ReplaceAllResult result = find_replace::replaceAll(
        units, pattern, qtext::units(replacement), m_bMatchCase, [&](std::size_t from, std::size_t to, std::u16string_view changed) {
            const int textFrom = int(changes.texts.size());
            changes.texts.append(QStringView(changed.data(), qsizetype(changed.size())));
            changes.changes.push_back({int(from), int(to), textFrom, int(changes.texts.size())});
        });
    changes.count = result.count;
    changes.caret = result.count > 0 ? int(result.caret) : 0;
    const std::size_t count = changes.count;
    const int caret = changes.caret;
    // Many changes go on by parts; the buffer tells when they are all in.
    m_replacingAll = true;
    if (!m_buffer.replaceAll(std::move(changes), firstStep))
        return;
    m_replacingAll = false;
    QTextCursor cursor(document());
    cursor.setPosition(caret);
    setTextCursor(cursor);
    Q_EMIT statusMessage(tr("Replaced %1 occurrences").arg(count));
}
