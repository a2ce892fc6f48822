// The option pair, spin button, text edit, label box and marks, and every
// control as the buddy of its caption.
#include "platform/controls/date_edit.h"
#include "platform/controls/label_box.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/option_group.h"
#include "platform/controls/spin_button.h"
#include "platform/controls/text_edit.h"
#include "platform/controls/yes_no_options.h"
#include "support/focus_host.h"
#include "support/qt_printers.h"

#include <QAccessible>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace rz;

namespace {

// value is 0 for neither option, 1 for yes and 2 for no; clicked fires only when the choice
// changes, so three clicks give two signals.
TEST(YesNoOptions, StartsWithNeitherChosenAndClicksSwitchBetweenThem)
{
    FocusHost host;
    auto *pair = host.place(new YesNoOptions);
    QSignalSpy clicks(pair, &YesNoOptions::clicked);
    EXPECT_EQ(pair->value(), 0);
    EXPECT_FALSE(pair->yesButton()->isChecked());
    EXPECT_FALSE(pair->noButton()->isChecked());

    QTest::mouseClick(pair->yesButton(), Qt::LeftButton);
    EXPECT_EQ(pair->value(), 1);
    QTest::mouseClick(pair->yesButton(), Qt::LeftButton); // a second click does not switch it off
    EXPECT_EQ(pair->value(), 1);
    QTest::mouseClick(pair->noButton(), Qt::LeftButton);
    EXPECT_EQ(pair->value(), 2);
    EXPECT_FALSE(pair->yesButton()->isChecked());
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[1][0].toInt(), 2);
}

// Only switching an option on emits: 1 emits, 1 again and the reset to 0 do not, 2 emits.
TEST(YesNoOptions, SettingFromCodeRunsTheClickOnlyWhenAnOptionIsSwitchedOn)
{
    YesNoOptions pair;
    QSignalSpy clicks(&pair, &YesNoOptions::clicked);
    pair.setValue(1);
    pair.setValue(1);
    pair.setValue(0); // back to neither, as a reset leaves it
    EXPECT_EQ(pair.value(), 0);
    EXPECT_FALSE(pair.yesButton()->isChecked());
    EXPECT_FALSE(pair.noButton()->isChecked());
    pair.setValue(2);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[1][0].toInt(), 2);
}

// checkedId is -1 with nothing on; setChecked(2) emits clicked as well, so the later click on
// button 0 is the second signal and carries id 0.
TEST(OptionGroup, KeepsOneOfManyOnAndReportsTheOriginalIndex)
{
    QWidget holder;
    OptionGroup group;
    QList<OptionButton *> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons << new OptionButton(QString("Option %1").arg(i), &holder);
        group.addButton(buttons.last(), i);
    }
    QSignalSpy clicks(&group, &OptionGroup::clicked);
    EXPECT_EQ(group.checkedId(), -1);
    group.setChecked(2);
    buttons[0]->click();
    EXPECT_EQ(group.checkedId(), 0);
    EXPECT_FALSE(buttons[2]->isChecked());
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[1][0].toInt(), 0);
}

// Only one button carries TabFocus: the first when none is on, otherwise the one on. The Up arrow
// passes over the disabled button 1 from 2 to 0, checking it, and from 0 wraps round to 2.
TEST(OptionGroup, TabStopsAtTheOptionOnAndTheArrowsPassOverADisabledOne)
{
    FocusHost host;
    auto *holder = new QWidget;
    OptionGroup group;
    QList<OptionButton *> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons << new OptionButton(QString("Option %1").arg(i), holder);
        group.addButton(buttons.last(), i);
    }
    host.place(holder);
    // Lists the indexes of the buttons whose focus policy includes the Tab bit.
    const auto stops = [&buttons] {
        QList<int> out;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->focusPolicy() & Qt::TabFocus) out << i;
        return out;
    };
    EXPECT_EQ(stops(), QList<int>{0}); // none on: the first
    group.setChecked(2);
    EXPECT_EQ(stops(), QList<int>{2});
    buttons[1]->setEnabled(false);
    buttons[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(buttons[2], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), buttons[0]);
    EXPECT_EQ(group.checkedId(), 0);
    QTest::keyClick(buttons[0], Qt::Key_Up); // round to the last
    EXPECT_EQ(group.checkedId(), 2);
    QTest::keyClick(buttons[2], Qt::Key_Space);
    EXPECT_EQ(group.checkedId(), 2);
    // A disabled option on is no stop: the first usable one is.
    buttons[2]->setEnabled(false);
    EXPECT_EQ(stops(), QList<int>{0});
}

// The arrows raise one up or down signal per click, and the spin button never takes the focus.
TEST(SpinButton, ItsArrowsRaiseUpAndDown)
{
    FocusHost host;
    auto *spin = host.place(new SpinButton);
    QSignalSpy up(spin, &SpinButton::up);
    QSignalSpy down(spin, &SpinButton::down);
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(spin->focusPolicy(), Qt::NoFocus);
}

