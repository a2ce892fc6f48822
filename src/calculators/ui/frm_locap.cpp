#include "calculators/ui/frm_locap.h"

#include "calculators/calculator_printouts.h"
#include "calculators/life_of_capital.h"
#include "calculators/ui/amort_grid.h"
#include "calculators/ui/frm_graph.h"
#include "engine/assessment_variables.h"
#include "platform/common/number_format.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/numeric_edit.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rz::calculators {

namespace {

constexpr const char *kYearMask = "### ### ###.00";
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 2700;
constexpr int kEditLeft = 2940;
constexpr int kEditWidth = 1800;
constexpr int kUnitLeft = 4800;
constexpr int kFirstRow = 240;
constexpr int kRowStep = 390;
// Inputs without a bound of their own still stop at a figure the screen can show.
constexpr double kUnbounded = 999999999999.0;

} // namespace

frmLOCap::frmLOCap() : CalculatorWindow("frmLOCap", "Life of Capital")
{
    setFixedSize(TwipsSize(kWidth, kHeight));
    struct Row {
        NumericEdit **edit;
        const char *name, *label, *unit;
        int decimals;
        double max;
        double *variable;
    };
    const Row rows[] = {
        {&sidbEdit13, "sidbEdit13", "Capital Amount invested", "R", 0, kUnbounded, &g.gLOCapCapital},
        {&sidbEdit14, "sidbEdit14", "Montly income required", "R", 0, kUnbounded, &g.gLOCapMonthlyIncome},
        {&sidbEdit15, "sidbEdit15", "Investment interest rate", "%p.a.", 3, kLOCapMaxIntRate, &g.gLOCapIntRate},
        {&sidbEdit16, "sidbEdit16", "Tax rate", "%", 0, kLOCapMaxTaxRate, &g.gLOCapTaxRate},
        {&sidbEdit17, "sidbEdit17", "Annual income escalation", "%p.a.", 3, kLOCapMaxEscalation,
         &g.gLOCapIncomeEscalation},
    };
    int row = 0;
    for (const Row &r : rows) {
        const int top = kFirstRow + row * kRowStep;
        double *variable = r.variable;
        NumericEdit *e = makeInput(r.name, r.decimals, 0, r.max, [variable](double v) { *variable = v; });
        e->setGeometry(TwipsRect(kEditLeft, top, kEditWidth, 300));
        caption(r.label, e, kLabelLeft, top + 15, kLabelWidth);
        auto *unit = new QLabel(r.unit, this);
        unit->setGeometry(TwipsRect(kUnitLeft, top + 15, 900, 285));
        *r.edit = e;
        ++row;
    }
    rangeMessage(sidbEdit16, "The maximum tax rate allowed is 40%", "Incorrect Tax Rate!");
    rangeMessage(sidbEdit17, "The maximum Annual income escalation allowed is 50%",
                 "Incorrect Annual Income Escalation!");
    reformatOnLeave(sidbEdit15);
    reformatOnLeave(sidbEdit17);

    const int resultTop = kFirstRow + 5 * kRowStep + 150;
    sidbEdit18 = makeResult("sidbEdit18", 0);
    sidbEdit18->setShownRange(0, kLOCapMoreThanShown); // "more than 45" shows 45
    Label10 = caption(LifeOfCapitalLabel(false), sidbEdit18, kLabelLeft, resultTop + 15, 3700);
    Label10->setObjectName("Label10_5");
    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    // The sentence runs on through the years field: the caption is as wide
    // as its longer form, its text ends at the field, and "years" follows.
    const QFontMetrics boldMetrics(bold);
    const int captionPixels = std::max(boldMetrics.horizontalAdvance(LifeOfCapitalLabel(true)),
                                       boldMetrics.horizontalAdvance(LifeOfCapitalLabel(false))) + 2;
    Label10->resize(captionPixels, Label10->height());
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int fieldLeft = Label10->x() + captionPixels + Twips(60);
    sidbEdit18->setGeometry(fieldLeft, Twips(resultTop), Twips(900), Twips(300));
    auto *years = new QLabel("years", this);
    years->setGeometry(sidbEdit18->geometry().right() + 1 + Twips(60), Twips(resultTop + 15), Twips(900), Twips(285));
    years->setFont(bold);

    const int top1 = 3000;
    const int top2 = 3420;
    cmdOkLC = button("cmdOkLC", "&OK", 120, top1, 1695);
    cmdLCCalculate = button("cmdLCCalculate", "&Calculate", 120, top2, 1695);
    cmdAmortLifeCap = button("cmdAmortLifeCap", "Amorti&zation", 1965, top1, 1695);
    cmdAmortGraph = button("cmdAmortGraph", "&Graph", 1965, top2, 1695);
    cmdPrint = button("cmdPrint", "&Print", 3810, top2, 1695);
    setDefaultButton(cmdLCCalculate);
    connect(cmdOkLC, &QPushButton::clicked, this, [this] { unloadMe(); });
    connect(cmdLCCalculate, &QPushButton::clicked, this, &frmLOCap::cmdLCCalculate_Click);
    connect(cmdAmortLifeCap, &QPushButton::clicked, this, &frmLOCap::cmdAmortLifeCap_Click);
    connect(cmdAmortGraph, &QPushButton::clicked, this, &frmLOCap::cmdAmortGraph_Click);
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { fraPrint->showAt((kWidth - 2775) / 2, 600, 2775, 2175); });

    fraGrid = new AmortGrid(this);
    connect(fraGrid->cmdGridClose, &QPushButton::clicked, fraGrid, &QWidget::hide);

    auto *optionsLayout = new QVBoxLayout(fraPrint->options());
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    Check1 = new QCheckBox("Include Amortization", fraPrint->options());
    Check1->setObjectName("Check1");
    Check1->setAccessibleName("Include Amortization");
    optionsLayout->addWidget(Check1);
    optionsLayout->addStretch();
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { PrintWithAmort = on ? 1 : 0; });
    connect(fraPrint, &PrintFrame::printTo, this, &frmLOCap::printTo);

    QList<QWidget *> order{sidbEdit13, sidbEdit14, sidbEdit15, sidbEdit16, sidbEdit17,
                           cmdOkLC, cmdLCCalculate, cmdAmortLifeCap, cmdAmortGraph, cmdPrint};
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    // Each column of figures with room for the widest it shows.
    LayOutFigureColumns(this);
}

