#include "paye/ui/paye_window.h"

#include "engine/assessment_variables.h"
#include "paye/paye_settings.h"
#include "paye/paye_year_2020.h"
#include "paye/ui/paye_controls.h"
#include "platform/common/number_rules.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/option_group.h"
#include "platform/controls/text_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/window_hooks.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace rz::paye {

using namespace paye2020;
using namespace controls;

namespace {

const char *caption(PayePeriod p)
{
    switch (p) {
    case PayePeriod::Annual: return "Annual";
    case PayePeriod::Monthly: return "Monthly";
    case PayePeriod::Fortnightly: return "Fortnightly";
    case PayePeriod::Weekly: return "Weekly";
    case PayePeriod::Daily: return "Daily";
    }
    return "";
}

} // namespace

PayeWindow::PayeWindow(PayePeriod period)
    : period_(period)
{
    setWindowTitle(caption(period));
    buildInputs();
    buildResults();
    if (period_ == PayePeriod::Annual) buildAnnualGrid();
    buildButtons();
    buildSetupFrame();
    buildPrintFrame();
    buildInfoFrame();
    setTabOrders();
    setFixedSize(TwipsSize(kWindowWidth, contentBottom() + 375 + 240));
}

Qt::WindowFlags PayeWindow::mdiFrameFlags() const
{
    return ChildWindow::mdiFrameFlags() & ~Qt::WindowMaximizeButtonHint;
}

int PayeWindow::contentBottom() const
{
    int bottom = kTop + std::max(inputRows_, resultRows_) * kRow;
    if (period_ == PayePeriod::Annual) bottom += 1335 + 120;
    return bottom + 120;
}

