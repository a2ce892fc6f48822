// The toolbar's images and the frame's icon the program carries: one for
// each key, at its size, drawn (not blank), no two alike, and pixel for
// pixel the images the build drew.
#include "shell/ui/toolbar_icons.h"
#include "shell/ui/toolbar_image_names.h"

#include "icons/toolbar_icon_drawing.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace rz::testing {
namespace {

// Counts the pixels with any alpha above zero; the tests below treat a count under their threshold
// as a blank image.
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
        // A 25×19 request at pixel ratio 2.0 asks for 50×38 device pixels, which the next line
        // checks.
        const QPixmap pixmap = icon.pixmap(QSize(25, 19), 2.0);
        EXPECT_EQ(QSize(50, 38), pixmap.size()) << key.toStdString();
        // Converted to one format so that qAlpha in opaquePixels and the equality checks against
        // earlier images read the same pixel layout.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_GT(opaquePixels(image), 150) << key.toStdString() << " is blank";
        // Each image is compared with every one before it, so any two keys drawing the same
        // picture fail here.
        for (const QImage &other : seen) EXPECT_NE(other, image) << key.toStdString() << " repeats an image";
        seen << image;
    }
    EXPECT_TRUE(ToolbarIcon("no such key").isNull());
}

// Gives both sides one format and a pixel ratio of 1, so the build's drawing and the icon's
// 2.0-ratio pixmap are compared on their pixels alone.
QImage comparable(const QImage &image)
{
    QImage plain = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    plain.setDevicePixelRatio(1);
    return plain;
}

TEST(ToolbarIcons, TheImagesCarriedAreThoseTheBuildDrew)
{
    for (const QString &key : ToolbarImageKeys())
        EXPECT_EQ(comparable(DrawToolbarImage(key)), comparable(ToolbarIcon(key).pixmap(QSize(25, 19), 2.0).toImage()))
            << key.toStdString();
    EXPECT_EQ(comparable(DrawFrameImage()), comparable(FrameIcon().pixmap(QSize(32, 32), 1.0).toImage()));
}

TEST(ToolbarIcons, PackedPixelsComeBackWholeAndAnythingElseIsRefused)
{
    QImage image(3, 2, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(10, 200, 30, 255));
    image.setPixelColor(2, 1, QColor(0, 0, 0, 0));
    const QByteArray bytes = PackedImagePixels(image);
    // The 3×2 image holds 6 pixels of 4 bytes each, 24 bytes, plus 4 more, giving 28.
    EXPECT_EQ(4 + 3 * 2 * 4, bytes.size());
    EXPECT_EQ(image, UnpackedImagePixels(bytes));
    // Removing even one trailing byte must give a null image, not a partial one.
    EXPECT_TRUE(UnpackedImagePixels(bytes.left(bytes.size() - 1)).isNull()) << "a cut file";
    EXPECT_TRUE(UnpackedImagePixels(QByteArray("\x89PNG")).isNull()) << "another form";
    EXPECT_TRUE(UnpackedImagePixels({}).isNull());
}

TEST(ToolbarIcons, TheFrameIconIsThirtyTwoPixelsAndDrawn)
{
    const QIcon icon = FrameIcon();
    ASSERT_FALSE(icon.isNull());
    // At ratio 1.0 the 32×32 request is 1024 device pixels, of which more than 600 must be drawn.
    const QImage image = icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QSize(32, 32), image.size());
    EXPECT_GT(opaquePixels(image), 600);
}

} // namespace
} // namespace rz::testing
