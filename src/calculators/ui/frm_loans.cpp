#include "calculators/ui/frm_loans.h"

#include "calculators/calculator_printouts.h"
#include "calculators/loan_calc.h"
#include "calculators/loan_schedule.h"
#include "calculators/ui/amort_grid.h"
#include "calculators/ui/frm_graph.h"
#include "engine/assessment_variables.h"
#include "platform/common/number_format.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/option_group.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_registry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz::calculators {

namespace {

constexpr const char *kModes[4] = {kModeRepayment, kModePrincipal, kModePeriod, kModeRate};
constexpr const char *kAmountMask = "# ### ### ###.00";

// Rows of the figures (twips).
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1900;
constexpr int kColonLeft = 2040;
constexpr int kEditLeft = 2400;
constexpr int kEditWidth = 1700;
constexpr int kUnitLeft = 4160;
constexpr int kFirstRow = 840;
constexpr int kRowStep = 360;
constexpr int kEditHeight = 300;

int rowTop(int row)
{
    return kFirstRow + row * kRowStep;
}

} // namespace

frmLoans::frmLoans() : CalculatorWindow("frmLoans", "Loans")
{
    setFixedSize(TwipsSize(kWidth, kHeight));

    auto *heading = new QLabel("Loans :", this);
    heading->setGeometry(TwipsRect(120, 120, 2000, 330));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    auto *modeCaption = new QLabel("Calculate mode", this);
    modeCaption->setGeometry(TwipsRect(kLabelLeft, 480, kLabelWidth, 285));
    auto *modeColon = new QLabel(": ", this);
    modeColon->setGeometry(TwipsRect(kColonLeft, 480, 300, 285));
    Label12 = new QLabel(this);
    Label12->setObjectName("Label12_1");
    Label12->setGeometry(TwipsRect(kEditLeft, 480, 2600, 285));
    QFont modeFont = Label12->font();
    modeFont.setBold(true);
    Label12->setFont(modeFont);

    auto addRow = [this](int row, NumericEdit *edit, const QString &label, const QString &colon,
                         const QString &unit) {
        const int top = rowTop(row);
        edit->setGeometry(TwipsRect(kEditLeft, top, kEditWidth, kEditHeight));
        QList<QWidget *> labels;
        labels << caption(label, edit, kLabelLeft, top + 15, kLabelWidth);
        auto *c = new QLabel(colon, this);
        c->setGeometry(TwipsRect(kColonLeft, top + 15, 340, 285));
        labels << c;
        if (!unit.isEmpty()) {
            auto *u = new QLabel(unit, this);
            u->setGeometry(TwipsRect(kUnitLeft, top + 15, 900, 285));
            labels << u;
        }
        return labels;
    };
    numPrinAmount = makeInput("numPrinAmount", 2, 0, kLoanMaxPrincipal, [](double v) { g.gLoanPrincipal = v; });
    numPeriod = makeWholeInput("numPeriod", 0, kLoanMaxPeriod, [](double v) { g.gLoanPeriod = v; });
    numIntRate = makeInput("numIntRate", 3, 0, kLoanMaxRate, [](double v) { g.gLoanIntRate = v; });
    numMonRePay =
        makeInput("numMonRePay", 2, 0, kLoanMaxRepayment, [](double v) { g.gLoanMonthlyRepayment = v; });
    addRow(0, numPrinAmount, "Principal amount", ": R", {});
    addRow(1, numPeriod, "Period", ": ", "months.");
    addRow(2, numIntRate, "Interest rate", ": ", "% p.a.");
    addRow(3, numMonRePay, "Monthly repayment", ": R", {});
    numAns1 = makeResult("numAns1", 2);
    numAns2 = makeResult("numAns2", 2);
    finChargeLabels_ << addRow(4, numAns1, "Total Interest", ": R", {});
    finChargeLabels_ << addRow(5, numAns2, "Total Repayments", ": R", {});
    finChargeLabels_[1]->setObjectName("Label11_11"); // the ": R" after "Total Interest"
    for (QWidget *w : finChargeLabels_) w->hide();
    numAns1->hide();
    numAns2->hide();

    Text1 = new QLineEdit("   Error", this);
    Text1->setObjectName("Text1");
    Text1->setAccessibleName("Interest rate error");
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    // A click on the overlay is a click on the rate edit under it.
    Text1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Text1->setStyleSheet("color: #FF0000; background-color: #FFFF00; font-weight: bold;");
    Text1->setGeometry(numIntRate->geometry());
    Text1->hide();

    rangeMessage(numPeriod, "The maximum period  allowed is 600 months", "Incorrect Period!");
    rangeMessage(numIntRate, "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!");
    for (NumericEdit *e : {numPrinAmount, numIntRate, numMonRePay}) reformatOnLeave(e);

    auto *fraLoanCalcMode = new QGroupBox("Calculate Mode", this);
    fraLoanCalcMode->setObjectName("fraLoanCalcMode");
    fraLoanCalcMode->setGeometry(TwipsRect(5040, 720, 2430, 1800));
    auto *modeLayout = new QVBoxLayout(fraLoanCalcMode);
    modeOptions_ = new OptionGroup(this);
    for (int k = 0; k < 4; ++k) {
        auto *o = new OptionButton(kModes[k], fraLoanCalcMode);
        o->setObjectName(QString("optLoanCalc_%1").arg(k));
        o->setAccessibleName(kModes[k]);
        modeLayout->addWidget(o);
        modeOptions_->addButton(o, k);
        optLoanCalc[k] = o;
    }
    connect(modeOptions_, &OptionGroup::clicked, this, &frmLoans::optLoanCalc_Click);

    const int top1 = 3000;
    const int top2 = 3420;
    const int w = 1695;
    auto left = [](int k) { return 120 + k * 1845; };
    cmdOk = button("cmdOk", "&OK", left(0), top1, w);
    cmdFinCharge = button("cmdFinCharge", "&Fin. charges", left(1), top1, w);
    cmdAnnAmort = button("cmdAnnAmort", "&Annual Amort.", left(2), top1, w);
    cmdLoanGraph = button("cmdLoanGraph", "Annual &Graph", left(3), top1, w);
    cmdCalculate = button("cmdCalculate", "&Calculate", left(0), top2, w);
    cmdPrint = button("cmdPrint", "&Print", left(1), top2, w);
    cmdMonAmort = button("cmdMonAmort", "Mo&nthly Amort.", left(2), top2, w);
    setDefaultButton(cmdCalculate);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdFinCharge, &QPushButton::clicked, this, &frmLoans::cmdFinCharge_Click);
    connect(cmdAnnAmort, &QPushButton::clicked, this, &frmLoans::cmdAnnAmort_Click);
    connect(cmdLoanGraph, &QPushButton::clicked, this, &frmLoans::cmdLoanGraph_Click);
    connect(cmdCalculate, &QPushButton::clicked, this, &frmLoans::cmdCalculate_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmLoans::cmdPrint_Click);
    connect(cmdMonAmort, &QPushButton::clicked, this, &frmLoans::cmdMonAmort_Click);

    fraGrid = new AmortGrid(this);
    connect(fraGrid->cmdGridClose, &QPushButton::clicked, this, &frmLoans::cmdGridClose_Click);

    // Print options: "Include Amortization" over the frame of the two
    // schedule options; all off and disabled in a new window.
    auto *optionsLayout = new QVBoxLayout(fraPrint->options());
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    Check1 = new QCheckBox("Include Amortization", fraPrint->options());
    Check1->setObjectName("Check1");
    Check1->setAccessibleName("Include Amortization");
    optionsLayout->addWidget(Check1);
    fraIncAmort = new QFrame(fraPrint->options());
    fraIncAmort->setObjectName("fraIncAmort");
    // The box stands in the place of the frame's caption.
    NameOptionGroup(fraIncAmort, Check1->text());
    auto *incLayout = new QVBoxLayout(fraIncAmort);
    incLayout->setContentsMargins(Twips(240), 0, 0, 0);
    periodOptions_ = new OptionGroup(this);
    const char *periodTexts[2] = {"Annual", "Monthly "};
    for (int k = 0; k < 2; ++k) {
        auto *o = new OptionButton(periodTexts[k], fraIncAmort);
        o->setObjectName(QString("Option1_%1").arg(k));
        o->setAccessibleName(QString(periodTexts[k]).trimmed());
        o->setEnabled(false);
        incLayout->addWidget(o);
        periodOptions_->addButton(o, k);
        Option1[k] = o;
    }
    fraIncAmort->setEnabled(false);
    optionsLayout->addWidget(fraIncAmort);
    optionsLayout->addStretch();
    connect(Check1, &QCheckBox::toggled, this, &frmLoans::Check1_Click);
    connect(periodOptions_, &OptionGroup::clicked, this, &frmLoans::Option1_Click);
    connect(fraPrint, &PrintFrame::printTo, this, &frmLoans::printTo);

    QList<QWidget *> order{numPrinAmount, numPeriod, numIntRate, numMonRePay, cmdOk, cmdFinCharge, cmdAnnAmort,
                           cmdLoanGraph, cmdCalculate, cmdPrint, cmdMonAmort};
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

