#pragma once
// The application: starts the program, owns its windows and what they
// share (the recent-file list, the reference lists), and answers New
// Window, Exit, About and the recovery switch.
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
class ReferenceData;
class ScriptWindows;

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

    // The first window, its document and its recovery keeper.
    CMainFrame* mainFrame() const;
    CTollivarDoc* document() const;
    RecoveryKeeper* recovery() const;
    RecentFiles* recentFiles() const { return m_recentFiles.get(); }
    ScriptWindows& windows() const { return *m_windows; }
    ReferenceData& referenceData() const { return *m_referenceData; }

private:
    void toggleRecoveryCopies();
    CommandHandler languageChoice(int id, const QString& setting);
    // Stores the language of the next start and says so.
    void chooseLanguage(const QString& setting);

    Profile& m_profile;
    Prompts& m_prompts;
    std::unique_ptr<RecentFiles> m_recentFiles;
    std::unique_ptr<ReferenceData> m_referenceData;
    // Destroyed before the lists its panes show.
    std::unique_ptr<ScriptWindows> m_windows;
    QString m_language; // [OPTION] Language as stored
};
