#include "platform/filter_line.h"

#include <QKeyEvent>

FilterLine::FilterLine(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("Filter"));
    setClearButtonEnabled(true);
}

void FilterLine::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Down)) {
        Q_EMIT toList();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
