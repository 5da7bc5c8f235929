#pragma once
#include <QObject>

class QWidget;

// Counts paint events of a widget so a benchmark can wait for the first
// paint after a change.
class PaintWait : public QObject {
public:
    explicit PaintWait(QWidget* widget);
    // Processes events until the widget has painted once more.
    void untilPainted() { untilPaintedSince(m_paints); }
    // The same from a count taken before, for a change that two widgets
    // may paint in one pass.
    int paints() const { return m_paints; }
    void untilPaintedSince(int paints);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    int m_paints = 0;
};

// Types `key` into an editor and times it from the key event to the end of
// the first paint after it, then takes the character back with Backspace,
// untimed, so that every keystroke meets the same line.
double typeAndTakeBack(QWidget* editor, PaintWait& paints, char key);
