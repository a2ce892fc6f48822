/*
 * Builds the Income Details window: a tab widget whose first three tabs hold amount rows tied to
 * fields of the global `g`, and whose fourth is built by `buildBusinessTab`. Each editable row
 * writes its field and sets `g.gDataChanged` whenever its value changes. `onActivate` fills the
 * edits from `g` and restores the changed flag afterwards. Itemise buttons, keyed by index in
 * `cmdItemise`, open the itemise or capital gains window, and `ShowItemisedMarks` ticks their
 * marks and locks the edits of itemised groups. OK, Calculate, activation and unload each end in
 * `Calculations::CalculateAssessment`.
 */
#include "pages/ui/income_window.h"

#include "engine/redozozav_engine.h"
#include "pages/income_rules.h"
#include "pages/itemise_link.h"
#include "pages/ui/page_layout.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/yes_no_options.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace rz {

using namespace pages;

namespace {

// Upper bound of every amount edit; display rows run from its negative to it, so they can show
// losses.
constexpr double kMaxAmount = 999999999.99;
// Columns of an amount row, in twips from the tab's left edge.
constexpr int kGroupLeft = 240, kGroupWidth = 1695;
constexpr int kCaptionLeft = 1980, kCaptionWidth = 1335;
constexpr int kCodeLeft = 3600, kEditLeft = 4215, kEditWidth = 1755;
constexpr int kItemiseLeft = 6060, kItemiseWidth = 2055;
// The columns sit side by side: the itemise column ends at 6060 + 2055 = 8115, the mark at 8175 +
// 240 = 8415, and the info button starts at 8520.
constexpr int kMarkLeft = 8175, kInfoLeft = 8520;

// One entry per itemise button, looked up by `index` through `itemiseCaption`; `window` is the
// caption given to the opened list, and an empty `window` is left for index 10, which opens the
// capital gains window instead.
struct ItemiseCaption {
    int index;
    const char *button;
    const char *window;
    const char *spoken = nullptr; // a name of its own where the caption is only "Itemise"
};

// The itemise buttons and the captions of the lists they open.
constexpr ItemiseCaption kItemiseCaptions[] = {
    {1, "Itemise 4201 local interest ", "Itemising of 4201 - Interest Earned"},
    {2, "Itemise Income", "Itemising of - Income source"},
    {4, "4218 && 4216 Itemise", "Itemising of 4218 & 4216 - Foreign Interest/Dividends Income"},
    {5, "4222/3 Itemise", "Itemising of 4222/3 - Profit/Loss from Foreign Business / Trading Income"},
    {6, "0192/3 Itemise", "Itemising of 0192/3 - Profit/Loss from Foreign Farming Income"},
    {7, "4228/9 Itemise", "Itemising of 4228/9 - Profit/Loss from Other Foreign Income"},
    {8, "4230 Itemise", "Itemising of 4230 - Profit from Controlled Foreign Company Income"},
    {9, "4113 - 4111   Itemise",
     "Itemising of 4113/2/1 - Foreign tax credits i.r.o. : Interest, Dividends && Other Income"},
    {10, "C.G.T. Calculator", ""},
    {11, "Itemise", "Itemising of 4114 - Foreign tax credit in respect of foreign capital gain.",
     "Itemise 4114 Foreign tax credit on foreign capital gain"},
    {12, "Itemise",
     "Itemising of income which you consider to be non-taxable(excluding, local dividends & code 3696).",
     "Itemise Non-taxable income"},
    {13, "Itemise", "Itemising of Local (SA) dividends received (Tax-free).", "Itemise Local (SA) dividends"},
    {14, "Itemise", "Itemising of Real Estate Investment Trust (REIT's) Income.", "Itemise REIT's"},
};

// What each information button explains, for its name.
QString infoTopic(int index)
{
    // Indexes with no case get an empty name; the shown callers use 0 and 4 to 10.
    switch (index) {
    case 0: return QStringLiteral("Local Income");
    case 4: return QStringLiteral("Local bank interest");
    case 5: return QStringLiteral("Foreign Interest & Dividends");
    case 6: return QStringLiteral("Foreign tax credits");
    case 7: return QStringLiteral("Capital Gain/Loss");
    case 8: return QStringLiteral("Other receipts, code 4214");
    case 9: return QStringLiteral("Non-taxable income");
    case 10: return QStringLiteral("Local (SA) dividends");
    case 11: return QStringLiteral("Other allowances description");
    case 12: return QStringLiteral("Ring-fencing Losses");
    default: return QString();
    }
}

// Linear search of the table; an index that is not listed (3, say) falls back to the first entry,
// the 4201 caption, so callers always get a valid reference.
const ItemiseCaption &itemiseCaption(int index)
{
    for (const ItemiseCaption &c : kItemiseCaptions)
        if (c.index == index) return c;
    return kItemiseCaptions[0];
}

// An amount row: caption (with a group caption before it when given), the
// SARS code box, and the edit, which writes its variable as it changes.
NumericEdit *amountRow(QWidget *tab, const char *name, const char *group, const char *caption, const char *code,
                       int top, double &variable, double min = 0)
{
    // The edit accepts `min` to `kMaxAmount`; every caller but the farming row keeps the default
    // `min` of 0, so losses there are entered as positive amounts.
    NumericEdit *edit = PlaceTwips(AmountEdit(tab, QLatin1String(name), min, kMaxAmount), kEditLeft, top,
                                   kEditWidth, 285);
    const QString text = QString::fromLatin1(caption);
    // A non-null group gives the two-column layout; an empty group ("") draws no group caption but
    // still builds the accessible name from it, which is why callers rename those Loss rows
    // afterwards.
    if (group) {
        if (*group) Caption(tab, QString::fromLatin1(group), kGroupLeft, top + 15, kGroupWidth);
        edit->setAccessibleName(ShownCaption(QString::fromLatin1(group)).trimmed() + QLatin1Char(' ')
                                + ShownCaption(text).trimmed());
        Caption(tab, text, kCaptionLeft, top + 15, kCaptionWidth, 255, edit);
    } else {
        // Without a code box the caption may run up to the edit: 4215 - 240 - 60 = 3915 twips;
        // with one it stops before the box: 3600 - 240 - 60 = 3300.
        const int width = (code ? kCodeLeft : kEditLeft) - kGroupLeft - 60;
        QLabel *label = Caption(tab, text, kGroupLeft, top + 15, width, 255, edit);
        // A caption too wide for one line wraps: the label moves up 120 twips and grows to 480
        // tall, spanning roughly top - 105 to top + 375 around the 285-twip row.
        if (label->sizeHint().width() > label->width()) {
            label->setWordWrap(true);
            label->setGeometry(label->x(), label->y() - Twips(120), label->width(), Twips(480));
        }
    }
    if (code) CodeBox(tab, QString::fromLatin1(code), kCodeLeft, top);
    // `variable` is captured by reference, so it must outlive the edit; every caller passes a
    // field of `g`. The edit is the context object, so the connection ends with it.
    QObject::connect(edit, &NumericEdit::valueChanged, edit, [&variable](double value) {
        variable = value;
        g.gDataChanged = 1;
    });
    return edit;
}

// A read-only yellow row with no bound variable; its value is written only by `onActivate`, and it
// has no code box.
NumericEdit *displayRow(QWidget *tab, const char *name, const char *group, const char *caption, int top)
{
    NumericEdit *edit = PlaceTwips(AmountEdit(tab, QLatin1String(name), -kMaxAmount, kMaxAmount), kEditLeft, top,
                                   kEditWidth, 285);
    MakeDisplayOnly(edit);
    MakeYellow(edit);
    const QString text = QString::fromLatin1(caption);
    if (group) {
        Caption(tab, QString::fromLatin1(group), kGroupLeft, top + 15, kGroupWidth);
        Caption(tab, text, kCaptionLeft, top + 15, kCaptionWidth, 255, edit);
    } else {
        Caption(tab, text, kGroupLeft, top + 15, kCodeLeft - kGroupLeft - 60, 255, edit);
    }
    return edit;
}

// `row` names the row the question stands on: the two questions read alike.
YesNoOptions *ringFence(QWidget *tab, const char *name, const char *row, int top, QLabel *&label)
{
    // The options stand right of the ring-fence caption in the itemise column and start disabled,
    // together with their label; the `set...RingFenceAsked` methods enable them. `label` is
    // returned through the reference so the caller's member holds it.
    auto *options = PlaceTwips(new YesNoOptions(tab), kItemiseLeft + 1680, top - 45, 1620, 375);
    options->setObjectName(QLatin1String(name));
    options->setAccessibleName(QLatin1String(row) + QStringLiteral(" Ring-fence Loss?"));
    options->yesButton()->setObjectName(QLatin1String(name) + QStringLiteral("Yes"));
    options->noButton()->setObjectName(QLatin1String(name) + QStringLiteral("No"));
    label = Caption(tab, QStringLiteral("Ring-fence Loss?"), kItemiseLeft, top + 15, 1650, 255, options);
    options->setEnabled(false);
    label->setEnabled(false);
    return options;
}

} // namespace

