#include "calculators/ui/frm_loan_comp.h"

#include "calculators/loan_comparison.h"
#include "engine/assessment_variables.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/whole_cell_delegate.h"
#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace rz::calculators {

frmLoanComp::frmLoanComp() : CalculatorWindow("frmLoanComp", "Loan Comparison")
{
    setFixedSize(TwipsSize(kWidth, kHeight));
    numBAmt = makeInput("numBAmt", 2, 0, kLoanCompMaxAmount, [](double v) { g.gLoanCompBondAmount = v; });
    numBAmt->setGeometry(TwipsRect(2000, 240, 1800, 300));
    caption("Bond amount", numBAmt, 120, 255, 1800);
    numIntRate = makeInput("numIntRate", 3, 0, kLoanCompMaxRate,
                           [](double v) { g.gLoanCompIntRate = static_cast<float>(v); });
    numIntRate->setGeometry(TwipsRect(2000, 600, 1800, 300));
    caption("Interest rate", numIntRate, 120, 615, 1800);
    (new QLabel("%p.a.", this))->setGeometry(TwipsRect(3860, 615, 900, 285));
    rangeMessage(numIntRate, "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!");
    reformatOnLeave(numBAmt);
    reformatOnLeave(numIntRate);

    grdPayments = new QTableWidget(this);
    grdPayments->setObjectName("grdPayments");
    grdPayments->setAccessibleName("Comparison of repayment terms");
    grdPayments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPayments->setItemDelegate(new WholeCellDelegate(grdPayments)); // figures never elided
    grdPayments->horizontalHeader()->hide();
    grdPayments->verticalHeader()->hide();
    grdPayments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdPayments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdPayments->setFocusPolicy(Qt::NoFocus);
    grdPayments->move(Twips(120), Twips(1080));

    cmdOk = button("cmdOk", "&OK", 300, 3600, 1500);
    cmdCalculate = button("cmdCalculate", "&Calculate", 3000, 3600, 1500);
    cmdPrint = button("cmdPrint", "&Print", 5700, 3600, 1500);
    setDefaultButton(cmdCalculate);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcLoanComparison(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmLoanComp::cmdPrint_Click);
    connect(fraPrint, &PrintFrame::printTo, this, &frmLoanComp::printTo);

    QList<QWidget *> order{numBAmt, numIntRate, cmdOk, cmdCalculate, cmdPrint};
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

void frmLoanComp::onActivate()
{
    const double amount = g.gLoanCompBondAmount;
    const double rate = g.gLoanCompIntRate;
    numBAmt->setValue(amount);
    numIntRate->setValue(rate);
    CalcLoanComparison();
}

void frmLoanComp::CalcLoanComparison()
{
    calculators::CalcLoanComparison();
    FillComparisonGrid();
}

void frmLoanComp::FillComparisonGrid()
{
    withHourglass([this] {
        QTableWidget *grid = grdPayments;
        grid->setRowCount(7);
        grid->setColumnCount(4);
        const QStringList headings{" Period ", "Monthly repayment", "   Total Interest   ", "  Total Paid    "};
        auto cell = [grid](int row, int column, const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(column == 0 && row > 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (row == 0) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            grid->setItem(row, column, item);
        };
        for (int c = 0; c < 4; ++c) cell(0, c, headings[c]);
        const int first = static_cast<int>(std::lround(QFontMetrics(grid->font()).horizontalAdvance(" Period ") *
                                                       1.2 * 15.0)); // pixels at 96 dpi are 15 twips
        const int widths[4] = {first, 1750, 1600, 1600};
        // The twips sizes are the least: a larger screen font widens the
        // columns and rows to their bold headings.
        QFont bold = grid->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        int total = 0;
        for (int c = 0; c < 4; ++c) {
            const int px = std::max(Twips(widths[c]), metrics.horizontalAdvance(headings[c]) + 12);
            grid->setColumnWidth(c, px);
            total += px;
        }
        const int rowPx = std::max(Twips(250), metrics.height() + 6);
        for (int r = 0; r < 7; ++r) grid->setRowHeight(r, rowPx);
        const auto &terms = LoanComparison().terms;
        for (int r = 1; r <= 6; ++r) {
            const LoanComparisonTerm &t = terms[static_cast<std::size_t>(r - 1)];
            cell(r, 0, t.label);
            cell(r, 1, ComparisonAmountText(t.repayment));
            cell(r, 2, ComparisonAmountText(t.interest));
            cell(r, 3, ComparisonAmountText(t.total));
        }
        // Large figures widen their columns into the room the window has to
        // the right of the grid; what still does not fit is drawn smaller.
        const int room = Twips(kWidth - 2 * 120 - 20) - 2 * grid->frameWidth();
        for (int c = 1; c < 4 && total < room; ++c) {
            const int wider = std::min(WidestCell(grid, c) - grid->columnWidth(c), room - total);
            if (wider <= 0) continue;
            grid->setColumnWidth(c, grid->columnWidth(c) + wider);
            total += wider;
        }
        grid->resize(total + Twips(20) + 2 * grid->frameWidth(), 7 * rowPx + 2 * grid->frameWidth() + 2);
    });
}

void frmLoanComp::cmdPrint_Click()
{
    const auto printout = PrintLoanComparison(CalculatorPrintDb());
    FillComparisonGrid(); // the grid shows what is printed
    if (!printout) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    printout_ = *printout;
    fraPrint->showAt((kWidth - 2655) / 2, 900, 2655, 1695);
}

void frmLoanComp::printTo(int target)
{
    if (runPrintout(printout_, target)) fraPrint->hide();
}

} // namespace rz::calculators
