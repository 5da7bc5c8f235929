#pragma once
// The program's main windows: each a frame with its own script document,
// recovery keeper, find dialog and status bar, all of them sharing the one
// profile, recent-file list and reference lists. New Window, Close and Exit
// live here, and so does the rule that a file is open in one window only.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class CMainFrame;
class CommandTarget;
class CTollivarDoc;
class Profile;
class Prompts;
class RecentFiles;
class RecoveryKeeper;
class ReferenceData;

class ScriptWindows : public QObject {
    Q_OBJECT
public:
    struct Window {
        CMainFrame* frame;
        CTollivarDoc* document;   // goes with the frame, after it
        RecoveryKeeper* recovery; // owned by the document
    };

    ScriptWindows(Profile& profile, Prompts& prompts, RecentFiles& recentFiles, ReferenceData& data,
                  CommandTarget& application, QObject* parent = nullptr);
    ~ScriptWindows() override;

    // A window with its document, not shown and with no text yet.
    Window create();
    // The window set up as a user sees it: its lists shown, placed a step
    // off the active window when there is one, shown, the script focused.
    void show(const Window& window);

    // File > New Window: an untitled script in a window of its own.
    CMainFrame* openNew();
    // A file from outside (a second start): the window that shows it comes
    // to the front; else it opens in an untouched untitled window, or in a
    // new one. Null when it could not be opened (reported).
    CMainFrame* openFile(const QString& path);
    // Exit: every window closes in turn, each with its save question, and a
    // Cancel stops there, leaving it and those after it open.
    bool closeAll();

    // The open windows, in the order they were opened.
    std::vector<Window> windows() const;
    // The window in front: the active one, else the last opened.
    CMainFrame* front() const;
    // The first window of the run, while open; once every window is closed,
    // the last one closed.
    Window first() const;
    // The window other than `except` whose document is the file at `path`.
    CMainFrame* holding(const QString& path, const CMainFrame* except = nullptr) const;

    void setRecoveryEnabled(bool enabled);

private:
    void closed(CMainFrame* frame);

    Profile& m_profile;
    Prompts& m_prompts;
    RecentFiles& m_recentFiles;
    ReferenceData& m_data;
    CommandTarget& m_application;
    std::vector<Window> m_open;
    Window m_lastClosed{};
    // Closed and on their way out, which must not outlive what they point to.
    std::vector<QPointer<CMainFrame>> m_leaving;
    int m_created = 0; // every window of the run gets a number of its own
    bool m_recoveryEnabled = true;
};
