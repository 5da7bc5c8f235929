#include "reference/ai_form_view.h"

#include "document/unicode_text_file.h"
#include "platform/file_reading.h"
#include "platform/plain_text_box.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/text_units.h"
#include "reference/data_loader.h"
#include "reference/list_sorting.h"
#include "reference/page_text.h"
#include "reference/record_list_model.h"
#include "reference/reference_list.h"
#include "reference/reference_names.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTreeView>
#include <algorithm>

namespace {

// No real data file or page comes near this; a larger one is refused
// rather than read into memory.
constexpr qint64 kReadCap = 512 * file_reading::kMiB;

// Between the filter line and the list below it, and before its count.
constexpr int kFilterGap = 4;

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

CAIFormView::CAIFormView(Profile& profile, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_profile(profile), m_prompts(prompts), m_names(new ReferenceNames(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumWidth(120);
    m_items = new RecordListModel(DataKind::Item, this);
    m_npcs = new RecordListModel(DataKind::Npc, this);
    m_pages = new PageListModel(this);
    m_loader = new DataLoader(kReadCap, [this](DataFileLoad&& load) { takeRecords(std::move(load)); }, this);
    connect(m_loader, &DataLoader::progress, this, &CAIFormView::loadProgress);
    connect(m_loader, &DataLoader::finished, this, &CAIFormView::loadsFinished);

    // Stacking from the bottom: the tab strip under everything.
    m_tabData = new QTabBar(this);
    m_tabData->setDrawBase(true);
    m_listItem = makeList(m_items);
    m_listNPC = makeList(m_npcs);
    m_listHtml = makeList(m_pages);
    m_editInfo = new PlainTextBox(this);
    m_editInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (int tab = 0; tab < 3; ++tab)
        makeFilter(tab);
    // Tab runs down the pane: the tabs, the shown filter and list, the box.
    // The other tabs' widgets are hidden, so the keys pass them by.
    QWidget* order[] = {m_tabData, m_filters[0], m_listItem, m_filters[1], m_listNPC,
                        m_filters[2], m_listHtml, m_editInfo};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    watchList(m_listItem, &CAIFormView::OnItemchangedListItem, &CAIFormView::OnDblclkListItem,
              &CAIFormView::OnColumnclickListItem);
    watchList(m_listNPC, &CAIFormView::OnItemchangedListNPC, &CAIFormView::OnDblclkListNPC,
              &CAIFormView::OnColumnclickListNPC);
    watchList(m_listHtml, &CAIFormView::OnItemchangedListHtml, &CAIFormView::OnDblclkListHtml,
              &CAIFormView::OnColumnclickListHtml);
    connect(m_tabData, &QTabBar::currentChanged, this, &CAIFormView::OnSelchangeTabData);
}

CAIFormView::~CAIFormView()
{
    // A file still being read is let go of before anything it would fill.
    delete m_loader;
    // The rows go first, while the views that show them still exist.
    m_items->clear();
    m_npcs->clear();
    m_pages->setPages({});
}

QTreeView* CAIFormView::makeList(SortableListModel* model)
{
    auto* list = new ReferenceList(this);
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true); // no per-row work, whatever the row count
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (std::size_t c = 0; c < model->columns().size(); ++c)
        list->setColumnWidth(int(c), model->columns()[c].width);
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    return list;
}

void CAIFormView::makeFilter(int tab)
{
    QTreeView* list = tab == 0 ? m_listItem : tab == 1 ? m_listNPC : m_listHtml;
    auto* model = static_cast<SortableListModel*>(list->model());
    auto* line = new FilterLine(this);
    m_filters[tab] = line;
    m_counts[tab] = new QLabel(this);
    m_counts[tab]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The filter text is the session's only; the profile never sees it.
    connect(line, &QLineEdit::textChanged, model,
            [model](const QString& text) { model->setFilter(qtext::units(text)); });
    connect(line, &FilterLine::toList, list, [list] { list->setFocus(Qt::TabFocusReason); });
    // A list's new records can change what the other tabs' counts say of it.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        for (int t = 0; t < 3; ++t)
            showFilterCount(t);
    });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this, tab] { showFilterCount(tab); });
    showFilterCount(tab);
}

QLineEdit* CAIFormView::filterLine(int tab) const
{
    return m_filters[tab];
}

QLabel* CAIFormView::filterCount(int tab) const
{
    return m_counts[tab];
}

CAIFormView::FocusStops CAIFormView::focusStops() const
{
    const int tab = std::clamp(m_tabData->currentIndex(), 0, 2);
    return {m_filters[tab], tab == 0 ? m_listItem : tab == 1 ? m_listNPC : m_listHtml};
}

