// The typing aids on the view: the line texts go to the plain decisions of
// editor/typing_aids.cpp, and what comes back is applied through a cursor,
// inside the undo step of the key that caused it.
#include "editor/rich_editor_view.h"

#include "document/script_buffer.h"
#include "editor/typing_aids.h"
#include "platform/control_text.h"
#include "platform/prompts.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using typing_aids::LineEdit;

namespace {

typing_aids::LineSource lineSource(const CRichEditorView& view)
{
    return [&view](int line) { return view.GetLineText(line); };
}

// The aids look at the line of the selection start.
typing_aids::Caret caretOf(const CRichEditorView& view)
{
    const QTextCursor cursor = view.textCursor();
    const int start = cursor.selectionStart();
    const int line = view.LineFromChar(start);
    return {line, start - view.LineIndex(line), cursor.hasSelection()};
}

bool fits(const CRichEditorView& view, qint64 growth)
{
    return view.textLength() + growth <= CRichEditorView::kTextLimit;
}

// Applies the edit with a cursor of its own; returns where the caret should
// go afterwards, or -1.
int apply(QTextCursor& cursor, int lineStart, const LineEdit& edit)
{
    cursor.setPosition(lineStart + edit.from);
    cursor.setPosition(lineStart + edit.to, QTextCursor::KeepAnchor);
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    if (!edit.text.empty())
        cursor.insertText(qtext::fromStd(edit.text));
    return edit.caretColumn < 0 ? -1 : lineStart + edit.caretColumn;
}

void putCaret(CRichEditorView& view, int position)
{
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(position);
    view.setTextCursor(cursor);
}

// The edit of the caret's line that must happen before the typed character,
// then the character, both as one undo step. Without a change of the text no
// edit block is opened, so Qt goes on merging typed characters. True when it
// typed the character.
bool editThenType(CRichEditorView& view, const std::optional<LineEdit>& edit, const QString& typed)
{
    if (!edit)
        return false;
    const int lineStart = view.LineIndex(edit->line);
    if (!edit->changes(view.GetLineText(edit->line))) {
        if (edit->caretColumn >= 0)
            putCaret(view, lineStart + edit->caretColumn);
        return false;
    }
    // The character alone fits (the caller checked): it goes in without the aid.
    if (!fits(view, qint64(edit->growth()) + typed.size()))
        return false;
    // The character goes in through the aid's cursor, and the caret moves
    // only once the block is closed: until then the line keeps the layout
    // of its old text, and the control, asked to show a caret or to type
    // in it, reads lines that are not there.
    QTextCursor cursor(view.document());
    cursor.beginEditBlock();
    const int caret = apply(cursor, lineStart, *edit);
    cursor.setPosition(caret >= 0 ? caret : view.textCursor().position());
    cursor.insertText(typed);
    cursor.endEditBlock();
    putCaret(view, cursor.position());
    return true;
}

} // namespace

bool CRichEditorView::IndentSelectedLines(bool outdent)
{
    const QTextCursor selection = textCursor();
    const int firstLine = LineFromChar(selection.selectionStart());
    const int lastLine = LineFromChar(selection.selectionEnd());
    const auto edits = typing_aids::indentLines(lineSource(*this), firstLine, lastLine, outdent);
    if (!edits)
        return false;
    qint64 growth = 0;
    for (const LineEdit& edit : *edits)
        growth += edit.growth();
    // Typing the tab over the selection instead would throw the lines away.
    if (!fits(*this, growth)) {
        m_prompts.beep();
        return true;
    }
    if (!edits->empty()) {
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        for (const LineEdit& edit : *edits)
            apply(cursor, LineIndex(edit.line), edit);
        cursor.endEditBlock();
    }
    QTextCursor lines = textCursor();
    lines.setPosition(LineIndex(firstLine));
    lines.setPosition(LineIndex(lastLine), QTextCursor::KeepAnchor);
    setTextCursor(lines);
    return true;
}

