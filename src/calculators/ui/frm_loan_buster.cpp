#include "calculators/ui/frm_loan_buster.h"

#include "calculators/loan_buster.h"
#include "engine/assessment_variables.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/numeric_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace rz::calculators {

namespace {

constexpr int kLeftEdit = 2650;
constexpr int kRightEdit = 4950;
constexpr int kEditWidth = 1700;
constexpr int kFirstRow = 240;
constexpr int kRowStep = 390;

int rowTop(int row)
{
    return kFirstRow + row * kRowStep;
}

} // namespace

QString BusterOverLimitMessage()
{
    return QStringLiteral("The extra payment is more than ten monthly repayments, so it is not applied: the "
                          "right column shows the loan without it.");
}

frmLoanBuster::frmLoanBuster() : CalculatorWindow("frmLoanBuster", "Loan Buster")
{
    setFixedSize(TwipsSize(kWidth, kHeight));
    auto place = [this](NumericEdit *e, int left, int row) { e->setGeometry(TwipsRect(left, rowTop(row), kEditWidth, 300)); };
    auto hiddenCaption = [this](NumericEdit *e, const QString &text) {
        // The right column has no captions of its own: its edits are named
        // for screen readers by the row and "with extra payments".
        QLabel *l = caption(text, e, 0, 0, 10);
        l->hide();
    };
    numPrinAmount = makeInput("numPrinAmount", 2, 0, kBustMaxAmount, [](double v) { g.gBustPrincipal = v; });
    numPeriod = makeWholeInput("numPeriod", 0, kBustMaxPeriod, [](double v) {
        LoanBuster().enteredPeriod = static_cast<std::int16_t>(std::clamp(std::nearbyint(v), 0.0, 600.0));
    });
    numIntRate = makeInput("numIntRate", 3, 0, kBustMaxRate, [](double v) { g.gBustIntRate = static_cast<float>(v); });
    numMonRePay = makeResult("numMonRePay", 2);
    numXtraPay = makeInput("numXtraPay", 2, 0, kBustMaxAmount, [](double v) { g.gBustExtraPayment = v; });
    const char *names[8] = {"numAns1_0", "numAns1_1", "numAns1_2", "numAns1_3",
                            "numAns1_4", "numAns1_5", "numAns1_6", "numAns1_7"};
    for (int k = 0; k < 8; ++k) {
        numAns1[static_cast<std::size_t>(k)] = makeResult(names[k], k == 3 ? 3 : 2);
        numAns1[static_cast<std::size_t>(k)]->setRange(-1e15, 1e15);
    }
    numMonRePay->setRange(-1e15, 1e15);
    numAns2 = makeResult("numAns2", 0);
    numAns2->setRange(0, 1000);

    const char *rows[8] = {"Principal amount",  "Period",          "Interest rate",
                           "Monthly repayment", "Total interest",  "Total repayments",
                           "Extra voluntary payments", "Total saving"};
    NumericEdit *left[8] = {numPrinAmount, numPeriod, numIntRate, numMonRePay, numAns1[0], numAns1[1], numXtraPay, numAns1[7]};
    for (int r = 0; r < 8; ++r) {
        place(left[r], kLeftEdit, r);
        caption(rows[r], left[r], 120, rowTop(r) + 15, 2480);
    }
    NumericEdit *right[6] = {numAns1[2], numAns2, numAns1[3], numAns1[4], numAns1[5], numAns1[6]};
    for (int r = 0; r < 6; ++r) {
        place(right[r], kRightEdit, r);
        hiddenCaption(right[r], QString::fromLatin1(rows[r]) + " with extra payments");
    }
    // The units end at the window's edge.
    const int unitLeft = kRightEdit + kEditWidth + 60;
    (new QLabel("months", this))->setGeometry(TwipsRect(unitLeft, rowTop(1) + 15, kWidth - unitLeft, 285));
    (new QLabel("% p.a.", this))->setGeometry(TwipsRect(unitLeft, rowTop(2) + 15, kWidth - unitLeft, 285));

    rangeMessage(numIntRate, "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!");
    rangeMessage(numPeriod, "The maximum period  allowed is 600 months", "Incorrect Period!");
    reformatOnLeave(numPrinAmount);
    reformatOnLeave(numIntRate);
    reformatOnLeave(numXtraPay);

    cmdOk = button("cmdOk", "&OK", 300, 3600, 1500);
    cmdCalculate = button("cmdCalculate", "&Calculate", 2900, 3600, 1500);
    cmdPrint = button("cmdPrint", "&Print", 5500, 3600, 1500);
    setDefaultButton(cmdCalculate);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { BBCalc(true); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmLoanBuster::cmdPrint_Click);
    connect(fraPrint, &PrintFrame::printTo, this, &frmLoanBuster::printTo);

    QList<QWidget *> order{numPrinAmount, numPeriod, numIntRate, numXtraPay, cmdOk, cmdCalculate, cmdPrint};
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    // Each column of figures with room for the widest it shows.
    LayOutFigureColumns(this);
}

void frmLoanBuster::onActivate()
{
    const double principal = g.gBustPrincipal, extra = g.gBustExtraPayment;
    const double period = LoanBuster().enteredPeriod;
    const double rate = g.gBustIntRate;
    numPrinAmount->setValue(principal);
    numPeriod->setValue(period);
    numIntRate->setValue(rate);
    numXtraPay->setValue(extra);
    BBCalc(false);
}

void frmLoanBuster::BBCalc(bool tell)
{
    BusterOutcome outcome;
    withHourglass([this, &outcome] {
        outcome = calculators::BBCalc();
        const LoanBusterState &s = LoanBuster();
        numMonRePay->setValue(s.monthlyRepayment);
        numAns1[0]->setValue(s.totalInterest);
        numAns1[1]->setValue(s.totalRepayments);
        numXtraPay->setValue(g.gBustExtraPayment);
        numAns1[2]->setValue(g.gBustPrincipal);
        numAns2->setValue(s.newTerm);
        numAns1[3]->setValue(g.gBustIntRate);
        numAns1[4]->setValue(s.newRepayment);
        numAns1[5]->setValue(s.newTotalInterest);
        numAns1[6]->setValue(s.newTotalRepayments);
        numAns1[7]->setValue(s.totalSaving);
    });
    if (outcome.overLimit && tell)
        MsgBox(BusterOverLimitMessage(), MsgButtons::Ok, MsgIcon::Exclamation, "Loan Buster");
}

void frmLoanBuster::cmdPrint_Click()
{
    if (!(g.gBustPrincipal > 0)) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    BBCalc(false); // the screen shows what is printed
    const auto printout = PrintLoanBuster(CalculatorPrintDb());
    if (!printout) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    printout_ = *printout;
    fraPrint->showAt((kWidth - 2655) / 2, 900, 2655, 1695);
}

void frmLoanBuster::printTo(int target)
{
    if (runPrintout(printout_, target)) fraPrint->hide();
}

} // namespace rz::calculators
