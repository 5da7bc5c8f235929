// Loading a script file into the editor: one read into one buffer, one
// replacement of the whole text, which Undo cannot take back.
#include "editor/rich_editor_view.h"

#include "document/script_file_format.h"
#include "document/unicode_text_file.h"
#include "editor/search_text_cache.h"
#include "editor/text_breaks.h"
#include "platform/colour.h"
#include "platform/colour_layer.h"
#include "platform/line_change_tracker.h"
#include "platform/prompts.h"

#include <QIODevice>
#include <QLocale>
#include <algorithm>
#include <bit>

CRichEditorView::Loaded CRichEditorView::LoadFromFile(QIODevice& file, const QString& fileName)
{
    // Whole code units after the mark; a last odd byte is dropped.
    const qint64 length = file.size();
    const qint64 units = length >= 2 ? (length - 2) / 2 : 0;

    setPlainText(QString());
    SetRangeColor(kBlack, kWhite, 0, 1);
    const Loaded loaded = [&] {
        if (!IsUnicodeTextFile(file, fileName, m_prompts))
            return Loaded::Refused;
        // A text within the limit takes at most twice as many units (all CR
        // LF); reading no further keeps a huge file from filling memory.
        const qint64 wanted = std::min<qint64>(units, 2LL * kTextLimit + 1);
        QString text(qsizetype(wanted), Qt::Uninitialized);
        const qint64 read = file.read(reinterpret_cast<char*>(text.data()), wanted * 2);
        text.truncate(read > 0 ? qsizetype(read / 2) : 0);
        if constexpr (std::endian::native == std::endian::big) {
            for (QChar& c : text)
                c = QChar(char16_t(c.unicode() >> 8 | c.unicode() << 8));
        }
        // The text ends at a zero character, which the control cannot hold;
        // the document asks before a save drops what follows it.
        const qsizetype beforeZero = qsizetype(script_file::unitsBeforeZero(
            qtext::units(text)));
        const bool cut = beforeZero < text.size();
        text.truncate(beforeZero);
        // Refused rather than cut: the cut part would be lost on the next save.
        if (qtext::positionCount(text) > kTextLimit) {
            m_prompts.message(tooLargeMessage(fileName));
            return Loaded::Refused;
        }
        if (qtext::holdsStructureMarks(text))
            m_prompts.message(QStringLiteral("%1 holds the characters U+FDD0 or U+FDD1, which cannot be edited; "
                                             "they are shown as U+FFFD.").arg(fileName));

        // The whole text is new: the tables are rebuilt from it in one pass
        // rather than line by line as they follow an edit.
        const QString controlText = qtext::toControlText(text);
        text.clear();
        setUpdatesEnabled(false);
        m_tracker->setSuspended(true);
        setPlainText(controlText); // clears the undo history too
        m_tracker->setSuspended(false);
        m_layer->reset();
        m_searchText->clear();
        rebuildLineIndexes(qtext::units(controlText));
        moveCursor(QTextCursor::Start);
        setUpdatesEnabled(true);
        if (!cut)
            return Loaded::Whole;
        // The zero character stood at the end of the last line now held.
        m_prompts.message(QStringLiteral("%1 holds a zero character on line %2; the text after it is not shown.")
                              .arg(fileName)
                              .arg(document()->blockCount()));
        return Loaded::CutAtZero;
    }();
    m_nLastTopLine = -1;
    return loaded;
}

QString CRichEditorView::tooLargeMessage(const QString& fileName)
{
    return QStringLiteral("%1 is too large: at most %2 characters can be edited.")
        .arg(fileName, QLocale(QLocale::English).toString(kTextLimit));
}
