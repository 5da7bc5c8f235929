#include "editor/symbol_popup.h"

#include "document/script_parts.h"
#include "editor/structure_texts.h"
#include "editor/symbol_filter.h"
#include "platform/text_units.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kVisibleRows = 12;

} // namespace

// The labels a filter keeps, in its order: a keystroke hands over a list of
// indexes, never a row per symbol.
class SymbolRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setSymbols(const std::vector<ScriptSymbol>& symbols)
    {
        beginResetModel();
        m_labels.clear();
        m_labels.reserve(symbols.size());
        m_places.clear();
        m_places.reserve(symbols.size());
        for (const ScriptSymbol& symbol : symbols) {
            m_labels.push_back(symbolLabel(symbol));
            m_places.push_back(symbol.at);
        }
        m_filter = SymbolFilter(m_labels);
        m_kept = &m_filter.keep(u"");
        endResetModel();
    }
    void narrow(std::u16string_view typed)
    {
        beginResetModel();
        m_kept = &m_filter.keep(typed);
        endResetModel();
    }
    int symbolAt(int row) const { return (*m_kept)[std::size_t(row)]; }
    TextPoint placeAt(int row) const { return m_places[std::size_t(symbolAt(row))]; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_kept ? 0 : int(m_kept->size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return qtext::fromStd(m_labels[std::size_t(symbolAt(index.row()))]);
    }

private:
    std::vector<std::u16string> m_labels;
    std::vector<TextPoint> m_places; // where each name begins
    SymbolFilter m_filter;
    const std::vector<int>* m_kept = nullptr;
};

SymbolPopup::SymbolPopup(QWidget* editor)
    : QFrame(editor, Qt::Popup), m_editor(editor), m_filter(new QLineEdit(this)), m_list(new QListView(this)),
      m_rows(new SymbolRows(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);

    m_filter->setObjectName(QStringLiteral("Go to Symbol"));
    m_filter->setAccessibleName(m_filter->objectName());
    m_list->setObjectName(QStringLiteral("Symbols"));
    m_list->setAccessibleName(m_list->objectName());
    m_list->setModel(m_rows);
    m_list->setUniformItemSizes(true); // no per-row work, whatever the row count
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFocusPolicy(Qt::NoFocus); // the keys stay with the filter line
    m_filter->installEventFilter(this);

    connect(m_filter, &QLineEdit::textChanged, this, &SymbolPopup::narrow);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
}

SymbolPopup::~SymbolPopup() = default;

void SymbolPopup::open(const std::vector<ScriptSymbol>& symbols)
{
    m_rows->setSymbols(symbols);
    m_chosen = false;
    {
        const QSignalBlocker quiet(m_filter);
        m_filter->clear();
    }
    narrow(QString());
    place();
    show();
    activateWindow();
    m_filter->setFocus(Qt::PopupFocusReason);
}

void SymbolPopup::place()
{
    // Across the top of the editor, as wide as a long label needs.
    const QRect area(m_editor->mapToGlobal(QPoint(0, 0)), m_editor->size());
    const int width = std::min(area.width(), std::max(area.width() * 2 / 3, 360));
    const int rowHeight = std::max(m_list->sizeHintForRow(0), m_list->fontMetrics().height() + 2);
    const QMargins margins = layout()->contentsMargins();
    const int height = margins.top() + m_filter->sizeHint().height() + layout()->spacing()
                       + kVisibleRows * rowHeight + 2 * m_list->frameWidth() + margins.bottom()
                       + 2 * frameWidth();
    setGeometry(area.left() + (area.width() - width) / 2, area.top(), width, std::min(height, area.height()));
}

void SymbolPopup::narrow(const QString& text)
{
    m_rows->narrow(qtext::units(text));
    if (m_rows->rowCount() > 0)
        m_list->setCurrentIndex(m_rows->index(0));
    m_list->scrollToTop();
}

void SymbolPopup::choose(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const TextPoint at = m_rows->placeAt(row);
    m_chosen = true;
    hide();
    Q_EMIT chosen(at.line, at.column);
}

void SymbolPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Escape, a click elsewhere, or the window going: nothing chosen.
    if (!m_chosen) {
        m_chosen = true;
        Q_EMIT cancelled();
    }
}

bool SymbolPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_filter || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_list->currentIndex().row());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The list moves its current row; the filter line keeps the keys.
        QApplication::sendEvent(m_list, event);
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}
