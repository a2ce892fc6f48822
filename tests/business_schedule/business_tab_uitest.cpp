// The business schedule's tab of Income Details, driven as a user drives it:
// typed figures, clicked buttons, the list moved through.
#include "pages/ui/income_window.h"

#include "business_schedule/business_schedule.h"
#include "business_schedule/schedule_hooks.h"
#include "pages/page_test_support.h"
#include "pages/ui/page_layout.h"
#include "pages/ui/personal_details_window.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/yes_no_text_options.h"
#include "support/caption_fit.h"
#include "support/drawn_text.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace rz;
using namespace rz::testing;
namespace biz = rz::business;

namespace {

class BusinessTabTest : public PageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageTest::SetUp());
        biz::CutToEmptyEntry(g);
    }
    frmIncome *page()
    {
        auto *p = activate<frmIncome>(pages::kIncomeWindow);
        p->SSIndexTab1->setCurrentIndex(3);
        settle();
        return p;
    }
    // Entries as a loaded record leaves them: described, answers "No".
    static void entries(std::initializer_list<const char *> descriptions)
    {
        for (const char *d : descriptions) {
            const int e = biz::AppendEntry(g);
            g.gPropAddress[static_cast<std::size_t>(e)] = QString::fromLatin1(d);
            g.gPropRentIncome[static_cast<std::size_t>(e)] = 1000.0 * e;
        }
    }
    static QString counter(frmIncome *p) { return p->lblNumberOfLBT[0]->text(); }
    static QString caption(int entry, int count)
    {
        return QString("Local Buss.,Trade, Pro. & Rental Income : Number %1 of %2").arg(entry).arg(count);
    }
    static NumericEdit *amount(frmIncome *p, const QString &spoken)
    {
        NumericEdit *edit = byName<NumericEdit>(p, spoken);
        EXPECT_NE(edit, nullptr) << spoken.toStdString();
        return edit;
    }
    void onPage(frmIncome *p, int page)
    {
        p->LBTIndexTab->setCurrentIndex(page);
        settle();
    }
};

TEST_F(BusinessTabTest, BackAndForwardWrapAroundThreeEntries)
{
    entries({"One", "Two", "Three"});
    frmIncome *p = page();
    EXPECT_EQ(p->txtDescription->text(), "One");
    EXPECT_EQ(counter(p), caption(1, 3));
    g.gDataChanged = 0;
    click(p->cmdBack);
    EXPECT_EQ(g.gDataChanged, 0); // showing an entry is no edit
    EXPECT_EQ(p->txtDescription->text(), "Three");
    EXPECT_EQ(g.gLBTIndex, 3);
    for (QLabel *label : p->lblNumberOfLBT) EXPECT_EQ(label->text(), caption(3, 3));
    click(p->cmdForward);
    EXPECT_EQ(p->txtDescription->text(), "One");
    EXPECT_EQ(counter(p), caption(1, 3));
    click(p->cmdForward);
    click(p->cmdForward);
    EXPECT_EQ(p->txtDescription->text(), "Three");
    EXPECT_EQ(p->numLBTIncomeC[0]->value(), 3000);
}

TEST_F(BusinessTabTest, AddOnEntryTwoOfThreeAppendsEntryFour)
{
    entries({"One", "Two", "Three"});
    frmIncome *p = page();
    click(p->cmdForward);
    ASSERT_EQ(g.gLBTIndex, 2);
    g.gDataChanged = 0;
    click(p->cmdAdd);
    EXPECT_EQ(g.gPropMaxNum, 4);
    EXPECT_EQ(g.gLBTIndex, 4);
    EXPECT_EQ(g.gLBTEntryNo, 4);
    EXPECT_EQ(counter(p), caption(4, 4));
    EXPECT_EQ(p->txtDescription->text(), "");
    EXPECT_EQ(g.gPropAddress[2], "Two");
    EXPECT_EQ(g.gPropAddress[3], "Three");
    EXPECT_TRUE(biz::ScheduleArraysFit(g));
    EXPECT_EQ(g.gDataChanged, 1);
    // The new entry's fields wait for its description.
    EXPECT_TRUE(p->txtDescription->isEnabled());
    EXPECT_FALSE(p->numLBTIncomeC[0]->isEnabled());
    EXPECT_TRUE(p->optRingFence->noButton()->isChecked());
    EXPECT_TRUE(p->optClaimDeds12n->noButton()->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), p->txtDescription);
}

