#include "editor/completion_popup.h"

#include "document/tokenizer.h"
#include "editor/colorizer.h"
#include "editor/rich_editor_view.h"
#include "platform/text_units.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QThreadPool>

namespace {

constexpr int kVisibleRows = 7;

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
    : QObject(&view), m_view(view), m_lineColours(std::move(lineColours)), m_list(new QListView(&view)),
      m_model(new NameRangeModel(this))
{
    // A window of its own that never takes the keyboard: a popup that did
    // would end the input method's composition each time it opened.
    m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_list->setAttribute(Qt::WA_ShowWithoutActivating);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->viewport()->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true); // many rows, one height: no row is measured
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setModel(m_model);
    connect(m_list, &QAbstractItemView::clicked, this, &CompletionPopup::clicked);

    m_view.installEventFilter(this);
    connect(&m_view, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (isOpen()) {
            narrow();
            return;
        }
        m_word.reset();
        // Escape holds for its word only.
        if (m_dismissedAnchor >= 0) {
            const auto word = wordAtCaret(true);
            if (!word || word->anchor != m_dismissedAnchor)
                m_dismissedAnchor = -1;
        }
    });
    for (QScrollBar* bar : {m_view.verticalScrollBar(), m_view.horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (isOpen())
                place();
        });
}

CompletionPopup::~CompletionPopup() = default;

QAbstractItemView* CompletionPopup::list() const
{
    return m_list;
}

void CompletionPopup::invalidate()
{
    // The old indexes hold 100,000 names each: they are freed beside the
    // window too.
    m_model->show(nullptr, {}); // it points into the old names
    std::shared_ptr<NameIndex> retiredAt(m_atNames.release()), retiredPages(m_pageNames.release());
    ++m_generation;
    if (isOpen()) {
        m_typed.clear();
        narrow(); // builds what it needs at once
    }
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
    return m_word && m_list->isVisible();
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
    const QModelIndex index = m_list->currentIndex();
    return isOpen() && index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
}

QString CompletionPopup::composing() const
{
    const QTextCursor cursor = m_view.textCursor();
    const QTextBlock block = cursor.block();
    const QTextLayout* layout = block.layout();
    if (!layout || layout->preeditAreaText().isEmpty()
        || block.position() + layout->preeditAreaPosition() != cursor.position())
        return {};
    return layout->preeditAreaText();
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
    // Only now the line's colours, which cost a pass over the line.
    const TokenClass kind = classAt(m_lineColours(line, token->start), token->start);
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
    // While the input method shows a composition, the keys are its own.
    if (!composing().isEmpty())
        return false;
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
        chooseCurrent();
        return true;
    case Qt::Key_Escape:
        m_dismissedAnchor = m_word->anchor;
        close();
        return true;
    case Qt::Key_Up: moveCurrent(-1); return true;
    case Qt::Key_Down: moveCurrent(1); return true;
    case Qt::Key_PageUp: moveCurrent(-(kVisibleRows - 1)); return true;
    case Qt::Key_PageDown: moveCurrent(kVisibleRows - 1); return true;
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

void CompletionPopup::composed(bool committed)
{
    if (isOpen())
        narrow(); // a composition changes no caret position
    else if (committed)
        typed();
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
    m_typed.clear(); // asked again, the list is made again
    narrow(explicitly);
    return isOpen();
}

void CompletionPopup::narrow(bool justAsked)
{
    const QTextCursor cursor = m_view.textCursor();
    const int caret = cursor.position();
    const int minimum = m_word->anchor + (m_explicit ? 1 : 2);
    if (cursor.hasSelection() || cursor.blockNumber() != m_word->line || caret < minimum) {
        close();
        return;
    }
    const std::u16string typed = m_view.GetTextRange(m_word->anchor, caret);
    // A page name ends at its closing quote.
    const bool pastQuote = m_word->page && typed.size() > 1 && typed.back() == u'"';
    if (typed.empty() || typed.front() != (m_word->page ? u'"' : u'@') || pastQuote) {
        close();
        return;
    }
    const std::u16string shows = qtext::toStd(composing());
    // The input method reports an unchanged composition now and then: the
    // list stays as it is, with the name the author moved to.
    if (m_list->isVisible() && typed == m_typed && shows == m_composing)
        return;
    m_typed = typed;
    m_composing = shows;
    const NameIndex& index = indexFor(m_word->page);
    // Unasked, a string offers pages only to what begins a page name as
    // typed, letter case included: a line of dialogue is no page name.
    const bool exactCase = m_word->page && !m_explicit;
    std::vector<int> rows = offeredNames(index, typed, shows, exactCase);
    // A name typed out in full leaves Enter to the script, unless asked for.
    if (rows.empty() || (!justAsked && isOnlyNameOffered(index, rows, typed))) {
        close();
        return;
    }
    // The name as typed, where it is one, is chosen first: Enter keeps it.
    int chosen = 0;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (index.names()[std::size_t(rows[row])].text == typed)
            chosen = int(row);
    m_model->show(&index, std::move(rows));
    place();
    if (!m_word)
        return; // the word is out of sight
    if (!m_list->isVisible()) {
        m_followed = m_view.window();
        m_followed->installEventFilter(this);
        m_list->show();
    }
    const QModelIndex first = m_model->index(chosen, 0);
    m_list->setCurrentIndex(first);
    m_list->scrollTo(first);
}

void CompletionPopup::place()
{
    // Under the word's first character, where it covers neither the word
    // nor what the input method shows at its end; above it near the bottom
    // of the screen.
    QTextCursor at(m_view.document());
    at.setPosition(m_word->anchor);
    const QRect word = m_view.cursorRect(at);
    if (!m_view.viewport()->rect().intersects(word)) {
        close();
        return;
    }
    const int frame = 2 * m_list->frameWidth();
    const int width = m_view.fontMetrics().averageCharWidth() * 40 + m_list->verticalScrollBar()->sizeHint().width();
    const QSize size(width + frame, m_list->sizeHintForRow(0) * std::min(m_model->rowCount(), kVisibleRows) + frame);
    const QPoint below = m_view.viewport()->mapToGlobal(word.bottomLeft() + QPoint(0, 1));
    const QPoint above = m_view.viewport()->mapToGlobal(word.topLeft()) - QPoint(0, size.height());
    const QRect screen = m_view.screen()->availableGeometry();
    QPoint place = below.y() + size.height() > screen.bottom() && above.y() >= screen.top() ? above : below;
    place.setX(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())));
    m_list->setGeometry(QRect(place, size));
}

