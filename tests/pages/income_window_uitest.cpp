#include "pages/ui/income_window.h"

#include "pages/page_test_support.h"
#include "pages/ui/page_layout.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/yes_no_options.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace rz;
using namespace rz::testing;

namespace {

class IncomePageTest : public PageTest {
protected:
    frmIncome *page() { return activate<frmIncome>(pages::kIncomeWindow); }
    void showTab(frmIncome *p, int tab)
    {
        p->SSIndexTab1->setCurrentIndex(tab);
        settle();
    }
};

TEST_F(IncomePageTest, EveryInformationAndItemiseButtonIsNamedByItsFigure)
{
    frmIncome *p = page();
    const std::pair<QPushButton *, const char *> named[] = {
        {p->cmdInfo[0], "Information: Local Income"},
        {p->cmdInfo[4], "Information: Local bank interest"},
        {p->cmdInfo[5], "Information: Foreign Interest & Dividends"},
        {p->cmdInfo[6], "Information: Foreign tax credits"},
        {p->cmdInfo[7], "Information: Capital Gain/Loss"},
        {p->cmdInfo[8], "Information: Other receipts, code 4214"},
        {p->cmdInfo[9], "Information: Non-taxable income"},
        {p->cmdInfo[10], "Information: Local (SA) dividends"},
        {p->cmdInfo[11], "Information: Other allowances description"},
        {p->cmdInfo[12], "Information: Ring-fencing Losses"},
        {p->cmdItemise[11], "Itemise 4114 Foreign tax credit on foreign capital gain"},
        {p->cmdItemise[12], "Itemise Non-taxable income"},
        {p->cmdItemise[13], "Itemise Local (SA) dividends"},
        {p->cmdItemise[14], "Itemise REIT's"},
    };
    for (const auto &[button, name] : named) {
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), name);
    }
    // No two of them sound alike.
    QStringList heard;
    for (QPushButton *b : p->cmdInfo.values() + p->cmdItemise.values())
        heard << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
    EXPECT_EQ(heard.removeDuplicates(), 0) << heard.join(" | ").toStdString();
}

