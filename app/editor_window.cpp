#include "app/editor_window.h"

#include "document/tollivar_doc.h"
#include "editor/editor_ids.h"
#include "editor/rich_editor_view.h"
#include "platform/command_router.h"
#include "platform/recent_files.h"
#include "platform/standard_ids.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextDocument>

namespace {

QList<QKeySequence> keys(std::initializer_list<const char*> names)
{
    QList<QKeySequence> out;
    for (const char* name : names)
        out.append(QKeySequence(QString::fromLatin1(name), QKeySequence::PortableText));
    return out;
}

} // namespace

EditorWindow::EditorWindow(Profile& profile, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent)
{
    m_editor = new CRichEditorView(profile, prompts, this);
    setCentralWidget(m_editor);
    m_recentFiles = new RecentFiles(profile, 8, this);
    m_document = new CTollivarDoc(prompts, *m_recentFiles, [this] { return m_editor; }, this);
    m_document->setText(m_editor->document());
    connect(m_document, &Document::titleChanged, this, &EditorWindow::refreshTitle);
    m_document->fileNew();

    m_router = new CommandRouter(this);
    m_router->setChain([this] { return std::vector<CommandTarget*>{m_editor, m_document}; });
    m_editor->setCommandRouter(m_router);
    buildCommands();

    m_position = new QLabel(this);
    statusBar()->addPermanentWidget(m_position);
    statusBar()->showMessage(QStringLiteral("Ready"));

    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this, &EditorWindow::refreshStatus);
    connect(m_editor, &QPlainTextEdit::selectionChanged, this, &EditorWindow::refreshStatus);
    connect(m_editor, &QPlainTextEdit::undoAvailable, this, &EditorWindow::refreshStatus);
    connect(m_editor->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, m_router, &CommandRouter::scheduleUpdate);
    refreshStatus();
    resize(900, 640);
}

void EditorWindow::buildCommands()
{
    const CommandSpec specs[] = {
        {ids::ID_FILE_NEW, QStringLiteral("&New\tCtrl+N"), keys({"Ctrl+N"}),
         QStringLiteral("Create a new document"), QStringLiteral("New")},
        {ids::ID_FILE_OPEN, QStringLiteral("&Open...\tCtrl+O"), keys({"Ctrl+O"}),
         QStringLiteral("Open an existing document"), QStringLiteral("Open")},
        {ids::ID_FILE_SAVE, QStringLiteral("&Save\tCtrl+S"), keys({"Ctrl+S"}),
         QStringLiteral("Save the active document"), QStringLiteral("Save")},
        {ids::ID_FILE_SAVE_AS, QStringLiteral("Save &As..."), {},
         QStringLiteral("Save the active document with a new name"), QStringLiteral("Save As")},
        {ids::ID_EDIT_UNDO, QStringLiteral("&Undo\tCtrl+Z"), keys({"Ctrl+Z", "Alt+Backspace"}),
         QStringLiteral("Undo the last action"), QStringLiteral("Undo")},
        {ids::ID_EDIT_CUT, QStringLiteral("Cu&t\tCtrl+X"), keys({"Ctrl+X", "Shift+Del"}),
         QStringLiteral("Cut the selection and put it on the Clipboard"), QStringLiteral("Cut")},
        {ids::ID_EDIT_COPY, QStringLiteral("&Copy\tCtrl+C"), keys({"Ctrl+C", "Ctrl+Ins"}),
         QStringLiteral("Copy the selection and put it on the Clipboard"), QStringLiteral("Copy")},
        {ids::ID_EDIT_PASTE, QStringLiteral("&Paste\tCtrl+V"), keys({"Ctrl+V", "Shift+Ins"}),
         QStringLiteral("Insert Clipboard contents"), QStringLiteral("Paste")},
        {ids::ID_EDIT_SELECT_ALL, QStringLiteral("Select &All"), {}, {}, {}},
        {ids::ID_CONFIG_AUTOINDENT, QStringLiteral("&Auto Indent"), {}, {}, {}},
        {ids::ID_CONFIG_COLORIZE, QStringLiteral("&Colorize"), {}, {}, {}},
    };
    for (const CommandSpec& spec : specs)
        m_router->addCommand(spec);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(m_router->action(ids::ID_FILE_NEW));
    file->addAction(m_router->action(ids::ID_FILE_OPEN));
    file->addAction(m_router->action(ids::ID_FILE_SAVE));
    file->addAction(m_router->action(ids::ID_FILE_SAVE_AS));
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(m_router->action(ids::ID_EDIT_UNDO));
    edit->addSeparator();
    edit->addAction(m_router->action(ids::ID_EDIT_CUT));
    edit->addAction(m_router->action(ids::ID_EDIT_COPY));
    edit->addAction(m_router->action(ids::ID_EDIT_PASTE));
    QMenu* config = menuBar()->addMenu(QStringLiteral("&Config"));
    config->addAction(m_router->action(ids::ID_CONFIG_AUTOINDENT));
    config->addAction(m_router->action(ids::ID_CONFIG_COLORIZE));
    for (QMenu* menu : {file, edit, config})
        connect(menu, &QMenu::aboutToShow, m_router, &CommandRouter::updateStates);
    m_router->updateStates();
}

void EditorWindow::refreshTitle()
{
    setWindowTitle(m_document->title() + QStringLiteral("[*] - Tollivar"));
}

void EditorWindow::closeEvent(QCloseEvent* e)
{
    if (m_document->saveModified())
        e->accept();
    else
        e->ignore();
}

void EditorWindow::refreshStatus()
{
    m_position->setText(m_editor->StatusPaneText());
    m_router->scheduleUpdate();
}
