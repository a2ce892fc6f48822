#include "calculators/ui/frm_day_bal.h"

#include "calculators/calculator_spins.h"
#include "calculators/daily_balance.h"
#include "engine/assessment_variables.h"
#include "platform/common/number_rules.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/spin_button.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace rz::calculators {

namespace {

constexpr int kEditLeft = 2400;
constexpr int kEditWidth = 1800;

std::int32_t serial(double v)
{
    return static_cast<std::int32_t>(std::lround(v));
}

} // namespace

frmDayBal::frmDayBal() : CalculatorWindow("frmDayBal", "Daily Balance")
{
    setFixedSize(TwipsSize(kWidth, kHeight));
    auto unit = [this](const char *text, int top) {
        (new QLabel(text, this))->setGeometry(TwipsRect(kEditLeft + kEditWidth + 360, top + 15, 900, 285));
    };
    numCapAmount = makeInput("numCapAmount", 2, -999999999999.0, 999999999999.0,
                             [](double v) { g.gDayBalCapital = static_cast<float>(v); });
    numCapAmount->setGeometry(TwipsRect(kEditLeft, 240, kEditWidth, 300));
    caption("Capital amount", numCapAmount, 120, 255, 2200);
    unit("R", 240);

    auto makeDate = [this](const char *name, const char *text, int top) {
        auto *d = new DateEdit(this);
        d->setObjectName(name);
        d->setGeometry(TwipsRect(kEditLeft, top, kEditWidth, 300));
        caption(text, d, 120, top + 15, 2200);
        return d;
    };
    dtStartDate = makeDate("dtStartDate", "Start date", 600);
    dtEndDate = makeDate("dtEndDate", "End date", 960);
    connect(dtStartDate, &DateEdit::valueChanged, this, [](double v) { g.gDayBalStartDate = serial(v); });
    connect(dtEndDate, &DateEdit::valueChanged, this, [](double v) { g.gDayBalEndDate = serial(v); });
    // Each date edit is limited by the other when it receives the focus.
    connect(dtStartDate, &EntryEdit::gotFocus, this, [this] {
        if (dtEndDate->value() > 0)
            dtStartDate->setRange(dtEndDate->value() - kDayBalMaxDays, dtEndDate->value() - 1);
    });
    connect(dtEndDate, &EntryEdit::gotFocus, this, [this] {
        if (dtStartDate->value() > 0)
            dtEndDate->setRange(dtStartDate->value(), dtStartDate->value() + kDayBalMaxDays);
    });
    for (DateEdit *d : {dtStartDate, dtEndDate}) {
        connect(d, &EntryEdit::invalidEntry, this, [this, d] {
            const QPointer<QWidget> self(this);
            MsgBox("The date entered is invalid please enter a valid date.", MsgButtons::Ok, MsgIcon::Critical,
                   "INVALID DATE");
            if (self && isVisible()) d->setFocus(Qt::OtherFocusReason);
        });
    }
    connect(dtEndDate, &EntryEdit::outOfRange, this, [this] {
        const QPointer<QWidget> self(this);
        MsgBox("The date entered is more than 30 years(360 months) after " + dtStartDate->dateText() + ".",
               MsgButtons::Ok, MsgIcon::Critical, "DATE OUT OF RANGE");
        if (self && isVisible()) dtEndDate->setFocus(Qt::OtherFocusReason);
    });
    connect(dtStartDate, &EntryEdit::outOfRange, this, [this] {
        const QPointer<QWidget> self(this);
        MsgBox("The date entered is more than 30 years(360 months) before " + dtEndDate->dateText() + ".",
               MsgButtons::Ok, MsgIcon::Critical, "DATE OUT OF RANGE");
        if (self && isVisible()) dtStartDate->setFocus(Qt::OtherFocusReason);
    });

    numIntRate = makeInput("numIntRate", 3, 0, kDayBalMaxRate, [](double v) { g.gDayBalIntRate = static_cast<float>(v); });
    numIntRate->setGeometry(TwipsRect(kEditLeft, 1320, kEditWidth, 300));
    caption("Interest rate", numIntRate, 120, 1335, 2200);
    unit("% p.a.", 1320);
    rangeMessage(numIntRate, "The maximum Interest Rate allowed is 40%", "Incorrect Interest Rate!");
    reformatOnLeave(numCapAmount);
    reformatOnLeave(numIntRate);

    spDate = new SpinButton(this);
    spDate->setObjectName("spDate");
    spDate->setAccessibleName("Date");
    spDate->setGeometry(TwipsRect(kEditLeft + kEditWidth + 60, 960, 255, 300));
    spRate = new SpinButton(this);
    spRate->setObjectName("spRate");
    spRate->setAccessibleName("Interest rate");
    spRate->setGeometry(TwipsRect(kEditLeft + kEditWidth + 60, 1320, 255, 300));
    connect(spDate, &SpinButton::up, this, [this] { spinDate(true); });
    connect(spDate, &SpinButton::down, this, [this] { spinDate(false); });
    connect(spRate, &SpinButton::up, this, [this] { spinRate(true); });
    connect(spRate, &SpinButton::down, this, [this] { spinRate(false); });
    spDate->stepByKeys(dtEndDate);
    spRate->stepByKeys(numIntRate);

    numAnsDB1 = makeResult("numAnsDB1", 2);
    numAnsDB1->setRange(-1e15, 1e15);
    numAnsDB1->setGeometry(TwipsRect(kEditLeft, 1860, kEditWidth, 300));
    caption("Interest accrued", numAnsDB1, 120, 1875, 2200);
    unit("R", 1860);
    numAnsDB2 = makeResult("numAnsDB2", 0);
    numAnsDB2->setRange(-1e15, 1e15);
    numAnsDB2->setGeometry(TwipsRect(kEditLeft, 2220, kEditWidth, 300));
    caption("Number of days", numAnsDB2, 120, 2235, 2200);

    cmdOk = button("cmdOk", "&OK", 300, 3180, 1500);
    cmdCalculate = button("cmdCalculate", "&Calculate", 2400, 3180, 1500);
    cmdPrint = button("cmdPrint", "&Print", 4500, 3180, 1500);
    setDefaultButton(cmdCalculate);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] {
        if (!dtStartDate->isEmpty() && !dtEndDate->isEmpty()) CalcDailyBalance();
    });
    connect(cmdPrint, &QPushButton::clicked, this, &frmDayBal::cmdPrint_Click);
    connect(fraPrint, &PrintFrame::printTo, this, &frmDayBal::printTo);

    QList<QWidget *> order{numCapAmount, dtStartDate, dtEndDate, spDate, numIntRate, spRate, cmdOk, cmdCalculate, cmdPrint};
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

