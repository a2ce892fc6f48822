// The text boxes' maximum length limits what the user adds, never what code
// writes: a stored text longer than the box is shown and kept whole through
// focus, Tab and deleting, while typing, pasting and replacing stop at the
// maximum.
#include "platform/controls/memo_edit.h"
#include "platform/controls/text_edit.h"
#include "platform/controls/typed_length.h"
#include "support/focus_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace rz;

namespace {

// One edit of a box's text and what LimitTypedText must make of it: `kept` is the text that
// stands, and `cursor` is where the caret is put when characters had to be dropped.
struct TypedCase {
    const char *name;
    QString before;
    QString after; // what the user's edit made of `before`
    // A negative maximum means no limit, as the NoLimit case shows.
    int maxLength;
    QString kept;
    int cursor; // -1: left as it was
};
std::ostream &operator<<(std::ostream &os, const TypedCase &c)
{
    return os << c.name;
}

class LimitTypedTextTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(LimitTypedTextTest, KeepsWhatFitsOfTheCharactersAdded)
{
    const TypedCase c = GetParam();
    // The cursor starts at -1, so a case expecting -1 checks that LimitTypedText left it
    // untouched.
    int cursor = -1;
    EXPECT_EQ(LimitTypedText(c.before, c.after, c.maxLength, cursor), c.kept);
    EXPECT_EQ(cursor, c.cursor);
}

// The cases show the rule: text may grow only up to the larger of maxLength and its length before
// the edit. For example, "Mrs A.B." (8) edited to "Mrs Smith" (9) under a maximum of 5 keeps 8
// characters, "Mrs Smit", with the cursor at 8. "abcd" pasted into as "abXYZcd" has room for one
// of the three new characters, giving "abXcd" and cursor 3. In NoHalfCharacter the emoji is a
// UTF-16 surrogate pair, so with room for two characters only "d" is kept.
INSTANTIATE_TEST_SUITE_P(
    Edits, LimitTypedTextTest,
    ::testing::Values(TypedCase{"FitsAsTyped", "Mrs", "Mrs A", 5, "Mrs A", -1},
                      TypedCase{"TypedPastTheEnd", "Mrs A", "Mrs AB", 5, "Mrs A", 5},
                      TypedCase{"PastedInTheMiddleIsCut", "abcd", "abXYZcd", 5, "abXcd", 3},
                      TypedCase{"RepeatedLetters", "aaaaa", "aaaaaa", 5, "aaaaa", 5},
                      TypedCase{"LongStoredTextShortenedStands", "Mrs A.B.", "Mrs A.", 5, "Mrs A.", -1},
                      TypedCase{"LongStoredTextCannotGrow", "Mrs A.B.", "Mrs A.B.C", 5, "Mrs A.B.", 8},
                      TypedCase{"ReplacingInALongTextKeepsItsLength", "Mrs A.B.", "Mrs Smith", 5, "Mrs Smit", 8},
                      TypedCase{"NoHalfCharacter", "abc", QStringLiteral("abcd\U0001F600"), 5, "abcd", 4},
                      TypedCase{"NoLimit", "abc", "abcdefgh", -1, "abcdefgh", -1}));

TEST(TextEdit, TextFromCodeIsShownAndKeptWholeThroughFocusAndTab)
{
    FocusHost host;
    auto *edit = host.place(new TextEdit(5));
    // The text set below is longer than the maximum, yet it is neither cut nor reported twice: one
    // textChanged carries the whole text, and none follows when focus enters and Tab leaves.
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    edit->setText("Mrs A.B.");
    EXPECT_EQ(edit->text(), "Mrs A.B.");
    EXPECT_EQ(edit->cursorPosition(), 0); // shown from its start
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toString(), "Mrs A.B.");
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Tab);
    // host.other is where Tab moves focus, which proves the key was taken as focus movement and
    // not typed.
    EXPECT_TRUE(host.other->hasFocus());
    EXPECT_EQ(edit->text(), "Mrs A.B.");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(edit->maxLength(), 5);
}

TEST(TextEdit, AFullBoxTakesNoMoreTypingButDeletingStands)
{
    FocusHost host;
    auto *edit = host.place(new TextEdit(5));
    edit->setText("Mrs A.B.");
    // The spy starts after setText, so its count covers only what the keys do.
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "C");
    EXPECT_EQ(edit->text(), "Mrs A.B.");
    EXPECT_EQ(changes.count(), 0); // refused without a change
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "Mrs A.");
    // "Mrs A." is still six characters, over the maximum of five, so even after deleting nothing
    // can be added.
    QTest::keyClicks(edit, "X");
    EXPECT_EQ(edit->text(), "Mrs A.");
    // Down to the maximum, typing goes on up to it.
    edit->selectAll();
    // The first key replaces the whole selection, leaving one character; four more fit, and "FG"
    // is refused.
    QTest::keyClicks(edit, "ABCDEFG");
    EXPECT_EQ(edit->text(), "ABCDE");
    EXPECT_EQ(edit->cursorPosition(), 5);
    EXPECT_EQ(changes.last()[0].toString(), "ABCDE");
}

TEST(TextEdit, PastingTakesWhatFits)
{
    FocusHost host;
    auto *edit = host.place(new TextEdit(7));
    QGuiApplication::clipboard()->setText("0115559876");
    // The test is skipped when the platform's clipboard does not hold the text just set, since the
    // paste would then have nothing known to paste.
    if (QGuiApplication::clipboard()->text() != "0115559876") GTEST_SKIP() << "no clipboard on this platform";
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Ten digits pasted into an empty box of 7 keep their first seven and leave the caret after
    // them.
    EXPECT_EQ(edit->text(), "0115559");
    EXPECT_EQ(edit->cursorPosition(), 7);
}

TEST(MemoEdit, TextFromCodeIsKeptWholeAndTypingStopsAtTheMaximum)
{
    FocusHost host;
    // MemoEdit keeps the same rule as TextEdit: 23 characters set from code stand whole in a box
    // of 10.
    auto *memo = host.place(new MemoEdit(10));
    QSignalSpy changes(memo, &MemoEdit::textChanged);
    memo->setText("A description of twenty");
    EXPECT_EQ(memo->text(), "A description of twenty");
    ASSERT_EQ(changes.count(), 1);
    memo->setFocus(Qt::TabFocusReason);
    // Ctrl+End puts the caret at the end of the whole text before the refused "!".
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, "!");
    EXPECT_EQ(memo->text(), "A description of twenty");
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->text(), "A description of twent");
    // Deleting is a real change and is reported, while the refused key was not.
    EXPECT_EQ(changes.count(), 2);

    memo->setText(QString());
    // Starting from empty, 12 typed characters stop at 10.
    QTest::keyClicks(memo, "0123456789AB");
    EXPECT_EQ(memo->text(), "0123456789");
    EXPECT_EQ(changes.last()[0].toString(), "0123456789");
}

} // namespace
