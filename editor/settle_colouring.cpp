// The lines scrolled into view are coloured once the view has stood still
// for a moment, not only at the next tick; the tick stays for the rest.
#include "editor/rich_editor_view.h"

#include <QScrollBar>

namespace {

constexpr int kSettleMs = 50;

} // namespace

void CRichEditorView::watchSettling()
{
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(kSettleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, [this] {
        // Scrolling and selecting never wait for colouring: a held button
        // or key puts the pass off until the view has stood still again.
        if (mouseButtonHeld() || !m_heldNavigationKeys.isEmpty()) {
            m_settleTimer.start();
            return;
        }
        OnTimer();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CRichEditorView::restartSettling);
}

void CRichEditorView::restartSettling()
{
    if (m_bColorize)
        m_settleTimer.start();
}
