#include "pages/ui/deductions_window.h"

#include "pages/page_test_support.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/yes_no_options.h"

#include <QPushButton>
#include <QRadioButton>

using namespace rz;
using namespace rz::testing;

namespace {

class DeductionsPageTest : public PageTest {};

TEST_F(DeductionsPageTest, ActivationShowsTheVariablesWithoutMarkingAChange)
{
    g.gDED3 = 1500;
    g.gODAMT2A = 250.5;
    g.gLearnReg4498 = 3;
    g.gLearnComp4499 = 2;
    g.gUDZ4480 = 99000;
    g.gNoIRP5s = 4;
    g.gSourceTrading = 2;
    g.gRnDYesNo = 2;
    g.gDataChanged = 0;
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "Deductions & Claims");
    EXPECT_EQ(page->num4011Donations->value(), 1500);
    EXPECT_EQ(page->num4011Donations->text().trimmed(), "1 500.00");
    EXPECT_EQ(page->num4016OthDedRF->value(), 250.5);
    EXPECT_EQ(page->num4498LearnReg->value(), 3);
    EXPECT_EQ(page->num4499LearnComp->value(), 2);
    EXPECT_EQ(page->num4480UDZ->value(), 99000);
    EXPECT_EQ(page->numNoIRP5s->value(), 4);
    EXPECT_EQ(page->numSourceTrading->value(), 2);
    EXPECT_EQ(page->optRnD->value(), 2);
    EXPECT_EQ(g.gDataChanged, 0);
}

TEST_F(DeductionsPageTest, EveryEditIsStoredAtOnceAndMarksAChange)
{
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    g.gDataChanged = 0;
    typeInto(byCaption(page, "Donations"), "20000");
    EXPECT_EQ(g.gDED3, 20000);
    EXPECT_EQ(g.gDataChanged, 1);
    typeInto(byCaption(page, "Other deductions"), "1 000.50");
    EXPECT_EQ(g.gODAMT2A, 1000.5);
    typeInto(byCaption(page, "Learnerships registered"), "3");
    EXPECT_EQ(g.gLearnReg4498, 3);
    EXPECT_EQ(g.gLearnRegAllowance, 60000);
    typeInto(byCaption(page, "Learnerships completed"), "2");
    EXPECT_EQ(g.gLearnComp4499, 2);
    EXPECT_EQ(g.gLearnCompAllowance, 60000);
    typeInto(page->num4480UDZ, "12345");
    EXPECT_EQ(g.gUDZ4480, 12345);
    typeInto(byCaption(page, "How many IRP5 / IT3(a) certificates did you receive?"), "5");
    EXPECT_EQ(g.gNoIRP5s, 5);
    typeInto(page->numSourceTrading, "7");
    EXPECT_EQ(g.gSourceTrading, 7);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DeductionsPageTest, ResearchAnswerStartsUnansweredAndStoresOneOrTwo)
{
    g.gRnDYesNo = 0;
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    EXPECT_FALSE(page->optRnD->yesButton()->isChecked());
    EXPECT_FALSE(page->optRnD->noButton()->isChecked());
    click(page->optRnD->yesButton());
    EXPECT_EQ(g.gRnDYesNo, 1);
    click(page->optRnD->noButton());
    EXPECT_EQ(g.gRnDYesNo, 2);
}

TEST_F(DeductionsPageTest, AmountsAboveTheirLimitsAreRefused)
{
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    dialogs.answer(MsgAnswer::Ok);
    typeInto(page->num4011Donations, "1000000000");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Only a value between R 0 and R 999 999 999 can be accepted!");
    EXPECT_EQ(g.gDED3, 0);
    QTest::keyClick(page->num4011Donations, Qt::Key_Escape);

    dialogs.answer(MsgAnswer::Ok);
    typeInto(page->num4498LearnReg, "10000");
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "Only a value between 0 and 9 999 can be accepted!");
    QTest::keyClick(page->num4498LearnReg, Qt::Key_Escape);
}

struct MarkCase {
    std::int16_t donations;
    std::int16_t other;
};
std::ostream &operator<<(std::ostream &os, const MarkCase &c)
{
    return os << "gDDON " << c.donations << " gDODED " << c.other;
}

