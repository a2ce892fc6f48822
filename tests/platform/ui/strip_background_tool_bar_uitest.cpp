// The toolbar that stretches a strip of its background must look exactly
// like a toolbar the style draws whole, and must leave every other case to
// the ordinary toolbar.
#include "platform/ui/strip_background_tool_bar.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <QStyle>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace rz {
namespace {

struct FramedToolBar {
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    QToolBar *toolBar = nullptr;
};

// A main window of the given width with the toolbar along its top, as the
// frame has it: fixed, with six text buttons.
FramedToolBar MakeFramed(QToolBar *toolBar, int width, const QColor &windowColor)
{
    FramedToolBar f;
    f.toolBar = toolBar;
    if (windowColor.isValid()) {
        QPalette palette = f.window->palette();
        palette.setColor(QPalette::Window, windowColor);
        f.window->setPalette(palette);
    }
    toolBar->setParent(f.window.get());
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    for (const char *text : {"New", "Open", "Save", "Print", "Graph", "Video"}) toolBar->addAction(text);
    f.window->addToolBar(toolBar);
    f.window->resize(width, 300);
    f.window->show();
    QCoreApplication::processEvents();
    return f;
}

bool StyleIsFusion()
{
    return QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) == 0;
}

struct Look {
    const char *name;
    int width;
    QColor windowColor; // invalid: the style's own palette
};

void PrintTo(const Look &look, std::ostream *os)
{
    *os << look.name;
}

class StripBackgroundLook : public ::testing::TestWithParam<Look> {};

TEST_P(StripBackgroundLook, IsPixelForPixelTheStylesOwnToolbar)
{
    if (!StyleIsFusion()) GTEST_SKIP() << "the strip is drawn for Fusion only";
    const Look look = GetParam();
    auto *strip = new StripBackgroundToolBar("Strip");
    const FramedToolBar ours = MakeFramed(strip, look.width, look.windowColor);
    const FramedToolBar plain = MakeFramed(new QToolBar("Plain"), look.width, look.windowColor);
    ASSERT_TRUE(strip->drawsStrip()) << "the case under test must take the strip's road";
    ASSERT_EQ(plain.toolBar->size(), strip->size());

    const QImage drawn = strip->grab().toImage();
    const QImage expected = plain.toolBar->grab().toImage();
    ASSERT_EQ(expected.size(), drawn.size());
    EXPECT_TRUE(expected == drawn) << "the stretched strip differs from the style's own drawing";
}

INSTANTIATE_TEST_SUITE_P(Toolbars, StripBackgroundLook,
                         ::testing::Values(Look{"Narrow", 420, QColor()}, Look{"ScreenWide", 1600, QColor()},
                                           Look{"DarkWindow", 800, QColor(40, 44, 52)},
                                           Look{"ColouredWindow", 800, QColor(0xC0, 0xC0, 0xC0)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StripBackgroundToolBar, LeavesEveryOtherCaseToTheOrdinaryToolbar)
{
    if (!StyleIsFusion()) GTEST_SKIP() << "the strip is drawn for Fusion only";
    {
        auto *toolBar = new StripBackgroundToolBar("Movable");
        const FramedToolBar f = MakeFramed(toolBar, 800, QColor());
        toolBar->setMovable(true);
        EXPECT_FALSE(toolBar->drawsStrip()) << "a movable toolbar draws its handle too";
    }
    {
        // Too narrow for its buttons: the extension button shows, and the
        // toolbar may be expanded over its line.
        auto *toolBar = new StripBackgroundToolBar("Crowded");
        const FramedToolBar f = MakeFramed(toolBar, 90, QColor());
        EXPECT_FALSE(toolBar->drawsStrip());
    }
    {
        auto *toolBar = new StripBackgroundToolBar("Upright");
        const FramedToolBar f = MakeFramed(toolBar, 800, QColor());
        f.window->addToolBar(Qt::LeftToolBarArea, toolBar);
        QCoreApplication::processEvents();
        EXPECT_FALSE(toolBar->drawsStrip());
    }
    {
        StripBackgroundToolBar loose("Loose");
        EXPECT_FALSE(loose.drawsStrip()) << "only a main window's toolbar is drawn with a bevel";
    }
}

} // namespace
} // namespace rz
