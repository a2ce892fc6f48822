/*
 * Drives a DateEdit placed in a FocusHost, with message boxes recorded by ScriptedDialogs instead
 * of shown. Digits are typed into a dd/mm/yyyy mask, and the entry becomes a day-serial value only
 * when Tab moves the focus away, emitting valueChanged once. An invalid or out-of-range entry
 * keeps the old value and takes the focus back. If a handler is connected to invalidEntry or
 * outOfRange, the message is the handler's to show; otherwise the edit shows its own. Values set
 * from code skip the range check, and a pair of edits narrows its limits on gotFocus.
 */
#include "platform/common/number_rules.h"
#include "platform/controls/date_edit.h"
#include "platform/dialogs/dialogs.h"
#include "support/focus_host.h"
#include "support/qt_printers.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace rz;

namespace {

// TypedDateBecomesItsDaySerial checks that typing 01032019 gives k1Mar2019. k29Feb2020 is a leap
// day and serves as the upper limit of the ranges below.
constexpr double k1Mar2019 = 43525;
constexpr double k29Feb2020 = 43890;

class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override { edit = host.place(new DateEdit); }

    // Selecting all first makes the typed digits replace the whole mask instead of being inserted
    // into it.
    void type(DateEdit *target, const QString &digits)
    {
        target->setFocus(Qt::TabFocusReason);
        target->selectAll();
        QTest::keyClicks(target, digits);
    }
    void type(const QString &digits) { type(edit, digits); }
    // Tabs from whichever widget holds the focus, even after a handler has moved it. The Tab is
    // what commits the entry.
    void leave() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    // Declared before the host, so the recorder exists before the edit is made and is destroyed
    // after it.
    ScriptedDialogs dialogs;
    FocusHost host;
    DateEdit *edit = nullptr;
};

TEST_F(DateEditTest, StartsEmptyShowingTheBlankMask)
{
    // A new edit holds -693959, the same value a cleared edit holds.
    EXPECT_EQ(edit->value(), -693959);
    EXPECT_TRUE(edit->isEmpty());
    EXPECT_EQ(edit->displayText(), "__/__/____");
    EXPECT_EQ(edit->dateText(), "");
}

TEST_F(DateEditTest, TypedDateBecomesItsDaySerial)
{
    QSignalSpy changes(edit, &DateEdit::valueChanged);
    type("01032019");
    // Typing alone changes nothing; the value is taken on leave.
    EXPECT_EQ(changes.count(), 0);
    leave();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toDouble(), k1Mar2019);
    EXPECT_EQ(edit->value(), k1Mar2019);
    EXPECT_EQ(edit->displayText(), "01/03/2019");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DateEditTest, ClearedDateHoldsTheEmptyValue)
{
    edit->setValue(k1Mar2019);
    QSignalSpy changes(edit, &DateEdit::valueChanged);
    edit->setFocus();
    edit->selectAll();
    // Delete on a full selection empties the mask, and leaving commits that empty value.
    QTest::keyClick(edit, Qt::Key_Delete);
    leave();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(edit->value(), -693959);
    EXPECT_EQ(edit->displayText(), "__/__/____");
}

struct BadDate {
    const char *typed;
    const char *why;
};
std::ostream &operator<<(std::ostream &os, const BadDate &c)
{
    return os << c.typed << " (" << c.why << ")";
}

class DateEditInvalid : public DateEditTest, public ::testing::WithParamInterface<BadDate> {};

TEST_P(DateEditInvalid, IsRefusedWithoutAValueChangeAndTheFocusComesBack)
{
    edit->setValue(k1Mar2019);
    QSignalSpy changes(edit, &DateEdit::valueChanged);
    type(GetParam().typed);
    leave();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(edit->value(), k1Mar2019);
    EXPECT_TRUE(edit->hasFocus());
    // Nothing handles the event here, so the edit speaks for itself.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Invalid Date");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
}

// Cases cover a day the month lacks, "0103" with the year unfilled, month 13, day 0, and 29/02 in
// a non-leap year.
INSTANTIATE_TEST_SUITE_P(Entries, DateEditInvalid,
                         ::testing::Values(BadDate{"31022019", "no such day"}, BadDate{"0103", "year missing"},
                                           BadDate{"01132019", "month 13"}, BadDate{"00012019", "day 0"},
                                           BadDate{"29022019", "2019 is no leap year"}));

