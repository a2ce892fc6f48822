#include "calculators/ui/frm_nom_effec.h"

#include "calculators/calculator_spins.h"
#include "calculators/nominal_effective.h"
#include "engine/assessment_variables.h"
#include "platform/common/number_rules.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/spin_button.h"
#include "platform/controls/entry_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace rz::calculators {

namespace {

constexpr int kEditLeft = 2400;
constexpr int kEditWidth = 1600;
constexpr int kPeriods[5] = {12, 365, 24, 4, 2};
constexpr const char *kCaptions[5] = {" Monthly", " Daily", " Bi-Monthly", " 3-Monthly", "Semi-Annually"};
constexpr double kNomRateTop = 50;

} // namespace

frmNomEffec::frmNomEffec() : CalculatorWindow("frmNomEffec", "Nominal/Effective")
{
    setFixedSize(TwipsSize(kWidth, kHeight));
    auto unit = [this](const char *text, int top) {
        (new QLabel(text, this))->setGeometry(TwipsRect(kEditLeft + kEditWidth + 360, top + 15, 900, 285));
    };
    numAmount = makeInput("numAmount", 2, -999999999999.0, 999999999999.0, [](double v) { g.gNomAmount = v; });
    numAmount->setGeometry(TwipsRect(kEditLeft, 240, kEditWidth, 300));
    caption("Amount invested", numAmount, 120, 255, 2200);
    unit("R", 240);
    numPeriod = makeWholeInput("numPeriod", 0, kNomMaxPeriod, [](double v) { g.gNomPeriod = v; });
    numPeriod->setGeometry(TwipsRect(kEditLeft, 600, kEditWidth, 300));
    caption("Period in months", numPeriod, 120, 615, 2200);
    unit("month/s.", 600);
    numNomRate = makeInput("numNomRate", 2, 0, kNomMaxRate, [](double v) { g.gNomRate = v; });
    numNomRate->setGeometry(TwipsRect(kEditLeft, 960, kEditWidth, 300));
    caption("Nominal rate ", numNomRate, 120, 975, 2200);
    unit("%", 960);
    spRate = new SpinButton(this);
    spRate->setObjectName("spRate");
    spRate->setAccessibleName("Interest rate");
    spRate->setGeometry(TwipsRect(kEditLeft + kEditWidth + 60, 960, 255, 300));
    connect(spRate, &SpinButton::up, this, [this] { spin(true); });
    connect(spRate, &SpinButton::down, this, [this] { spin(false); });
    spRate->stepByKeys(numNomRate);
    rangeMessage(numNomRate, "The maximum Nominal Rate allowed is 50%", "Incorrect Nominal Rate!");
    rangeMessage(numPeriod, "The Maximum Period is 50 years (600 months)", "Incorrect Period!");
    reformatOnLeave(numAmount);
    reformatOnLeave(numNomRate);
    connect(numPeriod, &EntryEdit::lostFocus, this, &frmNomEffec::numPeriod_LostFocus);

    fraInterest = new QGroupBox("Interest compounded", this);
    fraInterest->setObjectName("fraInterest");
    fraInterest->setGeometry(TwipsRect(120, 1380, 2600, 1500));
    int row = 0;
    for (int k = 0; k < 5; ++k) {
        auto *b = new QRadioButton(kCaptions[k], k == 2 ? static_cast<QWidget *>(this) : fraInterest);
        b->setObjectName(QStringLiteral("Option1_%1").arg(k));
        b->setAccessibleName(QString::fromLatin1(kCaptions[k]).trimmed());
        if (k == 2) {
            b->hide();
        } else {
            b->setGeometry(TwipsRect(180, 300 + row * 285, 2200, 285));
            ++row;
        }
        connect(b, &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
        Option1[static_cast<std::size_t>(k)] = b;
    }

    numAns2 = makeResult("numAns2", 2);
    numAns2->setRange(-1e15, 1e15);
    numAns2->setGeometry(TwipsRect(kEditLeft + 600, 3000, kEditWidth, 300));
    caption("Effective rate for period", numAns2, 120, 3015, 2800);
    (new QLabel("% p.a.", this))->setGeometry(TwipsRect(kEditLeft + 600 + kEditWidth + 60, 3015, 900, 285));
    numAns3 = makeResult("numAns3", 2);
    numAns3->setRange(-1e15, 1e15);
    numAns3->setGeometry(TwipsRect(kEditLeft + 600, 3360, kEditWidth, 300));
    caption("Interest earned", numAns3, 120, 3375, 2800);
    (new QLabel("R", this))->setGeometry(TwipsRect(kEditLeft + 600 + kEditWidth + 60, 3375, 900, 285));

    cmdOk = button("cmdOk", "&OK", 300, 3800, 1500);
    cmdCalculate = button("cmdCalculate", "&Calculate", 2550, 3800, 1500);
    cmdPrint = button("cmdPrint", "&Print", 4800, 3800, 1500);
    setDefaultButton(cmdCalculate);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { NomEffCalc(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmNomEffec::cmdPrint_Click);
    connect(fraPrint, &PrintFrame::printTo, this, &frmNomEffec::printTo);

    QList<QWidget *> order{numAmount, numPeriod, numNomRate, spRate, Option1[0], Option1[1], Option1[3], Option1[4],
                           cmdOk,     cmdCalculate, cmdPrint};
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    // Each column of figures with room for the widest it shows.
    LayOutFigureColumns(this);
}

void frmNomEffec::onActivate()
{
    const int m = NomCompoundPeriods();
    for (int k = 0; k < 5; ++k)
        if (kPeriods[k] == m) Option1[static_cast<std::size_t>(k)]->setChecked(true);
    if ((m == 4 || m == 2) && g.gNomPeriod < 12) g.gNomPeriod = 12;
    const double amount = g.gNomAmount, period = g.gNomPeriod, rate = g.gNomRate;
    numAmount->setValue(amount);
    numPeriod->setValue(period);
    numNomRate->setValue(rate);
    NomEffCalc();
    numAmount->setFocus(Qt::OtherFocusReason);
}

void frmNomEffec::NomEffCalc()
{
    bool computed = false;
    withHourglass([&computed] { computed = calculators::NomEffCalc(); });
    // A run stopped by a zero input clears both results.
    numAns2->setValue(NominalEffective().periodRate);
    numAns3->setValue(g.gNomInterestEarned);
    if (g.gNomPeriod != Val(numPeriod->valueText())) numPeriod->setValue(g.gNomPeriod);
    if (!computed) cmdOk->setFocus(Qt::OtherFocusReason);
}

void frmNomEffec::Option1_Click(int index)
{
    // The option clicked is the one stored, also while the rate is 0.
    g.gNomCompoundPeriods = VariantInteger(static_cast<std::int16_t>(kPeriods[index]));
    if (index == 3 || index == 4) {
        g.gNomPeriod = FitNomPeriod(g.gNomPeriod, kPeriods[index]);
        numPeriod->setValue(g.gNomPeriod);
    }
    if (g.gNomRate != 0) NomEffCalc();
    cmdOk->setFocus(Qt::OtherFocusReason);
}

void frmNomEffec::spin(bool up)
{
    const SpinStep s = StepPositiveRate(Val(numNomRate->valueText()), g.gRateSpinStep, kNomRateTop, up);
    if (s.changed) {
        if (s.beep) Beep();
        numNomRate->setValue(s.value);
        g.gNomRate = s.value;
        NomEffCalc();
    }
    cmdOk->setFocus(Qt::OtherFocusReason);
}

void frmNomEffec::numPeriod_LostFocus()
{
    g.gNomPeriod = FitNomPeriod(g.gNomPeriod, NomCompoundPeriods());
    if (g.gNomPeriod != Val(numPeriod->valueText())) numPeriod->setValue(g.gNomPeriod);
}

void frmNomEffec::cmdPrint_Click()
{
    const auto printout = PrintNominalEffective(CalculatorPrintDb());
    NomEffCalc(); // the screen shows what is printed
    if (!printout) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    printout_ = *printout;
    fraPrint->showAt((kWidth - 2655) / 2, 900, 2655, 1695);
}

void frmNomEffec::printTo(int target)
{
    if (runPrintout(printout_, target)) fraPrint->hide();
}

} // namespace rz::calculators