int frmLoans::modeIndex() const
{
    for (int k = 0; k < 4; ++k)
        if (g.gLoanCalcMode == QLatin1String(kModes[k])) return k;
    return 0;
}

NumericEdit *frmLoans::resultEditOf(int mode) const
{
    switch (mode) {
    case 1: return numPrinAmount;
    case 2: return numPeriod;
    case 3: return numIntRate;
    default: return numMonRePay;
    }
}

bool frmLoans::finChargesShown() const
{
    return finChargeLabels_[1]->isVisibleTo(const_cast<frmLoans *>(this));
}

void frmLoans::onActivate()
{
    Form_Activate();
}

void frmLoans::Form_Activate()
{
    const int mode = modeIndex();
    Label12->setText(kModes[mode]);
    for (int k = 0; k < 4; ++k) setResultLook(resultEditOf(k), k == mode);
    modeOptions_->setChecked(mode);
    // The three inputs of the mode, from their variables (the repayment last).
    const double principal = g.gLoanPrincipal, period = g.gLoanPeriod, rate = g.gLoanIntRate,
                 repayment = g.gLoanMonthlyRepayment;
    if (mode != 1) numPrinAmount->setValue(principal);
    if (mode != 2) numPeriod->setValue(period);
    if (mode != 3) numIntRate->setValue(rate);
    if (mode != 0) numMonRePay->setValue(repayment);
    LoanCalc();
    if (g.gLoanFinChargeState == QLatin1String("DOWN")) {
        showFinCharges(true);
        fillFinCharges();
    }
}