void frmLOCap::onLoad()
{
    Form_Load();
}

void frmLOCap::Form_Load()
{
    const double capital = g.gLOCapCapital, income = g.gLOCapMonthlyIncome, rate = g.gLOCapIntRate,
                 tax = g.gLOCapTaxRate, escalation = g.gLOCapIncomeEscalation;
    sidbEdit13->setValue(capital);
    sidbEdit14->setValue(income);
    sidbEdit15->setValue(rate);
    sidbEdit16->setValue(tax);
    sidbEdit17->setValue(escalation);
    LCCalculate();
}

void frmLOCap::LCCalculate()
{
    const LifeOfCapitalResult r = calculators::LCCalculate();
    ProjectionYears = r.projectionYears;
    Label10->setText(LifeOfCapitalLabel(r.moreThan));
    sidbEdit18->setAccessibleName(Label10->text().simplified());
    sidbEdit18->setValue(r.shownYears);
}

bool frmLOCap::inputsMissing()
{
    if (g.gLOCapCapital != 0 && g.gLOCapMonthlyIncome != 0 && g.gLOCapIntRate != 0) return false;
    ProjectionYears = 0;
    cmdOkLC->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmLOCap::cmdAmortLifeCap_Click()
{
    if (inputsMissing()) return;
    ProjectionYears = FINDTERMLIFE();
    const int n = ProjectionYears;
    g.gAmortPointCount = static_cast<std::int16_t>(n);
    QList<QStringList> rows;
    for (int k = 1; k <= n; ++k)
        rows << QStringList{FormatMask(k, "##"), FormatMask(g.gLOCapCapitalByYear[k], kYearMask),
                            FormatMask(g.gLOCapInterestByYear[k], kYearMask),
                            FormatMask(g.gLOCapIncomeByYear[k], kYearMask)};
    AmortGrid::Layout layout;
    layout.headings = {" Year ", "       Capital       ", "      Interest       ", "     Required        "};
    layout.widthFactors = {1.2, 1.3, 1.4, 1.2};
    layout.scrollBar = n > 12;
    layout.shortExtraTwips = 350;
    fraGrid->showRows(layout, rows);
}

void frmLOCap::cmdAmortGraph_Click()
{
    if (inputsMissing()) return;
    cmdLCCalculate_Click();
    if (!registry()) return;
    const auto years = static_cast<std::int16_t>(ProjectionYears);
    ShowGraph(*registry(), [years](frmGraph &graph) {
        graph.EMVAmortGraph(g.gLOCapInterestByYear, g.gLOCapIncomeByYear, g.gLOCapCapitalByYear, years);
    });
}

void frmLOCap::printTo(int target)
{
    // The printout always carries the years of the inputs it prints.
    LCCalculate();
    const CalculatorPrintout printout = InvestmentPro(CalculatorPrintDb(), ProjectionYears, PrintWithAmort == 1);
    if (runPrintout(printout, target)) fraPrint->hide();
}

} // namespace rz::calculators