void frmDayBal::onActivate()
{
    const double capital = g.gDayBalCapital, rate = g.gDayBalIntRate;
    const std::int32_t start = g.gDayBalStartDate, end = g.gDayBalEndDate;
    numCapAmount->setValue(capital);
    // A date not set (after a reset) empties its edit.
    if (DayBalDateSet(start)) dtStartDate->setValue(start);
    else dtStartDate->clear();
    if (DayBalDateSet(end)) dtEndDate->setValue(end);
    else dtEndDate->clear();
    g.gDayBalStartDate = start;
    g.gDayBalEndDate = end;
    numIntRate->setValue(rate);
    CalcDailyBalance();
}

void frmDayBal::CalcDailyBalance()
{
    withHourglass([this] {
        calculators::CalcDailyBalance();
        numAnsDB1->setValue(static_cast<double>(DailyBalance().interest));
        numAnsDB2->setValue(DailyBalance().days);
    });
}

void frmDayBal::spinDate(bool up)
{
    // Only with both dates: an empty end date has nothing to move.
    if (!(dtStartDate->value() > 0) || !DayBalDateSet(g.gDayBalEndDate) || dtEndDate->isEmpty()) return;
    if (up) {
        g.gDayBalEndDate = g.gDayBalEndDate + 1;
    } else {
        g.gDayBalEndDate = std::max(g.gDayBalEndDate - 1, g.gDayBalStartDate);
    }
    dtEndDate->setValue(g.gDayBalEndDate);
    CalcDailyBalance();
}

void frmDayBal::spinRate(bool up)
{
    const SpinStep s = StepPositiveRate(Val(numIntRate->valueText()), g.gRateSpinStep, kDayBalMaxRate, up);
    if (s.changed) {
        if (s.beep) Beep();
        numIntRate->setValue(s.value);
        g.gDayBalIntRate = static_cast<float>(s.value);
        CalcDailyBalance();
    }
    cmdOk->setFocus(Qt::OtherFocusReason);
}

void frmDayBal::cmdPrint_Click()
{
    const auto printout = PrintDailyBalance(CalculatorPrintDb());
    CalcDailyBalance(); // the screen shows what is printed
    if (!printout) {
        cmdOk->setFocus(Qt::OtherFocusReason);
        return;
    }
    printout_ = *printout;
    fraPrint->showAt((kWidth - 2655) / 2, 600, 2655, 1695);
}

void frmDayBal::printTo(int target)
{
    if (runPrintout(printout_, target)) fraPrint->hide();
}

} // namespace rz::calculators