void frmLoans::LoanCalc()
{
    Text1->hide();
    const LoanCalcOutcome out = calculators::LoanCalc();
    switch (modeIndex()) {
    case 0: numMonRePay->setValue(g.gLoanMonthlyRepayment); break;
    case 1: numPrinAmount->setValue(g.gLoanPrincipal); break;
    case 2: {
        const double period = g.gLoanPeriod, repayment = g.gLoanMonthlyRepayment;
        numPeriod->setValue(period);
        numMonRePay->setValue(repayment);
        break;
    }
    case 3:
        if (out.rateError) {
            Text1->show();
            Text1->raise();
        }
        numIntRate->setValue(g.gLoanIntRate);
        break;
    }
    if (g.gLoanFinChargeState == QLatin1String("DOWN")) fillFinCharges();
}

void frmLoans::optLoanCalc_Click(int index)
{
    if (index < 0 || index > 3) return;
    g.gLoanCalcMode = kModes[index];
    // The error belongs to a solved rate: in another mode the rate edit is
    // an input again and must be seen and typed into.
    Text1->hide();
    Label12->setText(kModes[index]);
    for (int k = 0; k < 4; ++k) setResultLook(resultEditOf(k), k == index);
    NumericEdit *focus = index == 1 ? numPeriod : numPrinAmount;
    if (isVisible()) focus->setFocus(Qt::OtherFocusReason);
}

void frmLoans::cmdCalculate_Click()
{
    withHourglass([this] { LoanCalc(); });
}

void frmLoans::fillFinCharges()
{
    numAns1->setValue(LoanTotalInterest());
    numAns2->setValue(LoanTotalRepayments());
}

void frmLoans::showFinCharges(bool shown)
{
    for (QWidget *w : finChargeLabels_) w->setVisible(shown);
    numAns1->setVisible(shown);
    numAns2->setVisible(shown);
}

void frmLoans::cmdFinCharge_Click()
{
    if (g.gLoanFinChargeState != QLatin1String("DOWN")) {
        showFinCharges(true);
        fillFinCharges();
        g.gLoanFinChargeState = "DOWN";
    } else {
        showFinCharges(false);
        g.gLoanFinChargeState = "UP";
    }
}

