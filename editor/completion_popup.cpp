#include "editor/completion_popup.h"

#include "editor/colorizer.h"
#include "editor/rich_editor_view.h"
#include "editor/tokenizer.h"
#include "platform/text_units.h"

#include <QAbstractListModel>
#include <QAbstractItemView>
#include <QBrush>
#include <QCompleter>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {

QColor qColour(Colour c)
{
    return QColor(int(redOf(c)), int(greenOf(c)), int(blueOf(c)));
}

ClassColours coloursOfKind(GameNameKind kind)
{
    switch (kind) {
    case GameNameKind::Item: return coloursOf(TokenClass::ItemName);
    case GameNameKind::Npc: return coloursOf(TokenClass::NpcName);
    case GameNameKind::Page: break;
    }
    return coloursOf(TokenClass::HtmlName);
}

// The class of the colouring at `offset`; Plain where no span covers it.
TokenClass classAt(const LineColouring& colouring, int offset)
{
    for (const ColouredSpan& span : colouring.spans)
        if (span.start <= offset && offset < span.end)
            return span.tokenClass;
    return TokenClass::Plain;
}

// The token of the line that holds the character before `caret`.
std::optional<Token> tokenBefore(std::u16string_view text, int caret)
{
    if (caret <= 0)
        return std::nullopt;
    for (int pos = 0; pos < int(text.size());) {
        const Token token = GetNextToken(text, pos);
        if (token.empty())
            return std::nullopt;
        if (token.start < caret && caret - 1 <= token.end)
            return token;
        pos = token.end + 1;
    }
    return std::nullopt;
}

} // namespace

// Only the names that match, so that a keystroke never builds a model of
// every name.
class NameRangeModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void show(const NameIndex* index, std::vector<int> rows)
    {
        beginResetModel();
        m_index = index;
        m_rows = std::move(rows);
        endResetModel();
    }
    const CompletionName& name(int row) const { return m_index->names()[std::size_t(m_rows[std::size_t(row)])]; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(m_rows.size()))
            return {};
        const CompletionName& n = name(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return qtext::fromStd(n.text);
        case Qt::ForegroundRole:
            return QBrush(qColour(coloursOfKind(n.kind).foreground));
        case Qt::BackgroundRole:
            return QBrush(qColour(coloursOfKind(n.kind).background));
        default:
            return {};
        }
    }

private:
    const NameIndex* m_index = nullptr;
    std::vector<int> m_rows;
};

CompletionPopup::CompletionPopup(CRichEditorView& view, LineColours lineColours)
    : QObject(&view), m_view(view), m_lineColours(std::move(lineColours)), m_completer(new QCompleter(this)),
      m_model(new NameRangeModel(this))
{
    auto* list = new QListView;
    list->setUniformItemSizes(true); // many rows, one height: no row is measured
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_completer->setPopup(list);
    m_completer->setModel(m_model);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWrapAround(false);
    m_completer->setWidget(&m_view);
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        if (index.isValid())
            this->list()->setCurrentIndex(index);
        choose();
    });
    connect(&m_view, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (isOpen()) {
            narrow();
            return;
        }
        m_word.reset(); // closed from outside, by a click elsewhere
        // Escape holds for its word only.
        if (m_dismissedAnchor >= 0) {
            const auto word = wordAtCaret(true);
            if (!word || word->anchor != m_dismissedAnchor)
                m_dismissedAnchor = -1;
        }
    });
}

CompletionPopup::~CompletionPopup() = default;

QAbstractItemView* CompletionPopup::list() const
{
    return m_completer->popup();
}