void PayeWindow::buildInputs()
{
    const bool annual = period_ == PayePeriod::Annual;
    const bool monthly = period_ == PayePeriod::Monthly;
    const auto amount = [&](const Range &periodic) { return annual ? kAmount9 : monthly ? kAmount8Signed : periodic; };
    const auto medical = [&] { return annual || monthly ? kAmount8Signed : kAmount72; };
    const auto fund = [&] { return annual ? kAmount9 : monthly ? kAmount8Signed : kAmount8; };

    const char *ageName = annual ? "silgEdit1" : monthly ? "silgEdit9" : period_ == PayePeriod::Daily ? "silgEdit23" : "silgEdit14";
    QList<NumericEdit *> inputs;
    auto addRow = [&](NumericEdit *edit, const QString &label, auto store) {
        const int top = kTop + inputRows_ * kRow;
        place(edit, kInputLeft, top, kInputWidth);
        inputs.append(edit);
        CaptionFor(this, label, edit, kInputLabelLeft, top + 15, kInputLabelWidth);
        connect(edit, &NumericEdit::valueChanged, this, [this, edit, store] { store(ReadEdit(edit)); });
        ++inputRows_;
        return edit;
    };
    PayeState &s = state_;
    ageEdit = addRow(NumberEdit(this, ageName, kAge), "Age", [&s](double v) { s.mAge = WholeCount(v); });
    numSalRemun = addRow(NumberEdit(this, annual ? "silgEdit2" : "numSalRemun", amount(kAmount72)),
                         "Salary/remuneration", [&s](double v) { s.mSalRemun = v; });
    numEmpERMedAidCont = addRow(NumberEdit(this, "numEmpERMedAidCont", medical()), "Employer's med aid contrib.",
                                [&s](double v) { s.mEmpERMedAidCont = v; });
    numEmpEEMedAidCont = addRow(NumberEdit(this, "numEmpEEMedAidCont", medical()), "Employee's med aid contrib.",
                                [&s](double v) { s.mEmpEEMedAidCont = v; });
    numEmpRRFundCont = addRow(NumberEdit(this, "numEmpRRFundCont", fund()), "Employer's R/Fund contributions ",
                              [&s](double v) { s.mEmpRRFundCont = v; });
    numEmpERFundCont = addRow(NumberEdit(this, "numEmpERFundCont", fund()), "Employee's R/Fund contributions",
                              [&s](double v) { s.mEmpERFundCont = v; });
    numComm = addRow(NumberEdit(this, annual ? "numDirFees" : "numComm", amount(kAmount72)), "Commissions",
                     [&s](double v) { s.mComm = v; });
    bonusEdit = addRow(NumberEdit(this, annual ? "silgEdit4" : monthly ? "silgEdit12" : "sidbEdit4", amount(kAmount72)),
                       "Bonus", [&s](double v) { s.mBonus = v; });
    travelEdit = addRow(NumberEdit(this, annual ? "silgEdit8" : monthly ? "silgEdit13" : "sidbEdit6", amount(kAmount72)),
                        monthly ? "Travel Allowance R" : "Travel allowance received",
                        [&s](double v) { s.mTravelAllowance = v; });
    numMedAidBens = addRow(NumberEdit(this, "numMedAidBens", kCount), "Medical aid fund beneficiaries",
                           [&s, annual](double v) {
                               // The annual window takes its counts from the monthly grid.
                               if (!annual) s.mMedAidBens = WholeCount(v);
                           });
    if (annual) numMedAidBens->setFocusPolicy(Qt::ClickFocus);

    if (period_ == PayePeriod::Weekly || period_ == PayePeriod::Fortnightly) {
        const bool weekly = period_ == PayePeriod::Weekly;
        const Range days{0, weekly ? 7.0 : 14.0, 0, false};
        silgEdit21 = addRow(NumberEdit(this, "silgEdit21", days), weekly ? "Normal work week" : "Normal fortnight",
                            [&s](double v) { s.mNormalWorkDays = v; });
        silgEdit22 = addRow(NumberEdit(this, "silgEdit22", days), weekly ? "This work week" : "This fortnight",
                            [&s](double v) { s.mThisWorkDays = v; });
    }

    // Salary, commission, bonus and allowance of the daily, weekly and
    // fortnightly windows are tidied when the focus leaves them.
    if (!annual && !monthly) {
        for (NumericEdit *e : {numSalRemun, numComm, bonusEdit, travelEdit})
            connect(e, &EntryEdit::lostFocus, this, [this, e] { tidyOnLeaving(e); });
    }

    if (annual || monthly) {
        startDate = new DateEdit(this);
        endDate = new DateEdit(this);
        startDate->setObjectName(annual ? "dtStartDate" : "dtMStartDate");
        endDate->setObjectName(annual ? "dtEndDate" : "dtMEndDate");
        double &storedStart = annual ? state_.mStartDate : state_.mMStartDate;
        double &storedEnd = annual ? state_.mEndDate : state_.mMEndDate;
        for (auto [edit, label, stored] : {std::tuple{startDate, "Start date", &storedStart},
                                           std::tuple{endDate, "End date", &storedEnd}}) {
            const int top = kTop + inputRows_ * kRow;
            place(edit, kInputLeft, top, kInputWidth);
            CaptionFor(this, label, edit, kInputLabelLeft, top + 15, kInputLabelWidth);
            edit->setRange(kYearStartSerial, kYearEndSerial);
            connect(edit, &DateEdit::valueChanged, this,
                    [this, edit, stored](double serial) { dateChanged(edit, *stored, serial); });
            connect(edit, &EntryEdit::invalidEntry, this, [this, edit] { refuseDate(edit); });
            connect(edit, &EntryEdit::outOfRange, this, [this, edit] { refuseDate(edit); });
            ++inputRows_;
        }
        if (annual) {
            // The annual pair keeps its start on or before its end.
            connect(startDate, &EntryEdit::gotFocus, this, [this] { startDate->setMaximum(endDate->value()); });
            connect(endDate, &EntryEdit::gotFocus, this, [this] { endDate->setMinimum(startDate->value()); });
        }
    }
    // The inputs' figures at one size: when one must be drawn smaller, the
    // whole column is.
    LayOutFigureColumn(inputs);
    if (monthly) {
        // The taxable part of the allowance, at the end of the allowance's row.
        numMTAAns = ResultEdit(this, "numMTAAns", 0);
        place(numMTAAns, kInputLeft + kInputWidth + 60, kTop + 8 * kRow, 1020);
        numMTAAns->setAccessibleName(QStringLiteral("Taxable travel allowance"));
        // A share of the allowance typed beside it.
        numMTAAns->setShownRange(kAmount8Signed.min, kAmount8Signed.max);
        LayOutFigureColumn(QList<NumericEdit *>{numMTAAns});
    }
}

