#include "platform/ui/strip_background_tool_bar.h"

#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolButton>

namespace rz {

namespace {

// Wide enough that a line drawn across it has a middle, whatever the style
// does at a line's ends.
constexpr int kStripWidth = 16;

} // namespace

bool StripBackgroundToolBar::hasExtensionShown() const
{
    const auto *extension =
        findChild<const QToolButton *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    return extension && !extension->isHidden();
}

bool StripBackgroundToolBar::drawsStrip() const
{
    return style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
           && orientation() == Qt::Horizontal && !isWindow() && !isMovable()
           && qobject_cast<const QMainWindow *>(parentWidget()) != nullptr && devicePixelRatioF() == 1.0
           // Only a toolbar whose buttons do not all fit shows its extension
           // button, and only such a toolbar can be expanded over its line
           // (it then draws a menu's panel).
           && !hasExtensionShown();
}

void StripBackgroundToolBar::paintEvent(QPaintEvent *event)
{
    if (!drawsStrip()) {
        QToolBar::paintEvent(event);
        return;
    }
    QStyleOptionToolBar option;
    initStyleOption(&option);
    const int height = option.rect.height();
    QImage strip(kStripWidth, height, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    {
        QPainter stripPainter(&strip);
        QStyleOptionToolBar narrow = option;
        narrow.rect = QRect(0, 0, kStripWidth, height);
        style()->drawControl(QStyle::CE_ToolBar, &narrow, &stripPainter, this);
    }
    QPainter painter(this);
    painter.drawImage(option.rect, strip, QRect(kStripWidth / 2, 0, 1, height));
}

} // namespace rz
