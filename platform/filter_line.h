#pragma once
// The line above a list that narrows it as you type: Escape empties it,
// Enter and Down go on to the list.
#include <QLineEdit>

class FilterLine : public QLineEdit {
    Q_OBJECT
public:
    explicit FilterLine(QWidget* parent = nullptr);

Q_SIGNALS:
    void toList();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
