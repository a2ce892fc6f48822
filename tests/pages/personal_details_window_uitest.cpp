/*
 * Drives the personal details page through the shared page test harness: each test activates the
 * page, types or clicks into its controls, and checks the global assessment state in g, the
 * messages recorded by dialogs and the computed results captured in shown. Typing into a box
 * writes its field in g at once and sets gDataChanged, while filling the boxes on activation
 * leaves that flag alone. Date boxes are checked when they are left; a refused date raises a
 * message and keeps focus in the box. Tests that need the page filled afresh unload it through the
 * registry and settle before activating it again.
 */
#include "pages/ui/personal_details_window.h"

#include "pages/page_test_support.h"
#include "pages/personal_rules.h"
#include "platform/common/number_rules.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/option_group.h"
#include "platform/controls/text_edit.h"
#include "platform/db/database.h"

#include <QAccessible>
#include <QDate>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace rz;
using namespace rz::testing;

namespace {

// Converts a calendar date to the serial number the page stores for dates, so expectations can be
// written as year, month, day.
double serial(int year, int month, int day)
{
    return DateToSerial(QDate(year, month, day));
}

// page() returns the page through the harness's activate, so each test sees it filled from the
// current state in g; showTab switches the tab strip and settles so that controls on that tab are
// shown before they are typed into or clicked.
class PersonalDetailsTest : public PageTest {
protected:
    frmPersDetails *page() { return activate<frmPersDetails>(pages::kPersonalDetailsWindow); }
    void showTab(frmPersDetails *p, int tab)
    {
        p->SSIndexTab1->setCurrentIndex(tab);
        settle();
    }
};

// Checks the page's fixed face as it opens: three tabs, button captions with their accelerator
// marks, the first marital option selected while the other two are disabled, and the default
// practitioner frame hidden until Edit Default is clicked.
TEST_F(PersonalDetailsTest, TitleTabsAndButtons)
{
    frmPersDetails *p = page();
    EXPECT_EQ(p->windowTitle(), "Personal Details");
    ASSERT_EQ(p->SSIndexTab1->count(), 3);
    EXPECT_EQ(p->SSIndexTab1->tabText(0), "Personal Details");
    EXPECT_EQ(p->SSIndexTab1->tabText(1), "Executor's detail");
    EXPECT_EQ(p->SSIndexTab1->tabText(2), "Banking/Preferred Cont. Details");
    EXPECT_EQ(p->cmdOk->text(), "&OK");
    EXPECT_EQ(p->cmdCalculate->text(), "&Calculate");
    EXPECT_EQ(p->cmdHelp->text(), "Help");
    EXPECT_TRUE(p->optMarried[0]->isChecked());
    EXPECT_FALSE(p->optMarried[1]->isEnabled());
    EXPECT_FALSE(p->optMarried[2]->isEnabled());
    EXPECT_FALSE(p->fraDefault->isVisible());
}

// One row of the caption table: the label text a user sees, the object name of the input that
// label is tied to, and the text box's length limit.
struct CaptionCase {
    const char *caption;
    const char *control;
    int maxLength; // 0: not a text box
};
// Prints only the caption, so a failing parameter is named by its label in the test output.
std::ostream &operator<<(std::ostream &os, const CaptionCase &c)
{
    return os << c.caption;
}

class PersonalCaptionsTest : public PersonalDetailsTest, public ::testing::WithParamInterface<CaptionCase> {};

// byCaption finds an input by the label that names it, so each row proves the label is tied to the
// intended control and, for text boxes, that typing is cut at the given limit; rows with a zero
// limit skip the TextEdit cast, which would give null for a control of another type.
TEST_P(PersonalCaptionsTest, EachCaptionNamesItsInput)
{
    const CaptionCase c = GetParam();
    frmPersDetails *p = page();
    QWidget *input = byCaption(p, QString::fromLatin1(c.caption));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->objectName(), c.control);
    if (c.maxLength) {
        EXPECT_EQ(qobject_cast<TextEdit *>(input)->maxLength(), c.maxLength);
    }
}

