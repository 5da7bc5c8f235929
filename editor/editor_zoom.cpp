// Zoom: Ctrl+wheel and the View menu's Zoom In, Zoom Out and Reset Zoom scale
// the editor text; the stored font and its family list stay as they are.
#include "editor/editor_zoom.h"

#include "editor/rich_editor_view.h"

#include <QFontMetricsF>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace editor_zoom {
namespace {

// Steps that keep the size within bounds; a stored size outside them
// cannot be zoomed further outward.
int lowestSteps(double storedPoints)
{
    return storedPoints > kSmallestPoints ? -int(std::floor(storedPoints - kSmallestPoints)) : 0;
}

int highestSteps(double storedPoints)
{
    return storedPoints < kLargestPoints ? int(std::floor(kLargestPoints - storedPoints)) : 0;
}

} // namespace

double zoomedPoints(double storedPoints, int steps)
{
    return storedPoints + std::clamp(steps, lowestSteps(storedPoints), highestSteps(storedPoints));
}

int zoomBy(double storedPoints, int steps, int delta)
{
    const int low = lowestSteps(storedPoints);
    const int high = highestSteps(storedPoints);
    return std::clamp(std::clamp(steps, low, high) + delta, low, high);
}

int Wheel::notches(int angleDelta)
{
    rest += angleDelta;
    const int whole = rest / kWheelNotch;
    rest -= whole * kWheelNotch;
    return whole;
}

} // namespace editor_zoom

void CRichEditorView::zoomText(int delta)
{
    m_zoomSteps = editor_zoom::zoomBy(m_storedFont.pointSizeF(), m_zoomSteps, delta);
    showZoomedFont();
}

void CRichEditorView::resetZoom()
{
    m_zoomSteps = 0;
    showZoomedFont();
}

void CRichEditorView::showZoomedFont()
{
    // A copy of the stored font keeps its family list, Hangul face included.
    QFont shown = m_storedFont;
    shown.setPointSizeF(editor_zoom::zoomedPoints(m_storedFont.pointSizeF(), m_zoomSteps));
    setFont(shown);
    // The tab stop is a distance, not a number of characters: it grows and
    // shrinks with the characters, so that a tab stays as many of them wide
    // as in the stored font.
    const qreal stored = QFontMetricsF(m_storedFont, this).averageCharWidth();
    const qreal now = QFontMetricsF(shown, this).averageCharWidth();
    setTabStopDistance(stored > 0 ? tabStopAtNoZoom() * now / stored : tabStopAtNoZoom());
}

void CRichEditorView::wheelEvent(QWheelEvent* e)
{
    if (!(e->modifiers() & Qt::ControlModifier)) {
        m_wheel.rest = 0;
        QPlainTextEdit::wheelEvent(e);
        return;
    }
    // Ctrl+wheel zooms only, whatever Qt would do with it (scroll a page).
    if (const int notches = m_wheel.notches(e->angleDelta().y()))
        zoomText(notches);
    e->accept();
}
