// The view while its buffer takes a text in by parts (a large load or
// Replace All, document/buffer_load.cpp): its first screen shown and
// coloured at once, the lines on screen coloured again only when new ones
// come into it, the gutter wide enough for the lines still to come. A load
// can be edited meanwhile; a Replace All, one undo step, cannot.
#include "editor/rich_editor_view.h"

#include "document/script_buffer.h"
#include "editor/line_number_area.h"
#include "platform/command_router.h"

#include <QScrollBar>
#include <QTextCursor>

void CRichEditorView::followParts()
{
    connect(&m_buffer, &ScriptBuffer::textReplacing, this, [this](bool keepPlaces) {
        setUpdatesEnabled(false);
        m_placeAfterLoad = keepPlaces ? std::optional(place()) : std::nullopt;
        // Qt would move the caret, at the start of the emptied text, to the
        // end of what comes in, and moving it back would lay out every line
        // up to there: it stays at the start.
        QTextCursor caret = textCursor();
        caret.setKeepPositionOnInsert(true);
        setTextCursor(caret);
    });
    connect(&m_buffer, &ScriptBuffer::textReplaced, this, [this](qsizetype lines) {
        setTextCursor(QTextCursor(document())); // the start, and a caret that moves with what is typed
        setUpdatesEnabled(true);
        m_nLastTopLine = -1;
        if (isLoading())
            m_lineNumbers->expectLines(int(lines));
        // Kept for a load by parts, whose lines may not be in yet.
        if (const std::optional<PanePlace> kept = std::exchange(m_placeAfterLoad, std::nullopt))
            setPlace(*kept);
        colourScreenNow();
    });
    connect(&m_buffer, &ScriptBuffer::partsStarted, this, [this] {
        if (!m_buffer.isReplacing())
            return;
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if (m_router)
            m_router->scheduleUpdate();
    });
    // A caret at the end of what is in stays there: Qt would move it, and
    // what the author types next, to the end of each part.
    connect(&m_buffer, &ScriptBuffer::partsComing, this, [this] {
        const QTextCursor caret = textCursor();
        const int end = m_buffer.textLength();
        if (caret.position() == end || caret.anchor() == end)
            m_caretAtEnd = std::pair(caret.anchor(), caret.position());
    });
    connect(&m_buffer, &ScriptBuffer::partsAdded, this, [this](int firstNewLine) {
        if (const auto kept = std::exchange(m_caretAtEnd, std::nullopt)) {
            const int top = verticalScrollBar()->value();
            const int left = horizontalScrollBar()->value();
            QTextCursor caret(document());
            caret.setPosition(kept->first);
            caret.setPosition(kept->second, QTextCursor::KeepAnchor);
            setTextCursor(caret);
            verticalScrollBar()->setValue(top);
            horizontalScrollBar()->setValue(left);
        }
        // The screen keeps its colours unless new lines came into it.
        if (LastVisibleLine() >= firstNewLine)
            m_nLastTopLine = -1;
        colourScreenNow();
    });
    connect(&m_buffer, &ScriptBuffer::partsEnded, this, [this](bool whole) {
        m_lineNumbers->expectLines(0);
        setReadOnly(false);
        const std::optional<PanePlace> kept = std::exchange(m_placeAfterLoad, std::nullopt);
        if (whole && kept)
            setPlace(*kept);
        if (!whole)
            m_replacingAll = false;
        if (m_router)
            m_router->scheduleUpdate();
    });
    connect(&m_buffer, &ScriptBuffer::replaced, this, [this](std::size_t count, int caret) {
        // The view that asked for it shows where it ended and what it did.
        if (!std::exchange(m_replacingAll, false))
            return;
        QTextCursor cursor(document());
        cursor.setPosition(caret);
        setTextCursor(cursor);
        Q_EMIT statusMessage(QStringLiteral("Replaced %1 occurrences").arg(count));
    });
}

void CRichEditorView::colourScreenNow()
{
    if (m_nLastTopLine == -1)
        OnTimer();
}