// Covers every captioned input on the three tabs; the fax, business telephone and practitioner
// telephone captions name the dial-code boxes, and their number boxes are checked by limit in the
// next test.
INSTANTIATE_TEST_SUITE_P(
    Fields, PersonalCaptionsTest,
    ::testing::Values(CaptionCase{"Surname", "txtLastName", 35}, CaptionCase{"Initials", "txtInitials", 5},
                      CaptionCase{"First Two Names", "txtFirst2Names", 35},
                      CaptionCase{"Other name", "txtOtherName", 35}, CaptionCase{"Tax Ref No.", "txtTaxRefNo", 20},
                      CaptionCase{"Redozozav Tax No.", "txtRedozozavTaxNo", 20},
                      CaptionCase{"Date of birth", "dtDateBirth", 0}, CaptionCase{"Date of death", "dtDateOfDeath", 0},
                      CaptionCase{"Assessment Date Start", "dtAssStartDate", 0},
                      CaptionCase{"Assessment Date End", "dtAssEndDate", 0},
                      CaptionCase{"I.D. number", "txtIDNumSelf", 13},
                      CaptionCase{"Passport no.", "txtPassportNoSelf", 16},
                      CaptionCase{"Passport issue date", "dtPassportIssueDate", 0},
                      CaptionCase{"Passport country", "txtPassportCountry", 16},
                      CaptionCase{"Description", "txtDescription", 40}, CaptionCase{"Notes", "txtNote", 0},
                      CaptionCase{"Physical Address", "Text10", 25}, CaptionCase{"Postal address", "Text14", 25},
                      CaptionCase{"Contact person", "Text1", 35}, CaptionCase{"Cell no.", "Text22", 10},
                      CaptionCase{"Fax no.", "txtFaxNoDialCode", 4}, CaptionCase{"Bus tel no.", "txtTelBussDialCode", 4},
                      CaptionCase{"E-Mail", "Text23", 45}, CaptionCase{"Account number", "Text20", 17},
                      CaptionCase{"Branch number", "Text18", 6}, CaptionCase{"Type of acc.", "optBankAccType0", 0},
                      CaptionCase{"Name of Account Holder", "Text19", 16}, CaptionCase{"Bank name", "Text21", 30},
                      CaptionCase{"Tax Practitioner Registration No.", "txtPractNo", 7},
                      CaptionCase{"Tax Practitioner's Tel No.", "txtPracTelNoDialCode", 4}));

// Boxes that have no caption of their own are listed with their limits; then every QLineEdit on
// the page, captioned or not, must have a non-empty accessible name, with the object name streamed
// so a failure names the box.
TEST_F(PersonalDetailsTest, EveryTextBoxHasItsLimitAndAName)
{
    frmPersDetails *p = page();
    const std::pair<TextEdit *, int> limits[] = {
        {p->Text11, 25}, {p->Text12, 25}, {p->Text25, 18}, {p->Text13, 4}, {p->Text15, 25}, {p->Text16, 25},
        {p->Text6, 18},  {p->Text17, 4},  {p->txtFaxNo, 7}, {p->Text8, 7},  {p->txtPracTelNo, 7},
        {p->txtDefPractNo, 7}, {p->txtDefPracTelNoDialCode, 4}, {p->txtDefPracTelNo, 7}};
    for (const auto &[box, limit] : limits) EXPECT_EQ(box->maxLength(), limit) << box->objectName().toStdString();
    for (QLineEdit *input : p->findChildren<QLineEdit *>())
        EXPECT_FALSE(input->accessibleName().isEmpty()) << input->objectName().toStdString();
    EXPECT_EQ(p->txtPractNo->toolTip(), "Please enter numbers only");
    EXPECT_EQ(p->txtDefPractNo->toolTip(), "Please enter numbers only");
}

