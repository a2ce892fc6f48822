// The three frames shown over a calculator window: Setup, print and
// General Information, with their handlers.
#include "paye/ui/paye_window.h"

#include "engine/assessment_variables.h"
#include "paye/paye_settings.h"
#include "paye/paye_sheets.h"
#include "paye/paye_year_2020.h"
#include "paye/ui/paye_controls.h"
#include "platform/common/number_rules.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/option_group.h"
#include "platform/controls/text_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/window_hooks.h"
#include "printing/print_target.h"
#include "printing/ui/report_control.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace rz::paye {

using namespace paye2020;
using namespace controls;

const QString PayeWindow::kInfoText = QStringLiteral(
    "The amount entered in the Salary/remuneration field should contain the fringe benefit amounts such as the "
    "code 3802 fringe benefit amount for the use of a company car but must not include any travel allowance in "
    "this Salary/remuneration amount.  Note that both employer’s and employee’s R/Fund contributions qualify as a "
    "tax deduction off taxable income.  Employer’s contributions paid to R/Funds i.r.o. the employee are taxable "
    "in the hands of the employee as a fringe benefit.  Zodedor will include the employer’s R/Fund contributions, "
    "that you enter here, in with Salary/Remuneration to determine total income so enter Salary/Remuneration as "
    "being without the employer’s R/Fund contribution fringe benefit.  A portion of contributions paid by both the "
    "employer and the employee to Pension, R/A and Provident funds may qualify as a deduction from taxable "
    "income.  The deduction is limited to the lessor of contributions paid or 27.5% of "
    "remuneration/salary/income.  The deduction is capped at R350,000 per year. ");

void PayeWindow::buildSetupFrame()
{
    struct Place {
        int left, top;
    };
    Place where{};
    switch (period_) {
    case PayePeriod::Annual: where = {600, 1935}; break;
    case PayePeriod::Daily: where = {690, 1185}; break;
    case PayePeriod::Weekly:
    case PayePeriod::Fortnightly: where = {683, 1710}; break;
    case PayePeriod::Monthly: where = {840, 1470}; break;
    }
    Frame3 = OverlayFrame(this, "Frame3", "#FF8000");
    place(Frame3, where.left, where.top, 4335, 2595);
    auto *title = place(new QLabel(QStringLiteral("Setup"), Frame3), 120, 60, 2000);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto percent = [&](const char *name, const char *label, int top) {
        auto *e = NumberEdit(Frame3, name, {0, 100, 3, false});
        place(e, 2400, top, 1200);
        CaptionFor(Frame3, label, e, 120, top + 15, 2220);
        place(new QLabel(QStringLiteral("%"), Frame3), 3660, top + 15, 300);
        return e;
    };
    numEmpEUIF = percent("numEmpEUIF", "Employee UIF portion", 420);
    numEmpRUIF = percent("numEmpRUIF", "Employer UIF portion", 750);
    numUIFLimit = NumberEdit(Frame3, "numUIFLimit", {0, 999999, 0, true});
    place(numUIFLimit, 2400, 1080, 1200);
    CaptionFor(Frame3, "UIF monthly limit", numUIFLimit, 120, 1095, 1900);
    place(new QLabel(QStringLiteral("  R"), Frame3), 2040, 1095, 330);
    numSkillPercent = percent("numSkillPercent", "Skills levy", 1410);

    place(new QLabel(QStringLiteral("Travel allowance inclusion rate :"), Frame3), 120, 1755, 3000);
    optTAIncRate80 = place(new OptionButton(QStringLiteral("80%"), Frame3), 240, 2040, 1000);
    optTAIncRate20 = place(new OptionButton(QStringLiteral("20%"), Frame3), 1440, 2040, 1000);
    optTAIncRate80->setObjectName("optTAIncRate80");
    optTAIncRate20->setObjectName("optTAIncRate20");
    optTAIncRate80->setAccessibleName(QStringLiteral("80%"));
    optTAIncRate20->setAccessibleName(QStringLiteral("20%"));
    rateOptions_ = new OptionGroup(this);
    rateOptions_->addButton(optTAIncRate80, 80);
    rateOptions_->addButton(optTAIncRate20, 20);
    rateOptions_->setChecked(80); // as designed, before any handler listens
    cmdSetupOK = place(Button(Frame3, "cmdSetupOK", "O&K"), 2880, 2040, 975, 375);
    cmdSetupOK->setAccessibleName(QStringLiteral("OK: Setup"));

    PayeState &s = state_;
    connect(numEmpEUIF, &NumericEdit::valueChanged, this, [this, &s] { s.mEmpEUIF = ReadEdit(numEmpEUIF); });
    connect(numEmpRUIF, &NumericEdit::valueChanged, this, [this, &s] { s.mEmpRUIF = ReadEdit(numEmpRUIF); });
    connect(numUIFLimit, &NumericEdit::valueChanged, this, [this, &s] { s.mUIFLimit = ReadEdit(numUIFLimit); });
    connect(numSkillPercent, &NumericEdit::valueChanged, this,
            [this, &s] { s.mSkillPercent = ReadEdit(numSkillPercent); });
    connect(rateOptions_, &OptionGroup::clicked, this, [&s](int id) {
        s.mTAIncRate = id == 80 ? kTravelInclusionRate80 : kTravelInclusionRate20;
    });
    connect(cmdSetupOK, &QPushButton::clicked, this, &PayeWindow::cmdSetupOK_Click);
    // Its OK saves: Escape leaves it up.
    addPanel(Frame3);
}

