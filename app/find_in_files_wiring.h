#pragma once
// Find in Files and Check Folder in the window: their commands, their
// dialogs and what the profile keeps of them, the search or the check
// beside the window with its progress in the status bar, and the results
// pane under the script, whose hits and problems open as File > Open opens
// a file.
#include "platform/command_target.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class CRichEditorView;
class CTollivarDoc;
class FindInFilesDialog;
class FindResultsPane;
class FolderSearch;
class GameNames;
class Profile;
class Prompts;
class QMainWindow;
class QSplitter;
struct FindInFilesOptions;

class FindInFilesWiring : public QObject {
    Q_OBJECT
public:
    // The results go under the script in `scriptSide`, shown if they were
    // at the end of the last run. A check tells the names `names` lacks.
    FindInFilesWiring(QMainWindow& window, CRichEditorView& editor, QSplitter& scriptSide, const GameNames& names,
                      Profile& profile, Prompts& prompts);
    ~FindInFilesWiring() override;

    void setDocument(CTollivarDoc* document);
    // The frame's rows: Find in Files, Check Folder, Next and Previous Hit,
    // View > Results.
    std::vector<CommandHandler> commands();

    FolderSearch& search() const { return *m_search; }
    FindResultsPane& resultsPane() const { return *m_pane; }
    // The dialogs, once Find in Files or Check Folder has shown them.
    FindInFilesDialog* dialog() const { return m_dialog; }
    FindInFilesDialog* checkDialog() const { return m_checkDialog; }

    bool resultsShown() const;
    void showResults(bool shown);
    // The results' height while shown, or as they were last shown.
    int resultsHeight() const;
    void setResultsHeight(int height);

    // Shows a hit: its file opened as File > Open opens one, the save
    // question first, unless it is the open script; then its characters
    // selected. False, and nothing selected, when the open was cancelled,
    // refused or failed.
    bool openHit(const QString& path, int line, int column, int length);

protected:
    // Escape that nothing in the window took stops a running search; the
    // results' height is set once the window first shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Hit {
        QString path;
        int line;
        int column;
        int length;
    };

    void showDialog();
    void showCheckDialog();
    FindInFilesOptions storedOptions() const;
    FindInFilesOptions dialogOptions() const;
    void startSearch(const FindInFilesOptions& options);
    void startCheck(const FindInFilesOptions& options);
    void stepHit(bool forward);
    bool isOpenScript(const QString& path) const;
    void selectHit(const Hit& hit);
    void showStatus(const QString& text);

    QMainWindow& m_window;
    CRichEditorView& m_editor;
    QSplitter& m_scriptSide;
    const GameNames& m_names;
    Profile& m_profile;
    Prompts& m_prompts;
    CTollivarDoc* m_document = nullptr;
    FolderSearch* m_search;
    FindResultsPane* m_pane;
    FindInFilesDialog* m_dialog = nullptr;
    FindInFilesDialog* m_checkDialog = nullptr;
    int m_resultsHeight;
    bool m_heightOnShow = false;
    bool m_openCancelled = false; // by the last openHit's save question
};
