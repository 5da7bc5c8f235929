#pragma once
// The main window: menus, toolbar, banner, status bar, and the splitter with
// the script's side on the left (the editor, and under it the results of
// Find in Files while they are shown) and the reference pane on the right.
#include "platform/command_target.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class CAIFormView;
class FindInFilesWiring;
class GameNamesAdapter;
class CRichEditorView;
class CTollivarDoc;
class CommandRouter;
class Profile;
class Prompts;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class RecentFiles;
class ScriptSplit;
class ReferenceData;
class ScriptBuffer;
class SplitterKeyboardMove;

class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    static constexpr int kEditorWidth = 600;

    // The editor shows `buffer`, which outlives the frame; the reference
    // pane shows `data` when given (the lists every window shares), else
    // lists of its own.
    CMainFrame(Profile& profile, Prompts& prompts, RecentFiles& recentFiles, ScriptBuffer& buffer,
               ReferenceData* data = nullptr);
    ~CMainFrame() override;

    // The document and the application join the command chain after the
    // active view; the editor takes the document's initial updates.
    void setDocument(CTollivarDoc* document);
    void setApplication(CommandTarget* application);
    CTollivarDoc* document() const;

    // Opens `path` as File > Open does, the save question first, unless
    // another window shows it: that one comes to the front instead.
    void openFile(const QString& path);
    void bringToFront();

    CRichEditorView* GetEditorPane() const { return m_editor; }
    // The script view the keyboard was in last: the first, or the second
    // of a split script.
    CRichEditorView* activeEditor() const;
    CRichEditorView* secondView() const; // null unless split
    CAIFormView* GetReferencePane() const { return m_reference; }
    // The pane that last had the focus: the editor at first.
    CommandTarget* activeView() const;

    CommandRouter& router() const { return *m_router; }
    QSplitter& splitter() const { return *m_wndSplitter; }
    QSplitter& scriptSide() const { return *m_scriptSide; }
    FindInFilesWiring& findInFiles() const { return *m_findInFiles; }
    QToolBar& toolBar() const { return *m_wndToolBar; }
    QToolBar& bannerBar() const { return *m_wndDlgBar; }
    QLabel& positionPane() const { return *m_position; }
    QMenu* recentFilesMenu() const { return m_fileMenu; }
    RecentFiles& recentFiles() const { return m_recentFiles; }

Q_SIGNALS:
    // The window has closed, its script saved or given up.
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void OnCreateClient();
    // What every view of the script is given and tells the frame.
    void wireView(CRichEditorView& view);
    void OnCreate();
    std::vector<CommandHandler> frameCommands();
    void buildMenus();
    void buildLanguageMenu(QMenu* parent);
    void buildToolBar();
    void buildStatusBar();
    void rebuildRecentFiles();
    void openRecentFile(const QString& path);
    void followFocus(QWidget* now);
    void switchPane(bool forward);
    void refreshStatus();
    void refreshTitle();
    void restorePlace();
    void storePlace();

    Profile& m_profile;
    Prompts& m_prompts;
    RecentFiles& m_recentFiles;
    QSplitter* m_wndSplitter = nullptr;
    QSplitter* m_scriptSide = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QToolBar* m_wndDlgBar = nullptr;
    CRichEditorView* m_editor = nullptr;
    CRichEditorView* m_activeEditor = nullptr; // counts only while it is one of the views
    ScriptSplit* m_split = nullptr;
    CAIFormView* m_reference = nullptr;
    std::unique_ptr<GameNamesAdapter> m_gameNames;
    std::unique_ptr<FindInFilesWiring> m_findInFiles;
    QString m_nameMessage; // the unknown-name text the status bar shows, if any
    QString m_loadMessage; // "Loading s.txt… 45%" or "Replacing… 45%" while a text goes in by parts
    CommandRouter* m_router = nullptr;
    SplitterKeyboardMove* m_splitMove = nullptr;
    QLabel* m_position = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlace = nullptr;
    QList<QAction*> m_recentActions;
    QPointer<CTollivarDoc> m_document;
    CommandTarget* m_application = nullptr;
    bool m_referenceActive = false;
    QMetaObject::Connection m_focusWatch;
};