void CompletionPopup::invalidate()
{
    // The old indexes hold 100,000 names each: they are freed beside the
    // window too.
    std::shared_ptr<NameIndex> retiredAt(m_atNames.release()), retiredPages(m_pageNames.release());
    ++m_generation;
    if (isOpen())
        narrow(); // builds what it needs at once
    if (!m_names)
        return;
    // Copying and sorting 100,000 names takes longer than a frame: the sets
    // are taken as they are (their words shared, not copied) and indexed
    // beside the window, before the first keystroke needs them (which
    // builds them itself should it come first).
    const QPointer<CompletionPopup> self(this);
    QThreadPool::globalInstance()->start([self, generation = m_generation, retiredAt, retiredPages,
                                          at = setsOf(*m_names, {GameNameKind::Item, GameNameKind::Npc}),
                                          pages = setsOf(*m_names, {GameNameKind::Page})]() mutable {
        retiredAt.reset();
        retiredPages.reset();
        const auto atIndex = std::make_shared<NameIndex>(gatherNames(at));
        const auto pageIndex = std::make_shared<NameIndex>(gatherNames(pages));
        QMetaObject::invokeMethod(
            qApp,
            [self, generation, atIndex, pageIndex] {
                if (!self || generation != self->m_generation)
                    return; // the names changed again meanwhile
                if (!self->m_atNames)
                    self->m_atNames = std::make_unique<NameIndex>(std::move(*atIndex));
                if (!self->m_pageNames)
                    self->m_pageNames = std::make_unique<NameIndex>(std::move(*pageIndex));
            },
            Qt::QueuedConnection);
    });
}

void CompletionPopup::setEnabled(bool on)
{
    m_enabled = on;
    if (!on && !m_explicit)
        close();
}

const NameIndex& CompletionPopup::indexFor(bool page)
{
    std::unique_ptr<NameIndex>& index = page ? m_pageNames : m_atNames;
    if (!index) {
        index = m_names ? (page ? std::make_unique<NameIndex>(*m_names, std::initializer_list<GameNameKind>{GameNameKind::Page})
                                : std::make_unique<NameIndex>(*m_names, std::initializer_list<GameNameKind>{GameNameKind::Item, GameNameKind::Npc}))
                        : std::make_unique<NameIndex>();
    }
    return *index;
}

bool CompletionPopup::isOpen() const
{
    return m_word && list()->isVisible();
}

QStringList CompletionPopup::listed() const
{
    QStringList out;
    if (!isOpen())
        return out;
    for (int row = 0; row < m_model->rowCount(); ++row)
        out.append(m_model->data(m_model->index(row, 0), Qt::DisplayRole).toString());
    return out;
}

QString CompletionPopup::current() const
{
    const QModelIndex index = list()->currentIndex();
    return isOpen() && index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
}

std::optional<CompletionPopup::Word> CompletionPopup::wordAtCaret(bool explicitly) const
{
    const QTextCursor cursor = m_view.textCursor();
    if (cursor.hasSelection())
        return std::nullopt;
    const int line = cursor.blockNumber();
    const int lineStart = m_view.LineIndex(line);
    const int caret = cursor.position() - lineStart;
    const std::u16string text = m_view.GetLineText(line);
    const auto token = tokenBefore(text, caret);
    if (!token)
        return std::nullopt;
    const char16_t first = text[std::size_t(token->start)];
    const int typedUnits = caret - token->start - 1; // after the "@" or quote
    if (typedUnits < (explicitly ? 0 : 1) || (first != u'@' && first != u'"'))
        return std::nullopt;
    // Only now the line's colours, which cost a pass over the whole line.
    const TokenClass kind = classAt(m_lineColours(line), token->start);
    if (first == u'@') {
        if (kind == TokenClass::Comment || kind == TokenClass::String)
            return std::nullopt;
        return Word{line, lineStart + token->start, false};
    }
    if (first == u'"') {
        // Inside the quotes: not after the closing one.
        const bool closed = token->end > token->start && token->end < int(text.size()) && text[std::size_t(token->end)] == u'"';
        if (closed && caret > token->end)
            return std::nullopt;
        if (kind != TokenClass::String && kind != TokenClass::HtmlName)
            return std::nullopt;
        return Word{line, lineStart + token->start, true};
    }
    return std::nullopt;
}

