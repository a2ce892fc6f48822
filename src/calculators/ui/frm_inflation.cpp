#include "calculators/ui/frm_inflation.h"

#include "calculators/calculator_spins.h"
#include "calculators/inflation.h"
#include "engine/assessment_variables.h"
#include "platform/common/number_rules.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/spin_button.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPushButton>

namespace rz::calculators {

namespace {

constexpr int kEditLeft = 2400;
constexpr int kEditWidth = 1800;

} // namespace

frmInflation::frmInflation() : CalculatorWindow("frmInflation", "Inflation")
{
    setFixedSize(TwipsSize(kWidth, kHeight));
    auto unit = [this](const char *text, int top) {
        auto *label = new QLabel(text, this);
        label->setGeometry(TwipsRect(kEditLeft + kEditWidth + 360, top + 15, 900, 285));
        return label;
    };
    numPresCost = makeWholeInput("numPresCost", 0, kInflationMaxPresentCost, [](double v) { g.gInflaPresCost = v; });
    numPresCost->setGeometry(TwipsRect(kEditLeft, 240, kEditWidth, 300));
    caption("Present cost", numPresCost, 120, 255, 2200);
    unit("R", 240);
    numPeriod = makeWholeInput("numPeriod", 0, kInflationMaxPeriod, [](double v) { g.gInflaPeriod = v; });
    numPeriod->setGeometry(TwipsRect(kEditLeft, 600, kEditWidth, 300));
    caption("Period", numPeriod, 120, 615, 2200);
    unit("year/s.", 600);
    numInflaRate = makeInput("numInflaRate", 3, kInflationMinRate, kInflationMaxRate, [](double v) { g.gInflaRate = v; });
    numInflaRate->setGeometry(TwipsRect(kEditLeft, 960, kEditWidth, 300));
    caption("Inflation rate", numInflaRate, 120, 975, 2200);
    unit("% p.a.", 960);
    rangeMessage(numInflaRate, "The range of the Inflation Rate is between -5% and 40%", "Incorrect Inflation Rate!");
    rangeMessage(numPeriod, "The maximum period allowed 40 years", "Incorrect Period!");

    spPeriod = new SpinButton(this);
    spPeriod->setObjectName("spPeriod");
    spPeriod->setAccessibleName("Period");
    spPeriod->setGeometry(TwipsRect(kEditLeft + kEditWidth + 60, 600, 255, 300));
    spInflation = new SpinButton(this);
    spInflation->setObjectName("spInflation");
    spInflation->setAccessibleName("Inflation rate");
    spInflation->setGeometry(TwipsRect(kEditLeft + kEditWidth + 60, 960, 255, 300));
    connect(spPeriod, &SpinButton::up, this, [this] { spin(numPeriod, &g.gInflaPeriod, true, true); });
    connect(spPeriod, &SpinButton::down, this, [this] { spin(numPeriod, &g.gInflaPeriod, true, false); });
    connect(spInflation, &SpinButton::up, this, [this] { spin(numInflaRate, &g.gInflaRate, false, true); });
    connect(spInflation, &SpinButton::down, this, [this] { spin(numInflaRate, &g.gInflaRate, false, false); });
    spPeriod->stepByKeys(numPeriod);
    spInflation->stepByKeys(numInflaRate);

    numAns1 = makeResult("numAns1", 0);
    numAns1->setRange(0, 1e15);
    numAns1->setGeometry(TwipsRect(kEditLeft, 1500, kEditWidth, 300));
    caption("Future value/cost", numAns1, 120, 1515, 2200);
    futureValueUnit_ = unit("R", 1500);
    Label2 = new QLabel("Amount too large to display", this);
    Label2->setObjectName("Label2_12");
    Label2->setGeometry(TwipsRect(kEditLeft, 1515, 3000, 285));
    Label2->hide();
    // The buying power has no ceiling: its box holds the largest figure the
    // inputs allow.
    numAns2 = makeResult("numAns2", 0);
    numAns2->setRange(0, 1e15);
    numAns2->setShownRange(0, LargestBuyingPower());
    numAns2->setLargestShown(LargestBuyingPower());
    numAns2->setGeometry(TwipsRect(kEditLeft, 1860, kEditWidth, 300));
    caption("Buying power", numAns2, 120, 1875, 2200);
    unit("R", 1860);

    cmdOk = button("cmdOk", "&OK", 300, 2580, 1500);
    cmdCalculate = button("cmdCalculate", "&Calculate", 2400, 2580, 1500);
    cmdPrint = button("cmdPrint", "&Print", 4500, 2580, 1500);
    setDefaultButton(cmdCalculate);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcInflation(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmInflation::cmdPrint_Click);
    connect(fraPrint, &PrintFrame::printTo, this, &frmInflation::printTo);

    QList<QWidget *> order{numPresCost, numPeriod, spPeriod, numInflaRate, spInflation, cmdOk, cmdCalculate, cmdPrint};
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

void frmInflation::onActivate()
{
    const double cost = g.gInflaPresCost, period = g.gInflaPeriod, rate = g.gInflaRate;
    numPresCost->setValue(cost);
    numPeriod->setValue(period);
    numInflaRate->setValue(rate);
    CalcInflation();
}

void frmInflation::CalcInflation()
{
    withHourglass([this] {
        const bool shown = calculators::CalcInflation();
        if (shown) numAns1->setValue(g.gInflaFutureCost);
        numAns1->setVisible(shown);
        // The text stands in the field's place and runs on past it: no
        // rand sign is left standing in it.
        Label2->setVisible(!shown);
        futureValueUnit_->setVisible(shown);
        numAns2->setValue(g.gInflaBuyingPower);
    });
}

void frmInflation::spin(NumericEdit *edit, double *variable, bool period, bool up)
{
    const double value = Val(edit->valueText());
    const SpinStep s = period ? StepInflationPeriod(value, up) : StepInflationRate(value, up);
    if (s.changed) {
        if (s.beep) Beep();
        edit->setValue(s.value);
        *variable = s.value;
        CalcInflation();
    }
    cmdOk->setFocus(Qt::OtherFocusReason);
}

void frmInflation::cmdPrint_Click()
{
    const auto printout = PrintInflation(CalculatorPrintDb());
    CalcInflation(); // the screen shows what is printed
    if (!printout) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    printout_ = *printout;
    fraPrint->showAt((kWidth - 2655) / 2, 300, 2655, 1695);
}

void frmInflation::printTo(int target)
{
    if (runPrintout(printout_, target)) fraPrint->hide();
}

} // namespace rz::calculators