// The tabs are built before the connections below, because those connections and the itemise loop
// use widgets that the build methods create and register.
frmIncome::frmIncome()
{
    setWindowTitle(QStringLiteral("Income Details"));
    setFixedSize(TwipsSize(9600, 8520));

    SSIndexTab1 = PlaceTwips(new QTabWidget(this), 60, 60, 9480, 7845);
    SSIndexTab1->setObjectName(QStringLiteral("SSIndexTab1"));
    auto *income = new QWidget;
    auto *foreign = new QWidget;
    auto *capital = new QWidget;
    businessTab = new QWidget;
    SSIndexTab1->addTab(income, QStringLiteral("Income"));
    SSIndexTab1->addTab(foreign, QStringLiteral("Foreign Inc."));
    SSIndexTab1->addTab(capital, QStringLiteral("Cap. Gain/Loss, Other ..."));
    SSIndexTab1->addTab(businessTab, QStringLiteral("Local Business Trade && Prof. Income."));
    buildIncomeTab(income);
    buildForeignTab(foreign);
    buildCapitalGainTab(capital);
    buildBusinessTab(businessTab);

    cmdOk = PlaceTwips(new QPushButton(QStringLiteral("&OK"), this), 5100, 8010, 1335, 375);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCalculate = PlaceTwips(new QPushButton(QStringLiteral("&Calculate"), this), 6540, 8010, 1335, 375);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdHelp = PageHelpButton(this, 8010);
    setDefaultButton(cmdOk);

    // `fraInfo` is the panel that `cmdInfo_Click` fills.
    fraInfo = new InfoPanel(this, 1013, 7575);
    addPanel(fraLBTLookUp, cmdLBTCloseLookUp);
    addPanel(fraLBTPrint, cmdLBTCancel);

    // OK recalculates before closing the page.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        Calculations::CalculateAssessment();
        unloadMe();
    });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    // The business tab has a Calculate of its own.
    connect(SSIndexTab1, &QTabWidget::currentChanged, this,
            [this](int tab) { cmdCalculate->setEnabled(tab >= 0 && tab <= 2); });

    // The loss amounts decide whether each ring-fence question may be answered.
    connect(numRoyal4213, &NumericEdit::valueChanged, this, [this](double value) { setRoyaltyRingFenceAsked(value); });
    connect(numFarmProfitLoss, &NumericEdit::valueChanged, this, [this](double value) { setFarmRingFenceAsked(value); });
    // The answer is stored as it comes; `onActivate` puts it back on the options only when it lies
    // in 0 to 2.
    connect(optRoyaltyRingFence, &YesNoOptions::clicked, this, [](int answer) {
        g.gRolatyRingFenceYesNo = static_cast<std::int16_t>(answer);
        g.gDataChanged = 1;
    });
    connect(optFarmRingFence, &YesNoOptions::clicked, this, [](int answer) {
        g.gFarmRingFenceYesNo = static_cast<std::int16_t>(answer);
        g.gDataChanged = 1;
    });

    // Button 10 needs only the capital gains window to be available; every other button needs the
    // itemise window.
    const bool itemiseEditor = WindowAvailable(kItemiseWindow);
    for (auto it = cmdItemise.cbegin(); it != cmdItemise.cend(); ++it) {
        const int index = it.key();
        it.value()->setEnabled(WindowAvailable(index == 10 ? kCapitalGainsWindow : kItemiseWindow)
                               && (index == 10 || itemiseEditor));
        connect(it.value(), &QPushButton::clicked, this, [this, index] { cmdItemise_Click(index); });
    }
}

