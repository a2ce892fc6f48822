/*
 * Drives NumericEdit and LongEdit as a user would: give them the focus, select all, type, then
 * leave with Tab or Enter, and check the value, the valueChanged count, the shown text and the
 * messages recorded in dialogs. A typed figure only becomes the value when the entry is finished.
 * A refused entry keeps the focus and the typed text, and raises one message, or the outOfRange
 * handler runs in its place. Values written from code skip the range check, and masks pad the
 * shown figure with leading blanks. A result edit too large to show widens over its unit label and
 * comes back.
 */
#include "platform/controls/long_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/dialogs/dialogs.h"
#include "support/focus_host.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace rz;

namespace {

// Each test gets a fresh NumericEdit in a FocusHost with the range 0 to 99999999; dialogs is
// declared first, so it is built before, and destroyed after, the host and its edit.
class NumericEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit = host.place(new NumericEdit);
        edit->setRange(0, 99999999);
    }

    // Types into the edit as a user does: focus, select all, keys.
    void type(const QString &keys)
    {
        // Selecting all makes the typed keys replace the text already shown rather than go in
        // beside it (250 would otherwise stay in front of the new digits).
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
    // Tab takes the focus away, which is what finishes the entry and runs the range check; the
    // tests expect host.other to receive the focus when the entry is taken.
    void leave() { QTest::keyClick(edit, Qt::Key_Tab); }

    ScriptedDialogs dialogs;
    FocusHost host;
    NumericEdit *edit = nullptr;
};

// 123456789 has nine digits, one more than the maximum 99999999, so it is refused: the value stays
// 250, valueChanged never fires, and the message names both bounds with the "R " unit and space
// thousands separators.
TEST_F(NumericEditTest, TypedValueOutOfRangeShowsTheRangeMessageAndKeepsTheFocus)
{
    edit->setValue(250);
    QSignalSpy changes(edit, &NumericEdit::valueChanged);
    type("123456789");
    leave();

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Only a value between R 0 and R 99 999 999 can be accepted!");
    EXPECT_EQ(dialogs.messages[0].title, "Redozozav 2020");
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->value(), 250);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(edit->text(), "123456789"); // left for correcting
}

// setValue skips the range check: 1234567890.5 is over the maximum yet is held, shown with
// separators and two decimals, and signalled once.
TEST_F(NumericEditTest, ValueWrittenFromCodeBeyondTheRangeIsShownWithoutAMessage)
{
    QSignalSpy changes(edit, &NumericEdit::valueChanged);
    edit->setValue(1234567890.5);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(edit->value(), 1234567890.5);
    EXPECT_EQ(edit->text().trimmed(), "1 234 567 890.50");
    EXPECT_EQ(changes.count(), 1);
}

// Three changes out of four writes: the second setValue(10) changes nothing, and setValueText
// reads "1 000.50" with its separator as 1000.5.
TEST_F(NumericEditTest, ChangeEventFiresForEveryWriteThatChangesTheValue)
{
    QSignalSpy changes(edit, &NumericEdit::valueChanged);
    edit->setValue(10);
    edit->setValue(10); // the value it holds: nothing changes
    edit->setValueText("1 000.50");
    edit->setValue(0);
    ASSERT_EQ(changes.count(), 3);
    EXPECT_EQ(changes[0][0].toDouble(), 10);
    EXPECT_EQ(changes[1][0].toDouble(), 1000.5);
    EXPECT_EQ(changes[2][0].toDouble(), 0);
}