// The assessment's practitioner boxes and the default ones would otherwise be announced alike, so
// the default set is prefixed with Default and each telephone number box adds " number" after its
// dial code's name.
TEST_F(PersonalDetailsTest, DefaultPractitionerBoxesAreNamedApartFromTheAssessments)
{
    frmPersDetails *p = page();
    const auto heard = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(heard(p->txtPractNo), "Tax Practitioner Registration No.");
    EXPECT_EQ(heard(p->txtDefPractNo), "Default Tax Practitioner Registration No.");
    EXPECT_EQ(heard(p->txtPracTelNoDialCode), "Tax Practitioner's Tel No.");
    EXPECT_EQ(heard(p->txtDefPracTelNoDialCode), "Default Tax Practitioner's Tel No.");
    EXPECT_EQ(heard(p->txtPracTelNo), "Tax Practitioner's Tel No. number");
    EXPECT_EQ(heard(p->txtDefPracTelNo), "Default Tax Practitioner's Tel No. number");
}

// Runs twice, with gDataChanged at 0 and at 1, to show that filling the controls on activation
// leaves the flag as it was; every field in g is set before activation, and the page is unloaded
// at the end of each pass so the second pass fills a new page.
TEST_F(PersonalDetailsTest, ActivationFillsTheControlsAndLeavesTheChangedFlag)
{
    for (const std::int16_t changed : {0, 1}) {
        g.gSurname = "Smith";
        g.gPERS2 = "J";
        g.gFirst2Names = "John Peter";
        g.gPERS3 = "0123456789";
        g.gOtherName = "Jack";
        g.gRedozozavTaxNo = "9876543210";
        g.gIDNumSelf = "5001015009087";
        g.gPassportNoSelf = "A1234567";
        g.gPassportCountry = "RSA";
        g.gDESC = "Estate late J Smith";
        g.gNote = "First line\nSecond line";
        // The assessment period is held as plain serial doubles, while the personal dates below
        // are VariantLong values cut to whole days.
        g.gPERS9 = serial(2019, 6, 1);
        g.gPERS10 = serial(2019, 12, 31);
        g.gDateOfBirth = VariantLong(static_cast<std::int32_t>(serial(1950, 3, 1)));
        g.gDateOfDeath = VariantLong(static_cast<std::int32_t>(serial(2019, 12, 31)));
        // -36522 is rejected by IsShownPersonalDate, so the passport date box must stay empty.
        g.gPassportIssueDate = VariantLong(-36522);
        g.gPhsAdd1 = "1 Main Road";
        g.gPhsAdd3Half = "Western Cape";
        g.gPhsAdd4 = "7700";
        g.gPostAdd1 = "PO Box 1";
        g.gPostAdd3Half = "Cape";
        g.gPostAdd4 = "8000";
        g.gCelPhone = "0821234567";
        g.gFaxNoDialCode = "021";
        g.gFaxNo = "1234567";
        g.gTelBussDialCode = "011";
        g.gTelWork = "7654321";
        g.gEmail75 = "exec@example.org";
        g.gAccNumber = "123456789";
        g.gBranchNumber = "250655";
        // Savings is the caption of the second account type option, so optBankAccTypeButton[1] is
        // checked below.
        g.gTypeAcc = "Savings";
        g.gAccHolderName = "Estate Smith";
        g.gBankName = "First Bank";
        g.gPractNo = "1234567";
        g.gPracTelNoDialCode = "012";
        g.gtxtPracTelNo = "3456789";
        g.gDefPractNo = "7654321";
        g.gDefPracTelNoDialCode = "021";
        g.gDefPracTelNo = "9876543";
        g.gDataChanged = changed;

        frmPersDetails *p = page();
        EXPECT_EQ(g.gDataChanged, changed);
        EXPECT_EQ(p->txtLastName->text(), "Smith");
        EXPECT_EQ(p->txtInitials->text(), "J");
        EXPECT_EQ(p->txtFirst2Names->text(), "John Peter");
        EXPECT_EQ(p->txtTaxRefNo->text(), "0123456789");
        EXPECT_EQ(p->txtOtherName->text(), "Jack");
        EXPECT_EQ(p->txtRedozozavTaxNo->text(), "9876543210");
        EXPECT_EQ(p->txtIDNumSelf->text(), "5001015009087");
        EXPECT_EQ(p->txtPassportNoSelf->text(), "A1234567");
        EXPECT_EQ(p->txtPassportCountry->text(), "RSA");
        EXPECT_EQ(p->txtDescription->text(), "Estate late J Smith");
        EXPECT_EQ(p->txtNote->toPlainText(), "First line\nSecond line");
        // Dates are shown as day/month/year with two-digit day and month.
        EXPECT_EQ(p->dtAssStartDate->text(), "01/06/2019");
        EXPECT_EQ(p->dtAssEndDate->text(), "31/12/2019");
        EXPECT_EQ(p->dtDateBirth->text(), "01/03/1950");
        EXPECT_EQ(p->dtDateOfDeath->text(), "31/12/2019");
        EXPECT_TRUE(p->dtPassportIssueDate->isEmpty());
        EXPECT_EQ(p->Text10->text(), "1 Main Road");
        EXPECT_EQ(p->Text25->text(), "Western Cape");
        EXPECT_EQ(p->Text13->text(), "7700");
        EXPECT_EQ(p->Text14->text(), "PO Box 1");
        EXPECT_EQ(p->Text6->text(), "Cape");
        EXPECT_EQ(p->Text17->text(), "8000");
        EXPECT_EQ(p->Text22->text(), "0821234567");
        EXPECT_EQ(p->txtFaxNoDialCode->text(), "021");
        EXPECT_EQ(p->txtFaxNo->text(), "1234567");
        EXPECT_EQ(p->txtTelBussDialCode->text(), "011");
        EXPECT_EQ(p->Text8->text(), "7654321");
        EXPECT_EQ(p->Text23->text(), "exec@example.org");
        EXPECT_EQ(p->Text20->text(), "123456789");
        EXPECT_EQ(p->Text18->text(), "250655");
        EXPECT_TRUE(p->optBankAccTypeButton[1]->isChecked());
        EXPECT_EQ(p->Text19->text(), "Estate Smith");
        EXPECT_EQ(p->Text21->text(), "First Bank");
        EXPECT_EQ(p->txtPractNo->text(), "1234567");
        EXPECT_EQ(p->txtPracTelNoDialCode->text(), "012");
        EXPECT_EQ(p->txtPracTelNo->text(), "3456789");
        EXPECT_EQ(p->txtDefPractNo->text(), "7654321");
        EXPECT_EQ(p->txtDefPracTelNoDialCode->text(), "021");
        EXPECT_EQ(p->txtDefPracTelNo->text(), "9876543");
        // The values written back are the same.
        EXPECT_EQ(g.gSurname, "Smith");
        EXPECT_EQ(g.gPERS9, serial(2019, 6, 1));
        // The passport date that was not shown keeps its stored value in g even though its box is
        // empty.
        EXPECT_EQ(g.gPassportIssueDate.toInt(), -36522);
        // Unloading and settling before the next pass lets the page be built and filled again from
        // g.
        registry.unloadWindow(pages::kPersonalDetailsWindow);
        settle();
    }
}