bool CompletionPopup::takeKey(QKeyEvent* e)
{
    const Qt::KeyboardModifiers modifiers = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (e->key() == Qt::Key_Space && modifiers == Qt::ControlModifier) {
        open(true);
        return true;
    }
    if (!isOpen() || modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        choose();
        return true;
    case Qt::Key_Escape:
        m_dismissedAnchor = m_word->anchor;
        close();
        return true;
    case Qt::Key_Up: moveCurrent(-1); return true;
    case Qt::Key_Down: moveCurrent(1); return true;
    case Qt::Key_PageUp: moveCurrent(-std::max(1, m_completer->maxVisibleItems() - 1)); return true;
    case Qt::Key_PageDown: moveCurrent(std::max(1, m_completer->maxVisibleItems() - 1)); return true;
    default:
        return false;
    }
}

void CompletionPopup::typed()
{
    if (isOpen() || !m_enabled)
        return; // an open popup narrows as the caret moves
    open(false);
}

bool CompletionPopup::open(bool explicitly)
{
    const auto word = wordAtCaret(explicitly);
    if (!word)
        return false;
    if (!explicitly && word->anchor == m_dismissedAnchor)
        return false;
    m_dismissedAnchor = -1;
    m_word = word;
    m_explicit = explicitly;
    narrow();
    return isOpen();
}

void CompletionPopup::narrow()
{
    const QTextCursor cursor = m_view.textCursor();
    const int caret = cursor.position();
    const int minimum = m_word->anchor + (m_explicit ? 1 : 2);
    if (cursor.hasSelection() || cursor.blockNumber() != m_word->line || caret < minimum) {
        close();
        return;
    }
    const std::u16string prefix = m_view.GetTextRange(m_word->anchor, caret);
    // A page name ends at its closing quote.
    const bool pastQuote = m_word->page && prefix.size() > 1 && prefix.back() == u'"';
    if (prefix.empty() || prefix.front() != (m_word->page ? u'"' : u'@') || pastQuote) {
        close();
        return;
    }
    const NameIndex& index = indexFor(m_word->page);
    std::vector<int> rows = index.matching(prefix);
    if (rows.empty()) {
        close();
        return;
    }
    m_model->show(&index, std::move(rows));
    QRect at = m_view.cursorRect(cursor);
    at.translate(m_view.viewport()->pos());
    at.setWidth(m_view.fontMetrics().averageCharWidth() * 40 + list()->verticalScrollBar()->sizeHint().width());
    const QModelIndex first = m_completer->completionModel()->index(0, 0);
    if (!list()->isVisible())
        m_completer->complete(at);
    list()->setCurrentIndex(first);
    list()->scrollTo(first);
}

void CompletionPopup::close()
{
    m_word.reset();
    m_explicit = false;
    if (list()->isVisible())
        list()->hide();
}

void CompletionPopup::moveCurrent(int rows)
{
    const int count = m_completer->completionModel()->rowCount();
    const QModelIndex current = list()->currentIndex();
    const int row = std::clamp((current.isValid() ? current.row() : 0) + rows, 0, count - 1);
    const QModelIndex to = m_completer->completionModel()->index(row, 0);
    list()->setCurrentIndex(to);
    list()->scrollTo(to);
}

void CompletionPopup::choose()
{
    if (!m_word)
        return;
    const QString name = current();
    const Word word = *m_word;
    close();
    if (name.isEmpty())
        return;
    // The rest of the word after the caret goes too, and a page's closing quote.
    const int lineStart = m_view.LineIndex(word.line);
    const std::u16string text = m_view.GetLineText(word.line);
    const int caret = m_view.textCursor().position();
    int end = caret;
    const Token token = GetNextToken(text, word.anchor - lineStart);
    if (!word.page)
        end = std::max(caret, lineStart + token.end + 1);
    else if (token.end > token.start && token.end < int(text.size()) && text[std::size_t(token.end)] == u'"')
        end = lineStart + token.end + 1;
    QTextCursor selection = m_view.textCursor();
    selection.setPosition(word.anchor);
    selection.setPosition(end, QTextCursor::KeepAnchor);
    m_view.setTextCursor(selection);
    if (m_view.ReplaceSel(name)) {
        m_view.colorizeCaretLine();
        return;
    }
    selection.setPosition(caret); // refused: the word stays as typed
    m_view.setTextCursor(selection);
}