TEST_F(BusinessTabTest, DeleteOfTwoOfFourKeepsTheOrderAndShowsEntryOne)
{
    entries({"One", "Two", "Three", "Four"});
    biz::GLOBAL_LBTCALC(); // as a load leaves them
    frmIncome *p = page();
    click(p->cmdForward);
    g.gDataChanged = 0;
    click(p->cmdDelete);
    EXPECT_EQ(g.gPropMaxNum, 3);
    EXPECT_EQ(g.gPropAddress[1], "One");
    EXPECT_EQ(g.gPropAddress[2], "Three");
    EXPECT_EQ(g.gPropAddress[3], "Four");
    EXPECT_EQ(g.gPropRentIncome[2], 3000);
    EXPECT_EQ(p->txtDescription->text(), "One");
    EXPECT_EQ(counter(p), caption(1, 3));
    EXPECT_TRUE(biz::ScheduleArraysFit(g));
    EXPECT_EQ(g.gDataChanged, 1);
    // One 1 000 + three 3 000 + four 4 000.
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 8000);
}

TEST_F(BusinessTabTest, DeletingTheOnlyEntryLeavesTheEmptyState)
{
    entries({"Only"});
    g.gPropCapExpYesNo[1] = "Yes";
    frmIncome *p = page();
    EXPECT_TRUE(p->optCapExp->yesButton()->isChecked());
    click(p->cmdDelete);
    EXPECT_EQ(g.gPropMaxNum, 0);
    EXPECT_EQ(g.gLBTIndex, 0);
    EXPECT_EQ(counter(p), caption(0, 0));
    for (QPushButton *b : {p->cmdDelete, p->cmdBack, p->cmdForward, p->cmdCalculateLBT, p->cmdLBTPrint})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(p->cmdAdd->isEnabled());
    EXPECT_TRUE(p->cmdOk->isEnabled());
    EXPECT_TRUE(p->optRingFence->noButton()->isChecked());
    // An answer element 0 does not hold shows neither option, not the
    // deleted entry's.
    EXPECT_FALSE(p->optCapExp->yesButton()->isChecked());
    EXPECT_FALSE(p->optCapExp->noButton()->isChecked());
    // Nothing can be typed into the spare element: Add comes first.
    EXPECT_FALSE(p->txtDescription->isEnabled());
    EXPECT_FALSE(p->numLBTIncomeC[0]->isEnabled());
    EXPECT_TRUE(biz::ScheduleArraysFit(g));
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 0);
}

TEST_F(BusinessTabTest, AddOnAnEntryWithoutDescriptionDoesNothing)
{
    entries({"One"});
    frmIncome *p = page();
    click(p->cmdAdd);
    ASSERT_EQ(g.gPropMaxNum, 2);
    click(p->cmdAdd); // entry 2 has no description yet
    EXPECT_EQ(g.gPropMaxNum, 2);
    EXPECT_EQ(g.gLBTIndex, 2);
    EXPECT_EQ(counter(p), caption(2, 2));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BusinessTabTest, AddAtTheLargestCountIsRefusedWithAMessage)
{
    biz::RedimScheduleArrays(g, biz::kMaxEntries, false);
    g.gPropMaxNum = biz::kMaxEntries;
    for (auto &d : g.gPropAddress) d = "Entry";
    for (biz::TextArray a : biz::kAnswers)
        for (auto &answer : g.*a) answer = "No";
    frmIncome *p = page();
    dialogs.answer(MsgAnswer::Ok);
    click(p->cmdAdd);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messageTexts().first().contains("32 767"));
    EXPECT_EQ(g.gPropMaxNum, 32767);
    EXPECT_EQ(g.gLBTIndex, 1);
    EXPECT_TRUE(biz::ScheduleArraysFit(g));
}

