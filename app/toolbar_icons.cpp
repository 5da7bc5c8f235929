#include "app/toolbar_icons.h"

#include "platform/standard_ids.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

using Draw = void (*)(QPainter&);

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kAccent(52, 101, 164);

void page(QPainter& p)
{
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(19, 3);
    sheet.lineTo(25, 9);
    sheet.lineTo(25, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF({QPointF(19, 3), QPointF(19, 9), QPointF(25, 9)}));
}

void drawNew(QPainter& p)
{
    page(p);
    p.setPen(QPen(kAccent, 2));
    p.drawLine(QPointF(16, 14), QPointF(16, 24));
    p.drawLine(QPointF(11, 19), QPointF(21, 19));
}

void drawOpen(QPainter& p)
{
    p.setBrush(QColor(237, 212, 0));
    p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(12, 9), QPointF(14, 11), QPointF(27, 11), QPointF(27, 26),
                             QPointF(3, 26)}));
    p.setBrush(QColor(252, 233, 79));
    p.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(30, 15), QPointF(27, 26), QPointF(3, 26)}));
}

void drawSave(QPainter& p)
{
    p.setBrush(kAccent);
    p.drawRect(QRectF(4, 4, 24, 24));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.drawRect(QRectF(8, 18, 16, 10));
}

void drawCut(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 20, 8, 8));
    p.drawEllipse(QRectF(19, 20, 8, 8));
    p.drawLine(QPointF(11, 21), QPointF(22, 4));
    p.drawLine(QPointF(21, 21), QPointF(10, 4));
}

void drawCopy(QPainter& p)
{
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 3, 15, 19));
    p.drawRect(QRectF(12, 10, 15, 19));
}

void drawPaste(QPainter& p)
{
    p.setBrush(QColor(193, 125, 17));
    p.drawRect(QRectF(5, 5, 18, 23));
    p.setBrush(QColor(186, 189, 182));
    p.drawRect(QRectF(10, 3, 8, 5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(13, 12, 15, 17));
}

void drawAbout(QPainter& p)
{
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(QPen(kPaper, 3));
    p.drawLine(QPointF(16, 14), QPointF(16, 24));
    p.drawPoint(QPointF(16, 9));
}

QIcon drawn(Draw draw)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(kInk, 1.5));
        draw(p);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon toolbarIcon(int commandId)
{
    struct Entry {
        int id;
        const char* themeName;
        Draw draw;
    };
    static constexpr Entry kEntries[] = {
        {ids::ID_FILE_NEW, "document-new", drawNew},     {ids::ID_FILE_OPEN, "document-open", drawOpen},
        {ids::ID_FILE_SAVE, "document-save", drawSave},  {ids::ID_EDIT_CUT, "edit-cut", drawCut},
        {ids::ID_EDIT_COPY, "edit-copy", drawCopy},      {ids::ID_EDIT_PASTE, "edit-paste", drawPaste},
        {ids::ID_APP_ABOUT, "help-about", drawAbout},
    };
    for (const Entry& entry : kEntries) {
        if (entry.id != commandId)
            continue;
        const QString name = QString::fromLatin1(entry.themeName);
        return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : drawn(entry.draw);
    }
    return {};
}