void PayeWindow::buildPrintFrame()
{
    int left = 1043;
    switch (period_) {
    case PayePeriod::Annual: left = 840; break;
    case PayePeriod::Daily: left = 1050; break;
    case PayePeriod::Monthly: left = 1200; break;
    default: break;
    }
    fraPrint = OverlayFrame(this, "fraPrint", "#00FFFF");
    place(fraPrint, left, 1650, 3015, 2775);
    const int shift = period_ == PayePeriod::Annual ? 0 : 120;
    // One above the other at the designed places, each no taller than the
    // space between them.
    Option1 = place(new OptionButton(QStringLiteral("&English print"), fraPrint), 120, 240, 2400, 240);
    Option2 = place(new OptionButton(QStringLiteral("&Afrikaans print"), fraPrint), 120, 480, 2400, 240);
    Option1->setObjectName("Option1");
    Option2->setObjectName("Option2");
    Option1->setAccessibleName(QStringLiteral("English print"));
    Option2->setAccessibleName(QStringLiteral("Afrikaans print"));
    languageOptions_ = new OptionGroup(this);
    languageOptions_->addButton(Option1, 1);
    languageOptions_->addButton(Option2, 2);
    languageOptions_->setChecked(1);

    Text1 = new TextEdit(50, fraPrint);
    Text1->setObjectName("Text1");
    place(Text1, 240, 960 + shift, 2295);
    CaptionFor(fraPrint, period_ == PayePeriod::Monthly ? "Employee name : " : "Employee name :", Text1, 120,
               720 + shift, 1620);
    auto *hint = place(new QLabel(QStringLiteral("(max.50 chrs.)"), fraPrint), 1770, 735 + shift, 1140);
    QFont small = hint->font();
    small.setPointSizeF(6.75);
    small.setBold(true);
    hint->setFont(small);
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &text) { state_.mEmployeeName = text; });

    cmdPD = place(Button(fraPrint, "cmdPD", "P&rint directly to printer"), 120, 1320 + shift, 2415, 375);
    cmdVR = place(Button(fraPrint, "cmdVR", "&View/Export report"), 120, 1800 + shift, 2415, 375);
    const int cancelWidth = period_ == PayePeriod::Annual || period_ == PayePeriod::Monthly ? 1095 : 975;
    cmdCancel = place(Button(fraPrint, "cmdCancel", "&Cancel"), 720, 2280 + shift - (shift ? 60 : 0), cancelWidth, 300);
    connect(cmdPD, &QPushButton::clicked, this, [this] {
        g.gPrintDirect = 1;
        SelectLanguageAndPrint();
    });
    connect(cmdVR, &QPushButton::clicked, this, [this] {
        g.gPrintDirect = 0;
        SelectLanguageAndPrint();
    });
    connect(cmdCancel, &QPushButton::clicked, fraPrint, &QWidget::hide);
    addPanel(fraPrint, cmdCancel);
}

