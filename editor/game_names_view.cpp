// The view's side of the game's names: unknown names marked, the status
// text, hover tips and F12 to a name's record.
#include "editor/rich_editor_view.h"

#include "document/colour_layer.h"
#include "document/script_buffer.h"
#include "editor/completion_popup.h"
#include "editor/editor_ids.h"
#include "editor/name_tokens.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/text_units.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

struct CRichEditorView::NameAt {
    NameToken token;
    std::u16string word;
    int lineStart;
};

namespace {

std::optional<GameNameKind> gameKindOf(NameTokenKind kind)
{
    switch (kind) {
    case NameTokenKind::Item: return GameNameKind::Item;
    case NameTokenKind::Npc: return GameNameKind::Npc;
    case NameTokenKind::Page: return GameNameKind::Page;
    default: return std::nullopt;
    }
}

QString unknownText(std::u16string_view word)
{
    return QCoreApplication::translate("CRichEditorView", "Unknown name: %1").arg(qtext::fromStd(word));
}

} // namespace

void CRichEditorView::setGameNames(GameNames* names)
{
    m_gameNames = names;
    m_completion->setNames(names);
}

void CRichEditorView::recolourScreen()
{
    m_buffer.colours().forgetColouredLines(); // each line is coloured again as it is shown
    m_nLastTopLine = -1;
    m_completion->invalidate(); // the names changed
}

void CRichEditorView::SetLineMarks(int lineStart, const LineMarks& marks)
{
    m_buffer.colours().setMarks(LineFromChar(lineStart), marks);
}

bool CRichEditorView::markedAt(int position) const
{
    return m_buffer.colours().markedAt(position);
}

std::optional<CRichEditorView::NameAt> CRichEditorView::nameAt(int position) const
{
    if (position < 0)
        position = textCursor().position();
    const int line = LineFromChar(position);
    const std::u16string text = GetLineText(line);
    const int lineStart = LineIndex(line);
    const int offset = position - lineStart;
    const LineColouring colouring = m_colorizer.ColourAround(text, IsInBlockComment(line), offset - 1, offset + 1);
    const auto token = nameTokenAt(nameTokens(colouring, text), offset);
    if (!token)
        return std::nullopt;
    return NameAt{*token, text.substr(std::size_t(token->start), std::size_t(token->end - token->start)), lineStart};
}

QString CRichEditorView::unknownNameMessage() const
{
    if (!m_colorizer.IsMarkingUnknownNames() || textCursor().hasSelection())
        return {};
    const int position = textCursor().position();
    const int line = LineFromChar(position);
    const std::u16string text = GetLineText(line);
    const int offset = position - LineIndex(line);
    // Only the tokens at the caret: on every status update, a long line
    // read whole would cost what colouring it whole does.
    const LineColouring colouring = m_colorizer.ColourAround(text, IsInBlockComment(line), offset - 1, offset + 1);
    const LineMarks marks = m_colorizer.UnknownNameMarks(colouring, text);
    for (const LineMark& mark : marks)
        if (mark.start <= offset && offset <= mark.end)
            return unknownText(std::u16string_view(text).substr(std::size_t(mark.start), std::size_t(mark.end - mark.start)));
    return {};
}

bool CRichEditorView::goToNameRecord(int position)
{
    const auto name = nameAt(position);
    if (!name) {
        m_prompts.beep();
        Q_EMIT statusMessage(tr("No item, NPC or page name here."));
        return false;
    }
    const auto kind = gameKindOf(name->token.kind);
    if (!kind || !m_gameNames || !m_gameNames->showRecord(*kind, name->word)) {
        m_prompts.beep();
        Q_EMIT statusMessage(unknownText(name->word));
        return false;
    }
    setFocus(Qt::OtherFocusReason); // the pane showed the record; the keys stay here
    return true;
}

QString CRichEditorView::nameTipAt(int position) const
{
    if (position < 0 || !m_gameNames)
        return {};
    const auto name = nameAt(position);
    // Only over the name's own characters, not just after it.
    if (!name || position >= name->lineStart + name->token.end)
        return {};
    const auto kind = gameKindOf(name->token.kind);
    return kind ? m_gameNames->details(*kind, name->word) : QString();
}

int CRichEditorView::characterUnder(const QPoint& point) const
{
    const QTextCursor cursor = cursorForPosition(point);
    const QRect at = cursorRect(cursor);
    if (point.y() < at.top() || point.y() > at.bottom())
        return -1; // below the last line
    const QTextBlock block = cursor.block();
    int position = cursor.position();
    // The nearest caret place lies between two characters: the mouse is
    // over the one on its side.
    if (point.x() < at.left())
        --position;
    if (position < block.position() || position >= block.position() + block.length() - 1)
        return -1;
    return position;
}

bool CRichEditorView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = m_bNameTips ? nameTipAt(characterUnder(help->pos())) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            // A page's text is markup: the tip shows it as it stands.
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNoWrap), viewport());
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::ControlModifier) {
            const QPoint point = mouse->position().toPoint();
            const int position = characterUnder(point);
            if (position >= 0 && nameAt(position)) {
                // The caret goes where the click was, as any click puts it,
                // so that a name put in from the pane next lands there.
                setTextCursor(cursorForPosition(point));
                goToNameRecord(position);
                return true;
            }
        }
    }
    return QPlainTextEdit::viewportEvent(e);
}

std::vector<CommandHandler> CRichEditorView::nameCommands()
{
    using namespace ids;
    return {
        {ID_CONFIG_MARK_UNKNOWN, [this] { toggleMarkUnknownNames(); },
         [this] { return CommandState::checkedIf(m_colorizer.IsMarkingUnknownNames()); }},
        {ID_CONFIG_NAME_TIPS, [this] { toggleNameTips(); }, [this] { return CommandState::checkedIf(m_bNameTips); }},
        {ID_CONFIG_COMPLETE_NAMES, [this] { toggleNameCompletion(); },
         [this] { return CommandState::checkedIf(m_completion->isEnabled()); }},
        {ID_EDIT_GOTO_RECORD, [this] { goToNameRecord(-1); }},
    };
}

void CRichEditorView::toggleMarkUnknownNames()
{
    const bool on = !m_colorizer.IsMarkingUnknownNames();
    m_colorizer.SetMarkUnknownNames(on);
    m_profile.writeInt(kOptionSection, QStringLiteral("MarkUnknownNames"), on ? 1 : 0);
    if (!on)
        m_buffer.colours().clearMarks();
    m_buffer.colours().forgetColouredLines();
    m_nLastTopLine = -1;
}

void CRichEditorView::toggleNameTips()
{
    m_bNameTips = !m_bNameTips;
    m_profile.writeInt(kOptionSection, QStringLiteral("NameTips"), m_bNameTips ? 1 : 0);
}

void CRichEditorView::toggleNameCompletion()
{
    const bool on = !m_completion->isEnabled();
    m_completion->setEnabled(on);
    m_profile.writeInt(kOptionSection, QStringLiteral("CompleteNames"), on ? 1 : 0);
}
