// Taking a loaded script: one replacement of the whole text, which Undo
// cannot take back, with the display frozen so that it repaints once.
#include "editor/rich_editor_view.h"

#include "editor/search_text_cache.h"
#include "platform/colour_layer.h"
#include "platform/control_text.h"
#include "platform/line_change_tracker.h"

void CRichEditorView::setLoadedText(QString text)
{
    // The whole text is new: the tables are rebuilt from it in one pass
    // rather than line by line as they follow an edit.
    const QString controlText = qtext::toControlText(text);
    text.clear(); // one copy of a large text at a time
    setUpdatesEnabled(false);
    m_tracker->setSuspended(true);
    setPlainText(controlText); // clears the undo history too
    m_tracker->setSuspended(false);
    m_layer->reset();
    m_searchText->clear();
    rebuildLineIndexes(qtext::units(controlText));
    moveCursor(QTextCursor::Start);
    setUpdatesEnabled(true);
    m_nLastTopLine = -1;
}
