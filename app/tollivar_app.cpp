#include "app/tollivar_app.h"

#include "app/app_ids.h"
#include "app/interface_language.h"
#include "app/main_frame.h"
#include "document/recovery_keeper.h"
#include "document/tollivar_doc.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"
#include "reference/ai_form_view.h"
#include "reference/reference_names.h"

#include <QStatusBar>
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
        {ids::ID_APP_ABOUT, [this] { OnAppAbout(); }},
        {ids::ID_CONFIG_RECOVERY, [this] { toggleRecoveryCopies(); },
         [this] { return CommandState::checkedIf(m_recovery->isEnabled()); }},
        languageChoice(ids::ID_VIEW_LANGUAGE_SYSTEM, QString()),
        languageChoice(ids::ID_VIEW_LANGUAGE_ENGLISH, QStringLiteral("en")),
        languageChoice(ids::ID_VIEW_LANGUAGE_KOREAN, QStringLiteral("ko")),
    });
}

CTollivarApp::~CTollivarApp() = default;

bool CTollivarApp::InitInstance(const QStringList& files)
{
    m_language = m_profile.readString(kOptionSection, kLanguageKey).trimmed();
    m_recentFiles = std::make_unique<RecentFiles>(m_profile, 8);
    m_document = std::make_unique<CTollivarDoc>(m_prompts, *m_recentFiles);
    m_frame = std::make_unique<CMainFrame>(m_profile, m_prompts, *m_recentFiles, m_document->buffer());
    CMainFrame* frame = m_frame.get();
    frame->setDocument(m_document.get());
    frame->setApplication(this);
    m_recovery = new RecoveryKeeper(*m_document, m_prompts, recovery::defaultFolder(), m_document.get());
    m_recovery->setEnabled(m_profile.readInt(kOptionSection, kRecoveryKey, 1) != 0);
    connect(m_recovery, &RecoveryKeeper::statusMessage, frame, [frame](const QString& text) { frame->statusBar()->showMessage(text); });
    connect(m_document.get(), &CTollivarDoc::opened, m_recovery, &RecoveryKeeper::offerCopies);

    // The document first: a file that cannot be opened ends the program
    // before anyone is asked for data locations.
    // A file half rewritten by a crashed save is put back before it is read.
    m_recovery->offerInterruptedSaves();
    if (files.isEmpty()) {
        m_document->fileNew();
        m_recovery->offerCopies(QString());
    } else if (!m_document->openDocumentFile(files.front()))
        return false;
    // Then the reference pane reads its data locations, asking for each one
    // still missing before the window shows, and starts loading its lists.
    // The files are read beside the window, which shows at once; the lists
    // fill in as each is ready, and the names colour the lines on screen then,
    // not at the next tick.
    CAIFormView* pane = frame->GetReferencePane();
    CRichEditorView* editor = frame->GetEditorPane();
    connect(&pane->names(), &ReferenceNames::changed, editor, &CRichEditorView::OnTimer);
    connect(pane, &CAIFormView::loadProgress, frame, [frame, shown = QString()](const QString& text) mutable {
        // The end of a load takes away its own text, never another's.
        if (!text.isEmpty())
            frame->statusBar()->showMessage(text);
        else if (frame->statusBar()->currentMessage() == shown)
            frame->statusBar()->clearMessage();
        shown = text;
    });
    pane->OnInitialUpdate();

    frame->show();
    frame->GetEditorPane()->setFocus();
    return true;
}

void CTollivarApp::OnAppAbout()
{
    m_prompts.showAbout(tr("About Tollivar"),
                        tr("Tollivar %1\nAn editor for NPC AI scripts.").arg(QStringLiteral(TOLLIVAR_VERSION)));
}

void CTollivarApp::toggleRecoveryCopies()
{
    m_recovery->setEnabled(!m_recovery->isEnabled());
    m_profile.writeInt(kOptionSection, kRecoveryKey, m_recovery->isEnabled() ? 1 : 0);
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
