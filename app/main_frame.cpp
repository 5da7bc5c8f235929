#include "app/main_frame.h"

#include "app/app_ids.h"
#include "app/command_table.h"
#include "app/game_names_adapter.h"
#include "app/splitter_keyboard.h"
#include "app/toolbar_icons.h"
#include "app/window_geometry.h"
#include "document/script_buffer.h"
#include "document/tollivar_doc.h"
#include "editor/editor_ids.h"
#include "editor/rich_editor_view.h"
#include "platform/command_router.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"
#include "reference/ai_form_view.h"
#include "reference/reference_names.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

namespace {

// A status pane as wide as the text that sizes it.
QLabel* fixedPane(QWidget* parent, const QString& sizingText)
{
    auto* pane = new QLabel(parent);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(sizingText) + 8);
    pane->setAlignment(Qt::AlignCenter);
    return pane;
}

} // namespace

CMainFrame::CMainFrame(Profile& profile, Prompts& prompts, RecentFiles& recentFiles, ScriptBuffer& buffer,
                       QWidget* parent)
    : QMainWindow(parent), m_profile(profile), m_prompts(prompts), m_recentFiles(recentFiles)
{
    m_editor = new CRichEditorView(buffer, profile, prompts);
    m_reference = new CAIFormView(profile, prompts);
    // The script colours the names the pane lists and takes the ones it inserts.
    const ReferenceNames& names = m_reference->names();
    m_editor->setNameSets(names.names(NameKind::Item), names.names(NameKind::Npc), names.names(NameKind::Page));
    connect(&names, &ReferenceNames::changed, m_editor, &CRichEditorView::recolourScreen);
    connect(m_reference, &CAIFormView::insertRequested, m_editor, &CRichEditorView::insertReferenceName);
    m_gameNames = std::make_unique<GameNamesAdapter>(names, *m_reference);
    m_editor->setGameNames(m_gameNames.get());
    OnCreateClient();
    m_router = new CommandRouter(this);
    m_router->setChain([this] {
        return std::vector<CommandTarget*>{activeView(), m_document.data(), this, m_application};
    });
    m_editor->setCommandRouter(m_router);
    OnCreate();

    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this, &CMainFrame::refreshStatus);
    connect(m_editor, &QPlainTextEdit::selectionChanged, this, &CMainFrame::refreshStatus);
    connect(m_editor, &QPlainTextEdit::undoAvailable, this, &CMainFrame::refreshStatus);
    connect(m_editor, &QPlainTextEdit::redoAvailable, this, &CMainFrame::refreshStatus);
    connect(&names, &ReferenceNames::changed, this, &CMainFrame::refreshStatus);
    connect(m_editor, &CRichEditorView::statusMessage, this, [this](const QString& text) {
        m_nameMessage.clear(); // passing: the next move of the caret may clear it
        statusBar()->showMessage(text, 5000);
    });
    connect(&buffer, &ScriptBuffer::modificationChanged, this, [this, &buffer](bool modified) {
        if (!buffer.isTakingLoadedText())
            setWindowModified(modified);
    });
    connect(&buffer, &ScriptBuffer::loadProgress, this, [this](int percent) {
        m_loadMessage = QStringLiteral("Loading %1\u2026 %2%").arg(m_document ? m_document->title() : QString()).arg(percent);
        statusBar()->showMessage(m_loadMessage);
    });
    connect(&buffer, &ScriptBuffer::replaceProgress, this, [this](int percent) {
        m_loadMessage = QStringLiteral("Replacing\u2026 %1%").arg(percent);
        statusBar()->showMessage(m_loadMessage);
    });
    connect(&buffer, &ScriptBuffer::partsEnded, this, [this] {
        if (!m_loadMessage.isEmpty() && statusBar()->currentMessage() == m_loadMessage)
            statusBar()->clearMessage();
        m_loadMessage.clear();
    });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, m_router, &CommandRouter::scheduleUpdate);
    connect(&m_recentFiles, &RecentFiles::changed, this, &CMainFrame::rebuildRecentFiles);
    // A file dropped on the script opens as File > Open opens it, once the
    // drop is over: the save question must not keep the file manager waiting.
    connect(m_editor, &CRichEditorView::fileDropped, this, [this](const QString& path) {
        if (m_document && m_document->saveModified())
            m_document->openDocumentFile(path);
    }, Qt::QueuedConnection);
    rebuildRecentFiles();
    refreshStatus();
    restorePlace();
}