// gDataChanged is reset before each group of checks, so the flag seen afterwards was raised by
// typing or clicking, not by activation or by an earlier step.
TEST_F(PersonalDetailsTest, TypingStoresEachFieldAndMarksAChange)
{
    frmPersDetails *p = page();
    g.gDataChanged = 0;
    typeInto(byCaption(p, "Surname"), "Mokoena");
    EXPECT_EQ(g.gSurname, "Mokoena");
    EXPECT_EQ(g.gDataChanged, 1);
    typeInto(p->txtNote, "Some note", false);
    EXPECT_EQ(g.gNote, "Some note");
    showTab(p, 1);
    g.gDataChanged = 0;
    typeInto(p->Text1, "Someone");
    EXPECT_EQ(g.gDataChanged, 1);
    typeInto(p->Text23, "a@b.co.za");
    EXPECT_EQ(g.gEmail75, "a@b.co.za");
    showTab(p, 2);
    // The third account option stores its caption text in g, not an index.
    click(p->optBankAccTypeButton[2]);
    EXPECT_EQ(g.gTypeAcc, "Transmission");
    typeInto(p->txtPractNo, "12345678"); // cut at seven characters
    EXPECT_EQ(g.gPractNo, "1234567");
}

// Stored account types are matched against the option captions case for case: a lower-case savings
// and an empty text both leave all three options unchecked, as AccountTypeOption gives -1 for
// them.
TEST_F(PersonalDetailsTest, AccountTypeMustMatchExactly)
{
    for (const char *stored : {"savings", ""}) {
        g.gTypeAcc = QString::fromLatin1(stored);
        frmPersDetails *p = page();
        for (QRadioButton *option : p->optBankAccTypeButton) EXPECT_FALSE(option->isChecked()) << stored;
        registry.unloadWindow(pages::kPersonalDetailsWindow);
        settle();
    }
}

