/*
 * Builds and runs a two-tab unit trust calculator window whose inputs write straight into the
 * shared assessment variables in g, and whose buttons run the projections and fill the result
 * edits, grids, graphs and printouts from g. The investment tab projects a lump sum and regular
 * payments over a term in months. The income tab projects income drawn from capital, year by year.
 * Each tab has its own default-rates panel, schedule grid and print frame; the income tab also has
 * two help panels, all laid over the page and hidden until opened. Form_Load must run once the
 * widgets exist: it reads the stored rates, fills every edit from g and computes both tabs.
 */
#include "unit_trusts/ui/frm_unit_trusts.h"

#include "calculators/ui/amort_grid.h"
#include "calculators/ui/frm_graph.h"
#include "engine/assessment_variables.h"
#include "platform/common/number_format.h"
#include "platform/common/number_rules.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/whole_cell_delegate.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/report_printer.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_registry.h"
#include "unit_trusts/unit_trust_printouts.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace rz::unit_trusts {

using calculators::AmortGrid;
using calculators::PrintFrame;

namespace {

// The tab pages start below the tab strip.
constexpr int kStrip = 360;
// Upper bound given to most inputs that have no range of their own.
constexpr double kUnbounded = 999999999999.0;
// Format masks for FormatMask: this one, with two decimals, is for the monthly investment
// schedule, the next one for the income schedule, and the last one for the yearly income grid.
constexpr const char *kMonthMask = "### ### ### ### ###.00";
constexpr const char *kIncomeMask = "### ### ##0";
constexpr const char *kTableMask = "# ### ### ##0";

// Turns a caption into a name for a screen reader: the mnemonic ampersands are dropped and the
// whitespace is collapsed, so "Regular annual investment " becomes "Regular annual investment".
QString spoken(const QString &caption)
{
    QString s = caption;
    s.remove('&');
    return s.simplified();
}

// Moves a widget made by a window factory onto a tab page. The rectangle is read before the
// reparent and set again afterwards, so the widget keeps its place. show() is needed because Qt
// hides a widget whose parent changes.
template <class W>
W *onPage(W *w, QWidget *page)
{
    const QRect r = w->geometry();
    w->setParent(page);
    w->setGeometry(r);
    w->show();
    return w;
}

// Every plain label is 285 twips high unless a height is given.
QLabel *plainLabel(const QString &text, QWidget *parent, int left, int top, int width, int height = 285)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(left, top, width, height));
    return l;
}

// A frame laid over a tab with a bold underlined caption on a coloured band.
QFrame *overlayFrame(const QString &name, const QString &caption, const QString &colour, QWidget *parent,
                     int width, int height)
{
    // The style sheet's selector names this frame's object, so the band colour is applied to the
    // frame itself and not to the labels and edits placed on it.
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->setStyleSheet(QString("QFrame#%1 { background-color: %2; }").arg(name, colour));
    f->resize(TwipsSize(width, height));
    auto *title = new QLabel(caption, f);
    QFont font = title->font();
    font.setBold(true);
    font.setUnderline(true);
    title->setFont(font);
    // The caption spans the frame less 120 twips on each side.
    title->setGeometry(TwipsRect(120, 60, width - 240, 300));
    // Overlays start hidden; showFrameAt or the button handlers bring them up.
    f->hide();
    return f;
}

// Takes a position in window twips and subtracts kStrip, because the frame's parent is a tab page
// that starts below the strip. raise() puts the frame above the page's own edits and buttons.
void showFrameAt(QWidget *frame, int left, int top)
{
    frame->move(TwipsPoint(left, top - kStrip));
    frame->show();
    frame->raise();
}

const char *const kHelpTaxText =
    "Income from the disposal or sale of units/shares is treated as Capital Gain.\n\n"
    "The first R30,000 of the profit on disposals in a year is exempt, and 33.3% of the rest is added to "
    "your taxable income. The effective rate of tax on the profit is therefore at most 16.4%.\n\n"
    "Only the profit is a gain: the selling amount less the purchase cost. For example, shares bought for "
    "R1m and sold for R1.3m give a gain of R300,000; after the exemption R270,000 remains, of which R89,910 "
    "is included in taxable income. If that were the only income the tax would be R4,743, an effective rate "
    "of 1.6% on the profit.\n\n"
    "This calculator works out the tax on the profit contained in the income drawn at the effective rate you "
    "enter, which lies between zero and 16.4%. The rate is best found by a complete tax analysis; Calloway "
    "software is recommended for it. [Based on the 2013 tax year]\n\n"
    "Examples of effective rates:\n"
    "- a normal taxable income of R100,000 with a profit of R100,000: 1.4%\n"
    "- a normal taxable income of R100,000 with a profit of R1m: 8.9%\n"
    "- a normal taxable income of R1m with a profit of R1m: 12.9%";

const char *const kHelpInterestText =
    "In addition to the income you choose to receive from the disposal of shares/units, income may accrue to "
    "you consisting of interest which is taxable in the same way as normal interest accruing from bank "
    "accounts.  The size of the interest portion will depend on how much of the particular fund's capital is "
    "invested in interest-bearing investments.  If you have R1,000,000 invested in a fund which has 40% of its "
    "capital in bank investments paying 5%p.a. then interest income of R20,000p.a. will accrue to you.  For "
    "taxpayer not yet 65, the first R23,800 of total interest earned annually is exempt from tax and, for "
    "taxpayers of 65 or older, the first R34,500 of total interest earned annually is exempt from tax.  Unless "
    "you have millions invested in a fund which is heavily exposed to bank investment accounts then this "
    "interest income can be ignored. [Based on 2017 tax year]";

// A failed read of the default rates is told once a run: the run's window
// registry carries the mark.
constexpr const char *kRatesReadFailureTold = "ratesReadFailureTold";

} // namespace