const SortableListModel& CAIFormView::listModel(int tab) const
{
    return *static_cast<const SortableListModel*>((tab == 0 ? m_listItem : tab == 1 ? m_listNPC : m_listHtml)->model());
}

void CAIFormView::showFilterCount(int tab)
{
    const SortableListModel& model = listModel(tab);
    QString text = QStringLiteral("%1 of %2").arg(model.rowCount()).arg(model.recordCount());
    // Filters are a tab's own: a text that finds nothing here tells where
    // it would find something.
    const QString filter = m_filters[tab]->text();
    if (model.rowCount() == 0 && !filter.isEmpty()) {
        QStringList elsewhere;
        for (int other = 0; other < 3; ++other) {
            const int hits = other == tab ? 0 : listModel(other).countMatches(qtext::units(filter));
            if (hits > 0)
                elsewhere << QStringLiteral("%1: %2").arg(m_tabData->tabText(other)).arg(hits);
        }
        if (!elsewhere.isEmpty())
            text += QStringLiteral(" (%1)").arg(elsewhere.join(QStringLiteral(", ")));
    }
    if (text == m_countTexts[tab])
        return;
    m_countTexts[tab] = text;
    if (tab == m_tabData->currentIndex()) {
        ArrangeControls(width(), height()); // the count's room follows its text
    } else {
        m_counts[tab]->setText(text); // fitted when its tab is shown
        m_counts[tab]->setToolTip(QString());
    }
}

void CAIFormView::fitFilterCount(int tab)
{
    // Cut at its end where the room is short, and whole in its tip.
    QLabel* label = m_counts[tab];
    const QString& text = m_countTexts[tab];
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

void CAIFormView::watchList(QTreeView* list, void (CAIFormView::*changed)(int),
                            void (CAIFormView::*doubleClicked)(), void (CAIFormView::*headerClicked)(int))
{
    // The row losing the selection is told first, then the row gaining it.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, changed](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& index : deselected.indexes())
                    if (index.column() == 0)
                        (this->*changed)(index.row());
                for (const QModelIndex& index : selected.indexes())
                    if (index.column() == 0)
                        (this->*changed)(index.row());
            });
    m_doubleClicks[list->viewport()] = doubleClicked;
    connect(list->header(), &QHeaderView::sectionClicked, this, headerClicked);
}