void PayeWindow::buildResults()
{
    auto addRow = [&](NumericEdit *edit, const QString &label) {
        const int top = kTop + resultRows_ * kRow;
        place(edit, kResultLeft, top, kResultWidth);
        CaptionFor(this, label, edit, kResultLabelLeft, top + 15, kResultLabelWidth);
        ++resultRows_;
        return edit;
    };
    numAllowableRFundDed = addRow(ResultEdit(this, "numAllowableRFundDed", 0), "Allowable R/Fund deduction");
    if (period_ == PayePeriod::Annual) {
        silgEdit15 = addRow(ResultEdit(this, "silgEdit15", 0), "Med Aid contribution deduction");
    } else {
        numMAns1 = addRow(ResultEdit(this, "numMAns1", 2), "UIF contribution Employee");
        numMAns2 = addRow(ResultEdit(this, "numMAns2", 2), "UIF contribution Employer");
        numMAns3 = addRow(ResultEdit(this, "numMAns3", 2), "S.D.L.");
    }
    numMAns = addRow(ResultEdit(this, "numMAns", 2), "Tax liability");
    numTaxCredit = addRow(ResultEdit(this, "numTaxCredit", 2), "Tax credits for beneficiaries");
    numMTCForContri = addRow(ResultEdit(this, "numMTCForContri", 2), "Tax credits for contributions");
    if (period_ == PayePeriod::Annual) numAns = addRow(ResultEdit(this, "numAns", 2), "PAYE");
    numTaxLiability = addRow(ResultEdit(this, "numTaxLiability", 2), "Total tax deduction");
    QFont bold = numTaxLiability->font();
    bold.setBold(true);
    numTaxLiability->setFont(bold);

    // The results laid out together. The inputs at their largest make a
    // year's income of some R 4 000 000 000; every result stays within
    // R 10 000 000 000 either side of zero.
    constexpr double kLargestResult = 9999999999.99;
    QList<NumericEdit *> results;
    for (NumericEdit *edit : findChildren<NumericEdit *>(Qt::FindDirectChildrenOnly))
        if (edit->x() == Twips(kResultLeft)) {
            edit->setShownRange(-kLargestResult, kLargestResult);
            results.append(edit);
        }
    LayOutFigureColumn(results);
}

void PayeWindow::buildAnnualGrid()
{
    const int frameTop = kTop + std::max(inputRows_, resultRows_) * kRow + 120;
    auto *frame = place(new QFrame(this), 120, frameTop, 5400, 1335);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::Box);
    auto *heading = place(new QLabel(QStringLiteral("Number of Medical Aid Beneficiaries "), frame), 120, 20, 4500);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    static const int months[12] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2};
    static const char *labels[12] = {"Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan", "Feb"};
    QFont cellFont(QStringLiteral("Courier New"));
    cellFont.setStyleHint(QFont::Monospace);
    cellFont.setPointSizeF(9.75);
    cellFont.setBold(true);
    for (int i = 0; i < 12; ++i) {
        const int m = months[i];
        // A cell takes 0 to 24; the cap and its message apply on every change.
        auto *cell = NumberEdit(frame, QString("numAnnCalcBens_%1").arg(m), {0, 32767, 0, false});
        cell->setShownRange(0, kMaxMonthlyBeneficiaries); // a larger count is capped at once
        cell->setFont(cellFont);
        cell->setAlignment(Qt::AlignCenter);
        const int left = 120 + i * 430;
        place(cell, left, 560, 400, 300);
        auto *label = place(new QLabel(labels[i], frame), left, 300, 400, 255);
        label->setAlignment(Qt::AlignCenter);
        label->setBuddy(cell);
        cell->setAccessibleName(QString("Beneficiaries %1").arg(labels[i]));
        connect(cell, &NumericEdit::valueChanged, this, [this, m, cell] {
            state_.mAnnCalcBens[m] = WholeCount(RoundEven(ReadEdit(cell)));
            capMonth(m);
        });
        numAnnCalcBens[m] = cell;
    }
    cmdDuplicate = Button(frame, "cmdDuplicate", QStringLiteral("Duplicate March to all 12 months "));
    place(cmdDuplicate, 900, 920, 3615, 300);
    connect(cmdDuplicate, &QPushButton::clicked, this, &PayeWindow::cmdDuplicate_Click);

    numPrincipalMembers = NumberEdit(this, "numPrincipalMembers", kCount);
    numPrincipalMembers->hide();
}

