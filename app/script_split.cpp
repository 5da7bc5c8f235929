#include "app/script_split.h"

#include "editor/rich_editor_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QSplitter>

namespace {

// One view takes the other's caret, selection and scroll.
void takePlace(CRichEditorView& to, const CRichEditorView& from)
{
    to.setTextCursor(from.textCursor());
    to.horizontalScrollBar()->setValue(from.horizontalScrollBar()->value());
    to.verticalScrollBar()->setValue(from.verticalScrollBar()->value());
}

} // namespace

ScriptSplit::ScriptSplit(CRichEditorView& first, QSplitter& side, std::function<CRichEditorView*()> make,
                         QObject* parent)
    : QObject(parent), m_first(first), m_side(side), m_make(std::move(make))
{
}

ScriptSplit::~ScriptSplit() = default;

bool ScriptSplit::isSplit() const
{
    return !m_second.isNull();
}

CRichEditorView* ScriptSplit::second() const
{
    return m_second.data();
}

void ScriptSplit::split()
{
    if (m_second)
        return;
    const int at = m_side.indexOf(&m_first);
    if (at < 0)
        return;
    // Halves of the room the first view has now; the new splitter has no size yet.
    const int half = std::max(1, m_first.width() / 2);
    auto* views = new QSplitter(Qt::Horizontal);
    views->setChildrenCollapsible(false);
    m_side.replaceWidget(at, views);
    views->addWidget(&m_first);
    m_second = m_make();
    views->addWidget(m_second);
    views->setSizes({half, half});
    m_views = views;
    m_first.show();
    m_second->show();
    takePlace(*m_second, m_first);
    m_second->setFocus();
    Q_EMIT viewsChanged();
}

void ScriptSplit::unsplit()
{
    if (!m_second)
        return;
    const QWidget* focus = QApplication::focusWidget();
    const bool secondHasKeyboard = focus && (focus == m_second || m_second->isAncestorOf(focus));
    if (secondHasKeyboard)
        takePlace(m_first, *m_second);
    // Out of the splitter first, so the first view never goes with it.
    m_side.replaceWidget(m_side.indexOf(m_views), &m_first);
    m_first.show();
    delete m_second.data();
    delete m_views.data();
    if (secondHasKeyboard)
        m_first.setFocus();
    Q_EMIT viewsChanged();
}

