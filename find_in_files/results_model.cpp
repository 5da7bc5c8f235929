#include "find_in_files/results_model.h"

#include "find_in_files/hit_text.h"
#include "find_in_files/search_summary.h"

#include <QDir>

void FindResultsModel::clear(const QString& folder, FolderTask task)
{
    beginResetModel();
    m_folder = folder;
    m_task = task;
    m_files.clear();
    m_rows.clear();
    m_skipped.clear();
    m_hitCount = 0;
    endResetModel();
}

QString FindResultsModel::shownPath(const QString& path) const
{
    const QString inside = QDir(m_folder).relativeFilePath(path);
    return inside == u'.' || inside.startsWith(QStringLiteral("..")) ? path : inside;
}

void FindResultsModel::add(const std::vector<FileResult>& results)
{
    int hitRows = 0;
    std::vector<Skipped> skipped;
    for (const FileResult& result : results) {
        hitRows += result.hits.empty() ? 0 : 1 + int(result.hits.size());
        const QString reason = !result.skipped.isEmpty() ? result.skipped : result.cutShort;
        if (!reason.isEmpty())
            skipped.push_back({shownPath(result.path) + QStringLiteral(": ") + reason, result.path});
    }
    if (hitRows > 0) {
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + hitRows - 1);
        for (const FileResult& result : results) {
            if (result.hits.empty())
                continue;
            const int file = int(m_files.size());
            m_files.push_back({result.path, shownPath(result.path), result.hits});
            m_rows.push_back({file, -1});
            for (int hit = 0; hit < int(result.hits.size()); ++hit)
                m_rows.push_back({file, hit});
            m_hitCount += int(result.hits.size());
        }
        endInsertRows();
    }
    if (!skipped.empty()) {
        // The heading comes with the first of them.
        const int first = rowCount();
        const int added = int(skipped.size()) + (m_skipped.empty() ? 1 : 0);
        beginInsertRows({}, first, first + added - 1);
        m_skipped.insert(m_skipped.end(), skipped.begin(), skipped.end());
        endInsertRows();
    }
}

int FindResultsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_rows.size()) + (m_skipped.empty() ? 0 : 1 + int(m_skipped.size()));
}

FindResultsModel::RowKind FindResultsModel::kind(int row) const
{
    if (row < skippedHeadingRow())
        return m_rows[std::size_t(row)].hit < 0 ? RowKind::File : RowKind::Hit;
    return row == skippedHeadingRow() ? RowKind::SkippedHeading : RowKind::Skipped;
}

std::optional<FindResultsModel::Place> FindResultsModel::place(int row) const
{
    if (row < 0 || row >= skippedHeadingRow())
        return std::nullopt;
    const Row& r = m_rows[std::size_t(row)];
    const File& file = m_files[std::size_t(r.file)];
    const FindHit& hit = file.hits[std::size_t(std::max(r.hit, 0))];
    return Place{file.path, hit.line, hit.column, hit.length};
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const RowKind rowKind = kind(row);
    if (role == KindRole)
        return int(rowKind);
    switch (rowKind) {
    case RowKind::File: {
        const File& file = m_files[std::size_t(m_rows[std::size_t(row)].file)];
        if (role == Qt::DisplayRole) {
            const int n = int(file.hits.size());
            const bool check = m_task == FolderTask::Check;
            return QStringLiteral("%1 (%2 %3)")
                .arg(file.shown, countText(n),
                     QLatin1String(check ? (n == 1 ? "problem" : "problems") : (n == 1 ? "hit" : "hits")));
        }
        if (role == Qt::ToolTipRole)
            return file.path;
        return {};
    }
    case RowKind::Hit: {
        const Row& r = m_rows[std::size_t(row)];
        const File& file = m_files[std::size_t(r.file)];
        if (role == Qt::ToolTipRole)
            return QStringLiteral("%1, line %2").arg(file.path).arg(file.hits[std::size_t(r.hit)].line);
        if (role != Qt::DisplayRole && role != HighlightStartRole && role != HighlightLengthRole)
            return {};
        const ShownHit shown = shownHit(file.hits[std::size_t(r.hit)]);
        if (role == HighlightStartRole)
            return shown.highlightStart;
        if (role == HighlightLengthRole)
            return shown.highlightLength;
        return shown.text;
    }
    case RowKind::SkippedHeading:
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Skipped files")) : QVariant();
    case RowKind::Skipped: {
        const Skipped& skipped = m_skipped[std::size_t(row - skippedHeadingRow() - 1)];
        if (role == Qt::DisplayRole)
            return skipped.text;
        if (role == Qt::ToolTipRole)
            return skipped.path;
        return {};
    }
    }
    return {};
}
