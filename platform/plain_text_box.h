#pragma once
// A plain-text box that survives a paste from an empty clipboard. Qt 6.4's
// own insertion reads the first format of what it is given without asking
// whether there is one, and an empty clipboard offers data without formats.
#include <QPlainTextEdit>

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
