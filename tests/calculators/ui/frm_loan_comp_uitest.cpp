// The loan comparison window in the real frame: the six terms in the grid,
// the printout computed fresh, the figures kept across closing.
#include "calculators/ui/calculator_fixture.h"
#include "calculators/ui/frm_loan_comp.h"
#include "platform/controls/whole_cell_delegate.h"
#include "support/drawn_text.h"
#include "support/sqlite_rows.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace rz::calculators {
namespace {

class LoanCompWindow : public testing::CalculatorTest {
protected:
    // Opens the comparison window through the fixture; each test checks the result with
    // ASSERT_TRUE.
    frmLoanComp *openComp() { return open<frmLoanComp>("mnuLoanComp1", "frmLoanComp"); }
};

TEST_F(LoanCompWindow, FillsTheGridAndPrints)
{
    frmLoanComp *w = openComp();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Loan Comparison");
    QHash<QString, QWidget *> byCaption;
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->buddy()) byCaption[label->text()] = label->buddy();
    EXPECT_EQ(byCaption.value("Bond amount"), w->numBAmt);
    EXPECT_EQ(byCaption.value("Interest rate"), w->numIntRate);
    QTableWidget *grid = w->grdPayments;
    // Row 0 holds the headings and rows 1 to 6 the six terms, from 5 years in row 1 to 30 years in
    // row 6.
    ASSERT_EQ(grid->rowCount(), 7);
    ASSERT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->item(0, 0)->text(), " Period ");
    EXPECT_EQ(grid->item(0, 3)->text(), "  Total Paid    ");
    // Before any calculation the figure cells read "0.00 ".
    EXPECT_EQ(grid->item(1, 1)->text(), "0.00 ");

    // Print with nothing to compare: only the focus moves.
    w->cmdPrint->click();
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_TRUE(w->cmdOk->hasFocus());

    // 500 000 at 10.5 %: i = 0.00875; 60 months: 1.00875^60 = 1.686997,
    // R = 4 375 / (1 − 1/1.686997) = 10 746.95, × 60 = 644 817.01;
    // 360 months: R = 4 573.70, × 360 = 1 646 530.73.
    type(w->numBAmt, "500000");
    type(w->numIntRate, "10.5");
    w->cmdCalculate->click();
    EXPECT_EQ(grid->item(1, 0)->text(), " 5 yrs.");
    EXPECT_EQ(grid->item(1, 1)->text(), "10 746.95 ");
    // The interest column is the total paid less the amount: 644 817.01 − 500 000 = 144 817.01.
    EXPECT_EQ(grid->item(1, 2)->text(), "144 817.01 ");
    EXPECT_EQ(grid->item(1, 3)->text(), "644 817.01 ");
    EXPECT_EQ(grid->item(6, 0)->text(), " 30 yrs.");
    EXPECT_EQ(grid->item(6, 1)->text(), "4 573.70 ");
    EXPECT_EQ(grid->item(6, 2)->text(), "1 146 530.73 ");
    w->grab().save(out("frmLoanComp.png"));

    // The amount is changed without Calculate, so the printout must compute afresh instead of
    // carrying the grid's 500 000 figures.
    type(w->numBAmt, "400000"); // not calculated: Print computes afresh
    w->cmdPrint->click();
    EXPECT_TRUE(w->fraPrint->isVisible());
    w->fraPrint->cmdVR->click();
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    EXPECT_TRUE(control->reportFileName().endsWith("/LoanComp.rpt"));
    EXPECT_EQ(control->windowTitle(), "Bond Analysis");
    const auto row = Rows(printDb(), "SELECT PAmt, IntRate, MonRep1 FROM BondComp").value(0);
    EXPECT_EQ(row.value(0).toDouble(), 400000);
    EXPECT_NEAR(row.value(1).toDouble(), 10.5, 1e-6);
    // 0.8 × 10 746.95 = 8 597.56, the figure the reopened grid shows.
    EXPECT_NEAR(row.value(2).toDouble(), 10746.95 * 0.8, 0.005); // the repayment scales with the amount
    dialogs.chooseFile(out("LoanComp.pdf"));
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    control->openPreviews().last()->close();

    // After OK and a reopening, the window keeps the last printed amount and its repayments.
    w->cmdOk->click();
    QApplication::processEvents();
    w = openComp();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numBAmt->value(), 400000);
    EXPECT_EQ(w->grdPayments->item(1, 1)->text(), "8 597.56 ");
}

TEST_F(LoanCompWindow, RateAboveFiftyIsRefused)
{
    frmLoanComp *w = openComp();
    ASSERT_TRUE(w);
    dialogs.answer(MsgAnswer::Ok);
    type(w->numIntRate, "51");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "The maximum interest rate allowed is 50%");
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Interest Rate!");
    // Escape drops the refused 51, so gLoanCompIntRate is still 0.
    QTest::keyClick(w->numIntRate, Qt::Key_Escape);
    EXPECT_EQ(g.gLoanCompIntRate, 0);
}

TEST_F(LoanCompWindow, TheLargestLoanAtTheHighestRateIsShownWholeInEveryCell)
{
    frmLoanComp *w = openComp();
    ASSERT_TRUE(w);
    type(w->numBAmt, "99999999.99");
    type(w->numIntRate, "50");
    w->cmdCalculate->click();
    QApplication::processEvents();
    QTableWidget *grid = w->grdPayments;
    // 30 years at 50 %: more than a thousand million paid.
    EXPECT_GT(QString(grid->item(6, 3)->text()).remove(' ').toDouble(), 1e9) << grid->item(6, 3)->text().toStdString();
    // The whole-cell check relies on the grid using WholeCellDelegate, so the test stops if
    // another delegate is installed.
    auto *delegate = qobject_cast<WholeCellDelegate *>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            EXPECT_TRUE(rz::testing::CellDrawnWhole(grid, grid->model()->index(r, c)));
        }
    // The grid grew into the window's room and stays inside it.
    EXPECT_LE(grid->geometry().right(), w->width());
    w->grab().save(out("frmLoanComp-largest.png"));
}

} // namespace
} // namespace rz::calculators