// The value stays 0 while typing; after Tab the text is padded to 16 characters, the width of the
// mask: 8 blanks then "1 500.25".
TEST_F(NumericEditTest, TypedFigureBecomesTheValueOnceWhenTheEntryIsFinished)
{
    QSignalSpy changes(edit, &NumericEdit::valueChanged);
    type("1 500.25");
    EXPECT_EQ(edit->value(), 0) << "half-typed figures stay out of the value";
    leave();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(edit->value(), 1500.25);
    EXPECT_TRUE(host.other->hasFocus());
    EXPECT_EQ(edit->text(), "        1 500.25"); // padded to "# ### ### ##0.00"
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// With a handler connected to outOfRange the edit shows no range message of its own, so only the
// handler's text is recorded; the handler puts the focus back itself.
TEST_F(NumericEditTest, ConnectedHandlerTakesTheRefusalInsteadOfTheEdit)
{
    int refusals = 0;
    QObject::connect(edit, &NumericEdit::outOfRange, edit, [&] {
        ++refusals;
        MsgBox("Only a maximum of 100% can be entered!");
        edit->setFocus();
    });
    // Only the maximum changes; the minimum stays 0, so 150 is over by 50.
    edit->setMaximum(100);
    type("150");
    leave();
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Only a maximum of 100% can be entered!"});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->value(), 0);
}

// An empty handler shows nothing and keeps no focus, so the focus moves on and the refused -3
// (below the minimum 0) gives way to the accepted 5, shown as "5.00".
TEST_F(NumericEditTest, HandlerThatLetsTheFocusGoLeavesTheAcceptedValueShown)
{
    edit->setValue(5);
    QObject::connect(edit, &NumericEdit::outOfRange, edit, [] {});
    type("-3");
    leave();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(host.other->hasFocus());
    EXPECT_EQ(edit->text().trimmed(), "5.00");
}

// 60 is taken under the first range; after setRange(0, 50), 55 is refused, 60 stays, and the
// message names the new bounds.
TEST_F(NumericEditTest, RangeChangedAtRunTimeAppliesToTheNextEntry)
{
    type("60");
    leave();
    EXPECT_EQ(edit->value(), 60);
    edit->setRange(0, 50);
    type("55");
    leave();
    EXPECT_EQ(edit->value(), 60);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Only a value between R 0 and R 50 can be accepted!"});
}

// Enter finishes an entry as Tab does; the second Enter is sent directly so its accepted flag can
// be read afterwards.
TEST_F(NumericEditTest, EnterFinishesTheEntryAndIsHeldBackWhenItIsRefused)
{
    type("42");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->value(), 42);

    // Nine digits again, over the maximum, so this Enter is refused.
    type("999999999");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a refused entry keeps Enter from the default button";
    EXPECT_EQ(edit->value(), 42);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// Escape puts back the text of the held value 7, so the Tab that follows has nothing new to take.
TEST_F(NumericEditTest, EscapeThrowsTheTypedTextAway)
{
    edit->setValue(7);
    type("88");
    QTest::keyClick(edit, Qt::Key_Escape);
    leave();
    EXPECT_EQ(edit->value(), 7);
    EXPECT_EQ(edit->text().trimmed(), "7.00");
}

// A lone minus sign parses to no number: invalidEntry fires once and the value stays 0.
TEST_F(NumericEditTest, EntryThatIsNoNumberRaisesInvalidEntry)
{
    QSignalSpy invalid(edit, &NumericEdit::invalidEntry);
    edit->setMinimum(-100);
    type("-");
    leave();
    EXPECT_EQ(invalid.count(), 1);
    EXPECT_EQ(edit->value(), 0);
}

// Deleting all the text and leaving turns 12 into 0.
TEST_F(NumericEditTest, EmptiedEditHoldsZero)
{
    edit->setValue(12);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    leave();
    EXPECT_EQ(edit->value(), 0);
}

// Typing into a read-only edit changes nothing, so leaving keeps 321 and its text "321.00".
TEST_F(NumericEditTest, ReadOnlyEditShowsItsValueButTakesNoTyping)
{
    edit->setValue(321);
    edit->setReadOnly(true);
    type("5");
    leave();
    EXPECT_EQ(edit->value(), 321);
    EXPECT_EQ(edit->text().trimmed(), "321.00");
}

// A third decimal is not dropped by the key (1.239 is no 1.23): the figure
// is refused with the figure's places told, the text kept to correct.
TEST_F(NumericEditTest, TypingBeyondTheDecimalsIsNotTaken)
{
    edit->setValue(5);
    type("1.239");
    // While the focus is in the edit the text stays as typed, unpadded, with its third decimal.
    EXPECT_EQ(edit->text(), "1.239");
    leave();
    EXPECT_EQ(edit->value(), 5);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"\"1.239\" cannot be accepted for this figure, which takes at most 2 digits after the "
                          "decimal point or comma. Type the figure without thousands separators."});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "1.239");
}