// The worked schedule typed in: turnover 100 000, cost of sales 40 000:
// gross profit 60 000; other income 5 000, accounting fees 10 000:
// accounting profit 55 000; donations 1 000 added back, s12C 6 000 allowed:
// taxable profit 50 000; loss brought forward 20 000: 30 000 for taxation.
// The assessment: total income 30 000, taxable 30 000, normal tax 18 % of
// 30 000 = 5 400; an estate has no rebates and paid nothing: 5 400 due.
TEST_F(BusinessTabTest, TypedEntryIsComputedOnAllThreePages)
{
    frmIncome *p = page();
    g.gDataChanged = 0;
    click(p->cmdAdd);
    EXPECT_FALSE(p->numLBTIncomeC[0]->isEnabled());
    typeInto(p->txtDescription, "Corner shop");
    EXPECT_EQ(g.gPropAddress[1], "Corner shop");
    EXPECT_TRUE(p->numLBTIncomeC[0]->isEnabled());
    EXPECT_TRUE(p->cmdCalculateLBT->isEnabled());

    typeInto(amount(p, "Turnover / Sales"), "100000");
    typeInto(amount(p, "Cost of sales"), "40000");
    typeInto(amount(p, "Income other than turnover"), "5000");
    typeInto(amount(p, "Accounting fees"), "10000");
    onPage(p, 1);
    typeInto(amount(p, "Donations"), "1000");
    onPage(p, 2);
    typeInto(amount(p, "Depreciation, manufacturers, etc.: s12C"), "6000");
    typeInto(amount(p, "Assessed loss brought forward"), "20000");
    EXPECT_EQ(g.gPropAssLossBF[1], 20000);
    EXPECT_EQ(g.gDataChanged, 1);

    shown.clear();
    click(p->cmdCalculateLBT);
    EXPECT_EQ(p->numGrossProfit->value(), 60000);
    EXPECT_EQ(p->numAccountingProfLoss->value(), 55000);
    EXPECT_EQ(p->numTaxableProfLoss->value(), 50000);
    EXPECT_EQ(p->numTotalForTaxation->value(), 30000);
    EXPECT_EQ(p->numLBTIncome->value(), 30000);
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 30000);
    ASSERT_EQ(shown.size(), 2u); // Calculate computes the assessment twice
    EXPECT_EQ(last().totalIncomeForTax, 30000);
    EXPECT_EQ(last().taxableIncome, 30000);
    EXPECT_EQ(last().normalTax, 5400);
    EXPECT_EQ(last().taxDue, 5400);
    EXPECT_EQ(last().amountDue, 5400);
    EXPECT_EQ(last().dueCaption, kDueByYouPanelCaption);
}

TEST_F(BusinessTabTest, CalculateTurnsAProfitableRingFencedEntryToNo)
{
    entries({"Shop"});
    frmIncome *p = page();
    onPage(p, 2);
    click(p->optRingFence->yesButton());
    EXPECT_EQ(g.gPropCOPSplit[1], "Yes");
    click(p->cmdCalculateLBT);
    EXPECT_EQ(g.gPropCOPSplit[1], "No");
    EXPECT_TRUE(p->optRingFence->noButton()->isChecked());
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 1000);
}

TEST_F(BusinessTabTest, AStoredAnswerOtherThanYesOrNoShowsNeitherAndStays)
{
    entries({"One", "Two"});
    g.gPropCapExpYesNo[1] = "Yes";
    g.gPropCapExpYesNo[2] = "";
    frmIncome *p = page();
    EXPECT_TRUE(p->optCapExp->yesButton()->isChecked());
    click(p->cmdForward);
    EXPECT_FALSE(p->optCapExp->yesButton()->isChecked());
    EXPECT_FALSE(p->optCapExp->noButton()->isChecked());
    EXPECT_EQ(g.gPropCapExpYesNo[2], "");
    EXPECT_EQ(g.gPropCapExpYesNo[1], "Yes");
}

TEST_F(BusinessTabTest, ActivationReturnsToEntryOneWithoutMarkingAChange)
{
    entries({"One", "Two"});
    frmIncome *p = page();
    click(p->cmdForward);
    ASSERT_EQ(p->txtDescription->text(), "Two");
    activate<frmPersDetails>(pages::kPersonalDetailsWindow);
    g.gDataChanged = 0;
    p = page();
    EXPECT_EQ(p->txtDescription->text(), "One");
    EXPECT_EQ(g.gLBTIndex, 1);
    EXPECT_EQ(counter(p), caption(1, 2));
    EXPECT_TRUE(p->cmdBack->isEnabled());
    EXPECT_EQ(g.gDataChanged, 0);
}

TEST_F(BusinessTabTest, OkRecomputesTheEntryShown)
{
    entries({"One"});
    frmIncome *p = page();
    typeInto(amount(p, "Turnover / Sales"), "2500");
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 1000); // not yet computed
    click(p->cmdOk);
    EXPECT_FALSE(IsWindowLoaded(pages::kIncomeWindow));
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 2500);
    EXPECT_EQ(last().totalIncomeForTax, 2500);
}

TEST_F(BusinessTabTest, PersonalDetailsCalculateIncludesTheSchedule)
{
    SetScheduleTotalHooks({});
    biz::InstallBusinessScheduleHooks();
    entries({"One", "Two"}); // 1 000 + 2 000
    auto *personal = activate<frmPersDetails>(pages::kPersonalDetailsWindow);
    click(personal->cmdCalculate);
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 3000);
    EXPECT_EQ(last().totalIncomeForTax, 3000);
}