void CMainFrame::restorePlace()
{
    const window_geometry::Place place = window_geometry::read(m_profile);
    if (place.normal.isEmpty()) {
        // Both panes whole on a small screen too: leave room for the title
        // bar and the window frame, which are not known before the window shows.
        const QRect room = screen()->availableGeometry().marginsRemoved(window_geometry::kFrameAllowance);
        resize(std::min(1100, room.width()), std::min(720, room.height()));
    } else {
        QScreen* on = QGuiApplication::screenAt(place.normal.center());
        setGeometry(window_geometry::placed(place.normal, (on ? on : screen())->availableGeometry()));
    }
    if (place.editorWidth > 0)
        m_wndSplitter->setSizes({place.editorWidth, std::max(1, width() - place.editorWidth)});
    if (place.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::storePlace()
{
    // A window never shown has no place of its own to keep.
    if (!isVisible())
        return;
    window_geometry::write(m_profile, {normalGeometry(), isMaximized(), m_wndSplitter->sizes().value(0)});
}

CMainFrame::~CMainFrame()
{
    // Focus moves while the panes are destroyed; this frame is half gone then.
    disconnect(m_focusWatch);
}

void CMainFrame::OnCreateClient()
{
    m_wndSplitter = new QSplitter(Qt::Horizontal, this);
    m_wndSplitter->setChildrenCollapsible(false);
    m_wndSplitter->addWidget(m_editor);
    m_wndSplitter->addWidget(m_reference);
    m_wndSplitter->setStretchFactor(0, 0);
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter->setSizes({kEditorWidth, 500});
    setCentralWidget(m_wndSplitter);
    m_splitMove = new SplitterKeyboardMove(m_wndSplitter);
}

void CMainFrame::OnCreate()
{
    for (const CommandSpec& command : commandTable())
        m_router->addCommand(command);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    m_router->updateStates();
}

void CMainFrame::buildMenus()
{
    for (const MenuSpec& layout : menuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(layout.title));
        for (int id : layout.entries) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == kRecentFilesPlace) {
                m_fileMenu = menu;
                m_recentPlace = menu->addAction(QStringLiteral("Recent Files"));
                m_recentPlace->setEnabled(false);
            } else {
                menu->addAction(m_router->action(id));
            }
        }
        connect(menu, &QMenu::aboutToShow, m_router, &CommandRouter::updateStates);
    }
}

void CMainFrame::buildToolBar()
{
    m_wndToolBar = addToolBar(QStringLiteral("Toolbar"));
    m_wndToolBar->setObjectName(QStringLiteral("toolbar"));
    m_wndToolBar->setIconSize(QSize(16, 16));
    for (int id : {ids::ID_FILE_NEW, ids::ID_FILE_OPEN, ids::ID_FILE_SAVE, 0, ids::ID_EDIT_CUT, ids::ID_EDIT_COPY,
                   ids::ID_EDIT_PASTE, 0, ids::ID_APP_ABOUT}) {
        if (id == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* action = m_router->action(id);
        action->setIcon(toolbarIcon(id));
        m_wndToolBar->addAction(action);
    }
    connect(m_wndToolBar, &QToolBar::visibilityChanged, m_router, &CommandRouter::scheduleUpdate);

    // The banner, beside the toolbar as the second band of the top bar.
    m_wndDlgBar = addToolBar(QStringLiteral("Banner"));
    m_wndDlgBar->setObjectName(QStringLiteral("banner"));
    auto* banner = new QLabel(QStringLiteral("Tollivar \u2014 the NPC AI script editor"), m_wndDlgBar);
    banner->setContentsMargins(12, 0, 12, 0);
    m_wndDlgBar->addWidget(banner);
}

void CMainFrame::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    auto* ready = new QLabel(QStringLiteral("Ready"), bar);
    bar->addWidget(ready, 1);
    m_position = fixedPane(bar, QStringLiteral("Line 99999, Col 9999"));
    bar->addPermanentWidget(m_position);
    // Qt cannot tell the lock keys' state; the panes keep their places,
    // empty, as the panes of a lock that is off.
    for (const char* lock : {"CAP", "NUM", "SCRL"})
        bar->addPermanentWidget(fixedPane(bar, QString::fromLatin1(lock)));
    connect(bar, &QStatusBar::messageChanged, this, [ready](const QString& message) { ready->setVisible(message.isEmpty()); });
}

void CMainFrame::setDocument(CTollivarDoc* document)
{
    m_document = document;
    connect(document, &CTollivarDoc::initialUpdateDue, m_editor, &CRichEditorView::OnInitialUpdate);
    connect(document, &Document::titleChanged, this, &CMainFrame::refreshTitle);
    connect(document, &CTollivarDoc::statusMessage, statusBar(), [this](const QString& text) { statusBar()->showMessage(text); });
    refreshTitle();
}

void CMainFrame::setApplication(CommandTarget* application)
{
    m_application = application;
}

CommandTarget* CMainFrame::activeView() const
{
    if (m_referenceActive)
        return m_reference;
    return m_editor;
}

void CMainFrame::followFocus(QWidget* now)
{
    if (!now)
        return;
    if (now == m_editor || m_editor->isAncestorOf(now))
        m_referenceActive = false;
    else if (now == m_reference || m_reference->isAncestorOf(now))
        m_referenceActive = true;
    else
        return;
    m_router->scheduleUpdate();
}

