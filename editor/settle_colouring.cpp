// The lines on screen are coloured again once the view has stood still for a
// moment after it moved, not only at the next tick; the tick stays for the rest.
#include "editor/rich_editor_view.h"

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
    // Every vertical move of the view, the scroll bar's and the view's own.
    // Not the scroll bar's valueChanged: when the view scrolls to the caret
    // (a key, Go To Line, a find) Qt sets the bar with its signals blocked.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0)
            restartSettling();
    });
}

void CRichEditorView::restartSettling()
{
    if (m_bColorize)
        m_settleTimer.start();
}
