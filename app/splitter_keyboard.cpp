#include "app/splitter_keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSplitter>

namespace {
constexpr int kStep = 8;
}

SplitterKeyboardMove::SplitterKeyboardMove(QSplitter* splitter) : QObject(splitter), m_splitter(splitter) {}

void SplitterKeyboardMove::start()
{
    if (m_active || m_splitter->count() < 2)
        return;
    m_active = true;
    m_saved = m_splitter->sizes();
    QApplication::setOverrideCursor(Qt::SplitHCursor);
    qApp->installEventFilter(this);
}

void SplitterKeyboardMove::finish(bool keep)
{
    if (!keep)
        m_splitter->setSizes(m_saved);
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    m_active = false;
}

bool SplitterKeyboardMove::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        finish(true);
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // While moving, the keys are ours, not the shortcuts'.
        event->accept();
        return true;
    }
    QList<int> sizes = m_splitter->sizes();
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int delta = key->key() == Qt::Key_Left ? -kStep : kStep;
        const int moved = std::clamp(sizes[0] + delta, 0, sizes[0] + sizes[1]);
        sizes[1] += sizes[0] - moved;
        sizes[0] = moved;
        m_splitter->setSizes(sizes);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finish(true);
        break;
    case Qt::Key_Escape:
        finish(false);
        break;
    default:
        break;
    }
    return true;
}
