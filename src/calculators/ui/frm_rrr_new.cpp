#include "calculators/ui/frm_rrr_new.h"

#include "calculators/real_rate_of_return.h"
#include "engine/assessment_variables.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace rz::calculators {

namespace {

constexpr double kMaxAmount = 999999999999.99;
constexpr double kMaxLump = 999999999.99;
constexpr double kMaxEscalation = 99.99;
// Rows one box high apart, so that no box covers the one above it.
constexpr int kRowPitch = 285;
constexpr int kPeriodTop = 3840;
constexpr int kResultsTop = kPeriodTop + 2 * kRowPitch + 75;
constexpr int kButtonsTop = kResultsTop + 4 * kRowPitch + 120;

struct Line {
    QString *description;
    double *amount;
    double *escalation;
};

} // namespace

// The window ends one button and a margin below its buttons' top.
static_assert(frmRRRNEW::kHeight == kButtonsTop + 375 + 120);

frmRRRNEW::frmRRRNEW() : CalculatorWindow("frmRRRNEW", "Real Rate of Return")
{
    setFixedSize(TwipsSize(kWidth, kHeight));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    numSingLump = makeInput("numSingLump", 2, 0, kMaxLump, [](double v) { g.gRrrNewSingleLump = v; });
    numSingLump->setGeometry(TwipsRect(3600, 240, 1575, 300));
    caption("Initial lump sum invested", numSingLump, 120, 255, 3400);
    reformatOnLeave(numSingLump);

    const Line pay[4] = {{&g.gRrrRegMpayDet1, &g.gRrrRegMpay1, &g.gRrrPayEsc1},
                         {&g.gRrrRegMpayDet2, &g.gRrrRegMpay2, &g.gRrrPayEsc2},
                         {&g.gRrrRegMpayDet3, &g.gRrrRegMpay3, &g.gRrrPayEsc3},
                         {&g.gRrrRegMpayDet4, &g.gRrrRegMpay4, &g.gRrrPayEsc4}};
    const Line inc[4] = {{&g.gRrrRegMincDet1, &g.gRrrRegMinc1, &g.gRrrIncEsc1},
                         {&g.gRrrRegMincDet2, &g.gRrrRegMinc2, &g.gRrrIncEsc2},
                         {&g.gRrrRegMincDet3, &g.gRrrRegMinc3, &g.gRrrIncEsc3},
                         {&g.gRrrRegMincDet4, &g.gRrrRegMinc4, &g.gRrrIncEsc4}};
    auto frame = [this](const QString &title, int top, const Line *lines, const QString &prefix,
                        std::array<TextEdit *, 4> &texts, std::array<NumericEdit *, 4> &amounts,
                        std::array<NumericEdit *, 4> &escalations, const QString &amountName,
                        const QString &escName, const QString &spokenLine) {
        auto *box = new QGroupBox(title, this);
        box->setGeometry(TwipsRect(120, top, 9015, 1530));
        for (int k = 0; k < 4; ++k) {
            const Line line = lines[k];
            const int y = top + 360 + k * kRowPitch;
            const QString n = QString::number(k + 1);
            auto *t = new TextEdit(50, this);
            t->setObjectName(prefix + n);
            t->setAccessibleName(spokenLine + " " + n + " description");
            // The amount beside it has room for R 999 999 999 999.99.
            t->setGeometry(TwipsRect(240, y, 4155, 285));
            connect(t, &QLineEdit::textChanged, this, [line](const QString &text) { *line.description = text; });
            NumericEdit *a = makeInput(amountName + n, 2, 0, kMaxAmount, [line](double v) { *line.amount = v; });
            a->setGeometry(TwipsRect(4500, y, 1875, 285));
            a->setAccessibleName(spokenLine + " " + n + " amount");
            auto *p = new QLabel("p.m. Esc @ ", this);
            p->setGeometry(TwipsRect(6420, y, 1140, 285));
            NumericEdit *e = makeInput(escName + n, 2, 0, kMaxEscalation, [line](double v) { *line.escalation = v; });
            e->setGeometry(TwipsRect(7560, y, 735, 285));
            p->setBuddy(e);
            e->setAccessibleName(spokenLine + " " + n + " escalation");
            auto *u = new QLabel("% p.a.", this);
            u->setGeometry(TwipsRect(8400, y, 700, 285));
            texts[static_cast<std::size_t>(k)] = t;
            amounts[static_cast<std::size_t>(k)] = a;
            escalations[static_cast<std::size_t>(k)] = e;
        }
        box->lower();
    };
    frame("Regular monthly investments/expense", 600, pay, "txtRegMpay", txtRegMpay, numRegMpay, numPayEsc,
          "numRegMpay", "numPayEsc", "Investment");
    frame("Regular monthly income drawn", 2160, inc, "txtRegMinc", txtRegMinc, numRegMinc, numIncEsc, "numRegMinc",
          "numIncEsc", "Income");

    auto bottomRow = [this](NumericEdit *e, const char *text, int top, const char *unit) {
        e->setGeometry(TwipsRect(3600, top, 1575, 285));
        caption(text, e, 120, top, 3400);
        if (unit) (new QLabel(unit, this))->setGeometry(TwipsRect(5280, top, 900, 285));
    };
    numPeriod = makeWholeInput("numPeriod", 0, 600, [](double v) { g.gRrrNewPeriod = static_cast<float>(v); });
    bottomRow(numPeriod, "Period", kPeriodTop, "months.");
    numMatValue = makeInput("numMatValue", 2, 0, kMaxAmount, [](double v) { g.gRrrNewMaturityValue = v; });
    bottomRow(numMatValue, "Proceeds (maturity value)", kPeriodTop + kRowPitch, nullptr);
    reformatOnLeave(numMatValue);
    numTotInvMon = makeResult("numTotInvMon", 2);
    bottomRow(numTotInvMon, "Total invested monthly", kResultsTop, nullptr);
    numTotMonIncDrawn = makeResult("numTotMonIncDrawn", 2);
    bottomRow(numTotMonIncDrawn, "Total monthly income drawn", kResultsTop + kRowPitch, nullptr);
    numTotPremPaid = makeResult("numTotPremPaid", 2);
    bottomRow(numTotPremPaid, "Total return", kResultsTop + 2 * kRowPitch, nullptr);
    numRRR = makeResult("numRRR", 3);
    bottomRow(numRRR, "Real rate of return (nominal rate)", kResultsTop + 3 * kRowPitch, "% p.a.");
    // A negative total return shows with its sign; results beyond the
    // figures' own ranges still show.
    for (NumericEdit *e : {numTotInvMon, numTotMonIncDrawn, numTotPremPaid, numRRR}) e->setRange(-1e15, 1e15);
    // The bottom column laid out for the largest amounts the totals show
    // whole (beyond them they say so) and the widest rate the search reports.
    numRRR->setShownRange(-999.999, 999.999);
    LayOutFigureColumn(QList<NumericEdit *>{numSingLump, numPeriod, numMatValue, numTotInvMon, numTotMonIncDrawn,
                                            numTotPremPaid, numRRR});
    // The figures of the two frames, each column together.
    LayOutFigureColumns(this);

    cmdOk = button("cmdOk", "&OK", 1095, kButtonsTop, 1215);
    cmdCalculate = button("cmdCalculate", "&Calculate", 3990, kButtonsTop, 1215);
    cmdPrint = button("cmdPrint", "&Print", 7095, kButtonsTop, 1215);
    setDefaultButton(cmdCalculate);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, &frmRRRNEW::cmdCalculate_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRRRNEW::cmdPrint_Click);
    connect(fraPrint, &PrintFrame::printTo, this, &frmRRRNEW::printTo);

    // The window opens in its first figure, so the first keys typed count;
    // OK stands with the other buttons at the end.
    QList<QWidget *> order{numSingLump};
    for (int k = 0; k < 4; ++k) order << txtRegMpay[k] << numRegMpay[k] << numPayEsc[k];
    for (int k = 0; k < 4; ++k) order << txtRegMinc[k] << numRegMinc[k] << numIncEsc[k];
    order << numPeriod << numMatValue << cmdOk << cmdCalculate << cmdPrint;
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

