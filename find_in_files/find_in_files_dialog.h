#pragma once
// The Find in Files dialog. It is window-modal (show it with open()): it
// only gathers one search, which then runs beside the window and fills the
// results pane, so nothing in the window need follow it while it is up. It
// checks what it can before it closes: a regular expression that is not
// valid, or a folder that is not there, is said at once and the dialog stays.
// Check Folder asks for the same folder and files in the same dialog, with
// nothing to find.
#include "find_in_files/find_in_files_options.h"

#include <QDialog>

class Prompts;
class QCheckBox;
class QLineEdit;
class QPushButton;

class FindInFilesDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog gathers: a search, or a check of the folder's scripts.
    enum class Purpose { Find, Check };

    FindInFilesDialog(const FindInFilesOptions& options, Prompts& prompts, QWidget* parent = nullptr);
    FindInFilesDialog(Purpose purpose, const FindInFilesOptions& options, Prompts& prompts, QWidget* parent = nullptr);

    // The fields as `options` has them, the find text selected (for a
    // check, the folder).
    void setOptions(const FindInFilesOptions& options);
    // For a check, the text to find as it was given.
    FindInFilesOptions options() const;

    // Checks the fields; when they hold a search or a check, reports it and
    // closes.
    void accept() override;

    QLineEdit* findWhatEdit() const { return m_findWhat; }
    QLineEdit* folderEdit() const { return m_folder; }
    QLineEdit* filesEdit() const { return m_files; }
    QCheckBox* matchCaseBox() const { return m_matchCase; }
    QCheckBox* wholeWordBox() const { return m_wholeWord; }
    QCheckBox* regularExpressionBox() const { return m_regularExpression; }
    QCheckBox* subfoldersBox() const { return m_subfolders; }
    QPushButton* browseButton() const { return m_browse; }
    QPushButton* findButton() const { return m_find; } // Check for a check
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void findRequested(const FindInFilesOptions& options);
    void checkRequested(const FindInFilesOptions& options);

private:
    void browse();
    void updateFindButton();

    const Purpose m_purpose;
    Prompts& m_prompts;
    TextQuery m_given; // what a check keeps of the search as it came
    QLineEdit* m_findWhat;
    QLineEdit* m_folder;
    QLineEdit* m_files;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QCheckBox* m_regularExpression;
    QCheckBox* m_subfolders;
    QPushButton* m_browse;
    QPushButton* m_find;
    QPushButton* m_cancel;
};
