#include "reference/ai_form_view.h"

#include "document/unicode_text_file.h"
#include "platform/file_reading.h"
#include "platform/filter_line.h"
#include "platform/plain_text_box.h"
#include "platform/prompts.h"
#include "platform/text_units.h"
#include "reference/page_text.h"
#include "reference/record_list_model.h"
#include "reference/reference_data.h"
#include "reference/reference_list.h"
#include "reference/reference_names.h"
#include "reference/reference_tab.h"

#include <QTabBar>
#include <algorithm>

namespace {

// No real page comes near this; a larger one is refused rather than read
// into memory.
constexpr qint64 kReadCap = 512 * file_reading::kMiB;

constexpr int kItemTab = 0, kNpcTab = 1, kHtmlTab = 2;

} // namespace

CAIFormView::CAIFormView(Profile& profile, Prompts& prompts, QWidget* parent)
    : CAIFormView(*new ReferenceData(profile, prompts), prompts, parent)
{
    m_data.setParent(this);
}

CAIFormView::CAIFormView(ReferenceData& data, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_data(data), m_prompts(prompts)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumWidth(120);
    m_items = new RecordListModel(DataKind::Item, this);
    m_npcs = new RecordListModel(DataKind::Npc, this);
    m_pages = new PageListModel(this);
    connect(&m_data, &ReferenceData::loadProgress, this, &CAIFormView::loadProgress);
    connect(&m_data, &ReferenceData::loadsFinished, this, &CAIFormView::loadsFinished);

    // The tab strip under everything.
    m_tabData = new QTabBar(this);
    m_tabData->setDrawBase(true);
    m_tabData->setObjectName(QStringLiteral("Tabs"));
    const auto detailOf = [](const RecordListModel* model) {
        return [model](int record) -> std::optional<QString> { return qtext::fromStd(model->table().detail(record)); };
    };
    const auto nameOf = [](const RecordListModel* model) {
        return [model](int record) { return qtext::fromStd(model->table().displayName(record)); };
    };
    m_tabs[kItemTab] = new ReferenceTab(QStringLiteral("Item"), {m_items, {0}, nameOf(m_items), detailOf(m_items)}, this);
    m_tabs[kNpcTab] = new ReferenceTab(QStringLiteral("NPC"), {m_npcs, {0, 3}, nameOf(m_npcs), detailOf(m_npcs)}, this);
    m_tabs[kHtmlTab] = new ReferenceTab(
        QStringLiteral("HTML"),
        {m_pages, {}, [this](int record) { return u'"' + qtext::fromStd(m_pages->page(record)) + u'"'; },
         [this](int record) { return pageText(record); }},
        this);
    m_editInfo = new PlainTextBox(this);
    m_editInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editInfo->setObjectName(QStringLiteral("Details"));
    m_editInfo->setAccessibleName(QStringLiteral("Details"));

    // Tab runs down the pane: the tabs, the shown filter and list, the box.
    // The other tabs' widgets are hidden, so the keys pass them by.
    QWidget* previous = m_tabData;
    for (ReferenceTab* tab : m_tabs) {
        setTabOrder(previous, tab->filter());
        setTabOrder(tab->filter(), tab->list());
        previous = tab->list();
    }
    setTabOrder(previous, m_editInfo);

    for (int tab = 0; tab < 3; ++tab) {
        const SortableListModel& model = m_tabs[tab]->model();
        connect(m_tabs[tab], &ReferenceTab::detailChanged, m_editInfo, &QPlainTextEdit::setPlainText);
        connect(m_tabs[tab], &ReferenceTab::insertRequested, this, &CAIFormView::insertRequested);
        // A list's new records can change what the other tabs' counts say of it.
        connect(&model, &QAbstractItemModel::modelReset, this, [this] {
            for (int t = 0; t < 3; ++t)
                showFilterCount(t);
        });
        connect(&model, &QAbstractItemModel::layoutChanged, this, [this, tab] { showFilterCount(tab); });
        showFilterCount(tab);
    }
    connect(m_tabData, &QTabBar::currentChanged, this, &CAIFormView::OnSelchangeTabData);
    connect(&m_data, &ReferenceData::loadStarted, m_editInfo, [this] { m_editInfo->setPlainText(QString()); });
    connect(&m_data, &ReferenceData::tableChanged, this, &CAIFormView::showTable);
    connect(&m_data, &ReferenceData::pagesChanged, this, &CAIFormView::showPages);
}

CAIFormView::~CAIFormView()
{
    // Lists of its own: a file still being read is let go of before
    // anything it would fill.
    if (m_data.parent() == this)
        delete &m_data;
    // The rows go first, while the views that show them still exist.
    m_items->clear();
    m_npcs->clear();
    m_pages->setPages(PageListModel::Pages());
}

const ReferenceNames& CAIFormView::names() const
{
    return m_data.names();
}

CAIFormView::FocusStops CAIFormView::focusStops() const
{
    const ReferenceTab* shown = m_tabs[std::size_t(std::clamp(m_tabData->currentIndex(), 0, 2))];
    return {shown->filter(), shown->list()};
}

