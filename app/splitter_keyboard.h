#pragma once
// View > Split: moves the splitter bar with the keyboard. Left and Right move
// it, Enter or a click keeps the new place, Escape puts it back.
#include <QList>
#include <QObject>

class QSplitter;

class SplitterKeyboardMove : public QObject {
    Q_OBJECT
public:
    explicit SplitterKeyboardMove(QSplitter* splitter);

    void start();
    bool active() const { return m_active; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish(bool keep);

    QSplitter* m_splitter;
    QList<int> m_saved;
    bool m_active = false;
};
