#pragma once
// The pane under the script that shows what Find in Files or Check Folder
// found: a summary line with a Stop button while it runs, then each file
// with its hits (or problems) and at the end the files skipped with their
// reasons. Enter or a double-click on a hit, or nextHit() and previousHit(),
// ask the caller to open it.
#include "find_in_files/search_summary.h"

#include <QWidget>

class FindResultsDelegate;
class FindResultsModel;
class FolderSearch;
class QLabel;
class QListView;
class QPushButton;
struct FileResult;
struct FindInFilesOptions;

class FindResultsPane : public QWidget {
    Q_OBJECT
public:
    explicit FindResultsPane(QWidget* parent = nullptr);

    // Shows every search `search` runs from now on, and stops it with the
    // Stop button or Escape in the pane.
    void follow(FolderSearch& search);

    // The hit after (before) the chosen row, across files, chosen and asked
    // to be opened; false, and nothing changes, when there is none. With no
    // row chosen, the first (last) hit.
    bool nextHit();
    bool previousHit();

    FindResultsModel& model() const { return *m_model; }
    QListView* list() const { return m_list; }
    QLabel* summary() const { return m_summary; }
    QPushButton* stopButton() const { return m_stop; }

Q_SIGNALS:
    // A hit to show: its file, one-based line and column, and length.
    void openRequested(const QString& path, int line, int column, int length);
    void stopRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(FolderTask task, const FindInFilesOptions& options);
    void add(const std::vector<FileResult>& results);
    void showProgress(int searched, int total);
    void end(const FindSummary& summary);
    void openRow(int row);
    bool stepTo(int step);

    FindResultsModel* m_model;
    FindResultsDelegate* m_delegate;
    QListView* m_list;
    QLabel* m_summary;
    QPushButton* m_stop;
    bool m_running = false;
    FolderTask m_task = FolderTask::Find;
    QString m_progress; // "Searching… 412 of 1,380 files" while it runs
};