void PayeWindow::buildInfoFrame()
{
    fraInfo_One = OverlayFrame(this, "fraInfo_One", "#C0FFFF");
    const int width = kWindowWidth - 240;
    place(fraInfo_One, 120, 600, width, 3300);
    auto *heading = place(new QLabel(QStringLiteral("General Information"), fraInfo_One), 0, 0, width, 315);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("background-color: #008080; color: white; font-weight: bold;"));
    heading->setAutoFillBackground(true);
    lblInfoText = place(new QLabel(kInfoText, fraInfo_One), 120, 420, width - 240, 2280);
    lblInfoText->setObjectName("lblInfoText");
    lblInfoText->setWordWrap(true);
    lblInfoText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    cmdOK_Info_One = place(Button(fraInfo_One, "cmdOK_Info_One", "&OK"), (width - 1095) / 2, 2820, 1095, 375);
    // Told apart from the window's own OK, which stays shown beside it.
    cmdOK_Info_One->setAccessibleName(QStringLiteral("OK: General Information"));
    connect(cmdOK_Info_One, &QPushButton::clicked, fraInfo_One, &QWidget::hide);
    addPanel(fraInfo_One, cmdOK_Info_One);
}

void PayeWindow::cmdSettings_Click()
{
    Frame3->show();
    Frame3->raise();
    for (QPushButton *b : {cmdOk, cmdCalculate, cmdSettings, cmdPrint}) b->setEnabled(false);
}

void PayeWindow::cmdSetupOK_Click()
{
    EntryEdit::CommitFocusedEntry();
    PayeSettings settings;
    settings.employeeUIF = state_.mEmpEUIF;
    settings.employerUIF = state_.mEmpRUIF;
    settings.skillLevy = state_.mSkillPercent;
    settings.uifLimit = ReadEdit(numUIFLimit);
    settings.taIncRate8020 = state_.mTAIncRate;
    if (const QString why = WritePayeSettings(SettingsDbPath(), settings); !why.isEmpty())
        MsgBox(why + QStringLiteral("\n\nThis window keeps the new settings until it is closed."), MsgButtons::Ok,
               MsgIcon::Exclamation, QStringLiteral("Settings Not Saved"));
    Frame3->hide();
    for (QPushButton *b : {cmdOk, cmdCalculate, cmdSettings, cmdPrint}) b->setEnabled(true);
    ProcessEvents();
    cmdCalculate_Click();
}

void PayeWindow::cmdPrint_Click()
{
    int top = 1470;
    if (period_ == PayePeriod::Annual) top = 1650;
    else if (period_ == PayePeriod::Daily) top = 1200;
    fraPrint->move(fraPrint->x(), Twips(top));
    fraPrint->show();
    fraPrint->raise();
}

void PayeWindow::SelectLanguageAndPrint()
{
    if (languageOptions_->checkedId() == 1) {
        SetBusy(true);
        state_.mPrintLanguage = 0;
        PAYEPrint();
    } else if (languageOptions_->checkedId() == 2) {
        SetBusy(true);
        state_.mPrintLanguage = 1;
        PAYEPrint();
    }
    SetBusy(false);
    fraPrint->hide();
}

void PayeWindow::PAYEPrint()
{
    // The UIF and SDL amounts come from their result fields, as shown by the
    // last Calculate. Their value is taken as held: read back from a text
    // form, a tiny amount written with an exponent would read as a whole one.
    SheetFields fields;
    if (numMAns1) {
        fields.uifEmployee = numMAns1->value();
        fields.uifEmployer = numMAns2->value();
        fields.sdl = numMAns3->value();
    }
    if (silgEdit15) fields.medAidDeduction = silgEdit15->value();
    const PayeSheet sheet = SheetOf(period_);
    // A direct print is one sheet, whatever another printout left on the control.
    if (g.gPrintDirect == ReportControl::kToPrinter)
        if (ReportControl *control = MainReportControl()) control->setCopiesToPrinter(1);
    const PayeState s = state_;
    const PayePeriod period = period_;
    FillAndRunTemplate([&s, period, &fields] { return FillSheet(PrintDbPath(), s, period, fields); },
                       sheet.templateLiteral, sheet.previewTitle);
}

} // namespace rz::paye