void PayeWindow::buildButtons()
{
    const int top = contentBottom();
    cmdOk = place(Button(this, "cmdOk", "&OK"), 120, top, 1215, 375);
    cmdCalculate = place(Button(this, "cmdCalculate", "&Calculate"), 1455, top, 1215, 375);
    cmdSettings = place(Button(this, "cmdSettings", "&Settings"), 2790, top, 1215, 375);
    cmdPrint = place(Button(this, "cmdPrint", "&Print"), 4125, top, 1215, 375);
    cmdInfo = place(Button(this, "cmdInfo", "i"), 120, 120, 375, 375);
    cmdInfo->setAccessibleName(QStringLiteral("General Information"));
    cmdInfo->setToolTip(QStringLiteral("General Information"));
    QFont bold = cmdInfo->font();
    bold.setBold(true);
    bold.setItalic(true);
    cmdInfo->setFont(bold);
    setDefaultButton(cmdCalculate);

    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, &PayeWindow::cmdCalculate_Click);
    connect(cmdSettings, &QPushButton::clicked, this, &PayeWindow::cmdSettings_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &PayeWindow::cmdPrint_Click);
    connect(cmdInfo, &QPushButton::clicked, this, [this] {
        fraInfo_One->move(fraInfo_One->x(), Twips(600));
        fraInfo_One->show();
        fraInfo_One->raise();
    });
}

void PayeWindow::setTabOrders()
{
    // OK first, then the inputs in their order, then the other buttons.
    QList<QWidget *> order{cmdOk, ageEdit, numSalRemun, numEmpERMedAidCont, numEmpEEMedAidCont,
                           numEmpRRFundCont, numEmpERFundCont, numComm, bonusEdit, travelEdit};
    if (period_ != PayePeriod::Annual) order << numMedAidBens;
    if (silgEdit21) order << silgEdit21 << silgEdit22;
    if (period_ == PayePeriod::Annual) {
        for (int m : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}) order << numAnnCalcBens[m];
        order << cmdDuplicate;
    }
    if (startDate) order << startDate << endDate;
    order << cmdCalculate << cmdSettings << cmdPrint << cmdInfo;
    order << numEmpEUIF << numEmpRUIF << numUIFLimit << numSkillPercent << optTAIncRate80 << optTAIncRate20
          << cmdSetupOK;
    order << Option1 << Option2 << Text1 << cmdPD << cmdVR << cmdCancel << cmdOK_Info_One;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void PayeWindow::onLoad()
{
    Form_Load();
}

void PayeWindow::Form_Load()
{
    PayeSettings settings;
    if (const QString why = ReadPayeSettings(SettingsDbPath(), &settings); !why.isEmpty())
        MsgBox(why, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("PAYE Settings"));
    state_ = NewPayeState(period_, settings);

    // Show the reset values; each edit's handler stores the same value again.
    const PayeState s = state_;
    ageEdit->setValue(s.mAge);
    numSalRemun->setValue(s.mSalRemun);
    numComm->setValue(s.mComm);
    bonusEdit->setValue(s.mBonus);
    travelEdit->setValue(s.mTravelAllowance);
    numEmpRRFundCont->setValue(s.mEmpRRFundCont);
    numEmpERFundCont->setValue(s.mEmpERFundCont);
    numEmpERMedAidCont->setValue(s.mEmpERMedAidCont);
    numEmpEEMedAidCont->setValue(s.mEmpEEMedAidCont);
    numMedAidBens->setValue(s.mMedAidBens);
    if (silgEdit21) {
        silgEdit21->setValue(s.mNormalWorkDays);
        silgEdit22->setValue(s.mThisWorkDays);
    }
    if (period_ == PayePeriod::Annual) {
        startDate->setValue(s.mStartDate);
        endDate->setValue(s.mEndDate);
        for (int m = 1; m <= 12; ++m) numAnnCalcBens[m]->setValue(0);
    } else if (period_ == PayePeriod::Monthly) {
        startDate->setValue(s.mMStartDate);
        endDate->setValue(s.mMEndDate);
    }
    Text1->setText(s.mEmployeeName);
    numEmpEUIF->setValue(s.mEmpEUIF);
    numEmpRUIF->setValue(s.mEmpRUIF);
    numUIFLimit->setValue(s.mUIFLimit);
    numSkillPercent->setValue(s.mSkillPercent);
    // Only an exact 0.8 or 0.2 selects its option; another rate is used as
    // stored while the designed 80 % stays shown.
    if (s.mTAIncRate == kTravelInclusionRate80) rateOptions_->setChecked(80);
    else if (s.mTAIncRate == kTravelInclusionRate20) rateOptions_->setChecked(20);
    state_ = s;
    ageEdit->setFocus(Qt::OtherFocusReason);
    cmdCalculate_Click();
}

