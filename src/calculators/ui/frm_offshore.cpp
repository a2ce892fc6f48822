#include "calculators/ui/frm_offshore.h"

#include "engine/assessment_variables.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/numeric_edit.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace rz::calculators {

namespace {

std::int16_t toInteger(double v)
{
    return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

} // namespace

frmOffShore::frmOffShore() : CalculatorWindow("frmOffShore", "Offshore Investments")
{
    setFixedSize(TwipsSize(kWidth, kHeight));
    numInvAmount = makeWholeInput("numInvAmount", 0, 2147483647, [](double v) {
        g.gOffInvAmount = static_cast<std::int32_t>(std::clamp(std::nearbyint(v), 0.0, 2147483647.0));
    });
    numInvAmount->setGeometry(TwipsRect(2700, 240, 1800, 300));
    caption("Amount to be invested", numInvAmount, 120, 255, 2500);
    (new QLabel("R", this))->setGeometry(TwipsRect(4560, 255, 400, 285));
    numPeriod = makeWholeInput("numPeriod", 0, 40, [](double v) { g.gOffPeriod = toInteger(v); });
    numPeriod->setGeometry(TwipsRect(2700, 600, 900, 300));
    caption("Period of investment", numPeriod, 120, 615, 2500);
    (new QLabel("year/s.", this))->setGeometry(TwipsRect(3660, 615, 900, 285));

    // Three columns: the row captions, "Offshore" and "Local".
    const int top = 1080;
    auto frame = [this](const QString &title, int left, int width) {
        auto *f = new QFrame(this);
        f->setFrameShape(QFrame::Box);
        f->setGeometry(TwipsRect(left, top, width, 2460));
        if (!title.isEmpty()) {
            auto *t = new QLabel(title, this);
            t->setGeometry(TwipsRect(left + 120, top + 60, width - 240, 285));
            t->setAlignment(Qt::AlignCenter);
            QFont bold = t->font();
            bold.setBold(true);
            t->setFont(bold);
        }
        return f;
    };
    frame(QString(), 120, 2700);
    frame("Offshore", 2880, 2340);
    frame("Local", 5280, 2340);
    const int rowTop[5] = {top + 420, top + 780, top + 1140, top + 1500, top + 1980};
    const char *rowCaption[5] = {"Interest rate", "Tax rate", "Maturity value", "Local currency change",
                                 "Real maturity value"};
    for (int k = 0; k < 5; ++k) {
        auto *l = new QLabel(rowCaption[k], this);
        l->setGeometry(TwipsRect(240, rowTop[k] + 15, 2500, 285));
    }
    auto place = [&](NumericEdit *e, int left, int row, const QString &captionText, const char *unit) {
        e->setGeometry(TwipsRect(left, rowTop[row], 1500, 300));
        // Each edit is named for screen readers by its side and its row.
        auto *hidden = caption(captionText, e, left, rowTop[row], 10);
        hidden->setText(captionText);
        hidden->hide();
        auto *u = new QLabel(unit, this);
        u->setGeometry(TwipsRect(left + 1560, rowTop[row] + 15, 700, 285));
    };
    numOFInvRate = makeInput("numOFInvRate", 3, -5, 40, [](double v) { g.gOffForeignRate = v; });
    numOFTaxRate = makeWholeInput("numOFTaxRate", 0, 40, [](double v) { g.gOffForeignTaxRate = toInteger(v); });
    numOFMatVal = makeResult("numOFMatVal", 0);
    numOFRealMatVal = makeResult("numOFRealMatVal", 0);
    numLInvRate = makeInput("numLInvRate", 3, -5, 40, [](double v) { g.gOffLocalRate = v; });
    numLTaxRate = makeWholeInput("numLTaxRate", 0, 40, [](double v) { g.gOffLocalTaxRate = toInteger(v); });
    numLMatVal = makeResult("numLMatVal", 0);
    numLCurrChange = makeWholeInput("numLCurrChange", -999, 999, [](double v) { g.gOffCurrencyChange = toInteger(v); });
    numLRealMatVal = makeResult("numLRealMatVal", 0);
    place(numOFInvRate, 3000, 0, "Offshore interest rate", "% p.a.");
    place(numOFTaxRate, 3000, 1, "Offshore tax rate", "%");
    place(numOFMatVal, 3000, 2, "Offshore maturity value", "R");
    place(numOFRealMatVal, 3000, 4, "Offshore real maturity value", "R");
    place(numLInvRate, 5400, 0, "Local interest rate", "% p.a.");
    place(numLTaxRate, 5400, 1, "Local tax rate", "%");
    place(numLMatVal, 5400, 2, "Local maturity value", "R");
    place(numLCurrChange, 5400, 3, "Local currency change", "% p.a.");
    place(numLRealMatVal, 5400, 4, "Local real maturity value", "R");
    for (NumericEdit *e : {numOFMatVal, numOFRealMatVal, numLMatVal, numLRealMatVal}) e->setRange(-1e15, 1e15);
    reformatOnLeave(numOFInvRate);
    reformatOnLeave(numLInvRate);

    cmdOk = button("cmdOk", "&OK", 600, 3780, 1500);
    cmdCalculate = button("cmdCalculate", "&Calculate", 3150, 3780, 1500);
    cmdPrint = button("cmdPrint", "&Print", 5700, 3780, 1500);
    setDefaultButton(cmdCalculate);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcOffShore(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmOffShore::cmdPrint_Click);
    connect(fraPrint, &PrintFrame::printTo, this, &frmOffShore::printTo);

    QList<QWidget *> order{numInvAmount, numPeriod,      numOFInvRate, numLInvRate, numOFTaxRate,
                           numLTaxRate,  numLCurrChange, cmdOk,        cmdCalculate, cmdPrint};
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    // Each column of figures with room for the widest it shows.
    LayOutFigureColumns(this);
}

void frmOffShore::onActivate()
{
    const auto amount = g.gOffInvAmount;
    const auto period = g.gOffPeriod;
    const double foreign = g.gOffForeignRate, local = g.gOffLocalRate;
    const auto foreignTax = g.gOffForeignTaxRate, localTax = g.gOffLocalTaxRate, change = g.gOffCurrencyChange;
    numInvAmount->setValue(amount);
    numPeriod->setValue(period);
    numOFInvRate->setValue(foreign);
    numLInvRate->setValue(local);
    numOFTaxRate->setValue(foreignTax);
    numLTaxRate->setValue(localTax);
    numLCurrChange->setValue(change);
    CalcOffShore();
}

void frmOffShore::CalcOffShore()
{
    withHourglass([this] {
        const OffShoreResult r = calculators::CalcOffShore();
        numOFMatVal->setValue(r.offshoreMaturity);
        numLMatVal->setValue(r.localMaturity);
        numOFRealMatVal->setValue(r.offshoreReal);
        numLRealMatVal->setValue(r.localReal);
    });
}

void frmOffShore::cmdPrint_Click()
{
    CalcOffShore();
    const auto printout = PrintOffShore(CalculatorPrintDb());
    if (!printout) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    printout_ = *printout;
    fraPrint->showAt((kWidth - 2655) / 2, 900, 2655, 1695);
}

void frmOffShore::printTo(int target)
{
    if (runPrintout(printout_, target)) fraPrint->hide();
}

} // namespace rz::calculators
