// The two phases of a key: key-down, then the character it carries.
#include "editor/rich_editor_view.h"

#include "platform/prompts.h"

#include <QKeyEvent>

namespace {

// Positions the key's own insertion adds, 0 when it inserts nothing.
int insertedByKey(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 1;
    default:
        break;
    }
    const QString text = e->text();
    if (text.isEmpty() || e->modifiers().testFlag(Qt::ControlModifier))
        return 0;
    const char16_t c = text.at(0).unicode();
    return c < 0x20 || c == 0x7F ? 0 : int(text.size());
}

} // namespace

bool CRichEditorView::OnKeyDown(QKeyEvent*)
{
    return false;
}

void CRichEditorView::OnChar(QKeyEvent* e)
{
    if (wouldPassLimit(insertedByKey(e)) && insertedByKey(e) > 0) {
        m_prompts.beep();
        return;
    }
    DefaultKeyPress(e);
    if (m_bColorize)
        m_colorizer.ColorizeLine(*this, -1, IsInBlockComment(-1));
}

