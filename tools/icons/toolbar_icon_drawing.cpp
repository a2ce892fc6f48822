#include "toolbar_icon_drawing.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace rz {

namespace {

constexpr int kW = 25;
constexpr int kH = 19;
constexpr int kScale = 2; // drawn at twice the size for sharp high-dpi screens

const QColor kInk(40, 40, 40);

void boldText(QPainter &p, const QRectF &box, int pixelSize, const QColor &colour, const QString &text)
{
    QFont f("Sans");
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

QImage draw(const std::function<void(QPainter &)> &paint)
{
    QImage image(kW * kScale, kH * kScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    paint(p);
    p.end();
    return image;
}

void page(QPainter &p, const QRectF &r, const QColor &fill = Qt::white)
{
    QPainterPath path;
    const qreal fold = 4;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void lines(QPainter &p, qreal x, qreal y, qreal w, int count, qreal step = 2.5)
{
    p.save();
    p.setPen(QPen(QColor(110, 110, 110), 0.8));
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(x, y + i * step), QPointF(x + w, y + i * step));
    p.restore();
}

void person(QPainter &p, qreal cx, qreal top, const QColor &shirt)
{
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QPointF(cx, top + 3.5), 3, 3.2);
    p.setBrush(shirt);
    QPainterPath body;
    body.moveTo(cx - 6, top + 17);
    body.quadTo(cx - 6, top + 8, cx, top + 8);
    body.quadTo(cx + 6, top + 8, cx + 6, top + 17);
    body.closeSubpath();
    p.drawPath(body);
}

void drawNew(QPainter &p)
{
    page(p, QRectF(6.5, 1.5, 11, 15));
    p.setBrush(QColor(250, 210, 40));
    p.setPen(QPen(QColor(170, 120, 0), 0.8));
    QPainterPath star;
    const QPointF c(17.5, 5);
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? 1.6 : 4;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
}

void drawBrowse(QPainter &p)
{
    p.setBrush(QColor(240, 200, 90));
    QPainterPath folder;
    folder.moveTo(2.5, 4.5);
    folder.lineTo(8, 4.5);
    folder.lineTo(9.5, 6);
    folder.lineTo(17.5, 6);
    folder.lineTo(17.5, 15.5);
    folder.lineTo(2.5, 15.5);
    folder.closeSubpath();
    p.drawPath(folder);
    p.setBrush(QColor(220, 240, 255, 220));
    p.setPen(QPen(kInk, 1.4));
    p.drawEllipse(QPointF(16, 10), 3.6, 3.6);
    p.drawLine(QPointF(18.6, 12.6), QPointF(22.5, 16.5));
}

void drawSave(QPainter &p)
{
    p.setBrush(QColor(50, 90, 160));
    p.drawRoundedRect(QRectF(5.5, 1.5, 14, 15), 1.2, 1.2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 2, 9, 5.5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(8.5, 10.5, 8, 6));
    p.setBrush(QColor(50, 90, 160));
    p.drawRect(QRectF(13.5, 11.5, 1.8, 3.5));
}

void drawPersDet(QPainter &p)
{
    p.setBrush(QColor(235, 235, 245));
    p.drawRoundedRect(QRectF(1.5, 2.5, 22, 14), 1.5, 1.5);
    person(p, 7.5, 2.5, QColor(70, 110, 190));
    lines(p, 14, 6, 7.5, 4);
}

void drawIncome(QPainter &p)
{
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(230, 185, 50));
        p.drawEllipse(QRectF(3.5, 13.5 - i * 2.5, 11, 4));
    }
    p.setBrush(QColor(90, 170, 90));
    p.drawRect(QRectF(13.5, 4.5, 9, 12));
    boldText(p, QRectF(13.5, 4.5, 9, 12), 9, Qt::white, "R");
}

void drawDeduct(QPainter &p)
{
    page(p, QRectF(4.5, 1.5, 11, 15));
    lines(p, 6.5, 5, 6, 4, 3);
    p.setBrush(QColor(200, 50, 50));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(17.5, 12.5), 5, 5);
    p.setPen(QPen(Qt::white, 1.8));
    p.drawLine(QPointF(15, 12.5), QPointF(20, 12.5));
}

void drawFinTools(QPainter &p)
{
    p.drawLine(QPointF(2.5, 16.5), QPointF(22.5, 16.5));
    const QColor colours[4] = {QColor(80, 140, 210), QColor(90, 180, 90), QColor(230, 160, 40), QColor(200, 70, 70)};
    const qreal heights[4] = {5, 8, 11, 14};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawRect(QRectF(4 + i * 4.5, 16.5 - heights[i], 3.2, heights[i]));
    }
}

void drawReports(QPainter &p)
{
    page(p, QRectF(7.5, 0.5, 10, 8));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(2.5, 7.5, 20, 7), 1.5, 1.5);
    page(p, QRectF(6.5, 11.5, 12, 7));
    lines(p, 8.5, 14, 8, 2, 2);
    p.setBrush(QColor(80, 200, 80));
    p.drawEllipse(QPointF(19.5, 9.8), 0.9, 0.9);
}

void drawIrp10(QPainter &p)
{
    page(p, QRectF(5.5, 0.5, 14, 18), QColor(255, 250, 225));
    boldText(p, QRectF(5.5, 2, 14, 8), 8, QColor(180, 40, 40), "10");
    lines(p, 7.5, 11.5, 10, 3, 2.2);
}

void drawCalculator(QPainter &p)
{
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(6.5, 0.5, 12, 18), 1.5, 1.5);
    p.setBrush(QColor(190, 220, 190));
    p.drawRect(QRectF(8, 2, 9, 4));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            p.setBrush(col == 2 && row == 2 ? QColor(230, 120, 40) : QColor(225, 225, 225));
            p.drawRect(QRectF(8 + col * 3.2, 7.5 + row * 3.3, 2.4, 2.4));
        }
}

void drawVideo(QPainter &p)
{
    p.setBrush(QColor(40, 40, 50));
    p.drawRoundedRect(QRectF(1.5, 2.5, 22, 14), 2, 2);
    p.setBrush(QColor(240, 240, 240));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.drawRect(QRectF(3 + i * 4.3, 3.3, 2, 1.4));
        p.drawRect(QRectF(3 + i * 4.3, 14.3, 2, 1.4));
    }
    p.setBrush(QColor(220, 50, 50));
    QPolygonF play;
    play << QPointF(10, 6) << QPointF(16, 9.5) << QPointF(10, 13);
    p.drawPolygon(play);
}

} // namespace

QImage DrawToolbarImage(const QString &key)
{
    if (key == "new") return draw(drawNew);
    if (key == "browse") return draw(drawBrowse);
    if (key == "save") return draw(drawSave);
    if (key == "persdet") return draw(drawPersDet);
    if (key == "income") return draw(drawIncome);
    if (key == "deduct") return draw(drawDeduct);
    if (key == "fintools") return draw(drawFinTools);
    if (key == "reports") return draw(drawReports);
    if (key == "irp10") return draw(drawIrp10);
    if (key == "mscalculator") return draw(drawCalculator);
    if (key == "Video Lectures") return draw(drawVideo);
    return {};
}

QImage DrawFrameImage()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 90, 60));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    boldText(p, QRectF(1, 1, 30, 30), 17, Qt::white, "RZ");
    p.end();
    return image;
}

} // namespace rz
