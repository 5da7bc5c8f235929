#include "paint_wait.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

PaintWait::PaintWait(QWidget* widget) : m_widget(widget)
{
    widget->installEventFilter(this);
}

void PaintWait::untilPaintedSince(int paints)
{
    for (int guard = 0; m_paints == paints && guard < 1000; ++guard)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool PaintWait::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::Paint)
        ++m_paints;
    return false;
}

double typeAndTakeBack(QWidget* editor, PaintWait& paints, char key)
{
    const auto start = BenchClock::now();
    QTest::keyClick(editor, key);
    paints.untilPainted();
    const double t = secondsSince(start);
    QTest::keyClick(editor, Qt::Key_Backspace);
    paints.untilPainted();
    return t;
}
