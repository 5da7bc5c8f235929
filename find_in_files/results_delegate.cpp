#include "find_in_files/results_delegate.h"

#include "find_in_files/results_model.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

constexpr int kMargin = 4;  // left of every row
constexpr int kIndent = 16; // more for the rows under a heading

using RowKind = FindResultsModel::RowKind;

RowKind kindOf(const QModelIndex& index)
{
    return RowKind(index.data(FindResultsModel::KindRole).toInt());
}

} // namespace

QColor FindResultsDelegate::highlightColour()
{
    return QColor(255, 226, 110);
}

QSize FindResultsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Every row is one line of text: the view need measure only one.
    return {1, option.fontMetrics.height() + 4};
}

void FindResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The row's background, selection and focus as the style draws them,
    // without its text, which is laid out here.
    const QString text = opt.text;
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const RowKind kind = kindOf(index);
    QFont font = opt.font;
    if (kind == RowKind::File || kind == RowKind::SkippedHeading)
        font.setBold(true);
    const bool selected = opt.state & QStyle::State_Selected;
    const QColor colour = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);

    QTextLayout layout(text, font, painter->device());
    if (kind == RowKind::Hit) {
        QTextLayout::FormatRange marked;
        marked.start = index.data(FindResultsModel::HighlightStartRole).toInt();
        marked.length = index.data(FindResultsModel::HighlightLengthRole).toInt();
        marked.format.setBackground(highlightColour());
        marked.format.setForeground(QColor(Qt::black));
        layout.setFormats({marked});
    }
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6); // one line, cut by the row's clip
    layout.endLayout();

    const int indent = kMargin + (kind == RowKind::Hit || kind == RowKind::Skipped ? kIndent : 0);
    const QRect rect = opt.rect.adjusted(indent, 0, 0, 0);
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(colour);
    const qreal y = rect.top() + (rect.height() - line.height()) / 2;
    layout.draw(painter, QPointF(rect.left(), y));
    painter->restore();
}