void CompletionPopup::close()
{
    m_word.reset();
    m_typed.clear();
    m_composing.clear();
    m_explicit = false;
    m_list->hide();
    if (m_followed)
        m_followed->removeEventFilter(this);
    m_followed = nullptr;
}

bool CompletionPopup::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusOut: // another pane, a menu, another program
    case QEvent::Hide:
        if (watched == &m_view)
            close();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (isOpen())
            place();
        break;
    default:
        break;
    }
    return false;
}

void CompletionPopup::moveCurrent(int rows)
{
    const int count = m_model->rowCount();
    const QModelIndex current = m_list->currentIndex();
    const int row = std::clamp((current.isValid() ? current.row() : 0) + rows, 0, count - 1);
    const QModelIndex to = m_model->index(row, 0);
    m_list->setCurrentIndex(to);
    m_list->scrollTo(to);
}

void CompletionPopup::chooseCurrent()
{
    if (m_word)
        choose(*m_word, current());
}

void CompletionPopup::clicked(const QModelIndex& index)
{
    if (!m_word || !index.isValid())
        return;
    const Word word = *m_word;
    const QString name = index.data(Qt::DisplayRole).toString();
    // A syllable still composing goes in first, as a click in the script
    // would have it; the name then replaces it with the rest of the word.
    QGuiApplication::inputMethod()->commit();
    choose(word, name);
}

void CompletionPopup::choose(const Word& word, const QString& name)
{
    close();
    if (name.isEmpty())
        return;
    const int lineStart = m_view.LineIndex(word.line);
    const int caret = m_view.textCursor().position();
    const CompletionEdit edit = completionEdit(m_view.GetLineText(word.line), word.anchor - lineStart,
                                               caret - lineStart, qtext::toStd(name), word.page);
    QTextCursor selection = m_view.textCursor();
    selection.setPosition(lineStart + edit.start);
    selection.setPosition(lineStart + edit.end, QTextCursor::KeepAnchor);
    m_view.setTextCursor(selection);
    const bool done = m_view.ReplaceSel(qtext::fromStd(edit.text));
    // Refused, the word stays as typed.
    selection.setPosition(done ? lineStart + edit.caret : caret);
    m_view.setTextCursor(selection);
    if (done)
        m_view.colorizeCaretLine();
}