// Inside an MDI child a click on the arrows would take the focus out of the
// edit and finish the entry being typed there; with the edit set it stays.
TEST(SpinButton, ClickInAnMdiChildLeavesTheEditsEntryUnfinished)
{
    // The edit is emptied, and an empty edit holds 0, which lies outside 1 to 99; had the click
    // finished the entry, outOfRange would fire, so a refused count of 0 and an empty pending text
    // show the entry stayed open.
    QMdiArea area;
    area.resize(400, 300);
    auto *page = new QWidget;
    auto *edit = new LongEdit(page);
    edit->setRange(1, 99);
    edit->setLongValue(5);
    auto *spin = new SpinButton(page);
    spin->setEdit(edit);
    EXPECT_EQ(spin->edit(), edit);
    edit->setGeometry(10, 10, 60, 22);
    spin->setGeometry(75, 5, 20, 32);
    QSignalSpy refused(edit, &EntryEdit::outOfRange);
    area.addSubWindow(page)->show();
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QSignalSpy up(spin, &SpinButton::up);
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    EXPECT_EQ(up.count(), 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->hasPendingEntry());
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(refused.count(), 0);
}

// Focus meant for the spin button goes to the edit it steps, so a click on
// its arrows inside an MDI child (where the click would otherwise give the
// focus to the child's frame) leaves the figure being typed unfinished. The
// click itself is tried in the form generator's window in the frame.
TEST(SpinButton, FocusMeantForItGoesToItsEdit)
{
    // setEdit(nullptr) undoes the link, and edit() reads nullptr again.
    FocusHost host;
    auto *edit = host.place(new LongEdit);
    auto *spin = host.place(new SpinButton);
    EXPECT_EQ(spin->edit(), nullptr);
    spin->setEdit(edit);
    EXPECT_EQ(spin->edit(), edit);
    host.other->setFocus();
    spin->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(spin->focusPolicy(), Qt::NoFocus); // still not a tab stop
    spin->setEdit(nullptr);
    EXPECT_EQ(spin->edit(), nullptr);
}

// TextEdit(5) keeps only five of the seven typed keys; writing the same "XY" twice gives one
// textChanged, since the second write changes nothing.
TEST(TextEdit, TakesNoMoreThanItsMaximumAndReportsCodeWrites)
{
    FocusHost host;
    auto *edit = host.place(new TextEdit(5));
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    edit->setFocus();
    QTest::keyClicks(edit, "ABCDEFG");
    EXPECT_EQ(edit->text(), "ABCDE");
    const int typed = static_cast<int>(changes.count());
    edit->setText("XY");
    edit->setText("XY");
    EXPECT_EQ(changes.count(), typed + 1);
}

TEST(LabelBox, ShowsItsValueThroughTheMask)
{
    LabelBox box;
    box.setValue(23800);
    EXPECT_EQ(box.text(), "23 800.00");
    box.setDisplayMask("#0.000%");
    box.setValue(0.45);
    EXPECT_EQ(box.text(), "45.000%");
    EXPECT_EQ(box.frameShadow(), QFrame::Sunken);
}

// Counts pixels by colour test: the tick has more than 20 opaque green ones and no red, the cross
// the reverse, and Mark::None has no pixel with any opacity.
TEST(Marks, TickIsGreenAndCrossIsRed)
{
    const QImage tick = MarkPixmap(Mark::Tick, 32).toImage();
    const QImage cross = MarkPixmap(Mark::Cross, 32).toImage();
    const QImage none = MarkPixmap(Mark::None, 32).toImage();
    auto count = [](const QImage &image, const std::function<bool(QColor)> &test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (test(image.pixelColor(x, y))) ++n;
        return n;
    };
    auto green = [](QColor c) { return c.alpha() > 200 && c.green() > 100 && c.red() < 60; };
    auto red = [](QColor c) { return c.alpha() > 200 && c.red() > 150 && c.green() < 60; };
    auto opaque = [](QColor c) { return c.alpha() > 0; };
    EXPECT_GT(count(tick, green), 20);
    EXPECT_EQ(count(tick, red), 0);
    EXPECT_GT(count(cross, red), 20);
    EXPECT_EQ(count(cross, green), 0);
    EXPECT_EQ(count(none, opaque), 0);

    MarkLabel label;
    label.setMark(Mark::Tick);
    EXPECT_EQ(label.mark(), Mark::Tick);
    EXPECT_EQ(label.accessibleName(), "Itemised");
}

// make builds a fresh control for each case; kind also serves as the generated test name.
struct BuddyCase {
    const char *kind;
    std::function<QWidget *()> make;
};
std::ostream &operator<<(std::ostream &os, const BuddyCase &c)
{
    return os << c.kind;
}

class ControlAsBuddy : public ::testing::TestWithParam<BuddyCase> {};

// The control counts as named only when its accessible Label relations include the caption label
// that took it as buddy.
TEST_P(ControlAsBuddy, IsNamedByItsCaptionLabel)
{
    QWidget window;
    auto *label = new QLabel("Local &interest", &window);
    QWidget *control = GetParam().make();
    control->setParent(&window);
    label->setBuddy(control);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    bool labelled = false;
    for (const auto &relation : accessible->relations(QAccessible::Label))
        if (relation.first && relation.first->object() == label) labelled = true;
    EXPECT_TRUE(labelled);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlAsBuddy,
    ::testing::Values(BuddyCase{"numeric", [] { return new NumericEdit; }},
                      BuddyCase{"long", [] { return new LongEdit; }},
                      BuddyCase{"text", [] { return new TextEdit(10); }},
                      BuddyCase{"date", [] { return new DateEdit; }},
                      BuddyCase{"yesno", [] { return new YesNoOptions; }},
                      BuddyCase{"labelbox", [] { return new LabelBox; }}),
    [](const ::testing::TestParamInfo<BuddyCase> &info) { return std::string(info.param.kind); });

} // namespace
