#include "printing/ui/frm_ssumm.h"

#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/numeric_edit.h"
#include "platform/ui/twips.h"
#include "platform/windows/window_hooks.h"
#include "printing/assessment_print.h"
#include "printing/assessment_print_hooks.h"

#include <QFont>
#include <QPalette>

namespace rz {

namespace {

constexpr int kClientWidth = 7890;
constexpr int kClientHeight = 5520;
constexpr int kPageWidth = 7815;
constexpr int kPageHeight = 4815;
constexpr int kLeftColumn = 4200;
constexpr int kRightColumn = 5940;
constexpr int kFieldWidth = 1560;
constexpr int kRowHeight = 255;
// The furthest from zero the boxes are laid out to show whole.
constexpr double kReach = 99999999999.99;

QFont FieldFont()
{
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

QFont CaptionFont(bool underline = false)
{
    QFont f("MS Sans Serif");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    f.setUnderline(underline);
    return f;
}

// What a screen reader announces for a caption: its text as shown.
QString Spoken(const QString &caption)
{
    QString s = caption;
    s.replace("&&", "\x01");
    s.remove('&');
    s.replace('\x01', '&');
    return s.trimmed();
}

void SetBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

frmSSumm::frmSSumm(QWidget *parent) : ChildWindow(parent)
{
    setObjectName(kName);
    setWindowTitle("Assessment");
    setFixedSize(Twips(kClientWidth), Twips(kClientHeight));
    buildPage1();
    buildPage2();
    buildBottomBar();
    buildPrintFrame();
    layOutFigureColumns();

    setTabOrder(CSCmdBtn1_, CSCmdBtn2_);
    setTabOrder(CSCmdBtn2_, cmdPrint_);
}

Qt::WindowFlags frmSSumm::mdiFrameFlags() const
{
    // A fixed single border with its close box; no minimise or maximise.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

NumericEdit *frmSSumm::field(QWidget *parent, const QString &name, int leftTwips, int topTwips, int widthTwips,
                             bool twoDecimals)
{
    auto *edit = new NumericEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(twoDecimals ? 2 : 0);
    edit->setDisplayMask(twoDecimals ? "# ### ##0.00" : "# ### ##0");
    edit->setUnitPrefix("");
    edit->setReadOnly(true);
    edit->setShownRange(-kReach, kReach);
    edit->setFont(FieldFont());
    SetBackground(edit, Qt::white);
    edit->setGeometry(TwipsRect(leftTwips, topTwips, widthTwips, kRowHeight + 30));
    return edit;
}

QLabel *frmSSumm::caption(QWidget *parent, const QString &text, int topTwips, int leftTwips, int widthTwips)
{
    auto *label = new QLabel(text, parent);
    label->setFont(CaptionFont());
    label->setGeometry(TwipsRect(leftTwips, topTwips, widthTwips, kRowHeight + 30));
    return label;
}

void frmSSumm::buildPage1()
{
    Frame1_ = new QFrame(this);
    Frame1_->setObjectName("Frame1");
    Frame1_->setGeometry(TwipsRect(0, 0, kPageWidth, kPageHeight));
    auto *title = new QLabel("1. INCOME . . . . .", Frame1_);
    title->setFont(CaptionFont(true));
    title->setGeometry(TwipsRect(120, 60, 4000, kRowHeight));

    // Caption, left field, right field (-1 none), per row.
    struct Row {
        const char *caption;
        int left, right;
    };
    const Row rows[] = {
        {"Assessed loss brought forward", 0, 1},
        {"Local Income ", -1, 2},
        {"REITs, other receipts, accruals", -1, 3},
        {"From local business, trade, rentals", -1, 4},
        {"From Local && Foreign investment", 5, -1},
        {"Less exemption", 6, -1},
        {"Net", 7, 8},
        {"Capital Gains loss brought forward", 9, -1},
        {"Local capital gains for IT12", 10, -1},
        {"Foreign capital gains for IT12", 11, -1},
        {"Local && foreign capital gains for tax", 12, 13},
        {"Capital Gains loss carried forward", 14, -1},
        {"Foreign business, trade, farming, CFC etc", -1, 15},
        {"Total income for tax", -1, 16},
        {"Income deemed Non-taxable", 17, -1},
        {"Local (SA) dividends received (Tax-free)  ", 18, -1},
    };
    int top = 360;
    for (const Row &r : rows) {
        QLabel *label = caption(Frame1_, r.caption, top);
        const QString spoken = Spoken(r.caption);
        if (r.left >= 0) {
            sidbEdit1_[r.left] = field(Frame1_, QString("sidbEdit1_%1").arg(r.left), kLeftColumn, top, kFieldWidth);
            sidbEdit1_[r.left]->setAccessibleName(spoken);
            label->setBuddy(sidbEdit1_[r.left]);
        }
        if (r.right >= 0) {
            sidbEdit1_[r.right] =
                field(Frame1_, QString("sidbEdit1_%1").arg(r.right), kRightColumn, top, kFieldWidth);
            sidbEdit1_[r.right]->setAccessibleName(r.left >= 0 ? spoken + " (right column)" : spoken);
            if (r.left < 0) label->setBuddy(sidbEdit1_[r.right]);
        }
        if (QString(r.caption) == "Less exemption") {
            auto *rule = new QFrame(Frame1_);
            rule->setObjectName("Line1");
            rule->setFrameShape(QFrame::HLine);
            rule->setGeometry(TwipsRect(kLeftColumn, top + kRowHeight + 15, kFieldWidth, 30));
        }
        top += 270;
    }
    SetBackground(sidbEdit1_[0], Qt::yellow);
}

void frmSSumm::buildPage2()
{
    Frame2_ = new QFrame(this);
    Frame2_->setObjectName("Frame2");
    Frame2_->setGeometry(TwipsRect(0, 0, kPageWidth, kPageHeight));
    auto *title = new QLabel("2. DEDUCTIONS ALLOWED . . . . .", Frame2_);
    title->setFont(CaptionFont(true));
    title->setGeometry(TwipsRect(120, 60, 4000, kRowHeight));

    const char *deductions[] = {"Code 4011 Donations", "Code 4016 Other allowable donations",
                                "Section 12H learnership agreements etc"};
    int top = 360;
    for (int i = 0; i < 3; ++i) {
        QLabel *label = caption(Frame2_, deductions[i], top);
        sidbEdit2_[i] = field(Frame2_, QString("sidbEdit2_%1").arg(i), kRightColumn, top, kFieldWidth);
        sidbEdit2_[i]->setAccessibleName(Spoken(deductions[i]));
        label->setBuddy(sidbEdit2_[i]);
        top += 270;
    }

    auto *label4 = new QLabel("3. TAX COMMITMENT . . . . .", Frame2_);
    label4->setObjectName("Label4");
    label4->setFont(CaptionFont(true));
    label4->setGeometry(TwipsRect(120, 1320, 4000, kRowHeight));

    top = 1680;
    auto addRow = [&](int index, const QString &text, bool twoDecimals) {
        QLabel *label = caption(Frame2_, text, top);
        sidbEdit3_[index] = field(Frame2_, QString("sidbEdit3_%1").arg(index), kRightColumn, top, kFieldWidth,
                                  twoDecimals);
        sidbEdit3_[index]->setAccessibleName(Spoken(text));
        label->setBuddy(sidbEdit3_[index]);
        top += 270;
        return label;
    };
    addRow(0, "Income", false);
    addRow(1, "Less allowable deductions", false);
    auto *rule = new QFrame(Frame2_);
    rule->setObjectName("Line2");
    rule->setFrameShape(QFrame::HLine);
    rule->setGeometry(TwipsRect(kRightColumn, top - 15, kFieldWidth, 30));
    addRow(2, "Taxable income", false);

    // "Tax on taxable income (M/Rate " [rate] "%)" [tax]
    QLabel *before = caption(Frame2_, "Tax on taxable income (M/Rate ", top, 120, 3060);
    sidbEdit3_[3] = field(Frame2_, "sidbEdit3_3", 3180, top, 480);
    QFont rateFont("Times New Roman");
    rateFont.setStyleHint(QFont::Serif);
    rateFont.setPointSizeF(9.75);
    sidbEdit3_[3]->setFont(rateFont);
    SetBackground(sidbEdit3_[3], palette().color(QPalette::Window));
    sidbEdit3_[3]->setFrame(false);
    sidbEdit3_[3]->setAccessibleName("M/Rate %");
    QLabel *after = caption(Frame2_, "%)", top, 3690, 400);
    after->setBuddy(sidbEdit3_[3]);
    sidbEdit3_[4] = field(Frame2_, "sidbEdit3_4", kRightColumn, top, kFieldWidth, true);
    sidbEdit3_[4]->setAccessibleName("Tax on taxable income");
    before->setBuddy(sidbEdit3_[4]);
    top += 270;

    addRow(5, "Total tax due", true);
    addRow(6, "Taxes already paid", true);
    Label1_71_ = addRow(7, "Tax commitment", true);
    Label1_71_->setObjectName("Label1_71");
    SetBackground(sidbEdit3_[7], Qt::yellow);
    addRow(8, "Loss carried forward", true);
    Frame2_->hide();
}

// Each page's columns of figures together, the left column of the first
// page before the right one, which may take room only up to it.
void frmSSumm::layOutFigureColumns()
{
    QList<NumericEdit *> left, right;
    for (NumericEdit *edit : sidbEdit1_) (edit->x() < Twips(kRightColumn) ? left : right).append(edit);
    LayOutFigureColumn(left);
    LayOutFigureColumn(right);
    LayOutFigureColumn(QList<NumericEdit *>{sidbEdit2_[0], sidbEdit2_[1], sidbEdit2_[2], sidbEdit3_[0], sidbEdit3_[1], sidbEdit3_[2], sidbEdit3_[4],
            sidbEdit3_[5], sidbEdit3_[6], sidbEdit3_[7], sidbEdit3_[8]});
    // The rules under a figure span its box.
    const std::pair<const char *, NumericEdit *> rules[] = {{"Line1", sidbEdit1_[6]}, {"Line2", sidbEdit3_[2]}};
    for (const auto &[name, box] : rules)
        if (auto *rule = findChild<QFrame *>(QLatin1String(name)))
            rule->setGeometry(box->x(), rule->y(), box->width(), rule->height());
}

void frmSSumm::buildBottomBar()
{
    Label10_ = new QLabel("Page 1 of 2", this);
    Label10_->setObjectName("Label10");
    Label10_->setFont(CaptionFont());
    Label10_->setGeometry(TwipsRect(120, 4980, 1800, kRowHeight));
    CSCmdBtn1_ = new QPushButton("P&revious Page.", this);
    CSCmdBtn1_->setObjectName("CSCmdBtn1");
    CSCmdBtn1_->setGeometry(TwipsRect(2280, 4920, 1680, 405));
    CSCmdBtn2_ = new QPushButton("&Next Page. ", this);
    CSCmdBtn2_->setObjectName("CSCmdBtn2");
    CSCmdBtn2_->setGeometry(TwipsRect(4080, 4920, 1680, 405));
    cmdPrint_ = new QPushButton("&Print", this);
    cmdPrint_->setObjectName("cmdPrint");
    cmdPrint_->setGeometry(TwipsRect(6120, 4920, 1560, 405));
    for (QPushButton *b : {CSCmdBtn1_, CSCmdBtn2_, cmdPrint_}) b->setFont(CaptionFont());
    connect(CSCmdBtn1_, &QPushButton::clicked, this, &frmSSumm::PageFlip);
    connect(CSCmdBtn2_, &QPushButton::clicked, this, &frmSSumm::PageFlip);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmSSumm::cmdPrint_Click);
}

void frmSSumm::buildPrintFrame()
{
    Frame5_ = new QFrame(this);
    Frame5_->setObjectName("Frame5");
    Frame5_->setFrameShape(QFrame::Box);
    Frame5_->setGeometry(TwipsRect(2040, 720, 4095, 3375));
    SetBackground(Frame5_, Qt::cyan);

    auto box = [this](const char *name, const QString &text, int left, int top) {
        auto *b = new QCheckBox(text, Frame5_);
        b->setObjectName(name);
        QFont font = CaptionFont();
        font.setBold(false); // the indented captions fit the frame
        b->setFont(font);
        b->setGeometry(TwipsRect(left, top, 4095 - left - 60, 300));
        b->setAccessibleName(Spoken(text));
        return b;
    };
    Check3_ = box("Check3", "Include itemised particulars", 240, 180);
    Check7_ = box("Check7", "Include C.G. Calculator Details", 540, 540);
    Check8_ = box("Check8", "Include Itemised C.G. Calc. Details", 840, 900);
    Check10_ = box("Check10", "Include C.G. from Trust/Other Details", 540, 1260);
    Check5_ = box("Check5", "Include LBT && Prof. Details", 240, 1620);
    Check7_->setEnabled(false);
    Check8_->setEnabled(false);
    Check10_->setEnabled(false);
    Check5_->setEnabled(false);

    auto button = [this](const char *name, const QString &text, int top) {
        auto *b = new QPushButton(text, Frame5_);
        b->setObjectName(name);
        b->setFont(CaptionFont());
        b->setGeometry(TwipsRect(240, top, 3615, 360));
        return b;
    };
    cmdPD_ = button("cmdPD", "P&rint directly to printer", 2040);
    cmdVR_ = button("cmdVR", "&View/Export report", 2460);
    cmdCancel_ = button("cmdCancel", "&Cancel", 2880);

    connect(Check3_, &QCheckBox::toggled, this, &frmSSumm::Check3_Click);
    connect(Check5_, &QCheckBox::toggled, this, &frmSSumm::Check5_Click);
    connect(Check7_, &QCheckBox::toggled, this, &frmSSumm::Check7_Click);
    connect(Check8_, &QCheckBox::toggled, this, &frmSSumm::Check8_Click);
    connect(cmdPD_, &QPushButton::clicked, this, &frmSSumm::cmdPD_Click);
    connect(cmdVR_, &QPushButton::clicked, this, &frmSSumm::cmdVR_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSSumm::cmdCancel_Click);
    addPanel(Frame5_, cmdCancel_);
    Frame5_->hide();
}

void frmSSumm::onLoad()
{
    currentPage_ = 1;
}

void frmSSumm::onActivate()
{
    Form_Activate();
}

void frmSSumm::Form_Activate()
{
    g.gPrintItemised = VariantInteger(0);
    Calculations::CalculateAssessment();
    if (const auto &check = InstalledAssessmentPrintHooks().checkPrintInc) check();

    const bool itemised = g.gPrintItemised.toInt() == 1;
    if (itemised || g.gICGT == 1) {
        Check3_->setEnabled(true);
    } else {
        for (QCheckBox *b : {Check3_, Check7_, Check8_, Check10_}) b->setEnabled(false);
        g.gPrintCGTDetails = 0;
    }

    summary_ = CurrentAssessmentSummary();
    const AssessmentSummary &s = summary_;
    const double page1[19] = {s.assLossBFInc,  s.assLossEntered,    s.locIncome,          s.reitsOther,
                              s.lbtCalcedTotal3698, s.investmentIncome, s.exemptIncome,   s.netInvestment,
                              s.netInvestment, s.carryOverCapGainPrev, s.localCapGain,    s.foreignCapGain,
                              s.taxableCapGain, s.taxableCapGain,   s.carryOverCapGain,   s.netForeignBusIncome,
                              s.totalIncomeForTax, s.locDivTaxFree, s.taxFreeDivs};
    for (int i = 0; i < 19; ++i) sidbEdit1_[i]->setValue(page1[i]);
    sidbEdit2_[0]->setValue(s.donationsAllowed);
    sidbEdit2_[1]->setValue(s.otherDonations);
    sidbEdit2_[2]->setValue(s.learnershipEtc);
    const double page2[7] = {s.totalIncomeForTax, s.deductionsAllowed, s.taxableIncome, s.marginalRate,
                             s.normalTax,         s.taxDue,            s.taxesPaid};
    for (int i = 0; i < 7; ++i) sidbEdit3_[i]->setValue(page2[i]);
    Label1_71_->setText(DueCaption(s.dueToEstate));
    sidbEdit3_[7]->setAccessibleName(DueCaption(s.dueToEstate));
    sidbEdit3_[7]->setValue(s.amountDue);
    sidbEdit3_[8]->setValue(s.assLossCFInc);
}

void frmSSumm::PageFlip()
{
    const bool toSecond = currentPage_ == 1;
    Frame1_->setVisible(!toSecond);
    Frame2_->setVisible(toSecond);
    currentPage_ = toSecond ? 2 : 1;
    Label10_->setText(toSecond ? "Page 2 of 2" : "Page 1 of 2");
    if (Frame5_->isVisible()) Frame5_->raise();
}

void frmSSumm::Check3_Click()
{
    const bool on = Check3_->isChecked() && g.gICGT == 1;
    Check7_->setEnabled(on);
    Check10_->setEnabled(on);
    Check8_->setEnabled(on && Check7_->isChecked());
}

void frmSSumm::Check7_Click()
{
    g.gPrintCGTDetails = Check7_->isChecked() ? 1 : 0;
    Check8_->setEnabled(Check7_->isChecked());
}

void frmSSumm::Check8_Click()
{
    g.gPrintItemisedCGT = Check8_->isChecked() ? 1 : 0;
}

void frmSSumm::Check5_Click()
{
    g.gPrintLBTDetails = Check5_->isChecked() ? 1 : 0;
}

void frmSSumm::cmdPrint_Click()
{
    if (g.gPropMaxNum > 0) Check5_->setEnabled(true);
    Frame5_->show();
    Frame5_->raise();
}

void frmSSumm::cmdCancel_Click()
{
    Frame5_->hide();
    cmdPrint_->setFocus();
}

void frmSSumm::cmdPD_Click()
{
    g.gPrintDirect = 1;
    PrintAssessment();
}

void frmSSumm::cmdVR_Click()
{
    g.gPrintDirect = 0;
    PrintAssessment();
}

void frmSSumm::PrintAssessment()
{
    includeItemised_ = Check3_->isChecked() ? 1 : 0;
    SetBusy(true);
    SSumPrint();
    // Whatever happened, the pointer is normal and the frame goes.
    SetBusy(false);
    Frame5_->hide();
}

void frmSSumm::SSumPrint()
{
    rz::SSumPrint(summary_, {includeItemised_ == 1, Check10_->isChecked()});
}

} // namespace rz
