#pragma once
// The results of one search or check as rows: each file with hits (or
// problems), then its hits, and at the end the files that were skipped or
// searched only in part, each with its reason. One flat list, so that a search of many hits costs a row
// each and nothing more.
#include "find_in_files/file_search.h"
#include "find_in_files/search_summary.h"

#include <QAbstractListModel>
#include <QString>

#include <optional>
#include <vector>

class FindResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class RowKind { File, Hit, SkippedHeading, Skipped };
    enum Role {
        KindRole = Qt::UserRole + 1, // a RowKind
        HighlightStartRole,          // of a hit in the DisplayRole text
        HighlightLengthRole,
    };

    // Where a hit is, for the caller that opens it.
    struct Place {
        QString path;
        int line = 0;
        int column = 0;
        int length = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    // Empties the model for a search (or check) of `folder`, whose files
    // are shown by their paths inside it.
    void clear(const QString& folder, FolderTask task = FolderTask::Find);
    void add(const std::vector<FileResult>& results);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    RowKind kind(int row) const;
    // The hit of a hit row, or the first hit of a file row; nothing else.
    std::optional<Place> place(int row) const;
    int hitCount() const { return m_hitCount; }
    int fileCount() const { return int(m_files.size()); }

private:
    struct File {
        QString path;
        QString shown;
        std::vector<FindHit> hits;
    };
    struct Row {
        int file;
        int hit; // -1 for the file's heading
    };
    struct Skipped {
        QString text; // "path: reason"
        QString path;
    };

    QString shownPath(const QString& path) const;
    int skippedHeadingRow() const { return int(m_rows.size()); }

    QString m_folder;
    FolderTask m_task = FolderTask::Find;
    std::vector<File> m_files;
    std::vector<Row> m_rows; // files and hits; the skipped ones follow
    std::vector<Skipped> m_skipped;
    int m_hitCount = 0;
};