// The age in g.gPERS5 is worked out when the birth date box is left, in whole years to the end of
// the tax year; the three dates match the hand-worked cases in the rules test, where a 29 February
// birth is counted from the day before.
TEST_F(PersonalDetailsTest, BirthDateGivesTheAgeWhenLeft)
{
    frmPersDetails *p = page();
    typeInto(byCaption(p, "Date of birth"), "01031950");
    EXPECT_EQ(g.gDateOfBirth.toInt(), static_cast<int>(serial(1950, 3, 1)));
    EXPECT_EQ(g.gPERS5, 69);
    typeInto(p->dtDateBirth, "28021950");
    EXPECT_EQ(g.gPERS5, 70);
    typeInto(p->dtDateBirth, "29021952");
    EXPECT_EQ(g.gPERS5, 68);
    // A deceased person's birth date long before 1999 is accepted.
    typeInto(p->dtDateBirth, "15061921");
    EXPECT_EQ(g.gDateOfBirth.toInt(), static_cast<int>(serial(1921, 6, 15)));
    // From 15 June 1921 to 29 February 2020 is 98 whole years, and no message appears because the
    // lower limit for personal dates is 1 January 1900.
    EXPECT_EQ(g.gPERS5, 98);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Cleared: no date, age 0.
    typeInto(p->dtDateBirth, "");
    // The box is also emptied the way a user does it, by selecting all and pressing Delete, then
    // left with Tab so the check on leaving runs.
    p->dtDateBirth->setFocus();
    p->dtDateBirth->selectAll();
    QTest::keyClick(p->dtDateBirth, Qt::Key_Delete);
    QTest::keyClick(p->dtDateBirth, Qt::Key_Tab);
    // -693959 is what the page stores for an emptied personal date, and the age then falls to zero
    // instead of being counted from it.
    EXPECT_EQ(g.gDateOfBirth.toInt(), -693959);
    EXPECT_EQ(g.gPERS5, 0);
}

// Clearing the date of death stores the same emptied-date value, and when the page is unloaded and
// activated again that value is not shown as a date, since IsShownPersonalDate rejects it.
TEST_F(PersonalDetailsTest, ClearedDateIsStoredAsEmptyAndNotShownAgain)
{
    g.gDateOfDeath = VariantLong(static_cast<std::int32_t>(serial(2019, 8, 1)));
    frmPersDetails *p = page();
    p->dtDateOfDeath->clear();
    EXPECT_EQ(g.gDateOfDeath.toInt(), -693959);
    registry.unloadWindow(pages::kPersonalDetailsWindow);
    settle();
    p = page();
    EXPECT_TRUE(p->dtDateOfDeath->isEmpty());
}

