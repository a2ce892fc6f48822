#include "platform/controls/marks.h"

#include <QPainter>
#include <QPainterPath>

namespace rz {

QPixmap MarkPixmap(Mark mark, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    if (mark == Mark::None) return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const qreal width = qMax<qreal>(2.0, s / 6.0);
    if (mark == Mark::Tick) {
        painter.setPen(QPen(QColor(0, 150, 0), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        path.moveTo(s * 0.15, s * 0.55);
        path.lineTo(s * 0.40, s * 0.80);
        path.lineTo(s * 0.85, s * 0.20);
        painter.drawPath(path);
    } else {
        painter.setPen(QPen(QColor(210, 0, 0), width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
        painter.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
    }
    return pixmap;
}

MarkLabel::MarkLabel(QWidget *parent, int size)
    : QLabel(parent)
    , size_(size)
{
    setFixedSize(size, size);
    setMark(Mark::None);
}

void MarkLabel::setMark(Mark mark)
{
    mark_ = mark;
    setPixmap(MarkPixmap(mark, size_));
    setAccessibleName(mark == Mark::Tick ? "Itemised" : mark == Mark::Cross ? "Not itemised" : QString());
}

} // namespace rz
