#include "find_in_files/results_pane.h"

#include "find_in_files/folder_search.h"
#include "find_in_files/results_delegate.h"
#include "find_in_files/results_model.h"
#include "find_in_files/search_summary.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

FindResultsPane::FindResultsPane(QWidget* parent)
    : QWidget(parent), m_model(new FindResultsModel(this)), m_delegate(new FindResultsDelegate(this)),
      m_list(new QListView(this)), m_summary(new QLabel(this)), m_stop(new QPushButton(tr("Stop"), this))
{
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->installEventFilter(this);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stop->hide();

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(m_summary, 1);
    top->addWidget(m_stop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);

    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
    connect(m_stop, &QPushButton::clicked, this, &FindResultsPane::stopRequested);
}

void FindResultsPane::follow(FolderSearch& search)
{
    connect(&search, &FolderSearch::started, this, &FindResultsPane::begin);
    connect(&search, &FolderSearch::resultsArrived, this, &FindResultsPane::add);
    connect(&search, &FolderSearch::progress, this, &FindResultsPane::showProgress);
    connect(&search, &FolderSearch::finished, this, &FindResultsPane::end);
    connect(this, &FindResultsPane::stopRequested, &search, &FolderSearch::stop);
}

void FindResultsPane::begin(FolderTask task, const FindInFilesOptions& options)
{
    m_task = task;
    m_model->clear(options.folder, task);
    m_running = true;
    m_progress = progressText(task, 0, 0);
    m_summary->setText(m_progress);
    m_stop->show();
}

void FindResultsPane::add(const std::vector<FileResult>& results)
{
    m_model->add(results);
}

void FindResultsPane::showProgress(int searched, int total)
{
    m_progress = progressText(m_task, searched, total);
    m_summary->setText(m_progress + QStringLiteral(": ")
                       + foundText(m_task, m_model->hitCount(), m_model->fileCount()));
}

void FindResultsPane::end(const FindSummary& summary)
{
    m_running = false;
    m_stop->hide();
    m_summary->setText(summaryText(summary));
}

void FindResultsPane::openRow(int row)
{
    if (const auto place = m_model->place(row))
        Q_EMIT openRequested(place->path, place->line, place->column, place->length);
}

bool FindResultsPane::nextHit()
{
    return stepTo(+1);
}

bool FindResultsPane::previousHit()
{
    return stepTo(-1);
}

bool FindResultsPane::stepTo(int step)
{
    const int rows = m_model->rowCount();
    const QModelIndex current = m_list->currentIndex();
    int row = current.isValid() ? current.row() + step : (step > 0 ? 0 : rows - 1);
    for (; row >= 0 && row < rows; row += step) {
        if (m_model->kind(row) != FindResultsModel::RowKind::Hit)
            continue;
        const QModelIndex index = m_model->index(row);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
        openRow(row);
        return true;
    }
    return false;
}

bool FindResultsPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openRow(m_list->currentIndex().row());
            return true;
        }
        if (key->key() == Qt::Key_Escape && m_running) {
            Q_EMIT stopRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
