// Escape closes only the innermost open thing: with the preview's zoom list
// open, the first Escape closes the list and the preview stays; the next
// closes the preview. The page keys meanwhile move within the list, not
// the pages behind it. Typed by Qt's test keys on any platform, and under
// a real X display also by xdotool.
#include "keys_frame_fixture.h"
#include "platform/report/report_preview.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

#include <tuple>

namespace rz::testing {
namespace {

// The two ways a key is sent: Qt's test events straight to a widget, or xdotool, which types
// through the real X display into whatever window holds the focus.
enum class Typing { QtTest, Xdotool };

// One key that opens the zoom list: its name for the test's name, the key as xdotool spells it,
// and the Qt key and modifiers for Qt's test keys.
struct Opening {
    const char *name;
    const char *xdotool;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
using ListCase = std::tuple<Opening, Typing>;

class EscapeInTheZoomList : public KeysFrameTest, public ::testing::WithParamInterface<ListCase> {
protected:
    // With Qt's test keys the key goes to the open popup if there is one, else to the focus
    // widget, so once the list is open it reaches the list rather than the combo box. xdotool
    // needs no target widget.
    void press(Typing way, const char *xdotool, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (way == Typing::Xdotool) {
            ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(xdotool)}),
                      0);
        } else {
            QWidget *target = QApplication::activePopupWidget();
            if (!target) target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, key, modifiers);
        }
        // About 150 ms in six rounds of waiting and event processing, so the list has opened or
        // closed before the next check.
        for (int i = 0; i < 6; ++i) {
            QTest::qWait(25);
            QApplication::processEvents();
        }
    }
    // Three empty pages, so a PageDown that leaked past the list would move to page two and change
    // the page label.
    static report::PageModel threePages()
    {
        report::PageModel model;
        model.pages.resize(3);
        return model;
    }
};

TEST_P(EscapeInTheZoomList, ClosesTheListFirstAndThenThePreview)
{
    const auto &[opening, way] = GetParam();
    // xdotool needs both the xcb platform and the program on the path; otherwise only the Qt
    // variant runs.
    if (way == Typing::Xdotool
        && (QGuiApplication::platformName() != QLatin1String("xcb")
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()))
        GTEST_SKIP() << "typed by xdotool under a real X display only";
    report::ReportPreview preview(threePages(), "Preview");
    preview.show();
    preview.activateWindow();
    // The preview must be the active window, since xdotool's keys land in whichever window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    auto *zoom = preview.findChild<QComboBox *>("cboZoom");
    auto *page = preview.findChild<QLabel *>("lblPage");
    ASSERT_TRUE(zoom && page);
    zoom->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), zoom);
    const QString shownPage = page->text();
    const QString chosenZoom = zoom->currentText();
    // Starting from a known 100% lets the later check tell whether Escape picked another item from
    // the list.
    ASSERT_EQ(chosenZoom, "100%");

    press(way, opening.xdotool, opening.key, opening.modifiers);
    ASSERT_TRUE(zoom->view()->isVisible()) << "the list did not open";
    // The page keys belong to the open list.
    press(way, "Next", Qt::Key_PageDown);
    EXPECT_EQ(page->text(), shownPage);
    EXPECT_TRUE(zoom->view()->isVisible());

    press(way, "Escape", Qt::Key_Escape);
    EXPECT_FALSE(zoom->view()->isVisible()) << "the list is still open";
    ASSERT_TRUE(preview.isVisible()) << "one Escape closed the preview too";
    EXPECT_EQ(zoom->currentText(), chosenZoom) << "Escape chose from the list";
    EXPECT_EQ(QApplication::focusWidget(), zoom);
    // A screen reader meets the closed list likewise: no item of it shown
    // or focused.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(zoom->view());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->childCount(), 0);
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *item = list->child(i);
        if (!item) continue;
        const std::string name = item->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(item->state().focused) << name;
        // A closed item may report itself as either invisible or offscreen; either passes.
        EXPECT_TRUE(item->state().invisible || item->state().offscreen) << name;
    }

    // The list is shut now, so this Escape goes to the preview itself.
    press(way, "Escape", Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible()) << "the second Escape left the preview open";
}

const Opening kOpenings[] = {
    {"Space", "space", Qt::Key_Space, Qt::NoModifier},
    {"AltDown", "alt+Down", Qt::Key_Down, Qt::AltModifier},
    {"F4", "F4", Qt::Key_F4, Qt::NoModifier},
};

INSTANTIATE_TEST_SUITE_P(Openings, EscapeInTheZoomList,
                         ::testing::Combine(::testing::ValuesIn(kOpenings),
                                            ::testing::Values(Typing::QtTest, Typing::Xdotool)),
                         [](const ::testing::TestParamInfo<ListCase> &info) {
                             // Names like "F4" for Qt's test keys and "F4_Xdotool" for xdotool.
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == Typing::Xdotool ? "_Xdotool" : "");
                         });

} // namespace
} // namespace rz::testing
