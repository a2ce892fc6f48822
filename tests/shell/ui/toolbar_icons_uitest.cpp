// The toolbar's images and the frame's icon the program carries: one for
// each key, at its size, drawn (not blank), no two alike.
#include "shell/ui/toolbar_icons.h"
#include "shell/ui/toolbar_image_names.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace rz::testing {
namespace {

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(ToolbarIcons, EveryKeyHasItsOwnDrawnImageAtTwiceTheButtonSize)
{
    QList<QImage> seen;
    for (const QString &key : ToolbarImageKeys()) {
        const QIcon icon = ToolbarIcon(key);
        ASSERT_FALSE(icon.isNull()) << key.toStdString();
        const QPixmap pixmap = icon.pixmap(QSize(25, 19), 2.0);
        EXPECT_EQ(QSize(50, 38), pixmap.size()) << key.toStdString();
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_GT(opaquePixels(image), 150) << key.toStdString() << " is blank";
        for (const QImage &other : seen) EXPECT_NE(other, image) << key.toStdString() << " repeats an image";
        seen << image;
    }
    EXPECT_TRUE(ToolbarIcon("no such key").isNull());
}

TEST(ToolbarIcons, TheFrameIconIsThirtyTwoPixelsAndDrawn)
{
    const QIcon icon = FrameIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QSize(32, 32), image.size());
    EXPECT_GT(opaquePixels(image), 600);
}

} // namespace
} // namespace rz::testing