// The message appears only when the box held a valid date before: 31 February typed into an empty
// box raises nothing, but after 1 March 1950 is accepted, 31 February 1950 is reported, focus
// stays in the box and g keeps the earlier birth date; dialogs.answer sets the reply the harness
// gives to that message.
TEST_F(PersonalDetailsTest, WrongBirthDateIsReportedOnlyWhenADateWasThere)
{
    frmPersDetails *p = page();
    typeInto(p->dtDateBirth, "31022019");
    EXPECT_TRUE(dialogs.messages.isEmpty());

    typeInto(p->dtDateBirth, "01031950");
    dialogs.answer(MsgAnswer::Ok);
    typeInto(p->dtDateBirth, "31021950");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "The date entered is not valid.  Please enter a valid date.");
    EXPECT_EQ(dialogs.messages[0].title, "Invalid Date");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(p->dtDateBirth->hasFocus());
    EXPECT_EQ(g.gDateOfBirth.toInt(), static_cast<int>(serial(1950, 3, 1)));
    QTest::keyClick(p->dtDateBirth, Qt::Key_Escape);
}

// The end date is set first, and a start after that end is refused with a message naming the tax
// year's bounds; focus is held in the start box and gPERS9 is not set to the refused date.
TEST_F(PersonalDetailsTest, PeriodStartAfterTheEndIsRefused)
{
    frmPersDetails *p = page();
    typeInto(byCaption(p, "Assessment Date End"), "30062019");
    EXPECT_EQ(g.gPERS10, serial(2019, 6, 30));
    EXPECT_EQ(g.gAssEndDateSet, 1);

    dialogs.answer(MsgAnswer::Ok);
    typeInto(byCaption(p, "Assessment Date Start"), "01072019");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "The date entered is not correct please enter a date between 01/03/2019  and 29/02/2020");
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Date");
    EXPECT_TRUE(p->dtAssStartDate->hasFocus());
    EXPECT_EQ(g.gPERS9, 43525);

    // Retyping, over the selected text, a start that falls before the end is accepted and marks
    // the start as set.
    p->dtAssStartDate->selectAll();
    QTest::keyClicks(p->dtAssStartDate, "01062019");
    QTest::keyClick(p->dtAssStartDate, Qt::Key_Tab);
    EXPECT_EQ(g.gPERS9, serial(2019, 6, 1));
    EXPECT_EQ(g.gAssStartDateSet, 1);
}

// gPERS10 is zeroed after the start is set, so the checks show that the refusal itself writes the
// end date: an end before the start is replaced in the box and in g by the tax year's last day,
// 29/02/2020, the end is still marked as set, and focus stays in the box.
TEST_F(PersonalDetailsTest, PeriodEndOutOfRangeBecomesTheYearEndBeforeTheMessage)
{
    frmPersDetails *p = page();
    typeInto(p->dtAssStartDate, "01062019");
    g.gPERS10 = 0;
    dialogs.answer(MsgAnswer::Ok);
    typeInto(p->dtAssEndDate, "31052019"); // before the start
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Date");
    EXPECT_EQ(p->dtAssEndDate->text(), "29/02/2020");
    EXPECT_EQ(g.gPERS10, 43890);
    EXPECT_EQ(g.gAssEndDateSet, 1);
    EXPECT_TRUE(p->dtAssEndDate->hasFocus());

    dialogs.answer(MsgAnswer::Ok);
    typeInto(p->dtAssEndDate, "01032020"); // after the tax year
    // A date past the tax year is refused as well, and g keeps the year-end date written by the
    // first refusal.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(g.gPERS10, 43890);
}

// Deleting a period date and leaving the box is treated as a wrong entry, not as clearing it: the
// message appears, and both g and the box keep 31/12/2019.
TEST_F(PersonalDetailsTest, AnEmptiedPeriodDateIsRefusedAndTheOldDateStays)
{
    frmPersDetails *p = page();
    typeInto(p->dtAssEndDate, "31122019");
    dialogs.answer(MsgAnswer::Ok);
    p->dtAssEndDate->setFocus();
    p->dtAssEndDate->selectAll();
    QTest::keyClick(p->dtAssEndDate, Qt::Key_Delete);
    QTest::keyClick(p->dtAssEndDate, Qt::Key_Tab);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Date");
    EXPECT_EQ(g.gPERS10, serial(2019, 12, 31));
    EXPECT_EQ(p->dtAssEndDate->text(), "31/12/2019");
}

