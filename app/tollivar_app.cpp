#include "app/tollivar_app.h"

#include "app/app_ids.h"
#include "app/interface_language.h"
#include "app/main_frame.h"
#include "app/script_windows.h"
#include "document/recovery_keeper.h"
#include "document/tollivar_doc.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"
#include "reference/reference_data.h"

#include <csignal>

namespace {
const QString kRecoveryKey = QStringLiteral("Recovery");

// The entry of View > Language a stored value checks: "" follows the
// system, and a value written by hand counts as the language it shows.
QString choiceOf(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    static const QStringList catalogues = builtInCatalogues();
    const QString language = catalogueLanguage(stored, {}, catalogues);
    return language.isEmpty() ? QStringLiteral("en") : language;
}
} // namespace

CTollivarApp::CTollivarApp(Profile& profile, Prompts& prompts) : m_profile(profile), m_prompts(prompts)
{
    // A write past the file-size limit (RLIMIT_FSIZE) then fails with EFBIG
    // and is reported like any failed save, instead of ending the program
    // and the unsaved edits with it.
    std::signal(SIGXFSZ, SIG_IGN);

    declareCommands({
        {ids::ID_WINDOW_NEW, [this] { m_windows->openNew(); }},
        {ids::ID_APP_EXIT, [this] { m_windows->closeAll(); }},
        {ids::ID_APP_ABOUT, [this] { OnAppAbout(); }},
        {ids::ID_CONFIG_RECOVERY, [this] { toggleRecoveryCopies(); },
         [this] { return CommandState::checkedIf(recovery()->isEnabled()); }},
        languageChoice(ids::ID_VIEW_LANGUAGE_SYSTEM, QString()),
        languageChoice(ids::ID_VIEW_LANGUAGE_ENGLISH, QStringLiteral("en")),
        languageChoice(ids::ID_VIEW_LANGUAGE_KOREAN, QStringLiteral("ko")),
    });
}

CTollivarApp::~CTollivarApp() = default;

CMainFrame* CTollivarApp::mainFrame() const
{
    return m_windows ? m_windows->first().frame : nullptr;
}

CTollivarDoc* CTollivarApp::document() const
{
    return m_windows ? m_windows->first().document : nullptr;
}

RecoveryKeeper* CTollivarApp::recovery() const
{
    return m_windows ? m_windows->first().recovery : nullptr;
}

bool CTollivarApp::InitInstance(const QStringList& files)
{
    m_language = m_profile.readString(kOptionSection, kLanguageKey).trimmed();
    m_recentFiles = std::make_unique<RecentFiles>(m_profile, 8);
    m_referenceData = std::make_unique<ReferenceData>(m_profile, m_prompts);
    m_windows = std::make_unique<ScriptWindows>(m_profile, m_prompts, *m_recentFiles, *m_referenceData, *this);
    m_windows->setRecoveryEnabled(m_profile.readInt(kOptionSection, kRecoveryKey, 1) != 0);
    const ScriptWindows::Window window = m_windows->create();

    // The document first: a file that cannot be opened ends the program
    // before anyone is asked for data locations.
    // A file half rewritten by a crashed save is put back before it is read.
    window.recovery->offerInterruptedSaves();
    if (files.isEmpty()) {
        window.document->fileNew();
        // The scripts of every window a crash took, each back in a window.
        window.recovery->setAnotherWindow([this]() -> RecoveryKeeper* {
            const ScriptWindows::Window another = m_windows->create();
            another.document->fileNew();
            m_windows->show(another);
            return another.recovery;
        });
        window.recovery->offerEveryCopy();
        window.recovery->setAnotherWindow({});
    } else if (!window.document->openDocumentFile(files.front()))
        return false;
    // Then the reference pane reads its data locations, asking for each one
    // still missing before the window shows, and starts loading its lists.
    // The files are read beside the window, which shows at once; the lists
    // fill in as each is ready.
    m_windows->show(window);
    return true;
}

void CTollivarApp::OnAppAbout()
{
    m_prompts.showAbout(tr("About Tollivar"),
                        tr("Tollivar %1\nAn editor for NPC AI scripts.").arg(QStringLiteral(TOLLIVAR_VERSION)));
}

void CTollivarApp::toggleRecoveryCopies()
{
    const bool enabled = !recovery()->isEnabled();
    m_windows->setRecoveryEnabled(enabled);
    m_profile.writeInt(kOptionSection, kRecoveryKey, enabled ? 1 : 0);
}

CommandHandler CTollivarApp::languageChoice(int id, const QString& setting)
{
    return {id, [this, setting] { chooseLanguage(setting); },
            [this, setting] { return CommandState::checkedIf(choiceOf(m_language) == setting); }};
}

void CTollivarApp::chooseLanguage(const QString& setting)
{
    if (choiceOf(m_language) == setting || !m_profile.writeString(kOptionSection, kLanguageKey, setting))
        return;
    m_language = setting;
    m_prompts.message(tr("The language changes the next time Tollivar starts."));
}
