#pragma once
// The application: starts the program, owns the one document and the main
// frame, and answers the About command.
#include "platform/command_target.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class CMainFrame;
class CTollivarDoc;
class Profile;
class Prompts;
class RecentFiles;
class RecoveryKeeper;

class CTollivarApp : public QObject, public CommandTarget {
    Q_OBJECT
public:
    CTollivarApp(Profile& profile, Prompts& prompts);
    ~CTollivarApp() override;

    // The recent-file list, the frame with its panes, the document, the
    // command line (a file opens it, none runs New), then the reference
    // pane's first loading. False ends the program (a file that could not be
    // opened at all; it has been reported).
    bool InitInstance(const QStringList& files);

    void OnAppAbout();

    CMainFrame* mainFrame() const { return m_frame.get(); }
    CTollivarDoc* document() const { return m_document.get(); }
    RecentFiles* recentFiles() const { return m_recentFiles.get(); }
    RecoveryKeeper* recovery() const { return m_recovery; }

private:
    void toggleRecoveryCopies();
    CommandHandler languageChoice(int id, const QString& setting);
    // Stores the language of the next start and says so.
    void chooseLanguage(const QString& setting);

    Profile& m_profile;
    Prompts& m_prompts;
    std::unique_ptr<RecentFiles> m_recentFiles;
    // The document's buffer outlives the frame's views of it.
    std::unique_ptr<CTollivarDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    RecoveryKeeper* m_recovery = nullptr; // owned by the document
    QString m_language; // [OPTION] Language as stored
};