TEST_F(BusinessTabTest, ASourceCodeShowsAsItsDigitsWithoutAThousandsBlank)
{
    entries({"One"});
    frmIncome *p = page();
    onPage(p, 2);
    typeInto(amount(p, "Source Code"), "3401");
    EXPECT_EQ(g.gPropSourceCodeLBTP[1], 3401);
    EXPECT_EQ(p->numSourceCodeLBTP->text().trimmed(), "3401");
}

TEST_F(BusinessTabTest, LookUpListShowsTheCodesAndChangesNothing)
{
    entries({"One"});
    frmIncome *p = page();
    onPage(p, 2);
    EXPECT_FALSE(p->fraLBTLookUp->isVisible());
    click(p->cmdLBTSourceCodeLookUp);
    EXPECT_TRUE(p->fraLBTLookUp->isVisible());
    QListWidget *list = p->LBTList1;
    ASSERT_GT(list->count(), 12);
    EXPECT_EQ(list->item(0)->text(), "4280 4281 Sporting");
    EXPECT_EQ(list->item(8)->text(), "2416 2417 Renting of aircraft");
    EXPECT_EQ(list->item(9)->text(), "INCOME SOURCE CODE");
    EXPECT_EQ(list->item(10)->text(), "35 EMPLOYMENT (SALARY)");
    EXPECT_EQ(list->item(list->count() - 1)->text(), "3498 3499 Other not specified");
    list->setCurrentRow(20);
    EXPECT_EQ(p->numSourceCodeLBTP->value(), 0);
    click(p->cmdLBTCloseLookUp);
    EXPECT_FALSE(p->fraLBTLookUp->isVisible());
}

TEST_F(BusinessTabTest, InformationButtonsOfTheTabFillThePanel)
{
    entries({"One"});
    frmIncome *p = page();
    onPage(p, 2);
    click(p->cmdInfo[11]);
    EXPECT_EQ(p->fraInfo->title()->text(), "L.B.T. Income Details: Other Description");
    click(p->cmdInfo[12]);
    EXPECT_EQ(p->fraInfo->title()->text(), "L.B.T. Income Details: Ring-fencing Losses");
    EXPECT_TRUE(p->fraInfo->text()->toPlainText().startsWith("Before you claim a loss"));
}

TEST_F(BusinessTabTest, TypedAnswersAndTextsAreStoredAndMarkAChange)
{
    entries({"One"});
    frmIncome *p = page();
    onPage(p, 2);
    g.gDataChanged = 0;
    click(p->optDevDesCompProg->yesButton());
    EXPECT_EQ(g.gPropDevDesCompProgYesNo[1], "Yes");
    EXPECT_EQ(g.gDataChanged, 1);
    g.gDataChanged = 0;
    typeInto(p->txtAdjustAllowedDescript, QString(80, 'x'));
    EXPECT_EQ(g.gPropAdjustAllowedDescript[1], QString(72, 'x')); // at most 72 characters
    EXPECT_EQ(g.gDataChanged, 1);
}