// The copy goes by position, so the third line and the half line land in Text16 and Text6, the
// postal boxes on the same rows; the button keeps its caption after the click, and the copy marks
// a change.
TEST_F(PersonalDetailsTest, CopyAddressCopiesEveryLineByPosition)
{
    frmPersDetails *p = page();
    showTab(p, 1);
    typeInto(p->Text10, "1 Main Road");
    typeInto(p->Text11, "Rondebosch");
    typeInto(p->Text12, "Cape Town");
    typeInto(p->Text25, "Western Cape");
    typeInto(p->Text13, "7700");
    g.gDataChanged = 0;
    click(p->cmdCopyAddress);
    EXPECT_EQ(p->cmdCopyAddress->text(), "Click here if same as physical address");
    EXPECT_EQ(g.gPostAdd1, "1 Main Road");
    EXPECT_EQ(g.gPostAdd2, "Rondebosch");
    EXPECT_EQ(g.gPostAdd3, "Cape Town");
    EXPECT_EQ(g.gPostAdd3Half, "Western Cape");
    EXPECT_EQ(g.gPostAdd4, "7700");
    EXPECT_EQ(p->Text16->text(), "Cape Town");
    EXPECT_EQ(p->Text6->text(), "Western Cape");
    EXPECT_EQ(g.gDataChanged, 1);
}

// With no default practitioner stored, Use Default copies the empty defaults over the assessment's
// practitioner, clearing both the boxes and g, and still marks a change.
TEST_F(PersonalDetailsTest, UseDefaultWithEmptyDefaultsEmptiesThePractitioner)
{
    g.gPractNo = "1234567";
    g.gPracTelNoDialCode = "012";
    g.gtxtPracTelNo = "3456789";
    frmPersDetails *p = page();
    showTab(p, 2);
    g.gDataChanged = 0;
    click(p->cmdUseDefault);
    EXPECT_EQ(p->txtPractNo->text(), "");
    EXPECT_EQ(p->txtPracTelNoDialCode->text(), "");
    EXPECT_EQ(p->txtPracTelNo->text(), "");
    EXPECT_EQ(g.gPractNo, "");
    EXPECT_EQ(g.gtxtPracTelNo, "");
    EXPECT_EQ(g.gDataChanged, 1);
}

