#pragma once
// What a text view shows on screen: the window's backing store, so that a
// stale mark the view forgot to repaint is seen.
#include <QCoreApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <map>

inline QImage shownViewport(QPlainTextEdit& view)
{
    QCoreApplication::processEvents();
    QWidget* viewport = view.viewport();
    const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
    return viewport->screen()
        ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage();
}

// The colour most of a character's cell shows on screen: its background.
inline QRgb shownBackground(QPlainTextEdit& view, int position)
{
    const QImage image = shownViewport(view);
    QTextCursor at(view.document());
    at.setPosition(position);
    const QRect left = view.cursorRect(at);
    at.setPosition(position + 1);
    const QRect right = view.cursorRect(at);
    const int end = right.top() == left.top() ? right.x() : left.x() + 8; // past a line's end
    std::map<QRgb, int> seen;
    for (int y = left.top(); y <= left.bottom(); ++y)
        for (int x = left.x() + 1; x < end; ++x)
            ++seen[image.pixel(x, y) & 0xFFFFFF];
    return std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The line whose background, out past its text, shows `background`, or -1.
inline int lineShowing(QPlainTextEdit& view, QRgb background)
{
    const QImage image = shownViewport(view);
    const int x = image.width() - 3;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        const QRect line = view.cursorRect(QTextCursor(block));
        if (line.top() >= image.height())
            break;
        if ((image.pixel(x, line.center().y()) & 0xFFFFFF) == background)
            return block.blockNumber();
    }
    return -1;
}
