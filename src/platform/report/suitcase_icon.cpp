/*
 * Paints the export button's suitcase picture in code instead of loading an image file.
 * drawSuitcase draws one square, transparent pixmap, and SuitcaseIcon collects four sizes of it
 * into one QIcon.
 */
#include "platform/report/suitcase_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace rz::report {

namespace {

QPixmap drawSuitcase(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is on a 32-unit grid, so one unit is half a pixel at size 16 and one
    // and a half pixels at size 48.
    p.scale(size / 32.0, size / 32.0);
    const QColor leather(150, 90, 40), dark(90, 50, 20), brass(220, 180, 60);
    // Handle
    p.setPen(QPen(dark, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(11, 4, 10, 8), 2.5, 2.5);
    // Body
    p.setPen(QPen(dark, 1.4));
    p.setBrush(leather);
    p.drawRoundedRect(QRectF(2.5, 9.5, 27, 19), 3, 3);
    // Lid seam and the two straps
    p.setPen(QPen(dark, 1.2));
    p.drawLine(QPointF(3, 15), QPointF(29, 15));
    p.setPen(QPen(dark.lighter(120), 2.4));
    p.drawLine(QPointF(9, 10), QPointF(9, 28));
    p.drawLine(QPointF(23, 10), QPointF(23, 28));
    // Clasps
    p.setPen(QPen(dark, 0.8));
    p.setBrush(brass);
    p.drawRect(QRectF(7.5, 13.5, 3, 3));
    p.drawRect(QRectF(21.5, 13.5, 3, 3));
    return pm;
}

} // namespace

QIcon SuitcaseIcon()
{
    QIcon icon;
    // Each size is painted separately rather than scaled from one bitmap, so the icon stays sharp
    // at 16, 24, 32 and 48 pixels.
    for (int size : {16, 24, 32, 48}) icon.addPixmap(drawSuitcase(size));
    return icon;
}

} // namespace rz::report
