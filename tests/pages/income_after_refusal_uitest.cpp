// The keystrokes of a practitioner who meets the range message on Income
// Details and corrects the figure with the keyboard alone.
#include "pages/ui/income_window.h"

#include "pages/page_test_support.h"
#include "platform/controls/numeric_edit.h"
#include "platform/ui/widget_dialogs.h"
#include "support/real_message_boxes.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>

using namespace rz;
using namespace rz::testing;

namespace {

// Where the next key goes: the focus widget, else the frame's focus widget.
QWidget *keyTarget(QWidget *frame)
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : frame->focusWidget();
}

class IncomeAfterRefusalTest : public PageTest {};

TEST_F(IncomeAfterRefusalTest, FigureTypedAfterTheRangeMessageIsKeptAndCounted)
{
    g.gLocIncome = 250000;
    frmIncome *p = activate<frmIncome>(pages::kIncomeWindow);
    WidgetDialogs realBoxes; // the message box a user sees, closed with Enter
    NumericEdit *interest = byName<NumericEdit>(p, "Local bank interest");
    ASSERT_NE(interest, nullptr);

    interest->setFocus(Qt::TabFocusReason);
    interest->selectAll();
    QTest::keyClicks(interest, "-5");
    QTimer::singleShot(20, [] { RealMessageBoxes::pressEnterOnBox(); });
    QTest::keyClick(interest, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([interest] { return interest->hasFocus(); }, 5000));
    EXPECT_TRUE(interest->hasFocus()) << "the focus is back in the edit";
    EXPECT_EQ(g.gINC4A, 0);

    QWidget *target = keyTarget(&frame);
    ASSERT_EQ(target, interest);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(target, "30000");
    QTest::keyClick(target, Qt::Key_Tab);
    EXPECT_EQ(g.gINC4A, 30000);
    EXPECT_EQ(interest->text().trimmed(), "30 000.00");

    shown.clear();
    p->cmdCalculate->click();
    ASSERT_FALSE(shown.empty());
    // Local income 250 000 + interest 30 000 less the interest exemption of
    // 23 800 (under 65) = 256 200.
    EXPECT_EQ(last().taxableIncome, 256200);

    // The next activation shows the figure kept.
    registry.unloadWindow(pages::kIncomeWindow);
    frmIncome *again = activate<frmIncome>(pages::kIncomeWindow);
    EXPECT_EQ(again->numInterestInc4201->value(), 30000);
}

} // namespace