void CAIFormView::showFilterCount(int tab)
{
    const SortableListModel& model = m_tabs[tab]->model();
    QString text = tr("%1 of %2").arg(model.rowCount()).arg(model.recordCount());
    // Filters are a tab's own: a text that finds nothing here tells where
    // it would find something.
    const QString filter = m_tabs[tab]->filter()->text();
    if (model.rowCount() == 0 && !filter.isEmpty()) {
        QStringList elsewhere;
        for (int other = 0; other < 3; ++other) {
            const int hits = other == tab ? 0 : m_tabs[other]->model().countMatches(qtext::units(filter));
            if (hits > 0)
                elsewhere << QStringLiteral("%1: %2").arg(m_tabData->tabText(other)).arg(hits);
        }
        if (!elsewhere.isEmpty())
            text += QStringLiteral(" (%1)").arg(elsewhere.join(QStringLiteral(", ")));
    }
    // The shown count's room follows its text; the others are fitted when
    // their tab is shown.
    if (m_tabs[tab]->setCountText(text) && tab == m_tabData->currentIndex())
        ArrangeControls(width(), height());
}

// ---- set-up and layout ------------------------------------------------------

void CAIFormView::OnInitialUpdate()
{
    if (m_tabData->count() > 0)
        return; // set up once; New and Open do not reload the lists
    {
        const QSignalBlocker quiet(m_tabData);
        m_tabData->addTab(tr("Item"));
        m_tabData->addTab(tr("NPC"));
        m_tabData->addTab(tr("HTML"));
    }
    if (m_data.isStarted()) {
        // Another pane's lists: shown as they stand, nothing read again.
        showTable(DataKind::Item);
        showTable(DataKind::Npc);
        showPages();
    }
    m_data.loadOnce();
    m_editInfo->setPlainText(QString());
    if (m_bFirstSize && isVisible())
        resizeEvent(nullptr);
}

void CAIFormView::resizeEvent(QResizeEvent*)
{
    if (m_tabData->count() == 0)
        return; // not set up yet
    const int cx = width(), cy = height();
    m_tabData->setGeometry(0, 0, cx, cy);
    if (m_bFirstSize) {
        ShowCurrentList();
        m_bFirstSize = false;
    }
    ArrangeControls(cx, cy);
}

void CAIFormView::ShowCurrentList()
{
    const int tab = m_tabData->currentIndex();
    if (tab < 0 || tab > 2)
        return;
    // The lists first: the focus of a filter line hidden next moves on to
    // the list now shown.
    for (int t = 0; t < 3; ++t)
        m_tabs[t]->list()->setVisible(t == tab);
    for (int t = 0; t < 3; ++t)
        m_tabs[t]->setFilterShown(t == tab);
    // The pane's focus is the shown list's: F6 and Tab land on its rows.
    setFocusProxy(m_tabs[tab]->list());
}

void CAIFormView::ArrangeControls(int cx, int cy)
{
    const int tab = m_tabData->currentIndex();
    if (tab < 0 || tab > 2)
        return;
    const int w = (cx - 27) / 2;
    const int h = cy - 40;
    // The list's column starts with its filter line and count.
    m_tabs[tab]->arrange(10, 32, w, h);
    m_editInfo->setGeometry(w + 17, 32, std::max(w, 0), std::max(h, 0));
}

void CAIFormView::OnSelchangeTabData()
{
    ShowCurrentList();
    ArrangeControls(width(), height());
    m_editInfo->setPlainText(QString());
}

// ---- the lists -------------------------------------------------------------

void CAIFormView::showTable(DataKind kind)
{
    const bool items = kind == DataKind::Item;
    // The box may show a row of the list being replaced.
    if (m_tabData->currentIndex() == (items ? kItemTab : kNpcTab))
        m_editInfo->setPlainText(QString());
    (items ? m_items : m_npcs)->setTable(m_data.table(kind));
}

void CAIFormView::showPages()
{
    m_pages->setPages(m_data.pages());
    m_tabs[kHtmlTab]->sortAscending(0);
}

// ---- choosers ---------------------------------------------------------------

void CAIFormView::SelectItemDataFile()
{
    m_data.SelectItemDataFile();
}

void CAIFormView::SelectNpcDataFile()
{
    m_data.SelectNpcDataFile();
}

void CAIFormView::SelectHtmlFolder()
{
    m_data.SelectHtmlFolder();
}

// ---- the detail box of a page -------------------------------------------------

std::optional<QString> CAIFormView::pageText(int record)
{
    // Read afresh each time: the page may have changed on disk.
    const QString name = qtext::fromStd(m_pages->page(record));
    QString text;
    const UnicodeTextRead read = readPageText(m_data.htmlFolder() + u'/' + name, m_prompts, kReadCap / 2, text);
    switch (read.result) {
    case UnicodeTextRead::CannotOpen:
        m_prompts.message(tr("Cannot open %1: %2.").arg(name, read.cause));
        return std::nullopt;
    case UnicodeTextRead::NotUnicode:
        return std::nullopt;
    case UnicodeTextRead::Complete:
        break;
    case UnicodeTextRead::TooLarge:
        m_prompts.message(file_reading::tooLargeMessage(name, kReadCap));
        return std::nullopt;
    case UnicodeTextRead::Failed:
        m_prompts.message(tr("Cannot read %1: %2.").arg(name, read.cause));
        break; // what was read is shown
    }
    return text;
}
