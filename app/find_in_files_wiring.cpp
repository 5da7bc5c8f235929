#include "app/find_in_files_wiring.h"

#include "app/app_ids.h"
#include "document/script_buffer.h"
#include "document/script_check.h"
#include "document/tollivar_doc.h"
#include "editor/game_names.h"
#include "editor/rich_editor_view.h"
#include "find_in_files/find_in_files_dialog.h"
#include "find_in_files/find_in_files_options.h"
#include "find_in_files/folder_search.h"
#include "find_in_files/results_pane.h"
#include "find_in_files/search_summary.h"
#include "platform/profile.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTextCursor>

#include <algorithm>

namespace {

const QString kResultsShownKey = QStringLiteral("ResultsPane");
constexpr int kDefaultResultsHeight = 200;

// Two names of one file, also through a link; a file that is gone by its path.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    const QString canonicalFirst = first.canonicalFilePath();
    const QString canonicalSecond = second.canonicalFilePath();
    if (!canonicalFirst.isEmpty() && !canonicalSecond.isEmpty())
        return canonicalFirst == canonicalSecond;
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

} // namespace

FindInFilesWiring::FindInFilesWiring(QMainWindow& window, CRichEditorView& editor, QSplitter& scriptSide,
                                     const GameNames& names, Profile& profile, Prompts& prompts)
    : m_window(window), m_editor(editor), m_scriptSide(scriptSide), m_names(names), m_profile(profile),
      m_prompts(prompts), m_search(new FolderSearch(this)), m_pane(new FindResultsPane),
      m_resultsHeight(kDefaultResultsHeight)
{
    m_pane->setObjectName(QStringLiteral("results"));
    m_pane->hide();
    m_scriptSide.addWidget(m_pane);
    // A taller window gives the script the room, not the results.
    m_scriptSide.setStretchFactor(0, 1);
    m_scriptSide.setStretchFactor(1, 0);
    m_pane->follow(*m_search);
    connect(&m_scriptSide, &QSplitter::splitterMoved, this, [this] {
        if (resultsShown())
            m_resultsHeight = m_scriptSide.sizes().value(1);
    });
    connect(m_pane, &FindResultsPane::openRequested, this,
            [this](const QString& path, int line, int column, int length) { openHit(path, line, column, length); });

    connect(m_search, &FolderSearch::started, this, [this] {
        showResults(true);
        showStatus(progressText(m_search->task(), 0, 0));
    });
    connect(m_search, &FolderSearch::progress, this,
            [this](int searched, int total) { showStatus(progressText(m_search->task(), searched, total)); });
    connect(m_search, &FolderSearch::finished, this,
            [this](const FindSummary& summary) { showStatus(summaryText(summary)); });

    m_window.installEventFilter(this);
    m_scriptSide.installEventFilter(this);

    if (m_profile.readInt(kOptionSection, kResultsShownKey, 0) != 0)
        showResults(true);
}

FindInFilesWiring::~FindInFilesWiring() = default;

void FindInFilesWiring::setDocument(CTollivarDoc* document)
{
    m_document = document;
}

std::vector<CommandHandler> FindInFilesWiring::commands()
{
    using namespace ids;
    return {
        {ID_EDIT_FIND_IN_FILES, [this] { showDialog(); }},
        {ID_EDIT_CHECK_FOLDER, [this] { showCheckDialog(); }},
        {ID_EDIT_NEXT_HIT, [this] { stepHit(true); }},
        {ID_EDIT_PREVIOUS_HIT, [this] { stepHit(false); }},
        {ID_VIEW_RESULTS, [this] { showResults(!resultsShown()); },
         [this] { return CommandState::checkedIf(resultsShown()); }},
    };
}

bool FindInFilesWiring::resultsShown() const
{
    return !m_pane->isHidden();
}

void FindInFilesWiring::showResults(bool shown)
{
    if (shown == resultsShown())
        return;
    if (shown) {
        m_pane->show();
        setResultsHeight(m_resultsHeight);
    } else {
        m_resultsHeight = resultsHeight();
        const QWidget* focus = QApplication::focusWidget();
        const bool hadFocus = focus && m_pane->isAncestorOf(focus);
        m_pane->hide();
        m_scriptSide.refresh(); // the script takes the room now, not at the next layout pass
        if (hadFocus)
            m_editor.setFocus();
    }
    m_profile.writeInt(kOptionSection, kResultsShownKey, shown ? 1 : 0);
}

int FindInFilesWiring::resultsHeight() const
{
    const int shownHeight = m_scriptSide.sizes().value(1);
    return resultsShown() && shownHeight > 0 ? shownHeight : m_resultsHeight;
}

void FindInFilesWiring::setResultsHeight(int height)
{
    m_resultsHeight = std::max(1, height);
    if (!resultsShown())
        return;
    // Before the window first shows, the splitter would share out its real
    // height in proportion: the height is set once it has it.
    if (!m_scriptSide.isVisible()) {
        m_heightOnShow = true;
        return;
    }
    m_scriptSide.refresh();
    const QList<int> sizes = m_scriptSide.sizes();
    const int total = std::max(sizes.value(0) + sizes.value(1), m_scriptSide.height());
    // The script keeps a few lines whatever was stored.
    const int results = std::clamp(m_resultsHeight, 1, std::max(1, total - total / 4));
    m_scriptSide.setSizes({std::max(1, total - results), results});
}