TEST_F(IncomePageTest, TitleTabsAndButtons)
{
    frmIncome *p = page();
    EXPECT_EQ(p->windowTitle(), "Income Details");
    ASSERT_EQ(p->SSIndexTab1->count(), 4);
    EXPECT_EQ(p->SSIndexTab1->tabText(0), "Income");
    EXPECT_EQ(p->SSIndexTab1->tabText(1), "Foreign Inc.");
    EXPECT_EQ(p->SSIndexTab1->tabText(2), "Cap. Gain/Loss, Other ...");
    EXPECT_EQ(p->SSIndexTab1->tabText(3), "Local Business Trade && Prof. Income.");
    EXPECT_EQ(p->defaultButton(), p->cmdOk);
    EXPECT_FALSE(p->subWindow()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(p->subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

struct AmountCase {
    const char *name;   // accessible name (the caption as announced)
    const char *control;
    double AssessmentVariables::*variable;
};
std::ostream &operator<<(std::ostream &os, const AmountCase &c)
{
    return os << c.control;
}

class IncomeAmountsTest : public IncomePageTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(IncomeAmountsTest, ShownOnActivationAndStoredWhenTyped)
{
    const AmountCase c = GetParam();
    g.*c.variable = 1234.5;
    g.gDataChanged = 0;
    frmIncome *p = page();
    auto *edit = byName<NumericEdit>(p, QString::fromLatin1(c.name));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), c.control);
    EXPECT_EQ(edit->value(), 1234.5);
    EXPECT_EQ(g.gDataChanged, 0);

    for (int tab = 0; tab < 3; ++tab)
        if (p->SSIndexTab1->widget(tab)->isAncestorOf(edit)) showTab(p, tab);
    typeInto(edit, "2 500.75");
    EXPECT_EQ(g.*c.variable, 2500.75);
    EXPECT_EQ(g.gDataChanged, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, IncomeAmountsTest,
    ::testing::Values(
        AmountCase{"Local Income", "numLocIncome", &AssessmentVariables::gLocIncome},
        AmountCase{"Taxes paid on Local Income", "numLocTaxPaid", &AssessmentVariables::gLocTaxPaid},
        AmountCase{"Assessed loss b/fwd", "numAssLossEntered", &AssessmentVariables::gAssLossEntered},
        AmountCase{"Local bank interest", "numInterestInc4201", &AssessmentVariables::gINC4A},
        AmountCase{"Foreign Interest", "num4218ForInterest", &AssessmentVariables::gINC4C},
        AmountCase{"Foreign dividends", "num4216ForDivInc", &AssessmentVariables::gINC4B},
        AmountCase{"Business / Trading Profit", "num4222ProfBuss", &AssessmentVariables::gProfBuss4222},
        AmountCase{"Business / Trading Loss", "num4223LossBuss", &AssessmentVariables::gLossBuss4223},
        AmountCase{"Farming Profit", "num0192ProfFarm", &AssessmentVariables::gProfFarm0192},
        AmountCase{"Farming Loss", "num0193LossFarm", &AssessmentVariables::gLossFarm0193},
        AmountCase{"Other Profit", "num4228ProfOther", &AssessmentVariables::gProfOther4228},
        AmountCase{"Other Loss", "num4229LossOther", &AssessmentVariables::gLossOther4229},
        AmountCase{"CFC Profit", "num4230ProfCFC", &AssessmentVariables::gProfCFC4230},
        AmountCase{"Foreign tax credit: Foreign interest", "num4113ForTaxCreditInterest", &AssessmentVariables::gTP6I},
        AmountCase{"Foreign tax credit: Foreign dividends", "num4112ForTaxCreditDiv", &AssessmentVariables::gTP6D},
        AmountCase{"Other foreign income", "num4111ForTaxCredit", &AssessmentVariables::gTP6},
        AmountCase{"Local Profit", "num4250CapGain", &AssessmentVariables::gCapGain4250},
        AmountCase{"Local Loss", "num4251CapGain", &AssessmentVariables::gCapGain4251},
        AmountCase{"Foreign Profit", "num4252ForeignCapGain", &AssessmentVariables::gForeignCapGain4252},
        AmountCase{"Foreign Loss", "num4253ForeignCapGain", &AssessmentVariables::gForeignCapGain4253},
        AmountCase{"Foreign tax credit in respect of foreign capital gain", "num4114ForCGTDed",
                   &AssessmentVariables::gForCGTTaxCred4114},
        AmountCase{"Royalties Profit", "numRoyal4212", &AssessmentVariables::gRoyalOther},
        AmountCase{"Royalties Loss", "numRoyal4213", &AssessmentVariables::gRoyal4213},
        AmountCase{"Other", "numOther4214", &AssessmentVariables::gOther4214},
        AmountCase{"REIT's", "numRET4238", &AssessmentVariables::gRET4238},
        AmountCase{"Farming Profit / loss", "numFarmProfitLoss", &AssessmentVariables::gFarmProfitLoss},
        AmountCase{"Non-taxable income", "numLocDivTaxFree", &AssessmentVariables::gLocDivTaxFree},
        AmountCase{"Local (SA) dividends received (Tax-free)", "numTaxFreeDivs", &AssessmentVariables::gTaxFreeDivs}));

TEST_F(IncomePageTest, DisplayFieldsShowTheirFiguresAndCannotBeTyped)
{
    g.gAssLossBFInc = 5000;
    g.gTACapGain = 12000;
    g.gCarryOverCapGain = -3000;
    frmIncome *p = page();
    EXPECT_EQ(p->numAssLossBFInc->value(), 5000);
    EXPECT_EQ(p->numQYCGTTotal->value(), 12000);
    EXPECT_EQ(p->numCarryOverCapGain->value(), -3000);
    for (NumericEdit *display : {p->numAssLossBFInc, p->numQYCGTTotal, p->numCarryOverCapGain, p->numLBTIncome}) {
        EXPECT_TRUE(display->isReadOnly());
        EXPECT_EQ(display->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(IncomePageTest, TypedInterestIsStoredAtOnceAndCalculateRecomputes)
{
    frmIncome *p = page();
    g.gProfBuss4222 = 100;
    shown.clear();
    typeInto(byCaption(p, "Local bank interest"), "1500");
    EXPECT_EQ(g.gINC4A, 1500);
    EXPECT_TRUE(shown.empty());
    click(p->cmdCalculate);
    EXPECT_EQ(g.gNetForeignBusIncome, 100);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(g.gCalcInterest4201, 1500);
}

TEST_F(IncomePageTest, NetForeignBusinessIncomeFromTheTypedParts)
{
    frmIncome *p = page();
    showTab(p, 1);
    typeInto(p->num4222ProfBuss, "100");
    typeInto(p->num0192ProfFarm, "50");
    typeInto(p->num4228ProfOther, "20");
    typeInto(p->num4230ProfCFC, "30");
    typeInto(p->num4223LossBuss, "40");
    typeInto(p->num0193LossFarm, "10");
    typeInto(p->num4229LossOther, "5");
    click(p->cmdCalculate);
    EXPECT_EQ(g.gNetForeignBusIncome, 145);
}

TEST_F(IncomePageTest, RoyaltyRingFenceIsAskedOnlyForALoss)
{
    g.gRolatyRingFenceYesNo = 1;
    frmIncome *p = page();
    showTab(p, 2);
    EXPECT_FALSE(p->optRoyaltyRingFence->isEnabled());
    EXPECT_FALSE(p->lblRoyaltyRingFence->isEnabled());
    EXPECT_EQ(p->lblRoyaltyRingFence->text(), "Ring-fence Loss?");
    typeInto(byName(p, "Royalties Loss"), "0.01");
    EXPECT_TRUE(p->optRoyaltyRingFence->isEnabled());
    EXPECT_TRUE(p->lblRoyaltyRingFence->isEnabled());
    click(p->optRoyaltyRingFence->noButton());
    EXPECT_EQ(g.gRolatyRingFenceYesNo, 2);
    typeInto(p->numRoyal4213, "0");
    EXPECT_FALSE(p->optRoyaltyRingFence->isEnabled());
    EXPECT_EQ(g.gRolatyRingFenceYesNo, 2); // disabling keeps the answer
    EXPECT_TRUE(p->optRoyaltyRingFence->noButton()->isChecked());
}

TEST_F(IncomePageTest, FarmingRingFenceIsAskedForZeroOrALoss)
{
    frmIncome *p = page();
    showTab(p, 2);
    EXPECT_TRUE(p->optFarmRingFence->isEnabled());
    typeInto(p->numFarmProfitLoss, "-10000");
    EXPECT_EQ(g.gFarmProfitLoss, -10000);
    EXPECT_TRUE(p->optFarmRingFence->isEnabled());
    click(p->optFarmRingFence->yesButton());
    EXPECT_EQ(g.gFarmRingFenceYesNo, 1);
    typeInto(p->numFarmProfitLoss, "0.01");
    EXPECT_FALSE(p->optFarmRingFence->isEnabled());
    EXPECT_FALSE(p->lblFarmRingFence->isEnabled());
    EXPECT_EQ(g.gFarmRingFenceYesNo, 1);
}

TEST_F(IncomePageTest, RingFenceAnswersShownAsStored)
{
    for (const std::int16_t answer : {0, 1, 2}) {
        g.gRolatyRingFenceYesNo = answer;
        g.gFarmRingFenceYesNo = answer;
        frmIncome *p = page();
        EXPECT_EQ(p->optRoyaltyRingFence->yesButton()->isChecked(), answer == 1);
        EXPECT_EQ(p->optRoyaltyRingFence->noButton()->isChecked(), answer == 2);
        EXPECT_EQ(p->optFarmRingFence->yesButton()->isChecked(), answer == 1);
        EXPECT_EQ(p->optFarmRingFence->noButton()->isChecked(), answer == 2);
        EXPECT_EQ(g.gRolatyRingFenceYesNo, answer);
        registry.unloadWindow(pages::kIncomeWindow);
        settle();
    }
}

struct MarkGroup {
    std::int16_t AssessmentVariables::*flag;
    int mark;
    std::vector<const char *> edits;
};
std::ostream &operator<<(std::ostream &os, const MarkGroup &c)
{
    return os << "Image1(" << c.mark << ")";
}

class IncomeMarksTest : public IncomePageTest, public ::testing::WithParamInterface<MarkGroup> {};

TEST_P(IncomeMarksTest, ItemisedFlagLocksItsAmountsAndShowsTheTick)
{
    const MarkGroup c = GetParam();
    g.*c.flag = 1;
    frmIncome *p = page();
    EXPECT_EQ(p->Image1[c.mark]->mark(), Mark::Tick);
    for (const char *name : c.edits) {
        auto *edit = p->findChild<NumericEdit *>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_TRUE(edit->isReadOnly()) << name;
    }
    int ticks = 0;
    for (MarkLabel *mark : p->Image1) ticks += mark->mark() == Mark::Tick;
    EXPECT_EQ(ticks, 1);

    g.*c.flag = 0;
    registry.unloadWindow(pages::kIncomeWindow);
    settle();
    p = page();
    EXPECT_EQ(p->Image1[c.mark]->mark(), Mark::Cross);
    for (const char *name : c.edits) EXPECT_FALSE(p->findChild<NumericEdit *>(QString::fromLatin1(name))->isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, IncomeMarksTest,
    ::testing::Values(
        MarkGroup{&AssessmentVariables::gIInvIntInc, 1, {"numInterestInc4201"}},
        MarkGroup{&AssessmentVariables::gILump, 3, {"numLocIncome", "numLocTaxPaid"}},
        MarkGroup{&AssessmentVariables::gItemiseForInvDivInc, 4, {"num4218ForInterest", "num4216ForDivInc"}},
        MarkGroup{&AssessmentVariables::gItemise4222, 5, {"num4222ProfBuss", "num4223LossBuss"}},
        MarkGroup{&AssessmentVariables::gItemise0192, 6, {"num0192ProfFarm", "num0193LossFarm"}},
        MarkGroup{&AssessmentVariables::gItemise4228, 7, {"num4228ProfOther", "num4229LossOther"}},
        MarkGroup{&AssessmentVariables::gItemise4230, 8, {"num4230ProfCFC"}},
        MarkGroup{&AssessmentVariables::gItemiseForTaxCredit,
                  9,
                  {"num4111ForTaxCredit", "num4112ForTaxCreditDiv", "num4113ForTaxCreditInterest"}},
        MarkGroup{&AssessmentVariables::gICGT, 10, {}},
        MarkGroup{&AssessmentVariables::gItemiseForTaxCredCGT, 11, {"num4114ForCGTDed"}},
        MarkGroup{&AssessmentVariables::gItemiseNonTaxableInc, 12, {"numLocDivTaxFree"}},
        MarkGroup{&AssessmentVariables::gItemiseTaxFreeDivs, 13, {"numTaxFreeDivs"}},
        MarkGroup{&AssessmentVariables::gItemiseREITS, 14, {"numRET4238"}}));

TEST_F(IncomePageTest, ItemiseButtonsArePresentWithTheirCaptionsButDisabled)
{
    frmIncome *p = page();
    const std::pair<int, const char *> captions[] = {
        {1, "Itemise 4201 local interest "}, {2, "Itemise Income"}, {4, "4218 && 4216 Itemise"},
        {5, "4222/3 Itemise"}, {6, "0192/3 Itemise"}, {7, "4228/9 Itemise"}, {8, "4230 Itemise"},
        {9, "4113 - 4111   Itemise"}, {10, "C.G.T. Calculator"}, {11, "Itemise"}, {12, "Itemise"},
        {13, "Itemise"}, {14, "Itemise"}};
    EXPECT_EQ(p->cmdItemise.size(), 13);
    for (const auto &[index, caption] : captions) {
        ASSERT_TRUE(p->cmdItemise.contains(index)) << index;
        // A caption too long for one line is drawn on two.
        EXPECT_EQ(p->cmdItemise[index]->text().replace('\n', ' '), QString::fromLatin1(caption).trimmed());
        EXPECT_FALSE(p->cmdItemise[index]->isEnabled()) << index;
    }
}

TEST_F(IncomePageTest, BusinessTabTakesAwayTheCalculateButtonButNotOk)
{
    frmIncome *p = page();
    showTab(p, 3);
    EXPECT_FALSE(p->cmdCalculate->isEnabled());
    EXPECT_TRUE(p->cmdOk->isEnabled());
    for (int tab : {0, 1, 2}) {
        showTab(p, 3);
        showTab(p, tab);
        EXPECT_TRUE(p->cmdCalculate->isEnabled()) << tab;
    }
}

TEST_F(IncomePageTest, BusinessEntryLabelsReturnToTheFirstEntry)
{
    frmIncome *p = page();
    for (QLabel *label : p->lblNumberOfLBT)
        EXPECT_EQ(label->text(), "Local Buss.,Trade, Pro. & Rental Income : Number 0 of 0");
    registry.unloadWindow(pages::kIncomeWindow);
    settle();

    RedimPropArrays(3, false);
    g.gPropMaxNum = 3;
    g.gLBTEntryNo = 3;
    g.gLBTIndex = 3;
    p = page();
    for (QLabel *label : p->lblNumberOfLBT)
        EXPECT_EQ(label->text(), "Local Buss.,Trade, Pro. & Rental Income : Number 1 of 3");
    EXPECT_EQ(g.gLBTIndex, 1);
}

TEST_F(IncomePageTest, ActivationComputesAndLeavesTheChangedFlag)
{
    g.gLocIncome = 100000;
    g.gDataChanged = 0;
    shown.clear();
    page();
    EXPECT_EQ(g.gDataChanged, 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(last().totalIncomeForTax, 100000);
}

TEST_F(IncomePageTest, EnterPressesOkWhichComputesAndCloses)
{
    frmIncome *p = page();
    shown.clear();
    typeInto(p->numLocIncome, "50000", false);
    QTest::keyClick(p->numLocIncome, Qt::Key_Return);
    settle();
    EXPECT_EQ(g.gLocIncome, 50000);
    EXPECT_FALSE(IsWindowLoaded(pages::kIncomeWindow));
    EXPECT_EQ(businessTotals, 0); // the unload recomputes the entry shown, not every entry
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(last().totalIncomeForTax, 50000);
}

TEST_F(IncomePageTest, ClosingRecomputesTheBusinessScheduleAndTheAssessment)
{
    frmIncome *p = page();
    shown.clear();
    p->frameWidget()->close();
    settle();
    EXPECT_FALSE(IsWindowLoaded(pages::kIncomeWindow));
    EXPECT_EQ(businessTotals, 0);
    EXPECT_EQ(shown.size(), 1u); // no entries: the entry's computation stops before the assessment
}

TEST_F(IncomePageTest, InformationPanelShowsAndHides)
{
    frmIncome *p = page();
    EXPECT_FALSE(p->fraInfo->isVisible());
    click(p->cmdInfo[4]);
    EXPECT_TRUE(p->fraInfo->isVisible());
    EXPECT_EQ(p->fraInfo->geometry(), TwipsRect(1013, 960, 7575, 2445));
    EXPECT_EQ(p->fraInfo->title()->text(), "Income Details: Local bank interest taxable");
    EXPECT_TRUE(p->fraInfo->text()->toPlainText().startsWith("Enter interest earned from local bank investments"));

    showTab(p, 2);
    click(p->cmdInfo[9]);
    EXPECT_EQ(p->fraInfo->title()->text(), "Tax-free Income Details: Tax-Free Income");
    click(p->cmdInfo[7]);
    EXPECT_EQ(p->fraInfo->title()->text(), "Capital Income Details: Capital Gain/Loss");
    click(p->fraInfo->okButton());
    EXPECT_FALSE(p->fraInfo->isVisible());

    showTab(p, 1);
    click(p->cmdInfo[5]);
    EXPECT_EQ(p->fraInfo->title()->text(), "Foreign Income Details: Foreign Interest & Dividends ");
    EXPECT_FALSE(p->cmdInfo[6]->isVisible());
}

} // namespace