// Under a percent mask the typed 12.5 is read as per cent, so the value is 0.125, inside the range
// 0 to 1, shown with the mask's three decimals.
TEST_F(NumericEditTest, PercentMaskTakesTheFigureInPercent)
{
    edit->setDisplayMask("#0.000%");
    edit->setRange(0, 1);
    type("12.5");
    leave();
    EXPECT_DOUBLE_EQ(edit->value(), 0.125);
    EXPECT_EQ(edit->text(), "12.500%");
}

TEST_F(NumericEditTest, SelectionPropertiesWorkOnTheShownText)
{
    // With the focus in the edit its text begins "1 234", so the first five characters include the
    // separator, while valueText gives the bare figure with no separators or trailing zero.
    edit->setValue(1234.5);
    edit->setFocus();
    edit->setSelection(0, 5);
    EXPECT_EQ(edit->selectedText(), "1 234");
    EXPECT_EQ(edit->selectionStart(), 0);
    EXPECT_EQ(edit->selectionLength(), 5);
    EXPECT_EQ(edit->valueText(), "1234.5");
}

// A negative bound puts the minus sign before the unit ("-R 999 999 999"); an empty unit leaves
// bare figures.
TEST(RangeMessage, NamesNegativeBoundsWithTheSignBeforeTheUnit)
{
    EXPECT_EQ(RangeMessage(-999999999, 999999999, "R "),
              "Only a value between -R 999 999 999 and R 999 999 999 can be accepted!");
    EXPECT_EQ(RangeMessage(0, 99999999999.0, "R "),
              "Only a value between R 0 and R 99 999 999 999 can be accepted!");
    EXPECT_EQ(RangeMessage(1, 99, ""), "Only a value between 1 and 99 can be accepted!");
}

struct MaskCase {
    const char *mask;
    double value;
    const char *shown;
};
std::ostream &operator<<(std::ostream &os, const MaskCase &c)
{
    return os << '"' << c.mask << "\" " << c.value;
}

class NumericEditMask : public ::testing::TestWithParam<MaskCase> {};

// Leading blanks stand in for unused # places: "# ### ##0.00" is 12 characters and 1234.5 becomes
// 4 blanks then "1 234.50". A minus takes one blank, 12345678.9 runs one character past the mask
// instead of being cut, 1234567.891 rounds to .89, and 0.05 under "#0.000%" leaves its # as a
// blank.
TEST_P(NumericEditMask, ShowsTheValueThroughItsMaskWithLeadingBlanks)
{
    NumericEdit edit;
    edit.setDisplayMask(GetParam().mask);
    edit.setValue(GetParam().value);
    EXPECT_EQ(edit.text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Masks, NumericEditMask,
                         ::testing::Values(MaskCase{"# ### ##0.00", 1234.5, "    1 234.50"},
                                           MaskCase{"# ### ##0.00", 0, "        0.00"},
                                           MaskCase{"# ### ##0.00", -1234.5, "   -1 234.50"},
                                           MaskCase{"# ### ##0.00", 12345678.9, "12 345 678.90"},
                                           MaskCase{"## ### ### ##0.00", 1234567.891, "     1 234 567.89"},
                                           MaskCase{"## ### ### ##0.00", 99999999999.99, "99 999 999 999.99"},
                                           MaskCase{"#0.000%", 0.45, "45.000%"},
                                           MaskCase{"#0.000%", 0.05, " 5.000%"}));

// A LongEdit in the range 1 to 99 takes 42 with one change, refuses 100 with a message that has no
// unit, and shows 12345 written from code (outside its range) as "12 345" with no decimals.
TEST(LongEdit, TakesWholeNumbersWithinItsRange)
{
    ScriptedDialogs dialogs;
    FocusHost host;
    auto *whole = host.place(new LongEdit);
    QSignalSpy changes(whole, &NumericEdit::valueChanged);
    whole->setRange(1, 99);
    whole->setFocus();
    QTest::keyClicks(whole, "42");
    QTest::keyClick(whole, Qt::Key_Tab);
    EXPECT_EQ(whole->longValue(), 42);
    EXPECT_EQ(changes.count(), 1);

    whole->setFocus();
    whole->selectAll();
    QTest::keyClicks(whole, "100");
    QTest::keyClick(whole, Qt::Key_Tab);
    EXPECT_EQ(whole->longValue(), 42);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Only a value between 1 and 99 can be accepted!"});

    whole->setLongValue(12345);
    EXPECT_EQ(whole->text().trimmed(), "12 345");
}

} // namespace

