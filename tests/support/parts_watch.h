#pragma once
// What the event loop did while a text went into the view by parts. A step
// is one progress report of a load or a Replace All; between two steps the
// window should have painted and served the other timers.
#include "document/script_buffer.h"
#include "editor/rich_editor_view.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

class PartsWatch : public QObject {
public:
    explicit PartsWatch(CRichEditorView& view) : m_view(view)
    {
        qApp->installEventFilter(this);
        connect(&view.buffer(), &ScriptBuffer::loadProgress, this, &PartsWatch::stepped);
        connect(&view.buffer(), &ScriptBuffer::replaceProgress, this, &PartsWatch::stepped);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_timerSinceStep = m_timerSinceStep || m_view.isLoading(); });
        m_timer.start();
    }
    ~PartsWatch() override { qApp->removeEventFilter(this); }

    int steps = 0;             // progress reports
    int paints = 0;            // paint events anywhere while parts remained
    int stepsWithoutPaint = 0; // steps that followed the one before with no paint between
    int stepsWithoutTimer = 0; // the same, with no other timer served between

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && m_view.isLoading()) {
            ++paints;
            m_paintSinceStep = true;
        }
        return false;
    }

private:
    void stepped()
    {
        if (steps++ > 0) {
            stepsWithoutPaint += m_paintSinceStep ? 0 : 1;
            stepsWithoutTimer += m_timerSinceStep ? 0 : 1;
        }
        m_paintSinceStep = m_timerSinceStep = false;
    }

    const CRichEditorView& m_view;
    QTimer m_timer;
    bool m_paintSinceStep = false;
    bool m_timerSinceStep = false;
};