// The main database gets a DefInvOpt table holding one row for Save Default to write into. After
// saving, the frame is hidden, no message appears, the three practitioner columns hold the new
// values, UpDateDB keeps its 3 and the table still has exactly one row, so the save updates the
// row instead of adding one.
TEST_F(PersonalDetailsTest, EditedDefaultIsUsedAtOnceAndSavedIntoTheOptionsRow)
{
    QTemporaryDir dir;
    // The database lives in a temporary directory that is removed when dir goes out of scope at
    // the end of the test.
    g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
    {
        // This handle lives only in the inner block, so it is gone before the page opens the same
        // file.
        db::Database db = db::Database::create(g.gMainDbPath);
        db.createTable("DefInvOpt", {db::ColumnDef::boolean("In Use"), db::ColumnDef::integer("UpDateDB"),
                                     db::ColumnDef::dbl("VerNum"), db::ColumnDef::text("PractNo", 7),
                                     db::ColumnDef::text("PracTelNoDialCode", 4),
                                     db::ColumnDef::text("txtPracTelNo", 7)});
        db.execute("INSERT INTO DefInvOpt (UpDateDB, VerNum) VALUES (3, 120)");
    }
    frmPersDetails *p = page();
    showTab(p, 2);
    click(p->cmdEditDefault);
    EXPECT_TRUE(p->fraDefault->isVisible());
    typeInto(p->txtDefPractNo, "7000001");
    typeInto(p->txtDefPracTelNoDialCode, "021");
    typeInto(p->txtDefPracTelNo, "4445555");
    EXPECT_EQ(g.gDefPractNo, "7000001");
    click(p->cmdUseDefault);
    EXPECT_EQ(g.gPractNo, "7000001");
    EXPECT_EQ(p->txtPracTelNo->text(), "4445555");

    click(p->cmdSaveDefault);
    EXPECT_FALSE(p->fraDefault->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    db::Database db = db::Database::open(g.gMainDbPath);
    EXPECT_EQ(db.scalar("SELECT PractNo FROM DefInvOpt").toString(), "7000001");
    EXPECT_EQ(db.scalar("SELECT PracTelNoDialCode FROM DefInvOpt").toString(), "021");
    EXPECT_EQ(db.scalar("SELECT txtPracTelNo FROM DefInvOpt").toString(), "4445555");
    EXPECT_EQ(db.scalar("SELECT UpDateDB FROM DefInvOpt").toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DefInvOpt").toInt(), 1);
}

// The path names a file that was never created, so saving the default fails; the failure is
// reported in a message containing "could not be saved", while the typed default stays in g and
// the page stays loaded.
TEST_F(PersonalDetailsTest, DefaultThatCannotBeSavedIsReportedAndKept)
{
    QTemporaryDir dir;
    g.gMainDbPath = dir.filePath("missing.Mdb");
    frmPersDetails *p = page();
    showTab(p, 2);
    click(p->cmdEditDefault);
    typeInto(p->txtDefPractNo, "7000001");
    dialogs.answer(MsgAnswer::Ok);
    click(p->cmdSaveDefault);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains("could not be saved"));
    EXPECT_EQ(g.gDefPractNo, "7000001");
    EXPECT_TRUE(IsWindowLoaded(pages::kPersonalDetailsWindow));
}

// Return in a single-line box runs one assessment calculation without recomputing the business or
// capital gain totals, whose counters stay at zero, then moves focus to OK and leaves the page
// open.
TEST_F(PersonalDetailsTest, EnterComputesOnlyTheAssessmentAndMovesToOk)
{
    frmPersDetails *p = page();
    shown.clear();
    typeInto(p->txtLastName, "Smith", false);
    QTest::keyClick(p->txtLastName, Qt::Key_Return);
    settle();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(last().estateName.trimmed(), "Smith");
    EXPECT_EQ(businessTotals, 0);
    EXPECT_EQ(capitalGainTotals, 0);
    EXPECT_TRUE(p->cmdOk->hasFocus());
    EXPECT_TRUE(IsWindowLoaded(pages::kPersonalDetailsWindow));

    // In the notes Enter also starts a new line.
    p->txtNote->setFocus();
    // In the notes memo Return puts a line break into g.gNote, and it also runs one more
    // calculation, raising the count of shown results to two.
    QTest::keyClicks(p->txtNote, "a");
    QTest::keyClick(p->txtNote, Qt::Key_Return);
    QTest::keyClicks(p->txtNote, "b");
    EXPECT_EQ(g.gNote, "a\nb");
    EXPECT_EQ(shown.size(), 2u);
}

// Calculate and OK each recompute the business and capital gain totals once, so each counter
// reaches two; OK also unloads the page.
TEST_F(PersonalDetailsTest, CalculateAndOkRecomputeTheSchedulesFirst)
{
    frmPersDetails *p = page();
    shown.clear();
    click(p->cmdCalculate);
    EXPECT_EQ(businessTotals, 1);
    EXPECT_EQ(capitalGainTotals, 1);
    EXPECT_GE(shown.size(), 1u);
    click(p->cmdOk);
    EXPECT_EQ(businessTotals, 2);
    EXPECT_EQ(capitalGainTotals, 2);
    EXPECT_FALSE(IsWindowLoaded(pages::kPersonalDetailsWindow));
}

// Closing the window frame, instead of pressing OK, still runs one calculation with the surname
// just typed, and the page is unloaded.
TEST_F(PersonalDetailsTest, ClosingComputes)
{
    frmPersDetails *p = page();
    typeInto(p->txtLastName, "Naidoo");
    shown.clear();
    p->frameWidget()->close();
    settle();
    EXPECT_FALSE(IsWindowLoaded(pages::kPersonalDetailsWindow));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(last().estateName.trimmed(), "Naidoo");
}

} // namespace