// Both tabs are built before the income options, because the tab order below starts from
// cmdDefaultRatesIncSh, which buildIncomeTab creates.
frmUnitTrusts::frmUnitTrusts() : CalculatorWindow("frmUnitTrusts", "Unit Trusts")
{
    // Tall enough to show the income options below the tabs: Tab reaches
    // them, and the focus never rests out of sight.
    setFixedSize(TwipsSize(kWidth, kShownHeight));
    SSIndexTab1 = new QTabWidget(this);
    SSIndexTab1->setObjectName("SSIndexTab1");
    // The tab widget is 6015 twips high; the options sit below it, inside the taller fixed window.
    SSIndexTab1->setGeometry(TwipsRect(0, 60, kWidth, 6015));
    auto *page0 = new QWidget;
    page0->setObjectName("tabInvestment");
    auto *page1 = new QWidget;
    page1->setObjectName("tabIncome");
    SSIndexTab1->addTab(page0, "Unit Trust Investment");
    SSIndexTab1->addTab(page1, "Income from shares/units capital");
    buildInvestmentTab(page0);
    buildIncomeTab(page1);

    // Below the tabs, reached by Tab.
    optAnnually = new QRadioButton("annually", this);
    optAnnually->setObjectName("optAnnually");
    optAnnually->setAccessibleName("annually");
    optAnnually->setGeometry(TwipsRect(1440, kOptionsTop, 1200, kOptionsHeight));
    optMonthly = new QRadioButton("monthly", this);
    optMonthly->setObjectName("optMonthly");
    optMonthly->setAccessibleName("monthly");
    optMonthly->setGeometry(TwipsRect(2760, kOptionsTop, 1200, kOptionsHeight));
    // The frequency is stored as the option's own caption, and fillInputs and the income handlers
    // compare g.gIncShPayFrequency against "annually". Choosing one recalculates the income tab at
    // once.
    auto chooseFrequency = [this](const QString &caption) {
        g.gIncShPayFrequency = caption;
        cmdCalculateIncSh_Click();
    };
    // The handlers run on clicked and not on toggled, so setChecked in fillInputs changes the
    // choice without recalculating.
    connect(optMonthly, &QRadioButton::clicked, this, [chooseFrequency] { chooseFrequency("monthly"); });
    connect(optAnnually, &QRadioButton::clicked, this, [chooseFrequency] { chooseFrequency("annually"); });
    // The options follow the last income-tab button in the Tab chain.
    setTabOrder(cmdDefaultRatesIncSh, optMonthly);
    setTabOrder(optMonthly, optAnnually);
    // Each column of figures with room for the widest it shows.
    LayOutFigureColumns(this);
}