// Registers the button in `cmdItemise` under `index` and its mark in `Image1`, which
// `ShowItemisedMarks` reads by mark number.
QPushButton *frmIncome::itemiseButton(QWidget *parent, int index, int top, int height)
{
    const auto &caption = itemiseCaption(index);
    auto *button = PlaceTwips(new QPushButton(QString::fromLatin1(caption.button), parent), kItemiseLeft, top,
                              kItemiseWidth, height);
    button->setObjectName(QStringLiteral("cmdItemise%1").arg(index));
    FitText(button);
    if (caption.spoken) button->setAccessibleName(QString::fromLatin1(caption.spoken));
    cmdItemise.insert(index, button);
    // Index 2's mark is number 3; every other mark has its button's number.
    const int markIndex = index == 2 ? 3 : index;
    // The 240-twip mark is centred on the button: for a height of 615 it sits (615 - 240) / 2 =
    // 187 twips below the button's top.
    auto *mark = PlaceTwips(new MarkLabel(parent), kMarkLeft, top + (height - 240) / 2, 240, 240);
    mark->setObjectName(QStringLiteral("Image1_%1").arg(markIndex));
    Image1.insert(markIndex, mark);
    return button;
}

// A negative `left` puts the button in the info column; the button is registered in `cmdInfo`
// under `index`.
void frmIncome::infoButton(QWidget *parent, int index, int top, int left)
{
    QPushButton *button =
        InfoButton(parent, QStringLiteral("cmdInfo%1").arg(index), left < 0 ? kInfoLeft : left, top, infoTopic(index));
    cmdInfo.insert(index, button);
    connect(button, &QPushButton::clicked, this, [this, index] { cmdInfo_Click(index); });
}