bool CAIFormView::eventFilter(QObject* watched, QEvent* event)
{
    // Coming to a list from the keyboard shows where the arrow keys start;
    // a click picks its own row.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        if (auto* list = qobject_cast<QTreeView*>(watched))
            showCurrentRow(list);
    }
    // Enter inserts as a double-click does; the list's own Enter (its
    // "activated") is never connected, so nothing is inserted twice.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        if (auto* list = qobject_cast<QTreeView*>(watched)) {
            const auto it = m_doubleClicks.find(list->viewport());
            if (it != m_doubleClicks.end()) {
                (this->*(it->second))();
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto it = m_doubleClicks.find(watched);
        // The press before it has selected the row under the pointer; what
        // is inserted is the selected row, wherever the double-click was.
        if (it != m_doubleClicks.end())
            (this->*(it->second))();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- set-up and layout ------------------------------------------------------

void CAIFormView::OnInitialUpdate()
{
    if (m_tabData->count() > 0)
        return; // set up once; New and Open do not reload the lists
    {
        const QSignalBlocker quiet(m_tabData);
        m_tabData->addTab(QStringLiteral("Item"));
        m_tabData->addTab(QStringLiteral("NPC"));
        m_tabData->addTab(QStringLiteral("HTML"));
    }
    m_strItemData = m_profile.readString(kOptionSection, QStringLiteral("ItemData"));
    LoadItemData();
    m_strNPCData = m_profile.readString(kOptionSection, QStringLiteral("NPCData"));
    LoadNPCData();
    m_strHtmlFile = m_profile.readString(kOptionSection, QStringLiteral("HtmlFile"));
    LoadHtmlFiles();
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
    m_listItem->setVisible(tab == 0);
    m_listNPC->setVisible(tab == 1);
    m_listHtml->setVisible(tab == 2);
    for (int t = 0; t < 3; ++t) {
        m_filters[t]->setVisible(t == tab);
        m_counts[t]->setVisible(t == tab);
    }
    // The pane's focus is the shown list's: F6 and Tab land on its rows.
    setFocusProxy(tab == 0 ? m_listItem : tab == 1 ? m_listNPC : m_listHtml);
}

void CAIFormView::ArrangeControls(int cx, int cy)
{
    QTreeView* lists[] = {m_listItem, m_listNPC, m_listHtml};
    const int tab = m_tabData->currentIndex();
    if (tab < 0 || tab > 2)
        return;
    const int w = (cx - 27) / 2;
    const int h = cy - 40;
    // The list's column starts with its filter line and the count beside
    // it; the list takes the rest of the column.
    const int fh = m_filters[tab]->sizeHint().height();
    const int top = fh + kFilterGap;
    const QFontMetrics metrics = m_counts[tab]->fontMetrics();
    // Room for every count up to all rows shown, so the line keeps its width
    // as it filters, and for the other tabs' hits when they are told; the
    // filter line keeps a quarter of the column.
    const QString widest = QStringLiteral("%1 of %1").arg(listModel(tab).recordCount());
    const int needed = std::max(metrics.horizontalAdvance(widest), metrics.horizontalAdvance(m_countTexts[tab])) + 2;
    const int countWidth = std::min(std::max(w - w / 4 - kFilterGap, 0), needed);
    // A pane narrower than its margins gets empty controls, not negative ones.
    m_filters[tab]->setGeometry(10, 32, std::max(w - countWidth - kFilterGap, 0), fh);
    m_counts[tab]->setGeometry(10 + std::max(w, 0) - countWidth, 32, countWidth, fh);
    fitFilterCount(tab);
    lists[tab]->setGeometry(10, 32 + top, std::max(w, 0), std::max(h - top, 0));
    m_editInfo->setGeometry(w + 17, 32, std::max(w, 0), std::max(h, 0));
}

void CAIFormView::showCurrentRow(QTreeView* list)
{
    // The first row becomes current and selected, so the detail box shows it.
    if (!list->currentIndex().isValid() && list->model()->rowCount() > 0)
        list->setCurrentIndex(list->model()->index(0, 0));
}

void CAIFormView::OnSelchangeTabData()
{
    ShowCurrentList();
    ArrangeControls(width(), height());
    m_editInfo->setPlainText(QString());
}

// ---- loading ------------------------------------------------------------------

bool CAIFormView::LoadItemData()
{
    if (m_strItemData.isEmpty())
        SelectItemDataFile();
    if (m_strItemData.isEmpty())
        return false;
    m_editInfo->setPlainText(QString());
    m_loader->load(DataKind::Item, m_strItemData);
    return true;
}

bool CAIFormView::LoadNPCData()
{
    if (m_strNPCData.isEmpty())
        SelectNpcDataFile();
    if (m_strNPCData.isEmpty())
        return false;
    m_editInfo->setPlainText(QString());
    m_loader->load(DataKind::Npc, m_strNPCData);
    return true;
}

bool CAIFormView::isLoading() const
{
    return m_loader->isLoading();
}

void CAIFormView::takeRecords(DataFileLoad&& load)
{
    const bool items = load.table.kind() == DataKind::Item;
    RecordListModel& model = items ? *m_items : *m_npcs;
    // The box may show a row of the list being replaced.
    if (m_tabData->currentIndex() == (items ? 0 : 1))
        m_editInfo->setPlainText(QString());
    // A refused file leaves the list and its names empty; a read that
    // failed part-way keeps what came before the failure.
    model.setTable(std::move(load.table));
    m_names->setRecords(items ? NameKind::Item : NameKind::Npc, std::move(load.names), model.table());
    for (const QString& message : load.messages)
        m_prompts.message(message);
}

bool CAIFormView::LoadHtmlFiles()
{
    if (m_strHtmlFile.isEmpty())
        SelectHtmlFolder();
    if (m_strHtmlFile.isEmpty())
        return false;
    m_editInfo->setPlainText(QString());

    // Pages end in .htm or .html, in any letter case; folders never count.
    const QFileInfoList entries =
        QDir(m_strHtmlFile).entryInfoList({QStringLiteral("*.htm"), QStringLiteral("*.html")},
                                          QDir::Files | QDir::Hidden | QDir::System,
                                          QDir::NoSort);
    std::vector<std::u16string> pages;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const QString lower = name.toLower();
        if (!entry.isFile() || !(lower.endsWith(QStringLiteral(".htm")) || lower.endsWith(QStringLiteral(".html"))))
            continue;
        pages.push_back(qtext::toStd(name));
    }
    m_names->setPages(pages, m_strHtmlFile);
    m_pages->setPages(std::move(pages));
    const ListSortInfo info{m_pages, 0, 0, 0};
    m_pages->sort(info);
    m_nHtmlSortCol = 0;
    return true;
}

// ---- choosers ---------------------------------------------------------------