bool CRichEditorView::AutoIndentNewLine(QKeyEvent* e)
{
    const typing_aids::Caret caret = caretOf(*this);
    const std::optional<int> tabs = typing_aids::newLineTabs(GetLineText(caret.line), caret);
    // A break that does not fit is the character handler's to refuse.
    if (!tabs || !fits(*this, 1))
        return false;
    // The tabs only when they fit as well; the break alone otherwise.
    const bool indent = *tabs > 0 && fits(*this, 1 + qint64(*tabs));
    const int linesBefore = lineCount();
    QTextCursor cursor(document());
    if (indent)
        cursor.beginEditBlock();
    TypeKey(e);
    const QTextCursor after = textCursor();
    // Enter with Ctrl or Alt may insert nothing: no tabs on the old line then.
    const bool broke = lineCount() == linesBefore + 1 && !after.hasSelection() && after.atBlockStart()
                       && after.blockNumber() == caret.line + 1;
    if (indent && broke) {
        cursor.setPosition(after.position());
        cursor.insertText(QString(*tabs, u'\t'));
    }
    if (indent)
        cursor.endEditBlock();
    // Not inside the block: the new line's layout is still the one from
    // before its tabs, and showing a caret past that layout's end crashes Qt.
    if (indent && broke)
        setTextCursor(cursor);
    return true;
}

void CRichEditorView::IndentOpeningBrace(QKeyEvent* e)
{
    const auto edit = typing_aids::openingBraceEdit(lineSource(*this), openingLineFinder(), caretOf(*this));
    if (editThenType(*this, edit, e->text()))
        keyTyped(e);
}

void CRichEditorView::OutdentClosingBracket(QKeyEvent* e, char16_t ch)
{
    const auto edit = typing_aids::closingBracketEdit(lineSource(*this), openingLineFinder(), caretOf(*this), ch);
    if (editThenType(*this, edit, e->text()))
        keyTyped(e);
}

void CRichEditorView::AlignColonLine(QKeyEvent* e)
{
    const auto edit = typing_aids::colonEdit(lineSource(*this), openingLineFinder(), caretOf(*this));
    if (editThenType(*this, edit, e->text()))
        keyTyped(e);
}

bool CRichEditorView::SmartHome(Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ControlModifier))
        return false; // Ctrl+Home goes to the start of the text
    QTextCursor cursor = textCursor();
    const int line = LineFromChar(cursor.selectionStart());
    const typing_aids::Selection to = typing_aids::smartHome(
        GetLineText(line), LineIndex(line), cursor.selectionStart(), cursor.selectionEnd(),
        modifiers.testFlag(Qt::ShiftModifier));
    cursor.setPosition(to.anchor);
    cursor.setPosition(to.position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

bool CRichEditorView::GoToMatchingBracket()
{
    const QTextCursor cursor = textCursor();
    const QString text = document()->toRawText();
    const typing_aids::BracketJump jump = typing_aids::matchingBracket(
        qtext::units(text),
        cursor.selectionStart(), cursor.selectionEnd());
    // With more than one character selected no bracket is meant: the
    // selection stays as it is and the key goes on to the control, which
    // does nothing with it.
    if (jump.caret)
        putCaret(*this, *jump.caret);
    return jump.handled;
}

std::function<int(int, char16_t, char16_t)> CRichEditorView::openingLineFinder() const
{
    return [this](int line, char16_t close, char16_t open) {
        if (BracketIndex::answers(close, open))
            return m_buffer.brackets().findOpeningLine(line, close, open);
        return typing_aids::findOpeningLine(lineSource(*this), line, close, open);
    };
}

int CRichEditorView::FindOpeningLine(char16_t close, char16_t open, int from) const
{
    return openingLineFinder()(LineFromChar(from), close, open);
}

char16_t CRichEditorView::GetLastCodeChar(int line) const
{
    return typing_aids::lastCodeChar(GetLineText(line));
}

void CRichEditorView::TypeKey(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool shiftEnter = enter && e->modifiers().testFlag(Qt::ShiftModifier);
    // The control types nothing for Backtab and lets it go, and the window
    // then moves the focus on: Shift+Tab types a tab, as Tab does.
    const bool backtab = e->key() == Qt::Key_Backtab && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!(shiftEnter || backtab) || m_defaultDoneFor == e) {
        DefaultKeyPress(e);
        return;
    }
    // Qt puts a line separator inside the line for Shift+Enter; a line here
    // is a block, so the key goes to the control as a plain Enter.
    QKeyEvent plain(e->type(), backtab ? Qt::Key_Tab : e->key(), e->modifiers() & ~Qt::ShiftModifier,
                    backtab ? QStringLiteral("\t") : e->text(), e->isAutoRepeat(), quint16(e->count()));
    DefaultKeyPress(&plain);
    m_defaultDoneFor = e;
    e->setAccepted(plain.isAccepted());
}
