#pragma once
// The box that asks for a line number: it opens on the current line,
// selected, takes digits only, and confirms only a line of the text. A
// number past either end stays as typed, and the box says which lines
// there are.
#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class LineNumberDialog : public QDialog {
    Q_OBJECT
public:
    LineNumberDialog(int currentLine, int lineCount, QWidget* parent = nullptr);

    // The line typed; valid once the dialog was accepted.
    int lineNumber() const;

private:
    void check();

    int m_lineCount;
    QLineEdit* m_field;
    QLabel* m_hint;
    QDialogButtonBox* m_buttons;
};