void frmRRRNEW::onLoad()
{
    // Each edit's own event stores back what it shows, so the variables are
    // read before any edit is written.
    const double lump = g.gRrrNewSingleLump;
    const QString payDet[4] = {g.gRrrRegMpayDet1, g.gRrrRegMpayDet2, g.gRrrRegMpayDet3, g.gRrrRegMpayDet4};
    const double payAmt[4] = {g.gRrrRegMpay1, g.gRrrRegMpay2, g.gRrrRegMpay3, g.gRrrRegMpay4};
    const double payEsc[4] = {g.gRrrPayEsc1, g.gRrrPayEsc2, g.gRrrPayEsc3, g.gRrrPayEsc4};
    const QString incDet[4] = {g.gRrrRegMincDet1, g.gRrrRegMincDet2, g.gRrrRegMincDet3, g.gRrrRegMincDet4};
    const double incAmt[4] = {g.gRrrRegMinc1, g.gRrrRegMinc2, g.gRrrRegMinc3, g.gRrrRegMinc4};
    const double incEsc[4] = {g.gRrrIncEsc1, g.gRrrIncEsc2, g.gRrrIncEsc3, g.gRrrIncEsc4};
    const double period = g.gRrrNewPeriod, proceeds = g.gRrrNewMaturityValue;
    numSingLump->setValue(lump);
    for (std::size_t k = 0; k < 4; ++k) {
        txtRegMpay[k]->setText(payDet[k]);
        numRegMpay[k]->setValue(payAmt[k]);
        numPayEsc[k]->setValue(payEsc[k]);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        txtRegMinc[k]->setText(incDet[k]);
        numRegMinc[k]->setValue(incAmt[k]);
        numIncEsc[k]->setValue(incEsc[k]);
    }
    numPeriod->setValue(period);
    numMatValue->setValue(proceeds);
    CalcRealRate(false);
}

bool frmRRRNEW::CalcRealRate(bool tell)
{
    RealRateOutcome outcome = RealRateOutcome::NothingToCompute;
    withHourglass([&outcome] { outcome = calculators::CalcRealRate(); });
    const RealRateState &s = RealRate();
    numTotInvMon->setValue(s.totInvMon);
    numTotMonIncDrawn->setValue(s.totMonIncDrawn);
    numTotPremPaid->setValue(s.totalReturn);
    if (outcome == RealRateOutcome::NoRate) {
        numRRR->clear();
        if (tell) MsgBox(RealRateNoRateMessage(), MsgButtons::Ok, MsgIcon::Exclamation, "Real Rate of Return");
        return false;
    }
    numRRR->setValue(static_cast<double>(s.trialRate));
    return true;
}

void frmRRRNEW::cmdCalculate_Click()
{
    numTotPremPaid->setValue(0);
    numRRR->setValue(0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    CalcRealRate(true);
}

void frmRRRNEW::cmdPrint_Click()
{
    if (!CalcRealRate(true)) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto printout = PrintRealRate(CalculatorPrintDb());
    if (!printout) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    printout_ = *printout;
    fraPrint->showAt(3375, 1665, 2655, 1695);
}

void frmRRRNEW::printTo(int target)
{
    if (runPrintout(printout_, target)) fraPrint->hide();
}

} // namespace rz::calculators