void CAIFormView::SelectItemDataFile()
{
    const auto chosen = m_prompts.chooseOpenFile(QStringLiteral("Select item data file"), m_strItemData);
    if (!chosen)
        return;
    m_strItemData = *chosen;
    // Stored before the reload, so the choice stays even if the file fails.
    m_profile.writeString(kOptionSection, QStringLiteral("ItemData"), m_strItemData);
    LoadItemData();
}

void CAIFormView::SelectNpcDataFile()
{
    const auto chosen = m_prompts.chooseOpenFile(QStringLiteral("Select npc data file"), m_strNPCData);
    if (!chosen)
        return;
    m_strNPCData = *chosen;
    m_profile.writeString(kOptionSection, QStringLiteral("NPCData"), m_strNPCData);
    LoadNPCData();
}

void CAIFormView::SelectHtmlFolder()
{
    const auto chosen = m_prompts.chooseFolder(QStringLiteral("Select a Folder in which HTML files burrow"), m_strHtmlFile);
    if (!chosen || chosen->isEmpty())
        return;
    m_strHtmlFile = *chosen;
    if (!m_strHtmlFile.endsWith(u'/'))
        m_strHtmlFile += u'/';
    m_profile.writeString(kOptionSection, QStringLiteral("HtmlFile"), m_strHtmlFile);
    LoadHtmlFiles();
}

// ---- the detail box -----------------------------------------------------------

void CAIFormView::OnItemchangedListItem(int row)
{
    m_editInfo->setPlainText(qtext::fromStd(m_items->table().detail(m_items->recordAt(row))));
}

void CAIFormView::OnItemchangedListNPC(int row)
{
    m_editInfo->setPlainText(qtext::fromStd(m_npcs->table().detail(m_npcs->recordAt(row))));
}

void CAIFormView::OnItemchangedListHtml(int row)
{
    // Read afresh each time: the page may have changed on disk.
    const QString name = qtext::fromStd(m_pages->page(m_pages->recordAt(row)));
    QString text;
    const UnicodeTextRead read = readPageText(m_strHtmlFile + u'/' + name, m_prompts, kReadCap / 2, text);
    switch (read.result) {
    case UnicodeTextRead::CannotOpen:
        m_prompts.message(QStringLiteral("Cannot open %1: %2.").arg(name, read.cause));
        return;
    case UnicodeTextRead::NotUnicode:
        return;
    case UnicodeTextRead::Complete:
        break;
    case UnicodeTextRead::TooLarge:
        m_prompts.message(file_reading::tooLargeMessage(name, kReadCap));
        return;
    case UnicodeTextRead::Failed:
        m_prompts.message(QStringLiteral("Cannot read %1: %2.").arg(name, read.cause));
        break; // what was read is shown
    }
    m_editInfo->setPlainText(text);
}

// ---- insertion into the script ----------------------------------------------

int CAIFormView::firstSelectedRecord(QTreeView* list) const
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const auto first = std::min_element(rows.begin(), rows.end(),
                                        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return static_cast<const SortableListModel*>(list->model())->recordAt(first->row());
}

void CAIFormView::insertIntoScript(const QString& text)
{
    Q_EMIT insertRequested(text);
}

void CAIFormView::OnDblclkListItem()
{
    const int record = firstSelectedRecord(m_listItem);
    insertIntoScript(record < 0 ? QString() : qtext::fromStd(m_items->table().displayName(record)));
}

void CAIFormView::OnDblclkListNPC()
{
    const int record = firstSelectedRecord(m_listNPC);
    insertIntoScript(record < 0 ? QString() : qtext::fromStd(m_npcs->table().displayName(record)));
}

void CAIFormView::OnDblclkListHtml()
{
    const int record = firstSelectedRecord(m_listHtml);
    insertIntoScript(record < 0 ? QString() : u'"' + qtext::fromStd(m_pages->page(record)) + u'"');
}

// ---- sorting ------------------------------------------------------------------

void CAIFormView::sortList(QTreeView* list, int column, int& lastColumn, bool numeric)
{
    // A click on the column sorted last turns the order round, once.
    const bool descending = column == lastColumn;
    lastColumn = descending ? -1 : column;
    auto* model = static_cast<SortableListModel*>(list->model());
    model->sort(ListSortInfo{model, column, descending ? 1 : 0, numeric ? 1 : 0});
}

void CAIFormView::OnColumnclickListItem(int column)
{
    sortList(m_listItem, column, m_nItemSortCol, column == 0);
}

void CAIFormView::OnColumnclickListNPC(int column)
{
    sortList(m_listNPC, column, m_nNPCSortCol, column == 0 || column == 3);
}

void CAIFormView::OnColumnclickListHtml(int column)
{
    sortList(m_listHtml, column, m_nHtmlSortCol, false);
}
