#include "app/main_frame.h"

#include "app/app_ids.h"
#include "app/script_split.h"
#include "app/command_table.h"
#include "app/find_in_files_wiring.h"
#include "app/game_names_adapter.h"
#include "app/splitter_keyboard.h"
#include "app/toolbar_icons.h"
#include "app/window_geometry.h"
#include "document/script_buffer.h"
#include "document/tollivar_doc.h"
#include "editor/editor_ids.h"
#include "editor/rich_editor_view.h"
#include "find_in_files/results_pane.h"
#include "platform/command_router.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"
#include "reference/ai_form_view.h"
#include "reference/reference_names.h"

#include <QAction>
#include <QActionGroup>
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
                       ReferenceData* data)
    : m_profile(profile), m_prompts(prompts), m_recentFiles(recentFiles)
{
    m_editor = new CRichEditorView(buffer, profile, prompts);
    m_reference = data ? new CAIFormView(*data, prompts) : new CAIFormView(profile, prompts);
    m_activeEditor = m_editor;
    const ReferenceNames& names = m_reference->names();
    // A name the pane inserts goes to the script view that was worked in last.
    connect(m_reference, &CAIFormView::insertRequested, this,
            [this](const QString& text) { activeEditor()->insertReferenceName(text); });
    m_gameNames = std::make_unique<GameNamesAdapter>(names, *m_reference);
    OnCreateClient();
    m_findInFiles =
        std::make_unique<FindInFilesWiring>(*this, *m_editor, *m_scriptSide, *m_gameNames, profile, prompts);
    m_router = new CommandRouter(this);
    m_router->setChain([this] {
        return std::vector<CommandTarget*>{activeView(), m_document.data(), this, m_application};
    });
    wireView(*m_editor);
    m_split = new ScriptSplit(*m_editor, *m_scriptSide, [this, &buffer] {
        auto* view = new CRichEditorView(buffer, m_profile, m_prompts);
        wireView(*view);
        return view;
    }, this);
    connect(m_split, &ScriptSplit::viewsChanged, m_router, &CommandRouter::scheduleUpdate);
    declareCommands(frameCommands());
    OnCreate();

    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    connect(&names, &ReferenceNames::changed, this, &CMainFrame::refreshStatus);
    connect(&buffer, &ScriptBuffer::modificationChanged, this, [this, &buffer](bool modified) {
        if (!buffer.isTakingLoadedText())
            setWindowModified(modified);
    });
    connect(&buffer, &ScriptBuffer::loadProgress, this, [this](int percent) {
        m_loadMessage = tr("Loading %1\u2026 %2%").arg(m_document ? m_document->title() : QString()).arg(percent);
        statusBar()->showMessage(m_loadMessage);
    });
    connect(&buffer, &ScriptBuffer::replaceProgress, this, [this](int percent) {
        m_loadMessage = tr("Replacing\u2026 %1%").arg(percent);
        statusBar()->showMessage(m_loadMessage);
    });
    connect(&buffer, &ScriptBuffer::partsEnded, this, [this] {
        if (!m_loadMessage.isEmpty() && statusBar()->currentMessage() == m_loadMessage)
            statusBar()->clearMessage();
        m_loadMessage.clear();
    });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, m_router, &CommandRouter::scheduleUpdate);
    connect(&m_recentFiles, &RecentFiles::changed, this, &CMainFrame::rebuildRecentFiles);
    rebuildRecentFiles();
    refreshStatus();
    restorePlace();
}

void CMainFrame::wireView(CRichEditorView& view)
{
    // The script colours the names the pane lists.
    const ReferenceNames& names = m_reference->names();
    view.setNameSets(names.names(NameKind::Item), names.names(NameKind::Npc), names.names(NameKind::Page));
    connect(&names, &ReferenceNames::changed, &view, &CRichEditorView::recolourScreen);
    view.setGameNames(m_gameNames.get());
    view.setCommandRouter(m_router);
    if (m_document)
        connect(m_document, &CTollivarDoc::initialUpdateDue, &view, &CRichEditorView::OnInitialUpdate);
    for (auto changed : {&QPlainTextEdit::cursorPositionChanged, &QPlainTextEdit::selectionChanged})
        connect(&view, changed, this, &CMainFrame::refreshStatus);
    for (auto available : {&QPlainTextEdit::undoAvailable, &QPlainTextEdit::redoAvailable})
        connect(&view, available, this, &CMainFrame::refreshStatus);
    connect(&view, &CRichEditorView::statusMessage, this, [this](const QString& text) {
        m_nameMessage.clear(); // passing: the next move of the caret may clear it
        statusBar()->showMessage(text, 5000);
    });
    // A file dropped on the script opens as File > Open opens it, once the
    // drop is over: the save question must not keep the file manager waiting.
    connect(&view, &CRichEditorView::fileDropped, this, &CMainFrame::openFile, Qt::QueuedConnection);
}