// Every widget named in the tab order below must be created earlier in this method, since they are
// fetched back from `cmdInfo` and `cmdItemise`.
void frmIncome::buildIncomeTab(QWidget *tab)
{
    Heading(tab, QStringLiteral("Income"), 120, 180, 6000);
    infoButton(tab, 0, 165);
    numLocIncome = amountRow(tab, "numLocIncome", nullptr, "Local Income", nullptr, 540, g.gLocIncome);
    numLocTaxPaid = amountRow(tab, "numLocTaxPaid", nullptr, "Taxes paid on Local Income", nullptr, 900, g.gLocTaxPaid);
    // The height 645 spans both rows it covers: from 540 to 900 + 285 = 1185.
    itemiseButton(tab, 2, 540, 645);
    numAssLossBFInc = displayRow(tab, "numAssLossBFInc", nullptr, "Assessed loss b/fwd", 1260);
    numAssLossEntered =
        amountRow(tab, "numAssLossEntered", nullptr, "Assessed loss b/fwd", nullptr, 1620, g.gAssLossEntered);
    // Both loss rows share a caption, so the imported, display-only one is given a distinct
    // accessible name.
    numAssLossBFInc->setAccessibleName(QStringLiteral("Assessed loss b/fwd (imported)"));

    Heading(tab, QStringLiteral("Local bank interest (taxable && tax-free)"), 120, 2160, 6000);
    infoButton(tab, 4, 2145);
    numInterestInc4201 = amountRow(tab, "numInterestInc4201", nullptr, "Local bank interest", "4201", 2520, g.gINC4A);
    // The longest caption of the itemise buttons takes two lines.
    itemiseButton(tab, 1, 2505, 525);

    // Each section's information button before its figures.
    QWidget *order[] = {cmdInfo[0], numLocIncome, numLocTaxPaid, cmdItemise[2], numAssLossEntered,
                        cmdInfo[4], numInterestInc4201, cmdItemise[1]};
    // Each entry is chained to the one before it, starting at the second entry, so focus follows
    // the array from top to bottom.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmIncome::buildForeignTab(QWidget *tab)
{
    Heading(tab, QStringLiteral("     FOREIGN INCOME (excluding CGT)"), 120, 150, 6000);
    infoButton(tab, 5, 135);
    Heading(tab, QStringLiteral("  Gross foreign income - Rands only"), 120, 480, 6000);
    num4218ForInterest = amountRow(tab, "num4218ForInterest", nullptr, "Foreign Interest", "4218", 780, g.gINC4C);
    num4216ForDivInc = amountRow(tab, "num4216ForDivInc", nullptr, "Foreign dividends", "4216", 1110, g.gINC4B);
    itemiseButton(tab, 4, 780, 615);

    Heading(tab, QStringLiteral("  Taxable foreign income - Rands only"), 120, 1530, 6000);
    num4222ProfBuss = amountRow(tab, "num4222ProfBuss", "Business / Trading", "Profit", "4222", 1830, g.gProfBuss4222);
    // The empty group leaves the Loss row under the Profit row's group caption; the next line
    // replaces its accessible name.
    num4223LossBuss = amountRow(tab, "num4223LossBuss", "", "Loss", "4223", 2160, g.gLossBuss4223);
    num4223LossBuss->setAccessibleName(QStringLiteral("Business / Trading Loss"));
    itemiseButton(tab, 5, 1830, 615);
    num0192ProfFarm = amountRow(tab, "num0192ProfFarm", "Farming", "Profit", "0192", 2580, g.gProfFarm0192);
    num0193LossFarm = amountRow(tab, "num0193LossFarm", "", "Loss", "0193", 2910, g.gLossFarm0193);
    num0193LossFarm->setAccessibleName(QStringLiteral("Farming Loss"));
    itemiseButton(tab, 6, 2580, 615);
    num4228ProfOther = amountRow(tab, "num4228ProfOther", "Other", "Profit", "4228", 3330, g.gProfOther4228);
    num4229LossOther = amountRow(tab, "num4229LossOther", "", "Loss", "4229", 3660, g.gLossOther4229);
    num4229LossOther->setAccessibleName(QStringLiteral("Other Loss"));
    itemiseButton(tab, 7, 3330, 615);
    num4230ProfCFC = amountRow(tab, "num4230ProfCFC", "CFC", "Profit", "4230", 4080, g.gProfCFC4230);
    itemiseButton(tab, 8, 4065);

    Heading(tab, QStringLiteral("  Foreign tax credits i.r.o. :"), 120, 4560, 6000);
    infoButton(tab, 6, 4545);
    // The button for index 6 is made and registered, but this heading shows no information button.
    cmdInfo[6]->hide();
    num4113ForTaxCreditInterest =
        amountRow(tab, "num4113ForTaxCreditInterest", nullptr, "Foreign interest", "4113", 4860, g.gTP6I);
    num4112ForTaxCreditDiv = amountRow(tab, "num4112ForTaxCreditDiv", nullptr, "Foreign dividends", "4112", 5190, g.gTP6D);
    num4111ForTaxCredit = amountRow(tab, "num4111ForTaxCredit", nullptr, "Other foreign income", "4111", 5520, g.gTP6);
    num4113ForTaxCreditInterest->setAccessibleName(QStringLiteral("Foreign tax credit: Foreign interest"));
    num4112ForTaxCreditDiv->setAccessibleName(QStringLiteral("Foreign tax credit: Foreign dividends"));
    // The height 945 spans all three credit rows: from 4860 to 5520 + 285 = 5805.
    itemiseButton(tab, 9, 4860, 945);

    QWidget *order[] = {num4218ForInterest, num4216ForDivInc, cmdItemise[4], num4222ProfBuss, num4223LossBuss,
                        cmdItemise[5], num0192ProfFarm, num0193LossFarm, cmdItemise[6], num4228ProfOther,
                        num4229LossOther, cmdItemise[7], num4230ProfCFC, cmdItemise[8],
                        num4113ForTaxCreditInterest, num4112ForTaxCreditDiv, num4111ForTaxCredit, cmdItemise[9]};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmIncome::buildCapitalGainTab(QWidget *tab)
{
    Heading(tab, QStringLiteral("     CAPITAL GAIN / LOSS"), 120, 120, 6000);
    infoButton(tab, 7, 105);
    num4250CapGain = amountRow(tab, "num4250CapGain", "Local", "Profit", "4250", 420, g.gCapGain4250);
    num4251CapGain = amountRow(tab, "num4251CapGain", "Local", "Loss", "4251", 750, g.gCapGain4251);
    num4252ForeignCapGain = amountRow(tab, "num4252ForeignCapGain", "Foreign", "Profit", "4252", 1080,
                                      g.gForeignCapGain4252);
    num4253ForeignCapGain = amountRow(tab, "num4253ForeignCapGain", "Foreign", "Loss", "4253", 1410,
                                      g.gForeignCapGain4253);
    // The four gain edits are yellow even though they can be typed in.
    for (NumericEdit *gain : {num4250CapGain, num4251CapGain, num4252ForeignCapGain, num4253ForeignCapGain})
        MakeYellow(gain);
    // Index 10 is the C.G.T. Calculator, which `cmdItemise_Click` sends to the capital gains
    // window.
    itemiseButton(tab, 10, 405, 615);
    numQYCGTTotal = displayRow(tab, "numQYCGTTotal", nullptr, "CG Added to Income", 1740);
    numCarryOverCapGain = displayRow(tab, "numCarryOverCapGain", nullptr, "CG Carried Forward", 2070);
    num4114ForCGTDed = amountRow(tab, "num4114ForCGTDed", nullptr, "Foreign tax credit in respect of foreign capital gain",
                                 "4114", 2460, g.gForCGTTaxCred4114);
    itemiseButton(tab, 11, 2445);

    Heading(tab, QStringLiteral("     OTHER RECEIPTS AND ACCRUALS - Rands only"), 120, 2940, 6000);
    infoButton(tab, 8, 2925);
    numRoyal4212 = amountRow(tab, "numRoyal4212", "Royalties", "Profit", "4212", 3240, g.gRoyalOther);
    numRoyal4213 = amountRow(tab, "numRoyal4213", "", "Loss", "4213", 3570, g.gRoyal4213);
    numRoyal4213->setAccessibleName(QStringLiteral("Royalties Loss"));
    // The question stands on the Loss row; its label gets a name of its own after creation.
    optRoyaltyRingFence = ringFence(tab, "optRoyaltyRingFence", "Royalties", 3570, lblRoyaltyRingFence);
    lblRoyaltyRingFence->setObjectName(QStringLiteral("Label1_95"));
    numOther4214 = amountRow(tab, "numOther4214", nullptr, "Other", "4214", 3900, g.gOther4214);
    numRET4238 = amountRow(tab, "numRET4238", nullptr, "REIT's", "4238", 4230, g.gRET4238);
    itemiseButton(tab, 14, 4215);
    // The only amount row whose minimum is `-kMaxAmount`: a farming loss is entered as a negative
    // value, and that value drives `setFarmRingFenceAsked`.
    numFarmProfitLoss =
        amountRow(tab, "numFarmProfitLoss", nullptr, "Farming Profit / loss", nullptr, 4560, g.gFarmProfitLoss, -kMaxAmount);
    optFarmRingFence = ringFence(tab, "optFarmRingFence", "Farming", 4560, lblFarmRingFence);
    lblFarmRingFence->setObjectName(QStringLiteral("Label1_91"));
    numLBTIncome = displayRow(tab, "numLBTIncome", nullptr, "From LBT calculator", 4890);
    // The LBT figure is display-only; the caption points the user to the business tab, where it is
    // worked out.
    Caption(tab, QStringLiteral("Use Local Business Trade option on next TAB to calculate"), kItemiseLeft, 4830, 3300,
            450);

    Heading(tab,
            QStringLiteral("    INCOME WHICH YOU CONSIDER TO BE NON-TAXABLE (excluding, local dividends && code 3696  "
                           "       tax-free remuneration amounts on the IRP5 Income tax certificates screen)"),
            120, 5370, 8280, 690);
    infoButton(tab, 9, 5385);
    numLocDivTaxFree =
        amountRow(tab, "numLocDivTaxFree", nullptr, "Non-taxable income ", nullptr, 6120, g.gLocDivTaxFree);
    itemiseButton(tab, 12, 6105);
    Heading(tab, QStringLiteral("    LOCAL (SA) DIVIDENDS RECEIVED (TAX-FREE)"), 120, 6540, 6000);
    infoButton(tab, 10, 6525);
    numTaxFreeDivs = amountRow(tab, "numTaxFreeDivs", nullptr, "Local (SA) dividends received (Tax-free)  ", nullptr,
                               6840, g.gTaxFreeDivs);
    itemiseButton(tab, 13, 6825);

    QWidget *order[] = {cmdInfo[7], num4250CapGain, num4251CapGain, num4252ForeignCapGain, num4253ForeignCapGain,
                        cmdItemise[10], num4114ForCGTDed, cmdItemise[11], cmdInfo[8], numRoyal4212, numRoyal4213,
                        optRoyaltyRingFence->yesButton(), optRoyaltyRingFence->noButton(), numOther4214, numRET4238,
                        cmdItemise[14], numFarmProfitLoss, optFarmRingFence->yesButton(),
                        optFarmRingFence->noButton(), cmdInfo[9], numLocDivTaxFree, cmdItemise[12], cmdInfo[10],
                        numTaxFreeDivs, cmdItemise[13]};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

Qt::WindowFlags frmIncome::mdiFrameFlags() const
{
    // `CustomizeWindowHint` limits the frame to the hints named here: a title, a system menu and a
    // close button, with no minimize or maximize buttons.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

void frmIncome::setRoyaltyRingFenceAsked(double royaltyLoss)
{
    // The label and the options are always enabled or disabled together.
    const bool asked = RoyaltyRingFenceAsked(royaltyLoss);
    lblRoyaltyRingFence->setEnabled(asked);
    optRoyaltyRingFence->setEnabled(asked);
}

void frmIncome::setFarmRingFenceAsked(double farmProfitLoss)
{
    const bool asked = FarmRingFenceAsked(farmProfitLoss);
    lblFarmRingFence->setEnabled(asked);
    optFarmRingFence->setEnabled(asked);
}

void frmIncome::onLoad()
{
    // The designed place: the frame's top-left corner.
    moveTwips(0, 0);
}

void frmIncome::onActivate()
{
    // Filling the edits runs their handlers, which write the same values
    // back; showing the page is no change of the assessment.
    const std::int16_t changed = g.gDataChanged;
    auto &v = g;
    const std::pair<NumericEdit *, double> shown[] = {
        {numLocIncome, v.gLocIncome},
        {numLocTaxPaid, v.gLocTaxPaid},
        {numAssLossBFInc, v.gAssLossBFInc},
        {numAssLossEntered, v.gAssLossEntered},
        {numInterestInc4201, v.gINC4A},
        {num4218ForInterest, v.gINC4C},
        {num4216ForDivInc, v.gINC4B},
        {num4222ProfBuss, v.gProfBuss4222},
        {num4223LossBuss, v.gLossBuss4223},
        {num0192ProfFarm, v.gProfFarm0192},
        {num0193LossFarm, v.gLossFarm0193},
        {num4228ProfOther, v.gProfOther4228},
        {num4229LossOther, v.gLossOther4229},
        {num4230ProfCFC, v.gProfCFC4230},
        {num4113ForTaxCreditInterest, v.gTP6I},
        {num4112ForTaxCreditDiv, v.gTP6D},
        {num4111ForTaxCredit, v.gTP6},
        {num4250CapGain, v.gCapGain4250},
        {num4251CapGain, v.gCapGain4251},
        {num4252ForeignCapGain, v.gForeignCapGain4252},
        {num4253ForeignCapGain, v.gForeignCapGain4253},
        {numQYCGTTotal, v.gTACapGain},
        {numCarryOverCapGain, v.gCarryOverCapGain},
        {num4114ForCGTDed, v.gForCGTTaxCred4114},
        {numRoyal4212, v.gRoyalOther},
        {numRoyal4213, v.gRoyal4213},
        {numOther4214, v.gOther4214},
        {numRET4238, v.gRET4238},
        {numLocDivTaxFree, v.gLocDivTaxFree},
        {numTaxFreeDivs, v.gTaxFreeDivs},
    };
    // Each `setValue` runs the edit's handler, which writes the same value back to `g` and sets
    // the changed flag.
    for (const auto &[edit, value] : shown) edit->setValue(value);

    // A stored answer outside 0 to 2 leaves the options as they were.
    if (v.gRolatyRingFenceYesNo >= 0 && v.gRolatyRingFenceYesNo <= 2)
        optRoyaltyRingFence->setValue(v.gRolatyRingFenceYesNo);
    numFarmProfitLoss->setValue(v.gFarmProfitLoss);
    if (v.gFarmRingFenceYesNo >= 0 && v.gFarmRingFenceYesNo <= 2) optFarmRingFence->setValue(v.gFarmRingFenceYesNo);
    // Writing a value runs its handler even when it does not change: the
    // ring-fence questions follow the amounts shown.
    setRoyaltyRingFenceAsked(v.gRoyal4213);
    setFarmRingFenceAsked(v.gFarmProfitLoss);

    UpdateNetForeignBusIncome();
    showBusinessTabOnActivate();
    // The flag is restored before the itemise window is committed, so only the steps above are
    // kept from counting as a change.
    g.gDataChanged = changed;

    CommitOpenItemiseWindow();
    ShowItemisedMarks();
    Calculations::CalculateAssessment();
}

// Each group pairs an itemise flag with its mark number and the edits whose values the list
// supplies.
void frmIncome::ShowItemisedMarks()
{
    auto &v = g;
    const struct {
        std::int16_t flag;
        int mark;
        std::initializer_list<NumericEdit *> edits;
    } groups[] = {
        {v.gIInvIntInc, 1, {numInterestInc4201}},
        {v.gILump, 3, {numLocIncome, numLocTaxPaid}},
        {v.gItemiseForInvDivInc, 4, {num4218ForInterest, num4216ForDivInc}},
        {v.gItemise4222, 5, {num4222ProfBuss, num4223LossBuss}},
        {v.gItemise0192, 6, {num0192ProfFarm, num0193LossFarm}},
        {v.gItemise4228, 7, {num4228ProfOther, num4229LossOther}},
        {v.gItemise4230, 8, {num4230ProfCFC}},
        {v.gItemiseForTaxCredit, 9, {num4111ForTaxCredit, num4112ForTaxCreditDiv, num4113ForTaxCreditInterest}},
        {v.gICGT, 10, {}},
        {v.gItemiseForTaxCredCGT, 11, {num4114ForCGTDed}},
        {v.gItemiseNonTaxableInc, 12, {numLocDivTaxFree}},
        {v.gItemiseTaxFreeDivs, 13, {numTaxFreeDivs}},
        {v.gItemiseREITS, 14, {numRET4238}},
    };
    for (const auto &group : groups) {
        // Only a flag of exactly 1 counts as itemised: that shows a tick and makes the group's
        // edits read-only; any other value shows a cross and leaves them editable.
        const bool itemised = group.flag == 1;
        Image1[group.mark]->setMark(itemised ? Mark::Tick : Mark::Cross);
        for (NumericEdit *edit : group.edits) edit->setReadOnly(itemised);
    }
}

void frmIncome::cmdCalculate_Click()
{
    // The net foreign business income is brought up to date before the assessment uses it.
    UpdateNetForeignBusIncome();
    Calculations::CalculateAssessment();
}

void frmIncome::cmdItemise_Click(int index)
{
    // Any open itemise window is unloaded first, then the mode and income number are set in `g`
    // before the next window opens.
    UnloadItemiseWindow();
    g.gItemiseMode = QStringLiteral("IncomeScreen");
    g.gItemiseIncomeNo = VariantInteger(static_cast<std::int16_t>(index));
    if (index == 10) {
        OpenFromPage(this, kCapitalGainsWindow, QString());
        return;
    }
    // The caption comes from the table; an unlisted index would take the first entry's caption.
    OpenFromPage(this, kItemiseWindow, ShownCaption(QString::fromLatin1(itemiseCaption(index).window)));
}

void frmIncome::cmdInfo_Click(int index)
{
    const InfoText info = IncomeInfoText(index);
    // An index with no title shows nothing, and the panel keeps what it showed before.
    if (info.title.isEmpty()) return;
    fraInfo->showInfo(info.title, info.text);
}

void frmIncome::onUnload()
{
    // The business entry on display, the schedule's total, then the
    // assessment.
    LBTCALC();
    Calculations::CalculateAssessment();
}

} // namespace rz
