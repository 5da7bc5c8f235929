#include "app/script_windows.h"

#include "app/main_frame.h"
#include "app/window_geometry.h"
#include "document/recovery_keeper.h"
#include "document/script_buffer.h"
#include "document/tollivar_doc.h"
#include "editor/rich_editor_view.h"
#include "reference/ai_form_view.h"
#include "reference/reference_names.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

namespace {

// How far a new window stands off the one it was opened from, so that both
// title bars show.
constexpr QPoint kCascade{32, 32};

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a), second(b);
    const QString canonicalA = first.canonicalFilePath(), canonicalB = second.canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// A window nobody has used yet: a file from outside may take its place.
bool untouched(const ScriptWindows::Window& window)
{
    const ScriptBuffer& buffer = window.document->buffer();
    return window.document->pathName().isEmpty() && !window.document->isModified() && !buffer.isLoading()
        && buffer.textLength() == 0;
}

} // namespace

ScriptWindows::ScriptWindows(Profile& profile, Prompts& prompts, RecentFiles& recentFiles, ReferenceData& data,
                             CommandTarget& application, QObject* parent)
    : QObject(parent), m_profile(profile), m_prompts(prompts), m_recentFiles(recentFiles), m_data(data),
      m_application(application)
{
}

ScriptWindows::~ScriptWindows()
{
    for (const Window& window : std::exchange(m_open, {}))
        delete window.frame;
    delete m_lastClosed.frame;
    for (const QPointer<CMainFrame>& frame : m_leaving)
        delete frame.data();
}

ScriptWindows::Window ScriptWindows::create()
{
    // The document's buffer outlives the frame's views of it.
    auto* document = new CTollivarDoc(m_prompts, m_recentFiles);
    auto* frame = new CMainFrame(m_profile, m_prompts, m_recentFiles, document->buffer(), &m_data);
    connect(frame, &QObject::destroyed, this, [document] { delete document; });
    frame->setDocument(document);
    frame->setApplication(&m_application);
    document->setShownElsewhere([this, frame](const QString& path) {
        CMainFrame* other = holding(path, frame);
        if (other)
            other->bringToFront();
        return other != nullptr;
    });

    auto* recovery = new RecoveryKeeper(*document, m_prompts, recovery::defaultFolder(), document);
    recovery->setNth(m_created++);
    recovery->setEnabled(m_recoveryEnabled);
    connect(recovery, &RecoveryKeeper::statusMessage, frame, [frame](const QString& text) { frame->statusBar()->showMessage(text); });
    connect(document, &CTollivarDoc::opened, recovery, &RecoveryKeeper::offerCopies);

    // The names colour the lines on screen as soon as they change, not at
    // the next tick.
    CAIFormView* pane = frame->GetReferencePane();
    connect(&pane->names(), &ReferenceNames::changed, frame->GetEditorPane(), &CRichEditorView::OnTimer);
    connect(pane, &CAIFormView::loadProgress, frame, [frame, shown = QString()](const QString& text) mutable {
        // The end of a load takes away its own text, never another's.
        if (!text.isEmpty())
            frame->statusBar()->showMessage(text);
        else if (frame->statusBar()->currentMessage() == shown)
            frame->statusBar()->clearMessage();
        shown = text;
    });
    connect(frame, &CMainFrame::closed, this, [this, frame] { closed(frame); });

    const Window window{frame, document, recovery};
    m_open.push_back(window);
    return window;
}

void ScriptWindows::show(const Window& window)
{
    CMainFrame* previous = nullptr;
    if (CMainFrame* active = qobject_cast<CMainFrame*>(QApplication::activeWindow()); active && active != window.frame)
        previous = active;
    for (auto it = m_open.rbegin(); !previous && it != m_open.rend(); ++it)
        if (it->frame != window.frame && it->frame->isVisible())
            previous = it->frame;
    if (previous) {
        window.frame->setWindowState(window.frame->windowState() & ~Qt::WindowMaximized);
        // Kept on the screen however many windows came before.
        const QRect place = previous->normalGeometry().translated(kCascade);
        window.frame->setGeometry(window_geometry::placed(place, previous->screen()->availableGeometry()));
    }
    // The lists as they stand, or loaded now when this is the first pane.
    window.frame->GetReferencePane()->OnInitialUpdate();
    window.frame->show();
    window.frame->GetEditorPane()->setFocus();
}

CMainFrame* ScriptWindows::openNew()
{
    const Window window = create();
    window.document->fileNew();
    show(window);
    window.frame->bringToFront();
    return window.frame;
}

CMainFrame* ScriptWindows::openFile(const QString& path)
{
    if (CMainFrame* holder = holding(path)) {
        holder->bringToFront();
        return holder;
    }
    CMainFrame* in = front();
    const auto spare = std::find_if(m_open.begin(), m_open.end(), [in](const Window& w) { return w.frame == in; });
    if (spare != m_open.end() && untouched(*spare)) {
        in->bringToFront();
        return spare->document->openDocumentFile(path) ? in : nullptr;
    }
    const Window window = create();
    if (!window.document->openDocumentFile(path)) {
        // Reported; nothing of the file to show.
        m_open.pop_back();
        delete window.frame;
        return nullptr;
    }
    show(window);
    window.frame->bringToFront();
    return window.frame;
}

bool ScriptWindows::closeAll()
{
    for (const Window& window : windows()) {
        // The question names its script; its window is the one in front.
        if (window.document->isModified())
            window.frame->bringToFront();
        if (!window.frame->close())
            return false;
    }
    return true;
}

void ScriptWindows::closed(CMainFrame* frame)
{
    const auto it = std::find_if(m_open.begin(), m_open.end(), [frame](const Window& w) { return w.frame == frame; });
    if (it == m_open.end())
        return;
    const Window window = *it;
    m_open.erase(it);
    if (m_lastClosed.frame) {
        m_lastClosed.frame->deleteLater();
        std::erase_if(m_leaving, [](const QPointer<CMainFrame>& frame) { return frame.isNull(); });
        m_leaving.emplace_back(m_lastClosed.frame);
    }
    // The last one stays until the program ends, which its closing starts.
    m_lastClosed = window;
}

std::vector<ScriptWindows::Window> ScriptWindows::windows() const
{
    return m_open;
}

CMainFrame* ScriptWindows::front() const
{
    for (const Window& window : m_open)
        if (window.frame == QApplication::activeWindow())
            return window.frame;
    return m_open.empty() ? nullptr : m_open.back().frame;
}

ScriptWindows::Window ScriptWindows::first() const
{
    return m_open.empty() ? m_lastClosed : m_open.front();
}

CMainFrame* ScriptWindows::holding(const QString& path, const CMainFrame* except) const
{
    for (const Window& window : m_open) {
        const QString open = window.document->pathName();
        if (window.frame != except && !open.isEmpty() && sameFile(open, path))
            return window.frame;
    }
    return nullptr;
}

void ScriptWindows::setRecoveryEnabled(bool enabled)
{
    m_recoveryEnabled = enabled;
    for (const Window& window : m_open)
        window.recovery->setEnabled(enabled);
}