CRichEditorView* CMainFrame::activeEditor() const
{
    CRichEditorView* second = m_split ? m_split->second() : nullptr;
    return second && m_activeEditor == second ? second : m_editor;
}

CRichEditorView* CMainFrame::secondView() const
{
    return m_split->second();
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
    if (place.resultsHeight > 0)
        m_findInFiles->setResultsHeight(place.resultsHeight);
    if (place.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::storePlace()
{
    // A window never shown has no place of its own to keep.
    if (!isVisible())
        return;
    window_geometry::write(m_profile, {normalGeometry(), isMaximized(), m_wndSplitter->sizes().value(0),
                                       m_findInFiles->resultsHeight()});
}

CMainFrame::~CMainFrame()
{
    // Focus moves while the panes are destroyed; this frame is half gone then.
    disconnect(m_focusWatch);
}

void CMainFrame::OnCreateClient()
{
    // The script's side: the script, and the results under it once shown.
    m_scriptSide = new QSplitter(Qt::Vertical);
    m_scriptSide->setChildrenCollapsible(false);
    m_scriptSide->addWidget(m_editor);
    m_wndSplitter = new QSplitter(Qt::Horizontal, this);
    m_wndSplitter->setChildrenCollapsible(false);
    m_wndSplitter->addWidget(m_scriptSide);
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
        QMenu* menu = menuBar()->addMenu(commandText(layout.title));
        for (int id : layout.entries) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == kRecentFilesPlace) {
                m_fileMenu = menu;
                m_recentPlace = menu->addAction(tr("Recent Files"));
                m_recentPlace->setEnabled(false);
            } else if (id == kLanguageMenuPlace) {
                buildLanguageMenu(menu);
            } else {
                menu->addAction(m_router->action(id));
            }
        }
        connect(menu, &QMenu::aboutToShow, m_router, &CommandRouter::updateStates);
    }
}

void CMainFrame::buildLanguageMenu(QMenu* parent)
{
    const MenuSpec& layout = languageMenu();
    QMenu* menu = parent->addMenu(commandText(layout.title));
    // One of them is checked, and shown as a choice of one.
    auto* choices = new QActionGroup(menu);
    for (int id : layout.entries) {
        QAction* action = m_router->action(id);
        choices->addAction(action);
        menu->addAction(action);
    }
    connect(menu, &QMenu::aboutToShow, m_router, &CommandRouter::updateStates);
}

void CMainFrame::buildToolBar()
{
    m_wndToolBar = addToolBar(tr("Toolbar"));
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
    m_wndDlgBar = addToolBar(tr("Banner"));
    m_wndDlgBar->setObjectName(QStringLiteral("banner"));
    auto* banner = new QLabel(tr("Tollivar \u2014 the NPC AI script editor"), m_wndDlgBar);
    banner->setContentsMargins(12, 0, 12, 0);
    m_wndDlgBar->addWidget(banner);
}

void CMainFrame::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    auto* ready = new QLabel(tr("Ready"), bar);
    bar->addWidget(ready, 1);
    // As wide as the editor's widest text for it, in the language shown.
    m_position =
        fixedPane(bar, QCoreApplication::translate("CRichEditorView", "Line %1, Col %2").arg(99999).arg(9999));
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
    m_findInFiles->setDocument(document);
    connect(document, &Document::titleChanged, this, &CMainFrame::refreshTitle);
    connect(document, &CTollivarDoc::statusMessage, statusBar(), [this](const QString& text) { statusBar()->showMessage(text); });
    refreshTitle();
}

CTollivarDoc* CMainFrame::document() const
{
    return m_document.data();
}

void CMainFrame::setApplication(CommandTarget* application)
{
    m_application = application;
}

CommandTarget* CMainFrame::activeView() const
{
    if (m_referenceActive)
        return m_reference;
    return activeEditor();
}

void CMainFrame::followFocus(QWidget* now)
{
    if (!now)
        return;
    CRichEditorView* second = m_split->second();
    if (now == m_editor || m_editor->isAncestorOf(now)) {
        m_referenceActive = false;
        m_activeEditor = m_editor;
    } else if (second && (now == second || second->isAncestorOf(now))) {
        m_referenceActive = false;
        m_activeEditor = second;
    } else if (now == m_reference || m_reference->isAncestorOf(now))
        m_referenceActive = true;
    else
        return;
    m_router->scheduleUpdate();
}

