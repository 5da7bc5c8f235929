#pragma once
// Draws a row of the results: a file's heading in bold, a hit with the part
// that matched marked.
#include <QStyledItemDelegate>

class FindResultsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The background of the part of a hit that matched.
    static QColor highlightColour();
};