// A result beyond the largest figure it shows says so, over its unit up to
// the next control, keeping its value; back within it, the figure, its box
// and its unit return.
TEST(NumericEditResult, TooLargeSaysSoOverItsUnitAndComesBack)
{
    QWidget window;
    window.resize(400, 60);
    auto *result = new NumericEdit(&window);
    result->setGeometry(10, 10, 100, 20);
    result->setLargestShown(999999999999.99);
    auto *unit = new QLabel("R", &window);
    unit->setGeometry(114, 12, 30, 16);
    auto *next = new QLineEdit(&window);
    next->setGeometry(250, 10, 100, 20);
    window.show();

    // The largest value shown still fits as a figure, and the unit label stays visible.
    result->setValue(999999999999.99);
    EXPECT_EQ(result->text().trimmed(), "999 999 999 999.99");
    EXPECT_FALSE(unit->isHidden());

    // Beyond setLargestShown the text becomes a notice while value and valueText keep the figure;
    // the edit keeps its left edge at 10 and grows to the right over the hidden unit, stopping
    // before the next control at 250.
    result->setValue(-1503319505712870.0);
    EXPECT_EQ(result->text(), "Amount too large to display");
    EXPECT_EQ(result->value(), -1503319505712870.0);
    EXPECT_EQ(result->valueText().toDouble(), -1503319505712870.0);
    EXPECT_TRUE(unit->isHidden());
    EXPECT_EQ(result->x(), 10);
    EXPECT_GT(result->width(), 100);
    EXPECT_LT(result->geometry().right(), next->x());

    // Back within the limit, the figure, the exact first geometry and the unit label all return.
    result->setValue(1075);
    EXPECT_EQ(result->text().trimmed(), "1 075.00");
    EXPECT_EQ(result->geometry(), QRect(10, 10, 100, 20));
    EXPECT_FALSE(unit->isHidden());
}

namespace {

// A comma that cannot be the decimal point is told by the edit itself, with
// the figure's caption, even where a window handles its other refusals (a
// count set back to 1 on a wrong entry would hide why "1,5" was not taken).
TEST(NumericEditComma, IsToldByTheEditWhateverHandlesOtherRefusals)
{
    // The message names the field by its caption with the & and the trailing " :" gone; the
    // invalidEntry handler is never called, and the count keeps 1 and the focus.
    ScriptedDialogs dialogs;
    FocusHost host;
    auto *copies = new LongEdit;
    auto *caption = new QLabel("Number of &copies :", &host);
    caption->setBuddy(copies);
    host.place(copies);
    copies->setRange(1, 99);
    copies->setLongValue(1);
    int handled = 0;
    QObject::connect(copies, &EntryEdit::invalidEntry, copies, [&handled] { ++handled; });
    copies->setFocus(Qt::TabFocusReason);
    copies->selectAll();
    QTest::keyClicks(copies, "1,5");
    EXPECT_EQ(copies->text(), "1,5") << "the comma key is not dropped";
    QTest::keyClick(copies, Qt::Key_Tab);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"Number of copies takes a whole number: \"1,5\" cannot be accepted. Type the figure "
                          "without a decimal point or comma."});
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(copies->longValue(), 1);
    EXPECT_TRUE(copies->hasFocus());
}

// A percent figure takes the decimal comma as its point: 12,5 % is 0.125.
TEST(NumericEditComma, PercentFigureTakesTheDecimalComma)
{
    // Here the comma is read as the decimal point and the typed % sign is accepted: "12,5%"
    // becomes 0.125 with no message.
    ScriptedDialogs dialogs;
    FocusHost host;
    auto *rate = host.place(new NumericEdit);
    rate->setDisplayMask("#0.000%");
    rate->setRange(0, 1);
    rate->setFocus(Qt::TabFocusReason);
    rate->selectAll();
    QTest::keyClicks(rate, "12,5%");
    QTest::keyClick(rate, Qt::Key_Tab);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_DOUBLE_EQ(rate->value(), 0.125);
    EXPECT_EQ(rate->text(), "12.500%");
}

} // namespace
