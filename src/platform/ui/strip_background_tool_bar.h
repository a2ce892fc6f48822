#pragma once
// A main window's toolbar that draws its background as the style would,
// faster.
//
// Fusion draws a main window's toolbar as a vertical gradient with two
// lines of half-transparent pixels along its bottom. Qt's raster engine
// shares a line of single pixels among its drawing threads in dozens of
// small tasks, which costs more than the drawing itself: most of a
// millisecond at every paint of a screen-wide toolbar, the first one at
// start-up included. Every column of that background is the same, so it
// is drawn once, narrow, by the style itself, and stretched across.
// Where that does not hold (another style, an upright or loose toolbar,
// one with a handle or expanded over its line, a high-density screen) the
// toolbar paints as any toolbar does.
#include <QToolBar>

namespace rz {

class StripBackgroundToolBar : public QToolBar
{
    Q_OBJECT
public:
    using QToolBar::QToolBar;

    // Whether the next paint stretches a strip (for tests).
    bool drawsStrip() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasExtensionShown() const;
};

} // namespace rz