void PayeWindow::cmdCalculate_Click()
{
    const PayeOutcome outcome = Calculate(state_, period_);
    if (outcome.refusal) {
        MsgBox(outcome.refusal->text, MsgButtons::Ok, MsgIcon::Critical, outcome.refusal->title);
        focusRefused(outcome.refusal->focus);
        return;
    }
    for (int m : outcome.clearedMonths) numAnnCalcBens[m]->setValue(0);
    showResults(outcome.results);
}

void PayeWindow::showResults(const PayeResults &r)
{
    numAllowableRFundDed->setValue(r.allowableRFundDed);
    if (numMTAAns) numMTAAns->setValue(r.taxableTravelAllowance);
    if (numMAns1) {
        numMAns1->setValue(r.uifEmployee);
        numMAns2->setValue(r.uifEmployer);
        numMAns3->setValue(r.sdl);
    }
    numMAns->setValue(r.periodTax);
    numTaxCredit->setValue(r.taxCredit);
    numMTCForContri->setValue(r.mtcForContri);
    numTaxLiability->setValue(r.taxLiability);
    if (numAns) numAns->setValue(r.netPaye);
}

void PayeWindow::focusRefused(PayeFocus focus)
{
    QWidget *target = cmdCalculate;
    switch (focus) {
    case PayeFocus::Calculate: break;
    case PayeFocus::StartDate: target = startDate; break;
    case PayeFocus::EndDate: target = endDate; break;
    case PayeFocus::NormalWorkDays: target = silgEdit21; break;
    case PayeFocus::ThisWorkDays: target = silgEdit22; break;
    }
    if (target && isVisible()) target->setFocus(Qt::OtherFocusReason);
}

void PayeWindow::tidyOnLeaving(NumericEdit *edit)
{
    // Redisplay the figure in the field's own format, nothing selected.
    if (Val(edit->text()) == 0) edit->setValue(0);
    edit->deselect();
    edit->setCursorPosition(0);
}

void PayeWindow::dateChanged(DateEdit *edit, double &stored, double serial)
{
    if (serial == DateEdit::kEmpty) {
        // An emptied date is no date of the tax year: refused like one outside it.
        edit->setValue(stored);
        refuseDate(edit);
        return;
    }
    stored = std::floor(serial);
}

void PayeWindow::refuseDate(DateEdit *edit)
{
    QString text = QStringLiteral("The date entered is not correct please enter a date between ");
    if (edit == startDate) text += QStringLiteral("01/03/2019 and 29/02/2020");
    else text += startDate->dateText() + QStringLiteral(" and 29/02/2020");
    const QPointer<QWidget> self(this);
    MsgBox(text, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Incorrect Date"));
    if (self && isVisible()) edit->setFocus(Qt::OtherFocusReason);
}

void PayeWindow::capMonth(int month)
{
    NumericEdit *cell = numAnnCalcBens[month];
    if (capping_ || ReadEdit(cell) <= kMaxMonthlyBeneficiaries) return;
    capping_ = true;
    const QPointer<QWidget> self(this);
    MsgBox(QStringLiteral("Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!"));
    if (!self) return;
    cell->setValue(kMaxMonthlyBeneficiaries);
    state_.mAnnCalcBens[month] = kMaxMonthlyBeneficiaries;
    capping_ = false;
}

void PayeWindow::cmdDuplicate_Click()
{
    for (int m = 1; m <= 12; ++m) capMonth(m);
    const std::int16_t march = state_.mAnnCalcBens[3];
    for (int m : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}) numAnnCalcBens[m]->setValue(march);
}

} // namespace rz::paye
