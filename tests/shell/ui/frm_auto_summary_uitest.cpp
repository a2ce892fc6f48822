// The result display: status-bar panels 2 to 4 and the summary panel after
// each computation, with figures worked by hand.
#include "frame_fixture.h"

#include "engine/redozozav_engine.h"
#include "engine/worked_example.h"
#include "platform/ui/twips.h"
#include "shell/ui/frm_auto_summary.h"
#include "support/drawn_text.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>

namespace rz::testing {
namespace {

// Status-bar and summary-panel checks for results the assessment engine produces while the
// fixture's frame is shown.
class SummaryPanelTest : public FrameTest {
protected:
    frmAutoSummary *panel() { return windows().get<frmAutoSummary>("frmAutoSummary"); }
    // Panels are numbered as the frame numbers them. Panel 2 takes the client name, 3 the due
    // caption and 4 the amount.
    QString status(int n) { return frame->statusPanel(n)->text(); }
    // Uses isHidden rather than isVisible, so it reports the panel's own hide flag even when a
    // parent would hide it anyway.
    bool statusShown(int n) { return !frame->statusPanel(n)->isHidden(); }
};

// After a reset nothing is due, so panels 2 to 4 stay hidden. Every amount shows as zero and the
// captions fall back to the refund wording. The panel keeps frame 3 and so its taller 3590-twip
// height.
TEST_F(SummaryPanelTest, AfterAResetShowsZerosTheRefundCaptionAndTheMarginalRate)
{
    Calculations::ResetAssessment();
    frame->placeAndShowSummary();
    frmAutoSummary *p = panel();
    ASSERT_NE(nullptr, p);
    EXPECT_FALSE(statusShown(2));
    EXPECT_FALSE(statusShown(3));
    EXPECT_FALSE(statusShown(4));
    for (int i : {0, 1, 2, 3, 4}) EXPECT_EQ(QString("   0.00"), p->Label2(i)->text()) << i;
    for (int i : {2, 4, 5, 6}) EXPECT_EQ(QString("   0.00"), p->Label3(i)->text()) << i;
    EXPECT_EQ(QString("Due to you(allowable)"), p->Label1(15)->text());
    EXPECT_EQ(QString("Taxes paid"), p->Label1(6)->text());
    EXPECT_EQ(QString("18.000%"), p->Label4(2)->text());
    EXPECT_TRUE(p->Frame(3)->isVisible());
    EXPECT_EQ(Twips(3590), p->subWindow()->height());
}

// Fills every field with twelve nines, first positive and then negative, to check that the widest
// amount the inputs allow still fits each label without clipping.
TEST_F(SummaryPanelTest, AmountsAsLargeAsTheEditsAllowAreDrawnWholeWithTheirSign)
{
    Calculations::ResetAssessment();
    frame->placeAndShowSummary();
    frmAutoSummary *p = panel();
    ASSERT_NE(nullptr, p);
    for (const double amount : {999999999999.0, -999999999999.0}) {
        AssessmentDisplay d;
        d.totalIncomeForTax = d.deductionsClaimed = d.deductionsAllowed = d.taxableIncome = d.normalTax = amount;
        d.taxDue = d.totalTaxDue = d.taxesPaid = d.amountDue = amount;
        d.dueCaption = "Due by you";
        d.taxesPaidCaption = "Tax paid";
        d.marginalRate = 45;
        p->showResult(d);
        for (int i : {0, 1, 2, 3, 4}) EXPECT_TRUE(DrawnWhole(p->Label2(i))) << i;
        for (int i : {2, 4, 5, 6}) EXPECT_TRUE(DrawnWhole(p->Label3(i))) << i;
        // One column, one size: "Total income for tax" and "Taxable income" alike.
        for (int i : {1, 2, 3, 4}) EXPECT_EQ(p->Label2(i)->font(), p->Label2(0)->font()) << i;
        // The second column must match the first column's font, so no label may shrink its text on
        // its own to fit a long figure.
        for (int i : {2, 4, 5, 6}) EXPECT_EQ(p->Label3(i)->font(), p->Label2(0)->font()) << i;
    }
    EXPECT_TRUE(ColumnsDrawnWholeAtOneSize(p));
    // The loop ends on the negative pass. The first label must therefore show the leading minus
    // and the full grouped digits.
    EXPECT_TRUE(p->Label2(0)->text().trimmed().startsWith("-999 999 999 999.")) << p->Label2(0)->text().toStdString();
}

TEST_F(SummaryPanelTest, WorkedExampleShowsTheAmountDueByTheEstate)
{
    Calculations::ResetAssessment();
    SetWorkedExampleInputs();
    Calculations::CalculateAssessment();
    EXPECT_TRUE(statusShown(2));
    // Initials and surname are joined with a space and followed by one. With no initials, as in
    // the refund test, the text becomes " Smith ".
    EXPECT_EQ(QString("J Smith "), status(2));
    EXPECT_EQ(QString("Due by you  R:"), status(3));
    // Status amounts carry one leading space where the summary labels carry two, as in "  9
    // 172.40" below.
    EXPECT_EQ(QString(" 9 172.40"), status(4));
    frmAutoSummary *p = panel();
    const char *label2[] = {"  120 200.00", "  20 000.00", "  12 020.00", "  108 180.00", "  19 472.40"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(QString(label2[i]), p->Label2(i)->text()) << i;
    EXPECT_EQ(QString("  19 472.40"), p->Label3(2)->text());
    EXPECT_EQ(QString("  19 472.40"), p->Label3(4)->text());
    EXPECT_EQ(QString("  10 300.00"), p->Label3(5)->text());
    EXPECT_EQ(QString("  9 172.40"), p->Label3(6)->text());
    EXPECT_EQ(QString("Due by you"), p->Label1(15)->text());
    EXPECT_EQ(QString("Tax paid"), p->Label1(6)->text());
    EXPECT_EQ(QString("18.000%"), p->Label4(2)->text());
}

// With no income, all 1 234.50 paid comes back under the refund caption. A second calculation with
// nothing paid hides panels 3 and 4 but keeps that caption on the summary.
TEST_F(SummaryPanelTest, RefundShowsTheAllowableCaptionThenAZeroResultHidesTheAmount)
{
    Calculations::ResetAssessment();
    g.gSurname = "Smith";
    g.gLocTaxPaid = 1234.5; // no income: every cent paid comes back
    Calculations::CalculateAssessment();
    EXPECT_EQ(QString(" Smith "), status(2));
    EXPECT_TRUE(statusShown(3));
    EXPECT_EQ(QString("Due to you(allowable) R:"), status(3));
    EXPECT_EQ(QString(" 1 234.50"), status(4));
    EXPECT_EQ(QString("Due to you(allowable)"), panel()->Label1(15)->text());
    EXPECT_EQ(QString("  1 234.50"), panel()->Label3(6)->text());

    g.gLocTaxPaid = 0;
    Calculations::CalculateAssessment();
    EXPECT_FALSE(statusShown(3));
    EXPECT_FALSE(statusShown(4));
    EXPECT_EQ(QString("   0.00"), panel()->Label3(6)->text());
    EXPECT_EQ(QString("Due to you(allowable)"), panel()->Label1(15)->text());
}

// Calls the installed display hooks directly. Hiding the capital-gain layout drops frame 3 and
// shortens the window by 530 twips (3590 to 3060). A fresh result alone does not bring the frame
// back; only the layout hook does.
TEST_F(SummaryPanelTest, ATaxableCapitalGainCutsOffTheMarginalRateUntilItIsRemoved)
{
    Calculations::ResetAssessment();
    frame->placeAndShowSummary();
    frmAutoSummary *p = panel();
    const AssessmentDisplayHooks &hooks = AssessmentDisplayHooksInstalled();
    hooks.showCapitalGainLayout(false);
    EXPECT_FALSE(p->Frame(3)->isVisible());
    EXPECT_EQ(Twips(3060), p->subWindow()->height());
    hooks.showResult(MakeAssessmentDisplay());
    hooks.showCapitalGainLayout(true);
    EXPECT_TRUE(p->Frame(3)->isVisible());
    EXPECT_EQ(Twips(3590), p->subWindow()->height());
}

} // namespace
} // namespace rz::testing
