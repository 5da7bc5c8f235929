// The editor view's commands, their states, the context menu and the
// status pane.
#include "editor/rich_editor_view.h"

#include "platform/colour.h"
#include "document/colour_layer.h"
#include "document/script_buffer.h"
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

std::vector<CommandHandler> CRichEditorView::editorCommands()
{
    using namespace ids;
    // A Replace All going in by parts is one undo step: edits wait for it.
    // A search takes the rest of a text in first.
    const auto onceLoaded = [this](bool on) { return CommandState::enabledIf(on && !m_buffer.isReplacing()); };
    const auto findAgain = [this](bool down) {
        // The repeat keys ignore the dialog's direction.
        if (!FindText(m_strFind, m_bMatchCase, down))
            reportNotFound();
        showFindHits();
    };
    std::vector<CommandHandler> commands = {
        {ID_EDIT_COPY, [this] { copy(); }, [this] { return CommandState::enabledIf(textCursor().hasSelection()); }},
        {ID_EDIT_CUT, [this] { cut(); }, [=, this] { return onceLoaded(textCursor().hasSelection()); }},
        {ID_EDIT_PASTE, [this] { paste(); }, [=] { return onceLoaded(clipboardOffersText()); }},
        {ID_EDIT_UNDO, [this] { undoStep(false); }, [=, this] { return onceLoaded(document()->isUndoAvailable()); }},
        {ID_EDIT_REDO, [this] { undoStep(true); }, [=, this] { return onceLoaded(document()->isRedoAvailable()); }},
        {ID_EDIT_FIND, [this] { ShowFindReplaceDialog(true); }},
        {ID_EDIT_REPLACE, [this] { ShowFindReplaceDialog(false); }},
        {ID_EDIT_FIND_NEXT, [=] { findAgain(true); }, [this] { return CommandState::enabledIf(!m_strFind.isEmpty()); }},
        {ID_EDIT_FIND_PREVIOUS, [=] { findAgain(false); }, [this] { return CommandState::enabledIf(!m_strFind.isEmpty()); }},
        {ID_EDIT_GOTO_LINE, [this] { GoToLine(); }},
        {ID_CONFIG_AUTOINDENT, [this] { toggleAutoIndent(); },
         [this] { return CommandState::checkedIf(m_bAutoIndent); }},
        {ID_CONFIG_COLORIZE, [this] { toggleColorize(); }, [this] { return CommandState::checkedIf(m_bColorize); }},
        {ID_CONFIG_FONT, [this] { OnConfigFont(); }},
        {ID_VIEW_ZOOM_IN, [this] { zoomText(1); }},
        {ID_VIEW_ZOOM_OUT, [this] { zoomText(-1); }},
        {ID_VIEW_ZOOM_RESET, [this] { resetZoom(); }},
        {ID_VIEW_LINE_NUMBERS, [this] { toggleLineNumbers(); },
         [this] { return CommandState::checkedIf(lineNumbersShown()); }},
    };
    std::ranges::move(nameCommands(), std::back_inserter(commands));
    return commands;
}

void CRichEditorView::toggleLineNumbers()
{
    setLineNumbersShown(!lineNumbersShown());
    m_profile.writeInt(kOptionSection, QStringLiteral("LineNumbers"), lineNumbersShown() ? 1 : 0);
}

void CRichEditorView::undoStep(bool redoing)
{
    // Qt puts the caret where its record of the step says, which for an edit
    // block is often the start of the text, and scrolls there. The caret goes
    // to the end of what the step changed instead, and the view moves only
    // if that is out of view. The step's own change comes first; colouring
    // may mark lines after it.
    // An Undo leaves a step to redo, which a part going in would drop: the
    // rest of a load goes in first.
    m_buffer.completeLoad();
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
    if (m_bColorize) {
        m_nLastTopLine = -1;
        viewport()->update(); // the paint colours what it shows
    } else {
        SetRangeColor(kBlack, kWhite, 0, -1);
        m_buffer.colours().forgetColouredLines();
    }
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
        return tr("Selecting...");
    const QTextBlock block = cursor.block();
    return tr("Line %1, Col %2")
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
        {ids::ID_EDIT_SELECT_ALL, QT_TR_NOOP("Select &All")}, {-1, nullptr},
        {ids::ID_EDIT_CUT, QT_TR_NOOP("Cu&t")}, {ids::ID_EDIT_COPY, QT_TR_NOOP("&Copy")},
        {ids::ID_EDIT_PASTE, QT_TR_NOOP("&Paste")}, {-1, nullptr},
        {ids::ID_EDIT_UNDO, QT_TR_NOOP("&Undo")},
    };
    auto* menu = new QMenu(this);
    for (const Entry& entry : kEntries) {
        if (entry.id < 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(tr(entry.text));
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
