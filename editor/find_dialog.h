#pragma once
// The modeless find and replace dialog. It only collects the texts and
// choices and reports each button with the flags word the view reads; the
// searching is the view's.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

inline constexpr unsigned FR_DOWN = 0x1;
inline constexpr unsigned FR_MATCHCASE = 0x4;
inline constexpr unsigned FR_FINDNEXT = 0x8;
inline constexpr unsigned FR_REPLACE = 0x10;
inline constexpr unsigned FR_REPLACEALL = 0x20;
inline constexpr unsigned FR_DIALOGTERM = 0x40;

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // Opens with match case cleared, the direction down and no replacement.
    // Deletes itself once closed.
    FindReplaceDialog(bool findOnly, const QString& findWhat, QWidget* parent);

    bool isFindOnly() const { return m_findOnly; }

    QLineEdit* findWhatEdit() const { return m_findWhat; }
    QLineEdit* replaceWithEdit() const { return m_replaceWith; } // null in the find form
    QCheckBox* matchCaseBox() const { return m_matchCase; }
    QRadioButton* upButton() const { return m_up; }     // null in the replace form
    QRadioButton* downButton() const { return m_down; } // null in the replace form
    QPushButton* findNextButton() const { return m_findNext; }
    QPushButton* replaceButton() const { return m_replace; }       // null in the find form
    QPushButton* replaceAllButton() const { return m_replaceAll; } // null in the find form
    QPushButton* cancelButton() const { return m_cancel; }

    void done(int result) override;

Q_SIGNALS:
    // Each button, and once the closing (FR_DIALOGTERM).
    void notify(unsigned flags, const QString& findWhat, const QString& replaceWith);

private:
    void report(unsigned button);
    void updateButtons();

    bool m_findOnly;
    bool m_closing = false;
    QLineEdit* m_findWhat;
    QLineEdit* m_replaceWith = nullptr;
    QCheckBox* m_matchCase;
    QRadioButton* m_up = nullptr;
    QRadioButton* m_down = nullptr;
    QPushButton* m_findNext;
    QPushButton* m_replace = nullptr;
    QPushButton* m_replaceAll = nullptr;
    QPushButton* m_cancel;
};
