// The two phases of a key: key-down, then the character it carries.
#include "editor/rich_editor_view.h"

#include "editor/completion_popup.h"
#include "platform/prompts.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QScopedValueRollback>

namespace {

// Positions the key's own insertion adds, 0 when it inserts nothing.
int insertedByKey(const QKeyEvent* e)
{
    // Qt types nothing for a key with Ctrl, Tab and Enter included; Ctrl
    // with Alt is AltGr on some platforms, which types "{" on many layouts.
    const Qt::KeyboardModifiers modifiers = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (modifiers == Qt::ControlModifier)
        return 0;
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // types a tab too (TypeKey)
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 1;
    default:
        break;
    }
    const QString text = e->text();
    if (text.isEmpty())
        return 0;
    const char16_t c = text.at(0).unicode();
    return c < 0x20 || c == 0x7F ? 0 : int(text.size());
}

bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// A line too wide for Qt's coordinates is shown in rows (the document's
// layout breaks it); End still goes to the end of the line, not of the row,
// as Home goes to its start.
bool endOfLineShownInRows(QPlainTextEdit& edit, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ControlModifier))
        return false;
    QTextCursor cursor = edit.textCursor();
    if (cursor.block().layout()->lineCount() < 2)
        return false;
    cursor.movePosition(QTextCursor::EndOfBlock,
                        modifiers.testFlag(Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    edit.setTextCursor(cursor);
    return true;
}

} // namespace

bool CRichEditorView::OnKeyDown(QKeyEvent* e)
{
    if (m_completion->takeKey(e))
        return true;
    // Qt's own Undo and Redo keys that the frame does not take run the
    // commands too, not the control's Undo, which loses the caret's place.
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        undoStep(e->matches(QKeySequence::Redo));
        return true;
    }
    const Qt::KeyboardModifiers modifiers = e->modifiers();
    // Qt names the "]" key of a US keyboard Key_BracketRight.
    if (e->key() == Qt::Key_BracketRight && modifiers.testFlag(Qt::ControlModifier) && GoToMatchingBracket())
        return true;
    if (e->key() == Qt::Key_Home && SmartHome(modifiers))
        return true;
    if (e->key() == Qt::Key_End && endOfLineShownInRows(*this, modifiers))
        return true;
    if (m_bAutoIndent && isEnter(e) && AutoIndentNewLine(e)) {
        // Enter is a typed character too: its new line gets its colours now.
        if (m_bColorize)
            m_colorizer.ColorizeLine(*this, -1, IsInBlockComment(-1));
        return true;
    }
    return false;
}

void CRichEditorView::OnChar(QKeyEvent* e)
{
    const QScopedValueRollback colourTyped(m_colourTypedLine, m_bColorize);
    if (m_bAutoIndent && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
        // Shift+Tab mostly arrives as Backtab, without Shift or text.
        const bool outdent = e->key() == Qt::Key_Backtab || e->modifiers().testFlag(Qt::ShiftModifier);
        if (IndentSelectedLines(outdent))
            return; // no tab goes in, and no line is recoloured
    }
    const int inserted = insertedByKey(e);
    if (inserted > 0 && wouldPassLimit(inserted)) {
        m_prompts.beep();
        return;
    }
    if (m_bAutoIndent && inserted == 1 && e->text().size() == 1) {
        // The aids edit the line before the character goes in; one that
        // edits types the character itself, in the same undo step.
        switch (const char16_t ch = e->text().at(0).unicode()) {
        case u')':
        case u']':
        case u'}':
            OutdentClosingBracket(e, ch);
            break;
        case u':':
            AlignColonLine(e);
            break;
        case u'{':
            IndentOpeningBrace(e);
            break;
        default:
            break;
        }
    }
    TypeKey(e); // nothing more when an aid typed it already
    if (inserted > 0 && !e->text().isEmpty() && e->text().at(0) >= u' ')
        m_completion->typed();
    // The key's last change coloured the caret's line already, unless
    // something changed after it or the caret left that line.
    const bool colouredAlready = m_colouredInChange.change == m_changesFollowed &&
                                 m_colouredInChange.line == LineFromChar(-1);
    if (m_bColorize && !colouredAlready)
        m_colorizer.ColorizeLine(*this, -1, IsInBlockComment(-1));
}