// Lays out six inputs, three results, the button row and the default-rates, grid and print
// overlays. Each row's top is 480 + k × 390 − kStrip twips, so the first input is at 120 and the
// sixth at 2070.
void frmUnitTrusts::buildInvestmentTab(QWidget *page)
{
    struct Row {
        NumericEdit **edit;
        const char *name, *label, *unit;
        int decimals;
        double min, max;
    };
    const Row rows[] = {
        {&numLumpsum, "numLumpsum", "Single investment", "", 0, 0, kUnbounded},
        {&numAnnPay, "numAnnPay", "Regular annual investment ", "", 0, 0, kUnbounded},
        {&numMonPay, "numMonPay", "Regular monthly investment", "", 0, 0, kUnbounded},
        {&numTerm, "numTerm", "Term of investment", "Months.", 0, 0, kUTMaxTerm},
        {&numIntRate, "numIntRate", "Growth rate", "% p.a.", 3, 0, kUnbounded},
        {&numPremEsc, "numPremEsc", "Investment escalation", "% p.a.", 0, -99, kUnbounded},
    };
    // Kept parallel to rows by index. The term's slot is null, because the term is stored as a
    // whole number of months and needs its own store.
    double *const variables[] = {&g.gUTLumpSum, &g.gUTAnnualPayment, &g.gUTMonthlyPayment,
                                 nullptr,       &g.gUTGrowthRate,    &g.gUTInvestEscalation};
    int k = 0;
    for (const Row &r : rows) {
        const int top = 480 + k * 390 - kStrip;
        double *variable = variables[k];
        // The store captures the address of a field of g, so each edit writes its field whenever
        // its value is taken.
        std::function<void(double)> store = [variable](double v) { *variable = v; };
        if (!variable)
            store = [](double v) {
                // The term is rounded and then clamped to 0..kUTMaxTerm before it is narrowed to
                // 16 bits. An entry above the maximum is stored as kUTMaxTerm, and a negative one
                // is stored as 0.
                g.gUTTermMonths = static_cast<std::int16_t>(std::clamp(RoundEven(v), 0.0, double(kUTMaxTerm)));
            };
        NumericEdit *e = onPage(makeInput(r.name, r.decimals, r.min, r.max, store), page);
        e->setGeometry(TwipsRect(3480, top, 1800, 300));
        onPage(caption(r.label, e, 240, top + 15, 3120), page);
        // An empty unit string means the row has no unit label.
        if (*r.unit) plainLabel(r.unit, page, 5400, top + 15, 1200);
        *r.edit = e;
        ++k;
    }
    // The results sit at 2940 + i × 390 − kStrip, which gives 2580, 2970 and 3360, below the last
    // input at 2070.
    const char *const results[][2] = {{"numAns1", "Total investment made"},
                                      {"numAns2", "EMV - capital growth only"},
                                      {"numAns3", "EMV - with distributions reinvested"}};
    NumericEdit **resultEdits[] = {&numAns1, &numAns2, &numAns3};
    for (int i = 0; i < 3; ++i) {
        const int top = 2940 + i * 390 - kStrip;
        NumericEdit *e = onPage(makeResult(results[i][0], 0), page);
        e->setGeometry(TwipsRect(3480, top, 1800, 300));
        onPage(caption(results[i][1], e, 240, top + 15, 3120), page);
        *resultEdits[i] = e;
    }

    // All six buttons share one row at 3840 twips on the page, spaced 1380 twips apart.
    const int top = 4200 - kStrip;
    cmdOk = onPage(button("cmdOk", "&OK", 120, top, 1290), page);
    cmdCalculate = onPage(button("cmdCalculate", "&Calculate", 1500, top, 1290), page);
    cmdAmort = onPage(button("cmdAmort", "Amorti&zation", 2880, top, 1290), page);
    cmdGraph = onPage(button("cmdGraph", "&Graph", 4260, top, 1290), page);
    cmdPrint = onPage(button("cmdPrint", "&Print", 5640, top, 1290), page);
    cmdDefault = onPage(button("cmdDefault", "Default &Rates", 7020, top, 1500), page);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculate, &QPushButton::clicked, this, &frmUnitTrusts::InvestProCalc);
    connect(cmdAmort, &QPushButton::clicked, this, &frmUnitTrusts::cmdAmort_Click);
    connect(cmdGraph, &QPushButton::clicked, this, &frmUnitTrusts::cmdGraph_Click);
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // The print frame is centred across the window width: (kWidth − 2775) / 2.
        fraPrint->showAt((kWidth - 2775) / 2, 1200 - kStrip, 2775, 2175);
    });
    // The four rate edits are filled from g each time the panel opens, so it shows the stored
    // rates rather than anything typed earlier and not confirmed.
    connect(cmdDefault, &QPushButton::clicked, this, [this] {
        numUTComm->setValue(g.gUTUpFrontFee);
        numUTDiv->setValue(g.gUTDistribution);
        numUTAMFee->setValue(g.gUTManagementFee);
        numUTAComPortVal->setValue(g.gUTTrailFee);
        showFrameAt(fraDefaults, 960, 600);
        numUTComm->setFocus(Qt::OtherFocusReason);
    });

    // Default rates.
    fraDefaults = overlayFrame("fraDefaults", "Default Rates", "#80FF80", page, 6600, 2700);
    // The panel has four rows at 720 + r × 390 twips. The suggested ranges in the right column are
    // text only and do not limit the edits.
    plainLabel("Suggested values ", fraDefaults, 4800, 360, 1700);
    struct RateRow {
        NumericEdit **edit;
        const char *name, *label, *suggested;
        double max;
        double *variable;
    };
    const RateRow rates[] = {
        {&numUTComm, "numUTComm", "Up-front fees", "0% to 3%", 99.999, &g.gUTUpFrontFee},
        {&numUTDiv, "numUTDiv", "Annual div/interest distribution", "0% to 5%", 99.999, &g.gUTDistribution},
        {&numUTAMFee, "numUTAMFee", "Annual management fees", "0% to 2%", 99.999, &g.gUTManagementFee},
        {&numUTAComPortVal, "numUTAComPortVal", "Consultant trail fees", "0% to 2%", 100, &g.gUTTrailFee},
    };
    int r = 0;
    for (const RateRow &rate : rates) {
        const int rowTop = 720 + r * 390;
        double *variable = rate.variable;
        // The lower bound is 0 for every rate. The trail fee allows up to 100, and the other three
        // allow up to 99.999, each with three decimals.
        auto *e = makeInput(rate.name, 3, 0, rate.max, [variable](double v) { *variable = v; });
        e->setParent(fraDefaults);
        e->setGeometry(TwipsRect(3000, rowTop, 1100, 300));
        auto *l = plainLabel(rate.label, fraDefaults, 120, rowTop + 15, 2800);
        l->setBuddy(e);
        // The label is the edit's buddy for its mnemonic, and the cleaned label is the edit's
        // spoken name.
        e->setAccessibleName(spoken(rate.label));
        plainLabel("%", fraDefaults, 4150, rowTop + 15, 300);
        plainLabel(rate.suggested, fraDefaults, 4800, rowTop + 15, 1600);
        *rate.edit = e;
        ++r;
    }
    cmdOKDefault = new QPushButton("&OK", fraDefaults);
    cmdOKDefault->setObjectName("cmdOKDefault");
    cmdOKDefault->setAccessibleName("OK: Default Rates"); // not the window's own OK
    cmdOKDefault->setGeometry(TwipsRect(2800, 2250, 975, 375));
    // Its OK is the only way out, and the one that keeps the rates.
    addPanel(fraDefaults, cmdOKDefault);
    // The projection is recomputed from the rates the edits have already written to g, and only
    // then are the rates saved. A save failure is therefore reported after the new results show.
    connect(cmdOKDefault, &QPushButton::clicked, this, [this] {
        fraDefaults->hide();
        InvestProCalc();
        saveRates();
        cmdCalculate->setFocus(Qt::OtherFocusReason);
    });

    fraGrid = new AmortGrid(page);
    // The rows are cleared before the grid is hidden, so a later opening starts empty until
    // showRows fills it.
    connect(fraGrid->cmdGridClose, &QPushButton::clicked, this, [this] {
        fraGrid->grdPayments->clearContents();
        fraGrid->hide();
    });

    // The shared print frame is reparented onto this page and kept hidden until Print is pressed.
    fraPrint->setParent(page);
    fraPrint->hide();
    auto *options = new QVBoxLayout(fraPrint->options());
    options->setContentsMargins(0, 0, 0, 0);
    chkIncComms = new QCheckBox("Include Fees", fraPrint->options());
    chkIncComms->setObjectName("chkIncComms");
    chkIncComms->setAccessibleName("Include Fees");
    chkIncAmort = new QCheckBox("Include Amortization", fraPrint->options());
    chkIncAmort->setObjectName("chkIncAmort");
    chkIncAmort->setAccessibleName("Include Amortization");
    options->addWidget(chkIncComms);
    options->addWidget(chkIncAmort);
    options->addStretch();
    // PrintWithAmort holds 1 or 0 and is read by printUnitTrust. The fees box is read directly
    // when printing.
    connect(chkIncAmort, &QCheckBox::toggled, this, [this](bool on) { PrintWithAmort = on ? 1 : 0; });
    connect(fraPrint, &PrintFrame::printTo, this, &frmUnitTrusts::printUnitTrust);

    // Tab runs through the inputs in screen order and then along the button row. Each setTabOrder
    // links one pair.
    QList<QWidget *> order{numLumpsum, numAnnPay, numMonPay, numTerm, numIntRate, numPremEsc,
                           cmdOk,      cmdCalculate, cmdAmort, cmdGraph, cmdPrint, cmdDefault};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Builds five inputs in rows 330 twips apart, plus the hidden EMV carry-over, the yearly grid, the