void frmLoans::cmdMonAmort_Click()
{
    withHourglass([this] {
        if (!LoanFiguresComplete()) {
            numPrinAmount->setFocus(Qt::OtherFocusReason);
            return;
        }
        const int months = BuildMonthlySchedule();
        QList<QStringList> rows;
        rows.reserve(months);
        for (int m = 1; m <= months; ++m)
            rows << QStringList{FormatMask(m, "##"), FormatMask(g.gLoanMonthCapital[m], kAmountMask),
                                FormatMask(g.gLoanMonthInterest[m], kAmountMask),
                                FormatMask(g.gLoanBalance[m], kAmountMask)};
        AmortGrid::Layout layout;
        layout.headings = {" Month   ", "Capital payment ", "Interest payment", "    Balance    "};
        layout.widthFactors = {1.2, 1.3, 1.4, 1.9};
        layout.scrollBar = months > 10;
        layout.shortExtraTwips = 445;
        layout.widthExtraScroll = 320;
        layout.widthExtraPlain = 0;
        fraGrid->showRows(layout, rows);
    });
}

void frmLoans::cmdAnnAmort_Click()
{
    withHourglass([this] {
        if (g.gLoanPrincipal == 0 || g.gLoanIntRate == 0 || g.gLoanMonthlyRepayment == 0 || g.gLoanPeriod < 13) {
            numPrinAmount->setFocus(Qt::OtherFocusReason);
            return;
        }
        CalcAnnAmort();
        const int years = AnnualScheduleRows();
        QList<QStringList> rows;
        for (int y = 1; y <= years; ++y)
            rows << QStringList{FormatMask(y, "##"), FormatMask(g.gLoanYearCapital[y], kAmountMask),
                                FormatMask(g.gLoanYearInterest[y], kAmountMask),
                                FormatMask(g.gLoanBalance[y], kAmountMask)};
        AmortGrid::Layout layout;
        layout.headings = {" Year ", "Capital payments", "Interest payment", "    Balance      "};
        layout.widthFactors = {1.2, 1.3, 1.4, 1.5};
        layout.scrollBar = years > 10;
        layout.shortExtraTwips = g.gAmortGraphYears > 1 ? 350 : 625;
        fraGrid->showRows(layout, rows);
    });
}

void frmLoans::cmdGridClose_Click()
{
    // The focus goes back to the button that showed the schedule.
    fraGrid->hide();
}

void frmLoans::cmdLoanGraph_Click()
{
    if (g.gLoanPrincipal == 0 || g.gLoanIntRate == 0 || g.gLoanMonthlyRepayment == 0 || g.gLoanPeriod < 13) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    CalcAnnAmort();
    if (!registry()) return;
    ShowGraph(*registry(), [](frmGraph &graph) {
        graph.LoanAmortGraph(g.gLoanYearCapital, g.gLoanYearInterest, g.gLoanBalance, g.gAmortGraphMode,
                             g.gAmortGraphYears, g.gAmortGraphYearsTotal);
    });
}

void frmLoans::cmdPrint_Click()
{
    fraPrint->showAt((kWidth - 2775) / 2, 480, 2775, 2895);
}

void frmLoans::Check1_Click()
{
    if (Check1->isChecked()) {
        PrintWithAmort = 1;
        periodOptions_->setChecked(0);
        AmortPrintPeriod = 2;
        fraIncAmort->setEnabled(true);
        for (QRadioButton *o : Option1) o->setEnabled(true);
    } else {
        PrintWithAmort = 0;
        fraIncAmort->setEnabled(false);
        for (QRadioButton *o : Option1) o->setEnabled(false);
    }
}

void frmLoans::Option1_Click(int index)
{
    AmortPrintPeriod = index == 1 ? 1 : 2;
}

void frmLoans::printTo(int target)
{
    cmdCalculate_Click();
    if (!LoanFiguresComplete()) return;
    const CalculatorPrintout printout =
        PrintLoan(CalculatorPrintDb(), {finChargesShown(), PrintWithAmort, AmortPrintPeriod});
    if (runPrintout(printout, target)) fraPrint->hide();
}

} // namespace rz::calculators