TEST_F(DateEditTest, HandledInvalidEntryLeavesTheMessageToTheWindow)
{
    int handled = 0;
    // Being connected makes this lambda the handler, so the one recorded message is the lambda's
    // and not the edit's.
    QObject::connect(edit, &DateEdit::invalidEntry, edit, [&] {
        ++handled;
        MsgBox("The date entered is not valid please enter a date using the dd/mm/yyyy format.", MsgButtons::Ok,
               MsgIcon::Critical, "Invalid Date");
        edit->setFocus();
    });
    type("3102");
    leave();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"The date entered is not valid please enter a date using the dd/mm/yyyy format."});
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(DateEditTest, DateOutsideTheRangeIsRefusedAsOutOfRange)
{
    // The range ends at 29/02/2020, so 01/03/2020 is one day past it.
    edit->setRange(k1Mar2019, k29Feb2020);
    edit->setValue(k1Mar2019);
    QSignalSpy changes(edit, &DateEdit::valueChanged);
    QSignalSpy outOfRange(edit, &DateEdit::outOfRange);
    type("01032020");
    leave();
    EXPECT_EQ(outOfRange.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(edit->value(), k1Mar2019);
    // The spy counts as a handler: the edit shows nothing of its own.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DateEditTest, UnhandledOutOfRangeNamesTheRange)
{
    edit->setRange(k1Mar2019, k29Feb2020);
    type("28022019");
    leave();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Only a date between 01/03/2019 and 29/02/2020 can be accepted!");
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Date");
    EXPECT_TRUE(edit->hasFocus());
    // 28/02/2019 is one day before the start. No value was ever set, so the edit stays empty.
    EXPECT_TRUE(edit->isEmpty());
}

TEST_F(DateEditTest, ValueWrittenFromCodeOutsideTheRangeIsShownWithoutAnEvent)
{
    edit->setRange(k1Mar2019, k29Feb2020);
    QSignalSpy outOfRange(edit, &DateEdit::outOfRange);
    QSignalSpy changes(edit, &DateEdit::valueChanged);
    // 15/06/2021 lies past the range end, yet it is shown with one valueChanged and no outOfRange.
    // Setting the same value again emits nothing.
    edit->setValue(DateToSerial(QDate(2021, 6, 15)));
    EXPECT_EQ(outOfRange.count(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(edit->displayText(), "15/06/2021");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    edit->setValue(DateToSerial(QDate(2021, 6, 15)));
    EXPECT_EQ(changes.count(), 1);
}

// Two edits that keep a start no later than an end by narrowing their limits
// when they get the focus, as the period windows do.
TEST(DateEditPair, LimitsNarrowedOnGotFocusRefuseAnEndBeforeTheStart)
{
    ScriptedDialogs dialogs;
    FocusHost host;
    auto *start = host.place(new DateEdit);
    auto *end = new DateEdit;
    host.layout()->addWidget(end);
    end->show();
    for (DateEdit *e : {start, end}) e->setRange(k1Mar2019, k29Feb2020);
    start->setValue(DateToSerial(QDate(2019, 6, 1)));
    end->setValue(k29Feb2020);
    // Each time `end` gets the focus, its minimum becomes the current start, 01/06/2019.
    QObject::connect(end, &DateEdit::gotFocus, end, [&] { end->setMinimum(start->value()); });
    int refused = 0;
    QObject::connect(end, &DateEdit::outOfRange, end, [&] {
        ++refused;
        MsgBox("The date entered is not correct please enter a date between " + start->dateText() + " and 29/02/2020",
               MsgButtons::Ok, MsgIcon::Critical, "Incorrect Date");
        end->setFocus();
    });

    end->setFocus(Qt::TabFocusReason);
    end->selectAll();
    // 31/05/2019 is one day below the narrowed minimum, so outOfRange fires and `end` keeps
    // 29/02/2020.
    QTest::keyClicks(end, "31052019");
    QTest::keyClick(end, Qt::Key_Tab);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"The date entered is not correct please enter a date between 01/06/2019 and 29/02/2020"});
    EXPECT_EQ(end->value(), k29Feb2020);
    EXPECT_TRUE(end->hasFocus());

    // The focus is still on `end`, so no new gotFocus fires and the minimum stays 01/06/2019.
    end->selectAll();
    QTest::keyClicks(end, "01062019");
    QTest::keyClick(end, Qt::Key_Tab);
    // An end equal to the start is accepted, so the minimum is inclusive.
    EXPECT_EQ(end->value(), DateToSerial(QDate(2019, 6, 1))) << "a start equal to the end is accepted";
}

TEST_F(DateEditTest, GotAndLostFocusFollowTheFocus)
{
    QSignalSpy got(edit, &DateEdit::gotFocus);
    QSignalSpy lost(edit, &DateEdit::lostFocus);
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(got.count(), 1);
    leave();
    EXPECT_EQ(lost.count(), 1);
}

} // namespace