void CMainFrame::switchPane(bool forward)
{
    // Round the script, the filter line and the list, as they stand on
    // screen. Elsewhere in the pane (the tabs, the detail box) is taken as
    // just after the list, in Tab's order.
    const auto [filter, list] = m_reference->focusStops();
    QWidget* const stops[] = {m_editor, filter, list};
    constexpr std::size_t count = std::size(stops);
    const QWidget* focus = QApplication::focusWidget();
    std::size_t next = forward ? 1 : count - 1; // from the script
    if (m_referenceActive)
        next = forward ? 0 : count - 1;
    for (std::size_t at = 0; at < count; ++at)
        if (focus && (focus == stops[at] || stops[at]->isAncestorOf(focus)))
            next = (at + (forward ? 1 : count - 1)) % count;
    m_referenceActive = next != 0;
    // The filter's text is chosen, so that typing replaces it.
    stops[next]->setFocus(stops[next] == filter ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
    m_router->updateStates();
}

void CMainFrame::rebuildRecentFiles()
{
    if (!m_fileMenu)
        return;
    for (QAction* action : std::as_const(m_recentActions)) {
        m_fileMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const QStringList files = m_recentFiles.files();
    m_recentPlace->setVisible(files.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        auto* action = new QAction(m_recentFiles.menuText(i), m_fileMenu);
        action->setStatusTip(QStringLiteral("Open this document"));
        action->setData(ids::ID_FILE_MRU_FILE1 + i);
        connect(action, &QAction::triggered, this, [this, path] { openRecentFile(path); });
        m_fileMenu->insertAction(m_recentPlace, action);
        m_recentActions.append(action);
    }
}

void CMainFrame::openRecentFile(const QString& path)
{
    if (!m_document || !m_document->saveModified())
        return;
    if (!m_document->openDocumentFile(path))
        m_recentFiles.remove(path); // it is gone or unreadable: it leaves the list
}

void CMainFrame::refreshTitle()
{
    const QString title = m_document ? escapedForWindowTitle(m_document->title()) : QString();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Tollivar[*]") : title + QStringLiteral("[*] - Tollivar"));
}

void CMainFrame::refreshStatus()
{
    m_position->setText(m_editor->StatusPaneText());
    // The message area names an unknown name under the caret, and gives way
    // to nothing else's message.
    const QString unknown = m_editor->unknownNameMessage();
    if (!unknown.isEmpty())
        statusBar()->showMessage(unknown);
    else if (!m_nameMessage.isEmpty() && statusBar()->currentMessage() == m_nameMessage)
        statusBar()->clearMessage();
    m_nameMessage = unknown;
    m_router->scheduleUpdate();
}

bool CMainFrame::handleCommand(int id)
{
    switch (id) {
    case ids::ID_CONFIG_ITEMDATA:
        m_reference->SelectItemDataFile();
        return true;
    case ids::ID_CONFIG_NPCDATA:
        m_reference->SelectNpcDataFile();
        return true;
    case ids::ID_CONFIG_HTMLFILE:
        m_reference->SelectHtmlFolder();
        return true;
    case ids::ID_VIEW_TOOLBAR:
        m_wndToolBar->setVisible(!m_wndToolBar->isVisible());
        return true;
    case ids::ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        return true;
    case ids::ID_WINDOW_SPLIT:
        m_splitMove->start();
        return true;
    case ids::ID_VIEW_LINE_NUMBERS: // the script's gutter, also from the other pane
        return m_editor->handleCommand(id);
    case ids::ID_NEXT_PANE:
    case ids::ID_PREV_PANE:
        switchPane(id == ids::ID_NEXT_PANE);
        return true;
    case ids::ID_APP_EXIT:
        close();
        return true;
    default:
        return false;
    }
}

bool CMainFrame::updateCommand(int id, CommandState& state)
{
    switch (id) {
    case ids::ID_CONFIG_ITEMDATA:
    case ids::ID_CONFIG_NPCDATA:
    case ids::ID_CONFIG_HTMLFILE:
    case ids::ID_WINDOW_SPLIT:
    case ids::ID_NEXT_PANE:
    case ids::ID_PREV_PANE:
    case ids::ID_APP_EXIT:
        state.enabled = true;
        return true;
    case ids::ID_VIEW_TOOLBAR:
        state.enabled = true;
        state.checked = !m_wndToolBar->isHidden();
        return true;
    case ids::ID_VIEW_STATUS_BAR:
        state.enabled = true;
        state.checked = !statusBar()->isHidden();
        return true;
    case ids::ID_VIEW_LINE_NUMBERS:
        return m_editor->updateCommand(id, state);
    default:
        return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* e)
{
    if (m_document && !m_document->saveModified()) {
        e->ignore();
        return;
    }
    storePlace();
    e->accept();
}