TEST_F(BusinessTabTest, EveryFieldIsNamedByItsCaption)
{
    frmIncome *p = page();
    for (const char *name : {"Add back: Depreciation", "Expenditure: Depreciation", "Expenditure: Other",
                             "Add back: Other", "Allowable: Other", "Expenditure: Legal costs",
                             "Add back: Legal costs", "Income: Description relating to other",
                             "Allowable: Description relating to other", "Gross profit / loss",
                             "Total for taxation", "Unique identifier", "Source Code", "Description"}) {
        EXPECT_NE(byName<QWidget>(p, QString::fromLatin1(name)), nullptr) << name;
    }
    for (QWidget *w : p->LBTIndexTab->findChildren<QWidget *>()) {
        if (qobject_cast<NumericEdit *>(w) || qobject_cast<MemoEdit *>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(p->txtDescription->maxLength(), 60);
    EXPECT_EQ(p->txtIncomeDescript->maxLength(), 72);
    EXPECT_EQ(p->txtUniqIdent->maximum(), 999999999999.0);
}

// An identifier shows its digits only, not grouped as a figure.
TEST_F(BusinessTabTest, TheUniqueIdentifierShowsItsDigitsOnly)
{
    entries({"One"});
    frmIncome *p = page();
    typeInto(p->txtUniqIdent, "123456789012");
    EXPECT_EQ(p->txtUniqIdent->text().trimmed(), "123456789012");
    EXPECT_DOUBLE_EQ(g.gPropUniqIdent[1], 123456789012.0);
}

// Add from the second or third page: the new entry's description, on the
// first page, comes into sight with the focus, and typing goes into it.
class BusinessTabAddFromPage : public BusinessTabTest, public ::testing::WithParamInterface<int> {};

TEST_P(BusinessTabAddFromPage, ShowsTheNewEntrysDescription)
{
    entries({"One"});
    frmIncome *p = page();
    onPage(p, GetParam());
    click(p->cmdAdd);
    EXPECT_EQ(p->LBTIndexTab->currentIndex(), 0);
    EXPECT_TRUE(p->txtDescription->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), p->txtDescription);
    QTest::keyClicks(p->txtDescription, "Second shop");
    EXPECT_EQ(g.gPropAddress[2], "Second shop");
}

INSTANTIATE_TEST_SUITE_P(Pages, BusinessTabAddFromPage, ::testing::Values(1, 2),
                         [](const auto &info) { return info.param == 1 ? "Adjustments" : "Continued"; });

// With an entry shown (its captions enabled), on each of the three pages:
// no caption cut or covered, the three page tabs within the bar.
TEST_F(BusinessTabTest, NoCaptionCutOrCoveredOnAnyPage)
{
    entries({"One"});
    frmIncome *p = page();
    for (int k = 0; k < 3; ++k) {
        onPage(p, k);
        const QStringList faults = CaptionFaults(p);
        EXPECT_TRUE(faults.isEmpty()) << "page " << k + 1 << ":\n" << faults.join("\n").toStdString();
        const QRect bar = p->LBTIndexTab->tabBar()->rect();
        for (int t = 0; t < 3; ++t) EXPECT_TRUE(bar.contains(p->LBTIndexTab->tabBar()->tabRect(t))) << t;
    }
}

} // namespace

namespace {

// Every expense and allowance of an entry at the largest amount: the three
// results reach into the tens of billions, and each is drawn whole at reading
// size, its column at one size on every page. A small result shown next
// comes back at the page's own size.
TEST_F(BusinessTabTest, ResultsAtTheirLargestAreDrawnWholeAndTheirColumnsAtOneSize)
{
    entries({"Shop", "Stall"});
    for (biz::DoubleArray item : biz::kExpenditure) (g.*item)[1] = 999999999.99;
    for (biz::DoubleArray item : biz::kAllowances) (g.*item)[1] = 999999999.99;
    g.gPropAssLossBF[1] = 999999999.99;
    frmIncome *p = page();
    click(p->cmdCalculateLBT);
    // 1 000 turnover less 24 expenses of 999 999 999.99.
    EXPECT_EQ(p->numAccountingProfLoss->text().trimmed(), "-23 999 998 999.76");
    // Less 12 allowances of 999 999 999.99.
    EXPECT_EQ(p->numTaxableProfLoss->text().trimmed(), "-35 999 998 999.64");
    // Less the loss brought forward.
    EXPECT_EQ(p->numTotalForTaxation->text().trimmed(), "-36 999 998 999.63");
    for (int k = 0; k < 3; ++k) {
        onPage(p, k);
        for (NumericEdit *result : {p->numGrossProfit, p->numAccountingProfLoss, p->numTaxableProfLoss,
                                    p->numTotalForTaxation})
            if (result->isVisible()) {
                EXPECT_TRUE(DrawnWhole(result)) << "page " << k + 1;
            }
        EXPECT_TRUE(ColumnsDrawnWholeAtOneSize(p->LBTIndexTab->currentWidget())) << "page " << k + 1;
        const QStringList faults = CaptionFaults(p);
        EXPECT_TRUE(faults.isEmpty()) << "page " << k + 1 << ":\n" << faults.join("\n").toStdString();
    }

    // The second entry's small results, at the page's size.
    click(p->cmdForward);
    onPage(p, 2);
    const QFont pageFont = p->LBTIndexTab->currentWidget()->font();
    for (NumericEdit *result : {p->numTaxableProfLoss, p->numTotalForTaxation}) {
        result->grab();
        EXPECT_EQ(result->font().pointSizeF(), pageFont.pointSizeF()) << result->text().toStdString();
    }
    onPage(p, 1);
    p->numAccountingProfLoss->grab();
    EXPECT_EQ(p->numAccountingProfLoss->font().pointSizeF(), pageFont.pointSizeF());
}

} // namespace