FindInFilesOptions FindInFilesWiring::storedOptions() const
{
    FindInFilesOptions options = readFindInFilesOptions(m_profile);
    // The folder last searched or checked; before any, the open script's.
    if (options.folder.isEmpty() && m_document && !m_document->pathName().isEmpty())
        options.folder = QDir::toNativeSeparators(QFileInfo(m_document->pathName()).absolutePath());
    return options;
}

FindInFilesOptions FindInFilesWiring::dialogOptions() const
{
    FindInFilesOptions options = storedOptions();
    // A word chosen in the script is what is looked for, as with Find.
    const QTextCursor selection = m_editor.textCursor();
    if (selection.hasSelection() && selection.block().contains(selection.selectionStart())
        && selection.block().contains(selection.selectionEnd()))
        options.text.findWhat = selection.selectedText();
    return options;
}

void FindInFilesWiring::showDialog()
{
    if (!m_dialog) {
        m_dialog = new FindInFilesDialog(dialogOptions(), m_prompts, &m_window);
        connect(m_dialog, &FindInFilesDialog::findRequested, this, &FindInFilesWiring::startSearch);
    } else {
        m_dialog->setOptions(dialogOptions());
    }
    m_dialog->open();
}

void FindInFilesWiring::showCheckDialog()
{
    if (!m_checkDialog) {
        m_checkDialog = new FindInFilesDialog(FindInFilesDialog::Purpose::Check, storedOptions(), m_prompts, &m_window);
        connect(m_checkDialog, &FindInFilesDialog::checkRequested, this, &FindInFilesWiring::startCheck);
    } else {
        m_checkDialog->setOptions(storedOptions());
    }
    m_checkDialog->open();
}

void FindInFilesWiring::startSearch(const FindInFilesOptions& options)
{
    writeFindInFilesOptions(m_profile, options); // a failed write is reported by the profile
    QString error;
    if (!m_search->start(options, &error))
        m_prompts.message(error);
}

void FindInFilesWiring::startCheck(const FindInFilesOptions& options)
{
    // The folder and files are Find in Files' too; its text stays as stored.
    FindInFilesOptions stored = readFindInFilesOptions(m_profile);
    stored.folder = options.folder;
    stored.files = options.files;
    stored.subfolders = options.subfolders;
    writeFindInFilesOptions(m_profile, stored);
    // The names as the lists hold them now; the threads share their arrays.
    m_search->startCheck(options,
                         {m_names.names(GameNameKind::Item), m_names.names(GameNameKind::Npc),
                          m_names.names(GameNameKind::Page)});
}

void FindInFilesWiring::stepHit(bool forward)
{
    QListView* list = m_pane->list();
    const QModelIndex before = list->currentIndex();
    m_openCancelled = false;
    if (!(forward ? m_pane->nextHit() : m_pane->previousHit())) {
        m_prompts.beep();
        return;
    }
    // Cancelled at the save question: the next F4 asks for the same hit again.
    if (m_openCancelled)
        list->setCurrentIndex(before);
}

bool FindInFilesWiring::isOpenScript(const QString& path) const
{
    return m_document && !m_document->pathName().isEmpty() && sameFile(m_document->pathName(), path);
}

bool FindInFilesWiring::openHit(const QString& path, int line, int column, int length)
{
    m_openCancelled = false;
    if (!m_document)
        return false;
    if (!isOpenScript(path)) {
        // As File > Open: the save question, then the file, which may be
        // refused (reported, leaving an untitled script) or fail to open
        // (reported, leaving the script as it was).
        if (!m_document->saveModified()) {
            m_openCancelled = true;
            return false;
        }
        if (!m_document->openDocumentFile(path) || !isOpenScript(path))
            return false;
    }
    const Hit hit{path, line, column, length};
    // Lines still to come of a large script go in first.
    if (line >= m_editor.lineCount())
        m_editor.buffer().completeLoad();
    selectHit(hit);
    m_editor.setFocus();
    return true;
}

void FindInFilesWiring::selectHit(const Hit& hit)
{
    // Line and column count as the status bar counts them, a tab being one
    // column; a file changed since the search still gets a place in its text.
    const ScriptBuffer& text = m_editor.buffer();
    const int line = std::clamp(hit.line - 1, 0, text.lineCount() - 1);
    const int start = text.lineStart(line);
    const int lineLength = int(text.lineText(line).size());
    const int from = std::clamp(hit.column - 1, 0, lineLength);
    const int to = std::clamp(from + hit.length, from, lineLength);
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(start + from);
    cursor.setPosition(start + to, QTextCursor::KeepAnchor);
    const bool onScreen = hit.line - 1 >= m_editor.FirstVisibleLine() && hit.line - 1 <= m_editor.LastVisibleLine();
    m_editor.setTextCursor(cursor);
    // A hit out of sight comes to the middle; one on screen leaves the view where it is.
    if (onScreen)
        m_editor.ensureCursorVisible();
    else
        m_editor.centerCursor();
}

void FindInFilesWiring::showStatus(const QString& text)
{
    m_window.statusBar()->showMessage(text);
}

bool FindInFilesWiring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_scriptSide && event->type() == QEvent::Show && m_heightOnShow) {
        m_heightOnShow = false;
        setResultsHeight(m_resultsHeight);
    }
    if (watched == &m_window && event->type() == QEvent::KeyPress && m_search->isRunning()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_search->stop();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
