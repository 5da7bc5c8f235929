// The editor view's commands, their states, the context menu and the
// status pane.
#include "editor/rich_editor_view.h"

#include "document/colour.h"
#include "editor/editor_ids.h"
#include "platform/command_router.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/standard_ids.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <algorithm>
#include <iterator>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextBlock>

namespace {

bool clipboardOffersText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

bool CRichEditorView::handleCommand(int id)
{
    if (handleNameCommand(id))
        return true;
    switch (id) {
    case ids::ID_EDIT_COPY:
        copy();
        return true;
    case ids::ID_EDIT_CUT:
        cut();
        return true;
    case ids::ID_EDIT_PASTE:
        paste();
        return true;
    case ids::ID_EDIT_UNDO:
        undoStep(false);
        return true;
    case ids::ID_EDIT_REDO:
        undoStep(true);
        return true;
    case ids::ID_CONFIG_AUTOINDENT:
        toggleAutoIndent();
        return true;
    case ids::ID_CONFIG_COLORIZE:
        toggleColorize();
        return true;
    case ids::ID_EDIT_FIND:
    case ids::ID_EDIT_REPLACE:
        ShowFindReplaceDialog(id == ids::ID_EDIT_FIND);
        return true;
    case ids::ID_EDIT_FIND_NEXT:
    case ids::ID_EDIT_FIND_PREVIOUS:
        // The repeat keys ignore the dialog's direction.
        if (!FindText(m_strFind, m_bMatchCase, id == ids::ID_EDIT_FIND_NEXT))
            reportNotFound();
        showFindHits();
        return true;
    case ids::ID_CONFIG_FONT:
        OnConfigFont();
        return true;
    case ids::ID_EDIT_GOTO_LINE:
        GoToLine();
        return true;
    case ids::ID_VIEW_ZOOM_IN:
        zoomText(1);
        return true;
    case ids::ID_VIEW_ZOOM_OUT:
        zoomText(-1);
        return true;
    case ids::ID_VIEW_ZOOM_RESET:
        resetZoom();
        return true;
    case ids::ID_VIEW_LINE_NUMBERS:
        setLineNumbersShown(!lineNumbersShown());
        m_profile.writeInt(kOptionSection, QStringLiteral("LineNumbers"), lineNumbersShown() ? 1 : 0);
        return true;
    default:
        return false;
    }
}

bool CRichEditorView::updateCommand(int id, CommandState& state)
{
    // What changes or searches the text waits for all of it.
    static constexpr int kWaitForLoad[] = {ids::ID_EDIT_CUT, ids::ID_EDIT_PASTE, ids::ID_EDIT_UNDO,
                                           ids::ID_EDIT_REDO, ids::ID_EDIT_FIND, ids::ID_EDIT_REPLACE,
                                           ids::ID_EDIT_FIND_NEXT, ids::ID_EDIT_FIND_PREVIOUS};
    if (isLoading() && std::ranges::find(kWaitForLoad, id) != std::end(kWaitForLoad)) {
        state.enabled = false;
        return true;
    }
    if (updateNameCommand(id, state))
        return true;
    switch (id) {
    case ids::ID_EDIT_COPY:
    case ids::ID_EDIT_CUT:
        state.enabled = textCursor().hasSelection();
        return true;
    case ids::ID_EDIT_PASTE:
        state.enabled = clipboardOffersText();
        return true;
    case ids::ID_EDIT_UNDO:
        state.enabled = document()->isUndoAvailable();
        return true;
    case ids::ID_EDIT_REDO:
        state.enabled = document()->isRedoAvailable();
        return true;
    case ids::ID_CONFIG_AUTOINDENT:
        state.enabled = true;
        state.checked = m_bAutoIndent;
        return true;
    case ids::ID_CONFIG_COLORIZE:
        state.enabled = true;
        state.checked = m_bColorize;
        return true;
    case ids::ID_VIEW_LINE_NUMBERS:
        state.enabled = true;
        state.checked = lineNumbersShown();
        return true;
    case ids::ID_EDIT_FIND:
    case ids::ID_EDIT_REPLACE:
    case ids::ID_CONFIG_FONT:
    case ids::ID_EDIT_GOTO_LINE:
    case ids::ID_VIEW_ZOOM_IN:
    case ids::ID_VIEW_ZOOM_OUT:
    case ids::ID_VIEW_ZOOM_RESET:
        state.enabled = true;
        return true;
    case ids::ID_EDIT_FIND_NEXT:
    case ids::ID_EDIT_FIND_PREVIOUS:
        state.enabled = !m_strFind.isEmpty();
        return true;
    default:
        return false;
    }
}

void CRichEditorView::undoStep(bool redoing)
{
    // Qt puts the caret where its record of the step says, which for an edit
    // block is often the start of the text, and scrolls there. The caret goes
    // to the end of what the step changed instead, and the view moves only
    // if that is out of view. The step's own change comes first; colouring
    // may mark lines after it.
    std::optional<int> changedUpTo;
    const QMetaObject::Connection watch = connect(document(), &QTextDocument::contentsChange, this,
                                                  [&changedUpTo](int position, int, int added) {
                                                      if (!changedUpTo)
                                                          changedUpTo = position + added;
                                                  });
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    redoing ? redo() : undo();
    disconnect(watch);
    if (!changedUpTo)
        return;
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
    QTextCursor caret(document());
    caret.setPosition(std::clamp(*changedUpTo, 0, textLength()));
    setTextCursor(caret);
}

void CRichEditorView::setColorizing(bool on)
{
    m_bColorize = on;
    if (m_bColorize)
        m_nLastTopLine = -1;
    else
        SetRangeColor(kBlack, kWhite, 0, -1);
}

void CRichEditorView::toggleColorize()
{
    setColorizing(!m_bColorize);
    m_profile.writeInt(kOptionSection, QStringLiteral("Colorize"), m_bColorize ? 1 : 0);
}

void CRichEditorView::toggleAutoIndent()
{
    m_bAutoIndent = !m_bAutoIndent;
    m_profile.writeInt(kOptionSection, QStringLiteral("AutoIndent"), m_bAutoIndent ? 1 : 0);
}

QString CRichEditorView::StatusPaneText() const
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return QStringLiteral("Selecting...");
    const QTextBlock block = cursor.block();
    return QStringLiteral("Line %1, Col %2")
        .arg(block.blockNumber() + 1)
        .arg(cursor.position() - block.position() + 1);
}

QMenu* CRichEditorView::createContextMenu()
{
    struct Entry {
        int id;
        const char* text;
    };
    static constexpr Entry kEntries[] = {
        {ids::ID_EDIT_SELECT_ALL, "Select &All"}, {-1, nullptr},
        {ids::ID_EDIT_CUT, "Cu&t"}, {ids::ID_EDIT_COPY, "&Copy"}, {ids::ID_EDIT_PASTE, "&Paste"}, {-1, nullptr},
        {ids::ID_EDIT_UNDO, "&Undo"},
    };
    auto* menu = new QMenu(this);
    for (const Entry& entry : kEntries) {
        if (entry.id < 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(entry.text));
        action->setData(entry.id);
        // Select All has no handler anywhere, so it is never enabled.
        action->setEnabled(m_router && m_router->stateOf(entry.id).enabled);
        const int id = entry.id;
        connect(action, &QAction::triggered, this, [this, id] {
            if (m_router)
                m_router->execute(id);
        });
    }
    return menu;
}

void CRichEditorView::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}