void CMainFrame::switchPane(bool forward)
{
    // Round the script, the results under it while they are shown, the
    // filter line and the list, as they stand on screen. Elsewhere in the
    // reference pane (the tabs, the detail box) is taken as just after the
    // list, in Tab's order.
    const auto [filter, list] = m_reference->focusStops();
    std::vector<QWidget*> stops{m_editor};
    if (CRichEditorView* second = m_split->second())
        stops.push_back(second);
    if (m_findInFiles->resultsShown())
        stops.push_back(&m_findInFiles->resultsPane());
    const std::size_t firstReferenceStop = stops.size();
    stops.push_back(filter);
    stops.push_back(list);
    const std::size_t count = stops.size();
    const QWidget* focus = QApplication::focusWidget();
    std::size_t next = forward ? 1 : count - 1; // from the first view of the script
    if (m_referenceActive)
        next = forward ? 0 : count - 1;
    for (std::size_t at = 0; at < count; ++at)
        if (focus && (focus == stops[at] || stops[at]->isAncestorOf(focus)))
            next = (at + (forward ? 1 : count - 1)) % count;
    m_referenceActive = next >= firstReferenceStop;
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
        action->setStatusTip(tr("Open this document"));
        action->setData(ids::ID_FILE_MRU_FILE1 + i);
        connect(action, &QAction::triggered, this, [this, path] { openRecentFile(path); });
        m_fileMenu->insertAction(m_recentPlace, action);
        m_recentActions.append(action);
    }
}

void CMainFrame::openRecentFile(const QString& path)
{
    if (!m_document || m_document->shownElsewhere(path) || !m_document->saveModified())
        return;
    if (!m_document->openDocumentFile(path))
        m_recentFiles.remove(path); // it is gone or unreadable: it leaves the list
}

void CMainFrame::openFile(const QString& path)
{
    if (m_document && !m_document->shownElsewhere(path) && m_document->saveModified())
        m_document->openDocumentFile(path);
}

void CMainFrame::bringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CMainFrame::refreshTitle()
{
    const QString title = m_document ? escapedForWindowTitle(m_document->title()) : QString();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Tollivar[*]") : title + QStringLiteral("[*] - Tollivar"));
}

void CMainFrame::refreshStatus()
{
    m_position->setText(activeEditor()->StatusPaneText());
    // The message area names an unknown name under the caret, and gives way
    // to nothing else's message.
    const QString unknown = activeEditor()->unknownNameMessage();
    if (!unknown.isEmpty())
        statusBar()->showMessage(unknown);
    else if (!m_nameMessage.isEmpty() && statusBar()->currentMessage() == m_nameMessage)
        statusBar()->clearMessage();
    m_nameMessage = unknown;
    m_router->scheduleUpdate();
}

std::vector<CommandHandler> CMainFrame::frameCommands()
{
    using namespace ids;
    std::vector<CommandHandler> rows = {
        {ID_CONFIG_ITEMDATA, [this] { m_reference->SelectItemDataFile(); }},
        {ID_CONFIG_NPCDATA, [this] { m_reference->SelectNpcDataFile(); }},
        {ID_CONFIG_HTMLFILE, [this] { m_reference->SelectHtmlFolder(); }},
        {ID_VIEW_TOOLBAR, [this] { m_wndToolBar->setVisible(!m_wndToolBar->isVisible()); },
         [this] { return CommandState::checkedIf(!m_wndToolBar->isHidden()); }},
        {ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
         [this] { return CommandState::checkedIf(!statusBar()->isHidden()); }},
        {ID_WINDOW_SPLIT, [this] { m_splitMove->start(); }},
        {ID_VIEW_SPLIT_SCRIPT, [this] { m_split->split(); }, [this] { return CommandState::enabledIf(!m_split->isSplit()); }},
        {ID_VIEW_UNSPLIT_SCRIPT, [this] { m_split->unsplit(); },
         [this] { return CommandState::enabledIf(m_split->isSplit()); }},
        // The script's gutter, also from the other pane.
        *m_editor->commandHandler(ID_VIEW_LINE_NUMBERS),
        {ID_NEXT_PANE, [this] { switchPane(true); }},
        {ID_PREV_PANE, [this] { switchPane(false); }},
        {ID_FILE_CLOSE, [this] { close(); }},
    };
    for (CommandHandler& row : m_findInFiles->commands())
        rows.push_back(std::move(row));
    return rows;
}

void CMainFrame::closeEvent(QCloseEvent* e)
{
    if (m_document && !m_document->saveModified()) {
        e->ignore();
        return;
    }
    storePlace();
    e->accept();
    Q_EMIT closed();
}