// result sentence and the button row. It also builds the default-rates, help, schedule and print
// overlays.
void frmUnitTrusts::buildIncomeTab(QWidget *page)
{
    const int labelLeft = 120, editLeft = 4680, unitLeft = 6300;
    // The investment amount is whole rand, from 0 up to the largest 32-bit int.
    numInvestAmount = onPage(makeWholeInput("numInvestAmount", 0, 2147483647,
                                            [](double v) { g.gIncShInvestAmount = v; }),
                             page);
    numGrowthRate = onPage(makeInput("numGrowthRate", 2, 0, kIncShMaxGrowth,
                                     [this](double v) {
                                         // SetIncShGrowthRate may return no value. In that case
                                         // IncShNominalRate keeps its previous value, and the next
                                         // projection uses it.
                                         if (const auto n = SetIncShGrowthRate(v)) IncShNominalRate = *n;
                                     }),
                           page);
    // These edits are created first and placed in the loop below, which needs them to exist for
    // their captions.
    numInitPercRequire = onPage(makeInput("numInitPercRequire", 0, 0, kUnbounded,
                                          [](double v) { g.gIncShInitPercRequire = v; }),
                                page);
    numAnnIncEsca = onPage(makeInput("numAnnIncEsca", 2, 0, kUnbounded,
                                     [](double v) { g.gIncShIncomeEscalation = v; }),
                           page);
    numEffTaxRate = onPage(makeInput("numEffTaxRate", 2, 0, kUnbounded, [](double v) { g.gIncShEffTaxRate = v; }),
                           page);
    struct Row {
        NumericEdit *edit;
        const char *label, *unit;
    };
    const Row rows[] = {{numInvestAmount, "Investment amount", ""},
                        {numGrowthRate, "Growth on investment capital (effective rate)", "% p.a. "},
                        {numInitPercRequire, "Initial monthly income required", ""},
                        {numAnnIncEsca, "Escalate monthly income at", "% p.a. "},
                        {numEffTaxRate, "Effective tax rate on profit from disposals", "% (0% - 16.4%)"}};
    int k = 0;
    for (const Row &r : rows) {
        // Rows sit at 480 + k × 330 − kStrip, which gives 120, 450, 780, 1110 and 1440.
        const int top = 480 + k * 330 - kStrip;
        r.edit->setGeometry(TwipsRect(editLeft, top, 1500, 300));
        onPage(caption(r.label, r.edit, labelLeft, top + 15, 4440), page);
        if (*r.unit) plainLabel(r.unit, page, unitLeft, top + 15, 2200);
        ++k;
    }
    // The growth edit replaces an entry out of its range by 0, silently.
    connect(numGrowthRate, &EntryEdit::outOfRange, this, [this] {
        numGrowthRate->setValue(0);
        // Focus is only moved while the window is visible, so an out-of-range value met while it
        // is hidden does not pull focus.
        if (isVisible()) numGrowthRate->setFocus(Qt::OtherFocusReason);
    });
    // It shares the first row with the investment amount, at the unit column. InvestProCalc shows
    // it only when the investment tab's reinvested EMV is positive.
    numEMVReDivs = onPage(makeResult("numEMVReDivs", 0), page);
    numEMVReDivs->setAccessibleName("EMV - with distributions reinvested");
    numEMVReDivs->setToolTip("EMV - with distributions reinvested, from the Unit Trust Investment tab");
    numEMVReDivs->setGeometry(TwipsRect(unitLeft, 480 - kStrip, 1800, 300));
    numEMVReDivs->hide();

    cmdHelpTaxRates = onPage(button("cmdHelpTaxRates", "&Help on effective tax rates ", 120, 2280 - kStrip, 3400),
                             page);
    cmdHelpIntPort =
        onPage(button("cmdHelpIntPort", "Help on the &interest portion of income ", 3600, 2280 - kStrip, 4200), page);

    // There are seven rows, one per yearly point, and four figure columns plus an empty fifth
    // column.
    grdPaymentsIncSh = new QTableWidget(7, 5, page);
    grdPaymentsIncSh->setObjectName("grdPaymentsIncSh");
    grdPaymentsIncSh->setAccessibleName("Income after 1, 2, 3, 5, 10, 15 and 20 years");
    grdPaymentsIncSh->setFocusPolicy(Qt::NoFocus);
    grdPaymentsIncSh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPaymentsIncSh->setItemDelegate(new WholeCellDelegate(grdPaymentsIncSh)); // figures never elided
    grdPaymentsIncSh->verticalHeader()->hide();
    grdPaymentsIncSh->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdPaymentsIncSh->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdPaymentsIncSh->setHorizontalHeaderLabels(
        {"  Year  ", "   Income Drawn   ", "Capital", "  Tax due on income   ", ""});
    // The four visible columns total 6600 twips, and the grid is 40 twips wider than that.
    const int widths[] = {800, 1800, 1800, 2200};
    for (int c = 0; c < 4; ++c) grdPaymentsIncSh->setColumnWidth(c, Twips(widths[c]));
    // The fifth column holds nothing: hidden, not drawn zero wide (a cell of no
    // width would still be offered to a screen reader, at a width of -1).
    grdPaymentsIncSh->setColumnHidden(4, true);
    grdPaymentsIncSh->verticalHeader()->setDefaultSectionSize(Twips(270));
    grdPaymentsIncSh->horizontalHeader()->setFixedHeight(Twips(375));
    // The grid height is the header plus seven rows plus a margin: 375 + 1890 + 60 = 2325 twips,
    // so no scroll bar is needed.
    grdPaymentsIncSh->setGeometry(TwipsRect(360, 2760 - kStrip, 6620 + 40, 375 + 7 * 270 + 60));

    // Holds the sentence on years of income. It stays hidden until a projection succeeds.
    Label1_6 = plainLabel("Income paid", page, 360, 5040 - kStrip, 7000);
    Label1_6->setObjectName("Label1_6");
    QFont bold = Label1_6->font();
    bold.setBold(true);
    Label1_6->setFont(bold);
    Label1_6->hide();

    const int top = 5520 - kStrip;
    cmdOKIncSh = onPage(button("cmdOKIncSh", "&OK", 120, top, 1290), page);
    cmdCalculateIncSh = onPage(button("cmdCalculateIncSh", "&Calculate", 1500, top, 1290), page);
    cmdAmortIncSh = onPage(button("cmdAmortIncSh", "Amortisation", 2880, top, 1290), page);
    cmdGraphIncSh = onPage(button("cmdGraphIncSh", "&Graph", 4260, top, 1290), page);
    cmdPrintIncSh = onPage(button("cmdPrintIncSh", "&Print", 5640, top, 1290), page);
    cmdDefaultRatesIncSh = onPage(button("cmdDefaultRatesIncSh", "&Default rates", 7020, top, 1500), page);
    connect(cmdOKIncSh, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdCalculateIncSh, &QPushButton::clicked, this, &frmUnitTrusts::cmdCalculateIncSh_Click);
    connect(cmdAmortIncSh, &QPushButton::clicked, this, &frmUnitTrusts::cmdAmortIncSh_Click);
    connect(cmdGraphIncSh, &QPushButton::clicked, this, &frmUnitTrusts::cmdGraphIncSh_Click);
    connect(cmdPrintIncSh, &QPushButton::clicked, this, &frmUnitTrusts::cmdPrintIncSh_Click);
    // Unlike the investment tab, opening this panel does not refill its edits. They keep what
    // Form_Load set or what was last typed.
    connect(cmdDefaultRatesIncSh, &QPushButton::clicked, this, [this] {
        showFrameAt(fraDefaultRatesIncSh, 555, 960);
        numInitCom->setFocus(Qt::OtherFocusReason);
    });

    // This panel has five rows. The admin fee is in rand, with no decimals, up to 1000; the others
    // are percentages with three decimals.
    fraDefaultRatesIncSh = overlayFrame("fraDefaultRatesIncSh", "Default Rates", "#80FF80", page, 7000, 3100);
    plainLabel("Suggested values ", fraDefaultRatesIncSh, 5200, 360, 1700);
    struct RateRow {
        NumericEdit **edit;
        const char *name, *label, *unit, *suggested;
        int decimals;
        double max;
        double *variable;
    };
    const RateRow rates[] = {
        {&numInitCom, "numInitCom", "Initial fees", "%", "0% to 3%", 3, 100, &g.gIncShInitCom},
        {&numInitAdminFee, "numInitAdminFee", "Initial admin fees", "", "R 0 to R 500", 0, 1000,
         &g.gIncShInitAdminFee},
        {&numAnnDivBonus, "numAnnDivBonus", "Annual div/interest distribution", "%", "0% to 5%", 3, 99.999,
         &g.gIncShAnnDivBonus},
        {&numAnnManFee, "numAnnManFee", "Annual management fees", "%", "0% to 2%", 3, 99.999, &g.gIncShAnnManFee},
        {&numTrailComm, "numTrailComm", "Consultant trail fees", "%", "0% to 2%", 3, 100, &g.gIncShTrailComm},
    };
    int r = 0;
    for (const RateRow &rate : rates) {
        const int rowTop = 720 + r * 390;
        double *variable = rate.variable;
        auto *e = makeInput(rate.name, rate.decimals, 0, rate.max, [variable](double v) { *variable = v; });
        e->setParent(fraDefaultRatesIncSh);
        e->setGeometry(TwipsRect(3400, rowTop, 1100, 300));
        auto *l = plainLabel(rate.label, fraDefaultRatesIncSh, 120, rowTop + 15, 3200);
        l->setBuddy(e);
        e->setAccessibleName(spoken(rate.label));
        // Only the admin fee row has no unit label.
        if (*rate.unit) plainLabel(rate.unit, fraDefaultRatesIncSh, 4550, rowTop + 15, 300);
        plainLabel(rate.suggested, fraDefaultRatesIncSh, 5200, rowTop + 15, 1700);
        *rate.edit = e;
        ++r;
    }
    cmdOKDefaultIncSh = new QPushButton("&OK", fraDefaultRatesIncSh);
    cmdOKDefaultIncSh->setObjectName("cmdOKDefaultIncSh");
    cmdOKDefaultIncSh->setAccessibleName("OK: Default Rates");
    cmdOKDefaultIncSh->setGeometry(TwipsRect(3000, 2640, 975, 375));
    addPanel(fraDefaultRatesIncSh, cmdOKDefaultIncSh);
    // Here the rates are saved first and the income projection is run afterwards, with the rates
    // the edits have already put into g.
    connect(cmdOKDefaultIncSh, &QPushButton::clicked, this, [this] {
        fraDefaultRatesIncSh->hide();
        saveRates();
        cmdCalculateIncSh_Click();
        cmdCalculateIncSh->setFocus(Qt::OtherFocusReason);
    });

    // Help frames.
    fraHelpTax = overlayFrame("fraHelpTax", "Help on effective tax rates ", "#FFC0C0", page, 8415, 4695);
    // The tax help is a read-only text box with a permanent scroll bar. The interest help below is
    // a wrapped label in the same 12-point font.
    Text1 = new QTextEdit(fraHelpTax);
    Text1->setObjectName("Text1");
    Text1->setAccessibleName("Help on effective tax rates");
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont twelve = Text1->font();
    twelve.setPointSize(12);
    Text1->setFont(twelve);
    Text1->setPlainText(kHelpTaxText);
    Text1->setGeometry(TwipsRect(120, 420, 8175, 3660));
    cmdOKHelpTax = new QPushButton("&OK", fraHelpTax);
    cmdOKHelpTax->setObjectName("cmdOKHelpTax");
    cmdOKHelpTax->setAccessibleName("OK: Help on effective tax rates");
    cmdOKHelpTax->setGeometry(TwipsRect(3720, 4200, 975, 375));
    addPanel(fraHelpTax, cmdOKHelpTax);
    // Opening a help panel moves focus to its OK, and closing it returns focus to the button that
    // opened it.
    connect(cmdHelpTaxRates, &QPushButton::clicked, this, [this] {
        showFrameAt(fraHelpTax, 120, 520);
        cmdOKHelpTax->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdOKHelpTax, &QPushButton::clicked, this, [this] {
        fraHelpTax->hide();
        cmdHelpTaxRates->setFocus(Qt::OtherFocusReason);
    });

    fraHelpIntPortion =
        overlayFrame("fraHelpIntPortion", "Help on the interest portion of income ", "#FFC0FF", page, 8415, 4575);
    Label2 = new QLabel(kHelpInterestText, fraHelpIntPortion);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setFont(twelve);
    Label2->setGeometry(TwipsRect(120, 420, 8175, 3600));
    cmdOkHelpIntPortInc = new QPushButton("&OK", fraHelpIntPortion);
    cmdOkHelpIntPortInc->setObjectName("cmdOkHelpIntPortInc");
    cmdOkHelpIntPortInc->setAccessibleName("OK: Help on the interest portion");
    cmdOkHelpIntPortInc->setGeometry(TwipsRect(3720, 4080, 975, 375));
    addPanel(fraHelpIntPortion, cmdOkHelpIntPortInc);
    connect(cmdHelpIntPort, &QPushButton::clicked, this, [this] {
        showFrameAt(fraHelpIntPortion, 120, 720);
        cmdOkHelpIntPortInc->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdOkHelpIntPortInc, &QPushButton::clicked, this, [this] {
        fraHelpIntPortion->hide();
        cmdHelpIntPort->setFocus(Qt::OtherFocusReason);
    });

    // The income schedule grid gets its own object names and a grey band, so it can be told apart
    // from the investment tab's grid.
    fraGridIncSh = new AmortGrid(page);
    fraGridIncSh->setObjectName("fraGridIncSh");
    fraGridIncSh->setStyleSheet("QFrame#fraGridIncSh { background-color: #C0C0C0; }");
    fraGridIncSh->grdPayments->setObjectName("grdIncShares");
    fraGridIncSh->grdPayments->setAccessibleName("Income schedule");
    fraGridIncSh->cmdGridClose->setObjectName("cmdGridCloseIncSh");
    connect(fraGridIncSh->cmdGridClose, &QPushButton::clicked, this, [this] {
        fraGridIncSh->hide();
        fraGridIncSh->grdPayments->clearContents();
    });

    // This tab has its own print frame. Its buttons are renamed so that no two widgets in the
    // window share an object name with the other print frame.
    fraPrintIncSh = new PrintFrame(page);
    fraPrintIncSh->setObjectName("fraPrintIncSh");
    fraPrintIncSh->cmdPD->setObjectName("cmdPDIncSh");
    fraPrintIncSh->cmdVR->setObjectName("cmdVRIncSh");
    fraPrintIncSh->cmdPrintCancel->setObjectName("cmdPrintCancelIncSh");
    auto *options = new QVBoxLayout(fraPrintIncSh->options());
    options->setContentsMargins(0, 0, 0, 0);
    chkIncCommsIncSh = new QCheckBox("Include Fees", fraPrintIncSh->options());
    chkIncCommsIncSh->setObjectName("chkIncCommsIncSh");
    chkIncCommsIncSh->setAccessibleName("Include Fees");
    chkIncAmortIncSh = new QCheckBox("Include Amortization", fraPrintIncSh->options());
    chkIncAmortIncSh->setObjectName("chkIncAmortIncSh");
    chkIncAmortIncSh->setAccessibleName("Include Amortization");
    // Only the fees option is offered here. The box exists but is kept hidden, and printIncomeTo
    // does not read it.
    chkIncAmortIncSh->hide();
    options->addWidget(chkIncCommsIncSh);
    options->addWidget(chkIncAmortIncSh);
    options->addStretch();
    connect(fraPrintIncSh, &PrintFrame::printTo, this, &frmUnitTrusts::printIncomeTo);

    // Tab runs through the five inputs, the two help buttons and then the button row. The chain
    // continues into the frequency options, as linked in the constructor.
    QList<QWidget *> order{numInvestAmount, numGrowthRate, numInitPercRequire, numAnnIncEsca, numEffTaxRate,
                           cmdHelpTaxRates, cmdHelpIntPort,   cmdOKIncSh,         cmdCalculateIncSh,
                           cmdAmortIncSh,   cmdGraphIncSh,    cmdPrintIncSh,      cmdDefaultRatesIncSh};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmUnitTrusts::onLoad()
{
    Form_Load();
}

void frmUnitTrusts::onActivate()
{
    // After a new assessment, a load or an import the inputs are the reset
    // ones: show them, so nothing is computed from figures not on screen.
    fillInputs();
}

// Copies the investment and income inputs from g into their edits and sets the frequency option.
// All values are read into locals before any edit is set, so the edits show the figures g held
// when the call began.
void frmUnitTrusts::fillInputs()
{
    const double lump = g.gUTLumpSum, annual = g.gUTAnnualPayment, monthly = g.gUTMonthlyPayment,
                 term = g.gUTTermMonths, rate = g.gUTGrowthRate, esc = g.gUTInvestEscalation;
    numLumpsum->setValue(lump);
    numAnnPay->setValue(annual);
    numMonPay->setValue(monthly);
    numTerm->setValue(term);
    numIntRate->setValue(rate);
    numPremEsc->setValue(esc);
    const double amount = g.gIncShInvestAmount, growth = g.gIncShGrowthRate, income = g.gIncShInitPercRequire,
                 escalation = g.gIncShIncomeEscalation, tax = g.gIncShEffTaxRate;
    numInvestAmount->setValue(amount);
    numGrowthRate->setValue(growth);
    // The nominal rate always follows the growth shown, even when the edit
    // already held it.
    if (const auto n = SetIncShGrowthRate(growth)) IncShNominalRate = *n;
    numInitPercRequire->setValue(income);
    numAnnIncEsca->setValue(escalation);
    numEffTaxRate->setValue(tax);
    // The income frequency in use, without running the options' handler.
    (g.gIncShPayFrequency == QLatin1String("annually") ? optAnnually : optMonthly)->setChecked(true);
}

// Runs once on load. It reads the stored rates, fills the inputs, computes the investment tab,
// fills the income rate edits and then runs the income projection and grid.
void frmUnitTrusts::Form_Load()
{
    // An empty string means the rates were read. Otherwise it is the message to show.
    const QString why = ReadUnitTrustRates(g.gSettingsDbPath);
    QObject *run = registry();
    // The message is shown only if the run's registry has not been marked yet. Without a registry
    // there is nowhere to keep the mark, so the message is shown on every load.
    if (!why.isEmpty() && !(run && run->property(kRatesReadFailureTold).toBool())) {
        if (run) run->setProperty(kRatesReadFailureTold, true);
        MsgBox(why, MsgButtons::Ok, MsgIcon::Exclamation, "Unit Trusts");
    }
    // The five income rates are copied from g before the inputs are filled and computed, and these
    // copies are what the rate edits receive.
    const double rates[] = {g.gIncShInitCom, g.gIncShInitAdminFee, g.gIncShAnnDivBonus, g.gIncShAnnManFee,
                            g.gIncShTrailComm};
    fillInputs();
    InvestProCalc();
    NumericEdit *rateEdits[] = {numInitCom, numInitAdminFee, numAnnDivBonus, numAnnManFee, numTrailComm};
    for (int i = 0; i < 5; ++i) rateEdits[i]->setValue(rates[i]);
    cmdCalculateIncSh_Click();
    // The grid is filled from IncSh even when the projection above stopped early, in which case
    // cmdCalculateIncSh_Click leaves the grid untouched.
    FillIncomeGrid();
}

// Recomputes the investment projection and shows it. LastEMVReinvested records the reinvested EMV,
// and Amortization and Graph check it before they run.
void frmUnitTrusts::InvestProCalc()
{
    withHourglass([this] {
        LastEMVReinvested = EMVCALC();
        // With no regular payments there is nothing to escalate, so the escalation is shown as 0.
        if (g.gUTMonthlyPayment == 0 && g.gUTAnnualPayment == 0) numPremEsc->setValue(0);
        numAns1->setValue(g.gUTTotalInvested);
        numAns2->setValue(g.gUTEMVCapGrowth);
        numAns3->setValue(g.gUTEMVReinvested);
        // The carry-over on the income tab is shown for a positive EMV and hidden for exactly 0. A
        // negative EMV leaves it as it was.
        if (g.gUTEMVReinvested > 0) {
            numEMVReDivs->setValue(g.gUTEMVReinvested);
            numEMVReDivs->show();
        } else if (g.gUTEMVReinvested == 0) {
            numEMVReDivs->hide();
        }
    });
}

// Recomputes first. A result of 0 or less shows no grid, returns focus to the lump sum and
// restores the cursor before returning.
void frmUnitTrusts::cmdAmort_Click()
{
    setCursor(Qt::WaitCursor);
    LastEMVReinvested = EMVCALC();
    if (LastEMVReinvested <= 0) {
        numLumpsum->setFocus(Qt::OtherFocusReason);
        unsetCursor();
        return;
    }
    g.gAmortPointCount = g.gUTTermMonths;
    // One row per month, indexed from 1, for at most kUTMaxTerm months. A 24-month term gives 24
    // rows, with a scroll bar because that is more than 10.
    const int n = std::min<int>(g.gAmortPointCount, kUTMaxTerm);
    QList<QStringList> rows;
    for (int m = 1; m <= n; ++m)
        rows << QStringList{FormatMask(m, "##"), FormatMask(g.gUTTotalInvestedSeries[m].toDouble(), kMonthMask),
                            FormatMask(g.gUTEMVCapGrowthSeries[m].toDouble(), kMonthMask),
                            FormatMask(g.gUTEMVReinvestedSeries[m].toDouble(), kMonthMask)};
    AmortGrid::Layout layout;
    layout.headings = {" Month ", "    Total investment made  ", "    Capital growth     ",
                       "   +Re-invested Divs.  "};
    layout.widthFactors = {1.3, 1.0, 1.0, 1.0};
    layout.scrollBar = n > 10;
    layout.shortExtraTwips = 375;
    fraGrid->showRows(layout, rows);
    fraGrid->grdPayments->setStyleSheet("QTableWidget { background-color: #FFC0FF; }");
    unsetCursor();
}

// Uses LastEMVReinvested from the last calculation without recomputing it. The graph is drawn only
// when that value is positive and a window registry exists.
void frmUnitTrusts::cmdGraph_Click()
{
    if (LastEMVReinvested <= 0) {
        numLumpsum->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!registry()) return;
    // The graph's variant goes into arrays of its own: the projection on
    // screen, its series and LastEMVReinvested stay as they are.
    EMVGraphSeries series;
    if (!EMVGraphCALC(series)) {
        numLumpsum->setFocus(Qt::OtherFocusReason);
        return;
    }
    calculators::ShowGraph(*registry(), [&series](calculators::frmGraph &graph) {
        graph.EMVGraph(series.total, series.capGrowth, series.reinvested, g.gUTTermMonths, g.gAmortPointCount);
    });
}

// PrintUnitTrust recomputes the projection. LastEMVReinvested and the three result edits are then
// refreshed from it before the printout goes to the chosen target, and the print frame closes.
void frmUnitTrusts::printUnitTrust(int target)
{
    setCursor(Qt::WaitCursor);
    const UnitTrustPrintout out =
        PrintUnitTrust(calculators::CalculatorPrintDb(), chkIncComms->isChecked(), PrintWithAmort == 1);
    LastEMVReinvested = out.lastEMVReinvested;
    numAns1->setValue(g.gUTTotalInvested);
    numAns2->setValue(g.gUTEMVCapGrowth);
    numAns3->setValue(g.gUTEMVReinvested);
    unsetCursor();
    runPrintout(out, target);
    fraPrint->hide();
}

// The sentence is hidden first, so a projection that fails leaves it hidden and the grid
// unchanged.
void frmUnitTrusts::cmdCalculateIncSh_Click()
{
    Label1_6->hide();
    IncSh = RunIncomeProjection(IncShNominalRate);
    if (!IncSh.projected) return;
    FillIncomeGrid();
    // The sentence is built from the months the projection lasted.
    Label1_6->setText(YearsOfIncomeSentence(IncSh.month));
    Label1_6->show();
}

// Puts one row per yearly point into the four visible columns, centred, with new items each call.
void frmUnitTrusts::FillIncomeGrid()
{
    withHourglass([this] {
        const auto points = YearlyPoints(IncSh);
        for (int r = 0; r < kYearlyPointCount; ++r) {
            const YearlyPoint &pt = points[r];
            // With 'g' format and 15 digits a whole year prints without decimals, so 5 shows as
            // "5", padded with spaces to centre it in the cell.
            const QString cells[] = {QStringLiteral("     ") + QString::number(pt.year, 'g', 15) +
                                         QStringLiteral("    "),
                                     FormatMask(pt.income, kTableMask), FormatMask(pt.capital, kTableMask),
                                     FormatMask(pt.tax, kTableMask)};
            for (int c = 0; c < 4; ++c) {
                auto *item = new QTableWidgetItem(cells[c]);
                item->setTextAlignment(Qt::AlignCenter);
                grdPaymentsIncSh->setItem(r, c, item);
            }
        }
    });
}

// Recalculates, then lists the schedule. The annual rows come from AnnualScheduleRows, and the
// monthly rows come from the income, capital and tax series in g.
void frmUnitTrusts::cmdAmortIncSh_Click()
{
    cmdCalculateIncSh_Click();
    setCursor(Qt::WaitCursor);
    const bool annual = g.gIncShPayFrequency == QLatin1String("annually");
    // The series are read from index 1. A row count of 241 gives monthly rows 1 to 240.
    const int lastRow = IncomeScheduleRowCount(IncSh) - 1;
    QList<QStringList> rows;
    if (annual) {
        for (const AnnualScheduleRow &row : AnnualScheduleRows(IncSh))
            rows << QStringList{FormatMask(row.year, "##"), FormatMask(row.income, kIncomeMask),
                                FormatMask(row.capital, kIncomeMask), FormatMask(row.tax, kIncomeMask)};
    } else {
        for (int r = 1; r <= lastRow; ++r)
            rows << QStringList{FormatMask(r, "##"), FormatMask(g.gIncShIncomeSeries[r], kIncomeMask),
                                FormatMask(g.gIncShCapitalSeries[r], kIncomeMask),
                                FormatMask(g.gIncShTaxSeries[r], kIncomeMask)};
    }
    AmortGrid::Layout layout;
    layout.headings = {annual ? "  Year  " : " Month ", "   Income Drawn   ", "     Capital      ",
                       "Tax due on income"};
    layout.widthFactors = {1.3, 1.1, 1.1, 1.1};
    // A scroll bar is shown only when income lasted at least 12 months and there are more than 11
    // rows.
    layout.scrollBar = IncSh.month >= 12 && rows.size() > 11;
    layout.shortExtraTwips = 375;
    fraGridIncSh->showRows(layout, rows);
    unsetCursor();
}

// Nothing is drawn while either the amount or the required income is 0. Otherwise the projection
// is rerun, so the graph matches the inputs.
void frmUnitTrusts::cmdGraphIncSh_Click()
{
    if (g.gIncShInvestAmount == 0 || g.gIncShInitPercRequire == 0) return;
    cmdCalculateIncSh_Click();
    if (!registry()) return;
    const IncomeGraphData data = IncomeGraph(IncSh);
    // The graph's years and mode are passed through g; the draw call reads them back from there.
    g.gAmortGraphYears = static_cast<std::int16_t>(data.years);
    g.gAmortGraphMode = 2;
    auto *graph = calculators::ShowGraph(*registry(), [&data](calculators::frmGraph &graph) {
        graph.IncFromSharesAmortGraph(data.capital, data.income, data.tax, g.gAmortGraphMode, g.gAmortGraphYears,
                                      g.gAmortGraphYearsTotal);
    });
    // ShowGraph may return no window. When it does return one, the title is set on the graph and
    // on its sub-window if it has one.
    if (graph) {
        graph->setWindowTitle("Income from shares/units capital");
        if (graph->subWindow()) graph->subWindow()->setWindowTitle("Income from shares/units capital");
    }
}

// Builds the income printout before offering the print frame. A failure is reported and the frame
// is not shown.
void frmUnitTrusts::cmdPrintIncSh_Click()
{
    if (g.gIncShInvestAmount == 0 || g.gIncShInitPercRequire == 0) return;
    cmdCalculateIncSh_Click();
    setCursor(Qt::WaitCursor);
    const calculators::CalculatorPrintout out = PrintIncFromShares(calculators::CalculatorPrintDb(), IncSh);
    unsetCursor();
    if (!out.ok()) {
        report::ShowPrintoutFailed(out.error);
        return;
    }
    // The frame is centred across the window width: (kWidth − 3375) / 2.
    fraPrintIncSh->showAt((kWidth - 3375) / 2, 1440 - kStrip, 3375, 2175);
}

// Builds the fees printout with the fees choice and a flag that is true only when the target is 1,
// then sends it to the target and closes the frame.
void frmUnitTrusts::printIncomeTo(int target)
{
    setCursor(Qt::WaitCursor);
    const calculators::CalculatorPrintout out =
        PrintIncFromSharesFees(calculators::CalculatorPrintDb(), chkIncCommsIncSh->isChecked(), target == 1);
    unsetCursor();
    runPrintout(out, target);
    fraPrintIncSh->hide();
}

// Writes the current rates in g to the settings database. A non-empty result is the reason the
// save failed, and it is shown to the user.
void frmUnitTrusts::saveRates()
{
    const QString why = SaveUnitTrustRates(g.gSettingsDbPath);
    if (!why.isEmpty()) MsgBox(why, MsgButtons::Ok, MsgIcon::Exclamation, "Unit Trusts");
}

} // namespace rz::unit_trusts