class DeductionsMarksTest : public DeductionsPageTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(DeductionsMarksTest, ItemisedAmountsShowATickAndAreReadOnly)
{
    const MarkCase c = GetParam();
    g.gDDON = c.donations;
    g.gDODED = c.other;
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    EXPECT_EQ(page->markDonations->mark(), c.donations == 1 ? Mark::Tick : Mark::Cross);
    EXPECT_EQ(page->num4011Donations->isReadOnly(), c.donations == 1);
    EXPECT_EQ(page->markOtherDed->mark(), c.other == 1 ? Mark::Tick : Mark::Cross);
    EXPECT_EQ(page->num4016OthDedRF->isReadOnly(), c.other == 1);

    // Unlocked again at the next activation once the flags are cleared.
    g.gDDON = 0;
    g.gDODED = 0;
    registry.unloadWindow(pages::kDeductionsWindow);
    settle();
    page = activate<frmDeduct>(pages::kDeductionsWindow);
    EXPECT_EQ(page->markDonations->mark(), Mark::Cross);
    EXPECT_FALSE(page->num4011Donations->isReadOnly());
    EXPECT_FALSE(page->num4016OthDedRF->isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(Flags, DeductionsMarksTest,
                         ::testing::Values(MarkCase{1, 0}, MarkCase{0, 1}, MarkCase{1, 1}, MarkCase{0, 0},
                                           MarkCase{2, 0}));

TEST_F(DeductionsPageTest, OnlyOkAndClosingRefreshTheNetForeignIncome)
{
    g.gProfBuss4222 = 1000;
    g.gProfCFC4230 = 500;
    g.gLossBuss4223 = 300;
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    shown.clear();
    click(page->cmdCalculate);
    EXPECT_EQ(g.gNetForeignBusIncome, 0);
    EXPECT_EQ(shown.size(), 1u);

    click(page->cmdOk);
    EXPECT_EQ(g.gNetForeignBusIncome, 1200);
    EXPECT_EQ(shown.size(), 3u); // in the unload, then once more
    EXPECT_FALSE(IsWindowLoaded(pages::kDeductionsWindow));

    g.gNetForeignBusIncome = 0;
    page = activate<frmDeduct>(pages::kDeductionsWindow);
    page->frameWidget()->close();
    settle();
    EXPECT_EQ(g.gNetForeignBusIncome, 1200);
    EXPECT_FALSE(IsWindowLoaded(pages::kDeductionsWindow));
}

TEST_F(DeductionsPageTest, EnterTakesTheFigureButDoesNothingElse)
{
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    shown.clear();
    typeInto(page->num4011Donations, "750", false);
    QTest::keyClick(page->num4011Donations, Qt::Key_Return);
    settle();
    EXPECT_EQ(g.gDED3, 750);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(IsWindowLoaded(pages::kDeductionsWindow));
}

TEST_F(DeductionsPageTest, ItemiseButtonsArePresentButDisabledWithoutTheEditor)
{
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    EXPECT_TRUE(page->cmdItemiseDonations->isVisible());
    EXPECT_FALSE(page->cmdItemiseDonations->isEnabled());
    EXPECT_FALSE(page->cmdItemiseOtherDed->isEnabled());
}

TEST_F(DeductionsPageTest, EveryInputHasACaptionOrName)
{
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    for (NumericEdit *edit : page->findChildren<NumericEdit *>())
        EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
    EXPECT_EQ(byCaption(page, "Total cost i.r.o. UDZ (Sec. 13quat) buildings brought into use during this year of "
                              "assessment:"),
              page->num4480UDZ);
}

} // namespace

namespace {

TEST_F(DeductionsPageTest, CaptionsAreAnnouncedAsShown)
{
    frmDeduct *page = activate<frmDeduct>(pages::kDeductionsWindow);
    EXPECT_EQ(page->optRnD->accessibleName(),
              "Have you submitted the Research & Development (Sec. 11D) information required to the Dept. of Science "
              "and Technology?");
    EXPECT_EQ(page->num4011Donations->accessibleName(), "Donations");
}

} // namespace
