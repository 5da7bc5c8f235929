#pragma once
// The top-level window of the editor until the full main frame exists: the
// editing pane with its commands, a menu and a status bar.
#include <QMainWindow>

class CRichEditorView;
class CTollivarDoc;
class CommandRouter;
class RecentFiles;
class Profile;
class Prompts;
class QLabel;

class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    EditorWindow(Profile& profile, Prompts& prompts, QWidget* parent = nullptr);

    CRichEditorView* editor() const { return m_editor; }
    CTollivarDoc* document() const { return m_document; }
    RecentFiles* recentFiles() const { return m_recentFiles; }

protected:
    void closeEvent(QCloseEvent* e) override;

public:
    CommandRouter* router() const { return m_router; }
    QLabel* positionPane() const { return m_position; }

private:
    void buildCommands();
    void refreshStatus();
    void refreshTitle();

    CRichEditorView* m_editor;
    RecentFiles* m_recentFiles;
    CTollivarDoc* m_document;
    CommandRouter* m_router;
    QLabel* m_position;
};
