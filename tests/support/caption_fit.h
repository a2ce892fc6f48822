#pragma once
// Reads a window as a user sees it and lists what hides or covers a caption:
// a label whose text is wider (or, wrapped, taller) than the label, or than
// what its parents let show; two visible labels or inputs drawn over each
// other (shared borders are no cover, and what lies under an opaque panel is
// out of sight); a tab past its tab bar's edge. Each fault
// is one line that names the widgets and their texts, so a failing test says what to mend.
#include <QStringList>

#include <functional>

class QWidget;

namespace rz::testing {

QStringList CaptionFaults(QWidget *window);

// The same on every page of every tab control of the window, inner tab
// controls included, each fault prefixed by the tab it shows on; the tabs
// are left as they were. `shown` (when given) is called on each page shown,
// with the tab's text, to keep a picture of it.
QStringList CaptionFaultsOnEveryTab(QWidget *window, const std::function<void(const QString &)> &shown = {});

// Captions drawn at a size of their own. The captions shown on one page (a
// tab's page, or the window outside its tab controls) - labels that are no
// figure box, buttons, check boxes, options, group titles, tab bars - share
// one point size: the size most of them have. A bold caption larger than
// that is a heading; a caption smaller than it, or larger and plain, is a
// fault. Each fault names the caption, its size and the page's.
QStringList CaptionSizeFaults(QWidget *window);

} // namespace rz::testing
