#include "capital_gains/ui/cgt_window.h"

#include "capital_gains/ui/cgt_layout.h"

#include "capital_gains/asset_list.h"
#include "capital_gains/calculator_link.h"
#include "capital_gains/capital_gains.h"
#include "engine/assessment_variables.h"
#include "pages/itemise_link.h"
#include "platform/common/number_rules.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/window_registry.h"
#include "platform/windows/window_hooks.h"
#include "shell/ui/window_catalogue.h"

#include <QCheckBox>
#include <QColor>
#include <QPalette>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace rz {

using namespace cgt;

namespace {

constexpr double kMaxAmount = 999999999;
constexpr const char *kItemiseWindowName = "frmItemise";
constexpr const char *kIncomeWindowName = "frmIncome";
constexpr const char *kDescriptionTip =
    "Description Details are required to show the C.G.T. as itemised on the Income Screen";
constexpr const char *kInvalidDateText =
    "The date entered is not valid please enter a date using the dd/mm/yyyy format.";
constexpr const char *kEmptyDateText = "__/__/____";

// Columns of the asset rows, in twips.
// The rand sign stands close before its edit, so that the captions have
// room up to it.
constexpr int kCaptionLeft = 120, kCaptionWidth = 2750, kEditLeft = 3100, kEditWidth = 1400;
constexpr int kRandWidth = 140, kRandLeft = kEditLeft - kRandWidth;
constexpr int kItemiseLeft = 4560, kItemiseWidth = 800, kMarkLeft = 5400;
constexpr int kRightLeft = 5750, kRightWidth = 3070;
// The known-gain rows.
constexpr int kKnownLeft = 4750, kKnownWidth = 1300;
constexpr int kRowHeight = 285;

// The asset rows, top to bottom.
constexpr int kRowAcquired = 2130, kRowOrig = 2430, kRowAcq = 2730, kRowImpBefore = 3030, kRowAppVal = 3330,
              kRowDeemed = 3630, kRowImpAfter = 3930, kRowResidency = 4230, kRowSaleCost = 4530, kRowSold = 4830,
              kRowSell = 5130, kRowGain = 5430, kRowTotal = 5730, kRowButtons = 6150;

const char *const kItemiseModes[] = {"CGTAcqCost", "CGTImproveMade", "CGTSaleCost", "CGTImproveMadeBefore",
                                     "CGTAdditCapGain"};
const char *const kItemiseCaptions[] = {"Itemising of Acquisition costs",
                                        "Itemising of Improvements made after 01/10/2001",
                                        "Itemising of Sale costs",
                                        "Itemising of Improvements made before 01/10/2001",
                                        "Itemising of Capital Gains from Trust/s & Other Sources"};

struct InfoText {
    int index;
    const char *title;
    const char *text;
};

const InfoText kInfoTexts[] = {
    {0, "Capital Gains: Known Gain/Loss",
     "An asset will only qualify for CGT when you dispose of the asset.  If you have a tax certificate from a Trust or "
     "an Investment Fund stating that you earned a certain amount of "
     "income of a capital gain nature then you certainly do not need a fancy calculator to work out the gain.  You "
     "can enter a total right here for known local and/or foreign gains "
     "but, if you itemise these amounts, you can enter far more information."},
    {1, "Capital Gains: Type of Asset",
     "You can Add as many CGT transactions as you like simply by clicking on the Add button.  You can tell the "
     "program that the asset we are disposing "
     "of is unlisted or foreign shares, a primary residence, a small business sale or an Other asset such as a "
     "second property.  The program will apply all the relevant laws and exclusions."},
    {2, "Capital Gains: Partnerships",
     "In the case of a partnership, all partners who have a financial interest in the asset have a share in the "
     "profit and a share in any exclusion amount.  If 5 young guys buy a house "
     "together, and live in it as their primary residence, they each get a percentage share of the profit and a "
     "share of the primary residence exclusion when they sell the house.  Redozozav "
     "works it all out for you."},
    {3, "Capital Gains: Primary Residence",
     "The primary residence exclusion in this tax year is R2m.  This exclusion only applies to the first 2Ha of a "
     "primary residence.  If you buy a house for R2,000,000 and sell it for "
     "R2,600,000 making a profit/gain of R600,000 on the disposal of a primary residence of 3Ha then the R2m "
     "exclusion only applies to the first 2 Ha.  SARS says you made R200,000 profit "
     "per Ha so the exclusion is offset against the R400,000 profit on the first two Ha.  The R200,000 profit on "
     "the last Ha is fully taxable as a gain and will go towards capital gains tax."},
    {5, "Foreign Capital Gains: Primary Residence Residency Period",
     "Residency period' only applies to a primary residence.  If you rent out your primary residence for a period "
     "and then sell the property this could affect the amount of the "
     "capital gain.  The same thing could happen if you run a business from home and the business pays you for "
     "using space in your home.  The formula for determining how the "
     "'residency period' percentage affects your profit/gain is complex and, depending on the profit and the "
     "residency period percentage, the exclusion or the gain/profit could be adjusted."},
    {7, "Capital Capital Gains: Small Business Exemption",
     "The first R1.8m of profit on a small business is exempt from CGT provided that you are either over 55 or you "
     "were forced to sell the business because of ill health. The exemption "
     "is per person and not per business, the total value of all the taxpayer's businesses must not exceed R10m.  "
     "In the case of a partnership, each partner may be entitled to R1.8m provided "
     "that the sale of the business is finalised in 2 years. Any unused portion of the exempt amount may be "
     "carried forward to a possible future business sale provided that the total value of "
     "all sales are less than R10m.  Redozozav allows you to enter how much of the R1.8m exemption you qualify for "
     "with this transaction."},
};

// The topic of info button `index`: its panel's title without the
// "Capital Gains: " lead every title shares.
QString InfoTopic(int index)
{
    QString title;
    if (index == 4) title = QStringLiteral("Value on 01/10/2001");
    else if (index == 6) title = QStringLiteral("Excluded from COP Split");
    for (const InfoText &info : kInfoTexts)
        if (info.index == index) title = QString::fromLatin1(info.title);
    const qsizetype colon = title.indexOf(QStringLiteral(": "));
    return colon < 0 ? title : title.mid(colon + 2);
}

const char *const kValuationTexts[] = {
    "A) The 'Valuation' method where the base cost is known.  If you bought the asset before 1st October 2001 and "
    "had it valued on 1st October 2001, the valuation is the base cost.  A valuation lodged with SARS must be used: "
    "you cannot switch to the time-apportioned method later.  If you bought the asset after 1st October 2001, the "
    "base cost is the purchase price plus the acquisition costs.",
    "B) If you bought the asset before 1st October 2001 and never had it valued on 1st October 2001 then the TAB "
    "(Time Apportioned Base cost) formula must be used to give a deemed value, or base cost, on 1st October 2001.  "
    "Calloway works the deemed value out for you with the complex set of formulas in the 8th Schedule.",
    "C) If you cannot remember when you bought the asset or what you paid for it and you enter no date of purchase, "
    "no purchase price and no valuation amount, then 20% of the selling price becomes the base cost.",
};

const char *const kLossLimitationNote = "Calloway has determined, in \r\n"
                                        "terms of the \"Loss limitation\" \r\n"
                                        "clauses in the Act, that\r\n"
                                        "zero Capital Gain probably \r\n"
                                        "exists in this case but you \r\n"
                                        "may over-ride this calculation \r\n"
                                        "by manually entering a Capital \r\n"
                                        "Gain amount here if you wish.  \r\n"
                                        "Please press the F1 key \r\n"
                                        "for more HELP on this.\r\n";

double RoundShown(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::isfinite(value) ? std::round(value * scale) / scale : 0.0;
}

std::size_t at(int i)
{
    return static_cast<std::size_t>(i < 0 ? 0 : i);
}

ChildWindow *IncomePage()
{
    WindowRegistry *registry = Windows();
    return registry ? registry->loadedWindow(QString::fromLatin1(kIncomeWindowName)) : nullptr;
}

} // namespace

class frmCGTCalcIncome::Quiet {
public:
    explicit Quiet(frmCGTCalcIncome *w)
        : w_(w)
    {
        ++w_->quiet_;
    }
    ~Quiet() { --w_->quiet_; }
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;

private:
    frmCGTCalcIncome *w_;
};

frmCGTCalcIncome::frmCGTCalcIncome()
{
    setWindowTitle(QStringLiteral("Capital Gains Tax Calculator 2018"));
    setFixedSize(TwipsSize(8940, 6660));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    build();
    connectHandlers();
    applyDesignState();
    // Each column of figures with room for the widest it shows.
    LayOutFigureColumns(this);
}

Qt::WindowFlags frmCGTCalcIncome::mdiFrameFlags() const
{
    // A fixed single border without close box, minimise or maximise button.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

NumericEdit *frmCGTCalcIncome::amountEdit(const char *name, double min, double max, int decimals)
{
    auto *edit = new NumericEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setDecimals(decimals);
    edit->setRange(min, max);
    controls_ << edit;
    return edit;
}

QLabel *frmCGTCalcIncome::label(int index, const QString &text, int left, int top, int width, QWidget *buddy,
                                int height)
{
    QLabel *l = Caption(this, text, left, top, width, height, buddy);
    l->setObjectName(QStringLiteral("Label1_%1").arg(index));
    Label1.insert(index, l);
    controls_ << l;
    return l;
}

void frmCGTCalcIncome::build()
{
    // Known gains from shares and trusts, the loss brought forward.
    numAdditionalCapGain = PlaceTwips(amountEdit("numAdditionalCapGain", -kMaxAmount, kMaxAmount), kKnownLeft, 60,
                                      kKnownWidth, kRowHeight);
    label(31, QStringLiteral("Known capital gain/loss from shares, trust etc. Local"), 120, 75, 4600,
          numAdditionalCapGain);
    numAdditionalCapGainForeign = PlaceTwips(
        amountEdit("numAdditionalCapGainForeign", -kMaxAmount, kMaxAmount), kKnownLeft, 390, kKnownWidth, kRowHeight);
    label(35, QStringLiteral("Known capital gain/loss from shares, trust etc. Foreign"), 120, 405, 4600,
          numAdditionalCapGainForeign);
    Label2_5 = PlaceTwips(new QLabel(QStringLiteral("}"), this), 6080, 30, 200, 600);
    Label2_5->setObjectName(QStringLiteral("Label2_5"));
    QFont brace = Label2_5->font();
    brace.setPointSizeF(brace.pointSizeF() * 2.2);
    Label2_5->setFont(brace);
    controls_ << Label2_5;
    sidbEdit1 = PlaceTwips(amountEdit("sidbEdit1", -kMaxAmount, 0), kKnownLeft, 720, kKnownWidth, kRowHeight);
    sidbEdit1->setToolTip(QStringLiteral("Only negative numbers can be entered here"));
    label(40, QStringLiteral("CGT loss brought forward from last year "), 120, 735, 4600, sidbEdit1);

    txtDescription = PlaceTwips(new TextEdit(60, this), 1300, 1050, 6000, kRowHeight);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setToolTip(QString::fromLatin1(kDescriptionTip));
    controls_ << txtDescription;
    label(0, QStringLiteral("Description"), 120, 1065, 1150, txtDescription);

    Frame2 = PlaceTwips(new QGroupBox(this), 120, 1350, 8250, 420);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(QStringLiteral("Type of asset"));
    controls_ << Frame2;
    Option4Group = new OptionGroup(this);
    const char *types[] = {"Unit trusts, stocks && shares", "Primary residence", "Small business", "Other asset etc."};
    const int typeLeft[] = {90, 2800, 4700, 6400, 8200};
    for (int k = 0; k < 4; ++k) {
        auto *b = PlaceTwips(new OptionButton(QString::fromLatin1(types[k]), Frame2), typeLeft[k], 90,
                             typeLeft[k + 1] - typeLeft[k] - 40, 270);
        b->setObjectName(QStringLiteral("Option4_%1").arg(k));
        Option4[k] = b;
        Option4Group->addButton(b, k);
        controls_ << b;
    }

    // Percentage share and size.
    numPerShare = PlaceTwips(amountEdit("numPerShare", 0, 100, 2), 1750, 1830, 800, kRowHeight);
    numPerShare->setUnitPrefix(QString());
    label(33, QStringLiteral("Percentage share"), 120, 1845, 1600, numPerShare);
    label(34, QStringLiteral("%"), 2580, 1845, 150);
    numPerShareAns = PlaceTwips(amountEdit("numPerShareAns", 0, 99999999, 2), 2750, 1830, 800, kRowHeight);
    numPerShareAns->setAccessibleName(QStringLiteral("Percentage share applied"));
    numPerShareAns->setShownRange(0, 100); // the share typed beside it
    MakeDisplayOnly(numPerShareAns);
    MakeYellow(numPerShareAns);
    label(37, QStringLiteral("%"), 3580, 1845, 150);
    // Wide enough for the largest size that can be typed; "hectares" and
    // its information button stand after it.
    numSize = PlaceTwips(amountEdit("numSize", 0, 99999999, 1), 4750, 1830, 1200, kRowHeight);
    numSize->setUnitPrefix(QString());
    label(2, QStringLiteral("Size"), 4250, 1845, 450, numSize);
    label(12, QStringLiteral("hectares"), 6000, 1845, 800);

    buildAssetRows();
    buildRightPanel();
    buildButtons();
    buildFrames();
}

void frmCGTCalcIncome::buildAssetRows()
{
    auto amountRow = [this](NumericEdit *&edit, const char *name, int captionIndex, const char *caption,
                            int randIndex, int top) {
        edit = PlaceTwips(amountEdit(name, 0, kMaxAmount), kEditLeft, top, kEditWidth, kRowHeight);
        label(captionIndex, QString::fromLatin1(caption), kCaptionLeft, top + 15, kCaptionWidth, edit);
        if (randIndex >= 0) label(randIndex, QStringLiteral("R"), kRandLeft, top + 15, kRandWidth);
    };
    auto itemise = [this](int index, int top) {
        auto *b = PlaceTwips(new QPushButton(QStringLiteral("Itemise"), this), kItemiseLeft, top, kItemiseWidth,
                             kRowHeight);
        b->setObjectName(QStringLiteral("cmdItemise%1").arg(index));
        cmdItemise[index] = b;
        controls_ << b;
    };
    auto mark = [this](int index, int top) {
        auto *m = PlaceTwips(new MarkLabel(this), kMarkLeft, top + 22, 240, 240);
        m->setObjectName(QStringLiteral("Image1_%1").arg(index));
        Image1.insert(index, m);
        controls_ << m;
    };

    dtAquired = PlaceTwips(new DateEdit(this), kEditLeft, kRowAcquired, kEditWidth, kRowHeight);
    dtAquired->setObjectName(QStringLiteral("dtAquired"));
    // No minimum; the maximum starts at the end of the tax year.
    dtAquired->setRange(-657434, cgt::kTaxYearEnd);
    controls_ << dtAquired;
    label(1, QStringLiteral("Date acquired"), kCaptionLeft, kRowAcquired + 15, kCaptionWidth, dtAquired);
    amountRow(numOrigPurPrice, "numOrigPurPrice", 3, "Original purchase price", 13, kRowOrig);
    amountRow(numAcquiCost, "numAcquiCost", 4, "Acquisition costs", 14, kRowAcq);
    itemise(0, kRowAcq);
    mark(0, kRowAcq);
    amountRow(numImproveMadeBefore, "numImproveMadeBefore", 28, "Improvements before 01/10/2001", 29, kRowImpBefore);
    // The longest caption of the column: all the room up to its "R", from
    // the edge the other captions keep.
    PlaceTwips(Label1[28], kCaptionLeft, kRowImpBefore + 15, kRandLeft - kCaptionLeft, 255);
    itemise(3, kRowImpBefore);
    mark(5, kRowImpBefore);
    amountRow(numAppVal, "numAppVal", 5, "Appraised value on 01/10/2001", 15, kRowAppVal);
    amountRow(numDeemVal, "numDeemVal", 6, "Deemed value on 01/10/2001", 16, kRowDeemed);
    MakeDisplayOnly(numDeemVal);
    MakeYellow(numDeemVal);
    label(25, QStringLiteral("(using time-apportioned method)"), kItemiseLeft + 390, kRowDeemed + 15, 3800);
    amountRow(numImproveMade, "numImproveMade", 8, "Improvements after 01/10/2001", 17, kRowImpAfter);
    itemise(1, kRowImpAfter);
    mark(1, kRowImpAfter);
    numResOccPerc = PlaceTwips(amountEdit("numResOccPerc", 0, 100, 2), kEditLeft, kRowResidency, 800, kRowHeight);
    numResOccPerc->setUnitPrefix(QString());
    label(39, QStringLiteral("Residency period"), kCaptionLeft, kRowResidency + 15, kCaptionWidth, numResOccPerc);
    label(38, QStringLiteral("%"), kEditLeft + 830, kRowResidency + 15, 150);
    amountRow(numSaleCost, "numSaleCost", 7, "Sale costs", 21, kRowSaleCost);
    itemise(2, kRowSaleCost);
    mark(2, kRowSaleCost);
    dtSale = PlaceTwips(new DateEdit(this), kEditLeft, kRowSold, kEditWidth, kRowHeight);
    dtSale->setObjectName(QStringLiteral("dtSale"));
    dtSale->setRange(cgt::kTaxYearStart, cgt::kTaxYearEnd);
    controls_ << dtSale;
    label(9, QStringLiteral("Date of sale"), kCaptionLeft, kRowSold + 15, kCaptionWidth, dtSale);
    amountRow(numSellPrice, "numSellPrice", 10, "Selling price", 18, kRowSell);
    // A computed loss shows as a negative figure.
    numCapGain = PlaceTwips(amountEdit("numCapGain", -kMaxAmount, kMaxAmount), kEditLeft, kRowGain, kEditWidth,
                            kRowHeight);
    label(19, QStringLiteral("Capital gain"), kCaptionLeft, kRowGain + 15, kCaptionWidth, numCapGain);
    label(22, QStringLiteral("R"), kRandLeft, kRowGain + 15, kRandWidth);
    MakeDisplayOnly(numCapGain);
    MakeYellow(numCapGain);
    label(26, QString(), kItemiseLeft, kRowGain + 15, 4600);
    numTotCapGain = PlaceTwips(amountEdit("numTotCapGain", -1e15, 1e15), kEditLeft, kRowTotal, kEditWidth,
                               kRowHeight);
    label(24, QStringLiteral("Total of Capital Gains"), kCaptionLeft, kRowTotal + 15, kCaptionWidth, numTotCapGain);
    label(20, QStringLiteral("R"), kRandLeft, kRowTotal + 15, kRandWidth);
    // The sum of the assets' gains or losses, each shown within the range of
    // the gain box above it.
    numTotCapGain->setShownRange(-kMaxAmount * cgt::kMaxAssets, kMaxAmount * cgt::kMaxAssets);
    MakeDisplayOnly(numTotCapGain);
    MakeYellow(numTotCapGain);

    itemise(4, 220);
    cmdItemise[4]->setGeometry(TwipsRect(6300, 220, 900, 315));
    mark(6, 220);
    Image1[6]->setGeometry(TwipsRect(7250, 262, 240, 240));
    for (QPushButton *b : cmdItemise) b->setAccessibleName(QStringLiteral("Itemise"));
    cmdItemise[0]->setAccessibleName(QStringLiteral("Itemise Acquisition costs"));
    cmdItemise[1]->setAccessibleName(QStringLiteral("Itemise Improvements after 01/10/2001"));
    cmdItemise[2]->setAccessibleName(QStringLiteral("Itemise Sale costs"));
    cmdItemise[3]->setAccessibleName(QStringLiteral("Itemise Improvements before 01/10/2001"));
    cmdItemise[4]->setAccessibleName(QStringLiteral("Itemise known capital gains"));
}

void frmCGTCalcIncome::buildRightPanel()
{
    Frame1_0 = PlaceTwips(new QGroupBox(this), kRightLeft, 2100, kRightWidth, 360);
    Frame1_0->setObjectName(QStringLiteral("Frame1_0"));
    Frame1_0->setAccessibleName(QStringLiteral("Local or foreign asset"));
    controls_ << Frame1_0;
    optLocForeignGroup = new OptionGroup(this);
    const char *places[] = {"Local Asset", "Foreign Asset"};
    for (int k = 0; k < 2; ++k) {
        auto *b = PlaceTwips(new OptionButton(QString::fromLatin1(places[k]), Frame1_0), 90 + k * 1500, 45, 1450, 270);
        b->setObjectName(QStringLiteral("optLocForeign_%1").arg(k));
        optLocForeign[k] = b;
        optLocForeignGroup->addButton(b, k);
        controls_ << b;
    }

    // The loss-limitation note and the user's own gain, shown for method 5.
    Text5 = PlaceTwips(new QPlainTextEdit(this), kRightLeft, 2500, kRightWidth, 770);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setReadOnly(true);
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text5->setPlainText(QString::fromLatin1(kLossLimitationNote).remove(QLatin1Char('\r')).trimmed());
    Text5->setAccessibleName(QStringLiteral("Loss limitation"));
    controls_ << Text5;
    numCapGainUser = PlaceTwips(amountEdit("numCapGainUser", -kMaxAmount, kMaxAmount), kRightLeft + 200, 3300, 1500,
                                kRowHeight);
    numCapGainUser->setAccessibleName(QStringLiteral("Capital gain entered by the user"));
    numCapGainUser->setFocusPolicy(Qt::ClickFocus);
    label(30, QStringLiteral("R"), kRightLeft, 3315, 180);

    Frame3 = PlaceTwips(new QGroupBox(this), kRightLeft, 3960, kRightWidth - 360, 760);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    controls_ << Frame3;
    auto *question =
        Caption(Frame3, QStringLiteral("Do you qualify for R 1 800 000 deduction? :"), 60, 30, kRightWidth - 480, 400);
    question->setObjectName(QStringLiteral("Label1_27"));
    Label1.insert(27, question);
    controls_ << question;
    Frame3->setAccessibleName(question->text());
    Option5Group = new OptionGroup(this);
    const char *answers[] = {"No", "Yes"};
    for (int k = 0; k < 2; ++k) {
        auto *b = PlaceTwips(new OptionButton(QString::fromLatin1(answers[k]), Frame3), 300 + k * 1200, 450, 900, 270);
        b->setObjectName(QStringLiteral("Option5_%1").arg(k));
        Option5[k] = b;
        Option5Group->addButton(b, k);
        controls_ << b;
    }
    numSB750PortDed = PlaceTwips(amountEdit("numSB750PortDed", 0, 99999999), kRightLeft + 200, 5140, 1500, kRowHeight);
    label(32, QStringLiteral("How much of the S.B. deduction do you qualify for?"), kRightLeft, 4740, kRightWidth,
          numSB750PortDed, 390);
    label(36, QStringLiteral("R"), kRightLeft, 5155, 180);

    // The community-of-property row that nothing shows.
    Frame1_2 = PlaceTwips(new QGroupBox(this), kRightLeft, 5700, 3000, 330);
    Frame1_2->setObjectName(QStringLiteral("Frame1_2"));
    lblCOPSplit = Caption(Frame1_2, QStringLiteral("Excluded from COP Split?"), 60, 45, 1700);
    lblCOPSplit->setObjectName(QStringLiteral("lblCOPSplit"));
    for (int k = 0; k < 2; ++k) {
        optExclCOPSplit[k] = PlaceTwips(new OptionButton(QString::fromLatin1(answers[k]), Frame1_2),
                                        1800 + k * 600, 30, 580, 270);
        optExclCOPSplit[k]->setObjectName(QStringLiteral("optExclCOPSplit_%1").arg(k));
    }
    Frame1_2->hide();
    controls_ << Frame1_2 << lblCOPSplit;

    struct InfoPlace {
        int index, left, top;
    };
    const InfoPlace infos[] = {{0, 7600, 220},  {1, 8480, 1400}, {2, 3800, 1830}, {3, 6800, 1830},
                               {4, kItemiseLeft, kRowAppVal}, {5, kItemiseLeft, kRowDeemed}, {6, 8480, 5700},
                               {7, 8480, 3960}};
    for (const InfoPlace &p : infos) {
        QPushButton *b = InfoButton(this, QStringLiteral("cmdInfo%1").arg(p.index), p.left, p.top, InfoTopic(p.index));
        cmdInfo.insert(p.index, b);
        controls_ << b;
        connect(b, &QPushButton::clicked, this, [this, i = p.index] { cmdInfo_Click(i); });
    }
    cmdInfo[6]->hide();
}

void frmCGTCalcIncome::buildButtons()
{
    auto button = [this](const char *name, const char *caption, int k) {
        auto *b = PlaceTwips(new QPushButton(QString::fromLatin1(caption), this), 120 + k * 1240, kRowButtons, 1170,
                             375);
        b->setObjectName(QLatin1String(name));
        controls_ << b;
        return b;
    };
    cmdOk = button("cmdOk", "&OK", 0);
    cmdBack = button("cmdBack", "&Back", 1);
    cmdAdd = button("cmdAdd", "&Add", 2);
    cmdAdd->setToolTip(QString::fromLatin1(kDescriptionTip));
    cmdDelete = button("cmdDelete", "&Delete", 3);
    cmdForward = button("cmdForward", "&Forward", 4);
    cmdCalculate = button("cmdCalculate", "&Calculate", 5);
    cmdPrint = button("cmdPrint", "&Print", 6);
}

void frmCGTCalcIncome::buildFrames()
{
    fraInfo = new InfoPanel(this, 720, 6855, 7575);
    controls_ << fraInfo;

    fraInfo_Two = PlaceTwips(new QFrame(this), 720, 6855, 7575, 3765);
    fraInfo_Two->setObjectName(QStringLiteral("fraInfo_Two"));
    fraInfo_Two->setFrameShape(QFrame::Box);
    fraInfo_Two->setAutoFillBackground(true);
    Label4_17 = PlaceTwips(new QLabel(QStringLiteral("Capital Gains: Value on 01/10/2001"), fraInfo_Two), 120, 120,
                           7335, 255);
    Label4_17->setObjectName(QStringLiteral("Label4_17"));
    QFont bold = Label4_17->font();
    bold.setBold(true);
    Label4_17->setFont(bold);
    for (int k = 0; k < 3; ++k) {
        lblABC[k] = PlaceTwips(new QLabel(QString::fromLatin1(kValuationTexts[k]), fraInfo_Two), 120, 450 + k * 950,
                               7335, 900);
        lblABC[k]->setObjectName(QStringLiteral("lblABC%1").arg(k));
        lblABC[k]->setWordWrap(true);
    }
    cmdOK_Info_Two = PlaceTwips(new QPushButton(QStringLiteral("&OK"), fraInfo_Two), 3240, 3300, 1095, 345);
    cmdOK_Info_Two->setObjectName(QStringLiteral("cmdOK_Info_Two"));
    cmdOK_Info_Two->setAccessibleName(QStringLiteral("OK: Valuation methods")); // not the window's own OK
    connect(cmdOK_Info_Two, &QPushButton::clicked, fraInfo_Two, &QWidget::hide);
    fraInfo_Two->hide();
    controls_ << fraInfo_Two;

    Frame4 = PlaceTwips(new QFrame(this), 2700, 1200, 3765, 2655);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setFrameShape(QFrame::Box);
    Frame4->setAutoFillBackground(true);
    QPalette cyan = Frame4->palette();
    cyan.setColor(QPalette::Window, QColor(0x80, 0xFF, 0xFF));
    Frame4->setPalette(cyan);
    auto check = [this](const char *name, const char *caption, int top) {
        auto *c = PlaceTwips(new QCheckBox(QString::fromLatin1(caption), Frame4), 60, top, 3660, 285);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    Check3 = check("Check3", "&Include C.G. Calculator Details", 150);
    Check1 = check("Check1", "Include Itemised C.G. Calculator &Details", 480);
    Check4 = check("Check4", "Include CGain/loss from shares, trust etc.", 810);
    Check2 = check("Check2", "Include  IT12  &Schedule", 1140);
    Check2->hide();
    auto button = [this](const char *name, const char *caption, int top) {
        auto *b = PlaceTwips(new QPushButton(QString::fromLatin1(caption), Frame4), 600, top, 2565, 345);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdPD = button("cmdPD", "P&rint directly to printer", 1200);
    cmdVR = button("cmdVR", "&View/Export report", 1620);
    cmdCancel = button("cmdCancel", "&Cancel", 2160);
    // The captions in full whatever the font: the boxes and the frame widen
    // when the text needs more than the frame's design width.
    int boxWidth = Twips(3450);
    for (QCheckBox *c : {Check3, Check1, Check4}) boxWidth = std::max(boxWidth, c->sizeHint().width());
    for (QCheckBox *c : {Check3, Check1, Check4, Check2}) c->resize(boxWidth, c->height());
    Frame4->resize(std::max(Frame4->width(), boxWidth + Twips(315)), Frame4->height());
    Frame4->hide();
    addPanel(fraInfo_Two, cmdOK_Info_Two);
    addPanel(Frame4, cmdCancel);
    controls_ << Frame4 << Check1 << Check3 << Check4 << cmdPD << cmdVR << cmdCancel;
}

void frmCGTCalcIncome::connectHandlers()
{
    auto &v = g;
    struct AmountField {
        NumericEdit *edit;
        std::vector<double> *array;
    };
    const AmountField fields[] = {
        {numSize, &v.gCGTSize},
        {numPerShare, &v.gCGTPerShare},
        {numResOccPerc, &v.gCGTResOccPerc},
        {numOrigPurPrice, &v.gCGTOrigPurPrice},
        {numAcquiCost, &v.gCGTAcquiCost},
        {numImproveMadeBefore, &v.gCGTImproveMadeBefore},
        {numAppVal, &v.gCGTAppVal},
        {numDeemVal, &v.gCGTDeemVal},
        {numImproveMade, &v.gCGTImproveMade},
        {numSaleCost, &v.gCGTSaleCost},
        {numSellPrice, &v.gCGTSellPrice},
        {numCapGain, &v.gCGTCapGain},
        {numCapGainUser, &v.gCGTCapGainUser},
        {numSB750PortDed, &v.gCGTSB750PortDed},
    };
    for (const AmountField &f : fields) {
        connect(f.edit, &NumericEdit::valueChanged, this,
                [this, f](double value) { storeAmount(*f.array, f.edit, value); });
    }
    connect(numPerShare, &NumericEdit::valueChanged, this, [this] {
        Quiet quiet(this);
        numPerShareAns->setValue(g.gCGTPerShare[at(g.gCGTCurAsset)]);
    });
    for (NumericEdit *percent : {numResOccPerc, numPerShare}) {
        connect(percent, &NumericEdit::outOfRange, this, [this, percent] {
            MsgBox(QStringLiteral("Only a maximum of 100% can be entered!"));
            FocusIfVisible(this, percent);
        });
    }

    connect(numAdditionalCapGain, &NumericEdit::valueChanged, this,
            [this](double value) { knownGainChanged(value, true); });
    connect(numAdditionalCapGainForeign, &NumericEdit::valueChanged, this,
            [this](double value) { knownGainChanged(value, false); });

    connect(sidbEdit1, &NumericEdit::valueChanged, this, [this](double value) {
        g.gCarryOverCapGainPrev = value;
        touched();
    });
    auto wrongValue = [this] {
        MsgBox(QStringLiteral("Only negative numbers can be entered here."), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("Wrong Value"));
        FocusIfVisible(this, sidbEdit1);
    };
    // A positive figure typed is refused by the edit's range; one brought in
    // with old data is found when the focus leaves.
    connect(sidbEdit1, &NumericEdit::outOfRange, this, wrongValue);
    connect(sidbEdit1, &NumericEdit::lostFocus, this, [this, wrongValue] {
        if (sidbEdit1->value() > 0) wrongValue();
    });

    connect(dtAquired, &DateEdit::valueChanged, this, [this](double serial) {
        g.gCGTDateAquired[at(g.gCGTCurAsset)] = cgt::StoredDate(serial);
        touched();
        applyAcquiredDateRule(serial);
    });
    connect(dtSale, &DateEdit::valueChanged, this, [this](double serial) {
        g.gCGTDateSale[at(g.gCGTCurAsset)] = cgt::StoredDate(serial);
        touched();
    });
    connect(dtAquired, &DateEdit::gotFocus, this, [this] {
        // Never after the sale date; without one, never after the tax year
        // (a limit left from a sale date since cleared would refuse good dates).
        dtAquired->setMaximum(dtSale->isEmpty() ? cgt::kTaxYearEnd : dtSale->value());
    });
    connect(dtSale, &DateEdit::gotFocus, this, [this] {
        const bool later = !dtAquired->isEmpty() && dtAquired->value() > cgt::kTaxYearStart;
        dtSale->setMinimum(later ? dtAquired->value() : cgt::kTaxYearStart);
    });
    connect(dtAquired, &DateEdit::invalidEntry, this, [this] { dateRefused(true, false); });
    connect(dtAquired, &DateEdit::outOfRange, this, [this] { dateRefused(true, true); });
    connect(dtSale, &DateEdit::invalidEntry, this, [this] { dateRefused(false, false); });
    connect(dtSale, &DateEdit::outOfRange, this, [this] { dateRefused(false, true); });

    connect(Option4Group, &OptionGroup::clicked, this, [this](int index) {
        static const char *const codes[] = {"UT", "PR", "SB", "OA"};
        if (index < 0 || index > 3) return;
        g.gCGTAsset[at(g.gCGTCurAsset)] = QString::fromLatin1(codes[index]);
        touched();
        SetFieldsForAssetType();
        CGTCALC();
    });
    connect(Option5Group, &OptionGroup::clicked, this, [this](int index) {
        g.gCGTSBFiveDed[at(g.gCGTCurAsset)] = index == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
        touched();
        CGTCALC();
    });
    connect(optLocForeignGroup, &OptionGroup::clicked, this, [this](int index) {
        g.gCGTLocForeign[at(g.gCGTCurAsset)] = static_cast<std::int16_t>(index == 1 ? 2 : 1);
        touched();
        CGTCALC();
    });
    connect(txtDescription, &QLineEdit::textChanged, this, [this](const QString &text) {
        g.gCGTAssetDesc[at(g.gCGTCurAsset)] = text;
        touched();
        applyDescriptionRule(text);
    });

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdForward, &QPushButton::clicked, this, [this] { cmdForward_Click(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    for (int k = 0; k < 5; ++k)
        connect(cmdItemise[k], &QPushButton::clicked, this, [this, k] { cmdItemise_Click(k); });
    connect(cmdCancel, &QPushButton::clicked, Frame4, &QWidget::hide);
    connect(Check1, &QCheckBox::toggled, this, [](bool ticked) { g.gPrintItemisedCGT = ticked ? 1 : 0; });
    auto print = [this](std::int16_t direct) {
        g.gPrintDirect = direct;
        cgt::CheckCGTItemise();
        SetBusy(true);
        if (const auto &routine = cgt::CapitalGainsPrint()) routine();
        SetBusy(false);
        Frame4->hide();
    };
    connect(cmdPD, &QPushButton::clicked, this, [print] { print(1); });
    connect(cmdVR, &QPushButton::clicked, this, [print] { print(0); });
}

void frmCGTCalcIncome::touched()
{
    if (quiet_ == 0) g.gDataChanged = 1;
}

void frmCGTCalcIncome::storeAmount(std::vector<double> &array, NumericEdit *edit, double value)
{
    // Stored as the edit shows it.
    const auto i = at(g.gCGTCurAsset);
    if (i >= array.size()) return;
    array[i] = RoundShown(value, edit->decimals());
    touched();
}

void frmCGTCalcIncome::knownGainChanged(double value, bool local)
{
    auto &v = g;
    (local ? v.gAdditCapGainLocal : v.gAdditCapGainForeign) = RoundShown(value, 0);
    v.gHiddenAdditCapGain = 0;
    if (value != 0) {
        cmdCalculate->setEnabled(true);
        cmdPrint->setEnabled(true);
    }
    if (v.gItemiseAdditCapGain == 0) v.gHiddenAdditCapGain = v.gAdditCapGainLocal + v.gAdditCapGainForeign;
    touched();
}

void frmCGTCalcIncome::dateRefused(bool acquisition, bool outOfRange)
{
    QString text = QString::fromLatin1(kInvalidDateText);
    QString title = QStringLiteral("Invalid Date");
    if (outOfRange && acquisition) {
        // Before the sale date, or the edit's maximum while no sale date is entered.
        const QString limit = dtSale->isEmpty() ? SerialToText(dtAquired->maximum()) : dtSale->dateText();
        text = QStringLiteral("The date entered is out of range please enter a date before ") + limit;
        title = QStringLiteral("Incorrect Date");
    } else if (outOfRange) {
        const QString acquired =
            dtAquired->isEmpty() ? QString::fromLatin1(kEmptyDateText) : dtAquired->dateText();
        text = QStringLiteral("The date entered is out of range! \r\nPlease enter a date that is after the \r\n"
                              "Date acquired (")
               + acquired + QStringLiteral(") and after 01/10/2001\r\nand within the current tax year!");
        title = QStringLiteral("Date out of range");
    }
    const QPointer<frmCGTCalcIncome> self(this);
    MsgBox(text, MsgButtons::Ok, MsgIcon::Critical, title);
    // Closing, or gone while the message was up: the refused date is not kept.
    if (self && isVisible()) {
        FocusIfVisible(this, acquisition ? dtAquired : dtSale);
    } else {
        auto &dates = acquisition ? g.gCGTDateAquired : g.gCGTDateSale;
        dates[at(g.gCGTCurAsset)] = cgt::StoredDate(cgt::kEmptyDate);
    }
}

void frmCGTCalcIncome::setControlsEnabled(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets) w->setEnabled(enabled);
}

void frmCGTCalcIncome::setAllControlsEnabled(bool enabled)
{
    for (QWidget *w : controls_) w->setEnabled(enabled);
}

void frmCGTCalcIncome::applyDesignState()
{
    // The asset's fields and the commands that need an asset start greyed;
    // the known gains, the loss brought forward, Add and OK are open.
    setAllControlsEnabled(false);
    enableKnownGainArea();
    for (QPushButton *b : cmdInfo) b->setEnabled(true);
    setControlsEnabled({cmdOk, cmdAdd, fraInfo, fraInfo_Two, Frame4, Check1, Check3, Check4, cmdPD, cmdVR, cmdCancel}, true);
    for (QWidget *hidden : std::initializer_list<QWidget *>{Text5, Label1[30], numCapGainUser, Label1[25]})
        hidden->hide();
    applyAvailability();
}

void frmCGTCalcIncome::enableKnownGainArea()
{
    setControlsEnabled({Label1[31], Label1[35], numAdditionalCapGain, numAdditionalCapGainForeign, Label2_5, cmdItemise[4],
                Image1[6], Label1[40], sidbEdit1},
               true);
}

void frmCGTCalcIncome::applyAvailability()
{
    // The itemise editor and the printouts come with their own parts of the
    // program: their buttons stay greyed until those are installed.
    WindowRegistry *registry = Windows();
    if (!registry || !registry->isRegistered(QString::fromLatin1(kItemiseWindowName)))
        for (QPushButton *b : cmdItemise) b->setEnabled(false);
    if (!cgt::CapitalGainsPrint()) {
        cmdPD->setEnabled(false);
        cmdVR->setEnabled(false);
    }
}

void frmCGTCalcIncome::applyDescriptionRule(const QString &text)
{
    const bool several = g.gCGTMaxNum > 1;
    if (text.isEmpty()) {
        setAllControlsEnabled(false);
        setControlsEnabled({cmdOk, cmdAdd, Frame2, txtDescription, Label1[0]}, true);
        if (several) setControlsEnabled({cmdBack, cmdForward, cmdDelete}, true);
    } else {
        setAllControlsEnabled(true);
        if (!several) {
            setControlsEnabled({cmdBack, cmdForward}, false);
            setControlsEnabled({cmdOk, cmdAdd}, true);
        } else {
            setControlsEnabled({cmdBack, cmdForward, cmdOk, cmdAdd, cmdDelete}, true);
        }
        setControlsEnabled({Frame2, txtDescription, Label1[0]}, true);
        SetFieldsForAssetType();
    }
    applyAvailability();
}

void frmCGTCalcIncome::SetAssetListControls()
{
    applyDescriptionRule(g.gCGTAssetDesc[at(g.gCGTCurAsset)]);
}

void frmCGTCalcIncome::applyAcquiredDateRule(double serial)
{
    QList<QWidget *> appraised{Label1[5], Label1[15], numAppVal};
    QList<QWidget *> before{Label1[28], Label1[29], numImproveMadeBefore, cmdItemise[3], Image1[5]};
    if (serial >= cgt::kValuationDate) {
        for (QWidget *w : appraised + before) w->setEnabled(false);
    } else {
        for (QWidget *w : appraised) w->setEnabled(true);
        if (g.gCGTAsset[at(g.gCGTCurAsset)] != QLatin1String("UT"))
            for (QWidget *w : before) w->setEnabled(true);
    }
    applyAvailability();
}

void frmCGTCalcIncome::SetFieldsForAssetType()
{
    auto &v = g;
    const int k = v.gCGTCurAsset;
    const QString type = v.gCGTAsset[at(k)];
    const QList<QWidget *> size{Label1[2], numSize, Label1[12]};
    const QList<QWidget *> residency{Label1[39], numResOccPerc, Label1[38]};
    const QList<QWidget *> deemed{Label1[6], Label1[16], numDeemVal};
    const QList<QWidget *> before{Label1[28], Label1[29], numImproveMadeBefore, cmdItemise[3], Image1[5]};
    const QList<QWidget *> after{Label1[8], Label1[17], numImproveMade, cmdItemise[1], Image1[1]};
    const QList<QWidget *> business{Label1[27], Option5[0], Option5[1], Label1[32], Label1[36], numSB750PortDed};
    auto enable = [](const QList<QWidget *> &row, bool on) {
        for (QWidget *w : row) w->setEnabled(on);
    };
    auto ruleD = [&] {
        const double shown = numDeemVal->value();
        if (shown > 0) Label1[25]->show();
        else if (shown == 0) Label1[25]->hide();
    };
    auto ruleB = [&] {
        const std::int16_t flag = v.gCGTItemiseImproveMadeBefore.Contains(0, k) ? v.gCGTItemiseImproveMadeBefore(0, k) : 0;
        if (flag == 1) numImproveMadeBefore->setReadOnly(true);
        else if (flag == 0 && cgt::DateSerial(v.gCGTDateAquired[at(k)]) < cgt::kValuationDate)
            numImproveMadeBefore->setReadOnly(false);
    };
    auto ruleA = [&] {
        const std::int16_t flag = v.gCGTItemiseImproveMade.Contains(0, k) ? v.gCGTItemiseImproveMade(0, k) : 0;
        if (flag == 1) numImproveMade->setReadOnly(true);
        else if (flag == 0 && v.gCGTMaxNum > 0) numImproveMade->setReadOnly(false);
    };

    if (type == QLatin1String("UT")) {
        enable(size, false);
        enable(residency, false);
        enable(before, false);
        enable(after, false);
        Image1[5]->setMark(Mark::None);
        Image1[1]->setMark(Mark::None);
        enable(business, false);
    } else if (type == QLatin1String("PR") || type == QLatin1String("SB") || type == QLatin1String("OA")) {
        const bool residence = type == QLatin1String("PR");
        enable(size, residence);
        enable(residency, residence);
        enable(deemed, true);
        ruleD();
        enable(before, true);
        ruleB();
        enable(after, true);
        ruleA();
        enable(business, type == QLatin1String("SB"));
    }
    if (k >= 0 && k <= cgt::kMethodTableUpper) {
        const int method = cgt::State().AssetMethod[at(k)];
        if (method >= 0 && method <= 4) {
            Text5->hide();
            Label1[30]->hide();
            numCapGainUser->hide();
        } else if (method == cgt::kMethodLossLimitation) {
            Text5->show();
            Label1[30]->show();
            numCapGainUser->show();
        }
    }
    applyAvailability();
}

void frmCGTCalcIncome::ShowCurrentAsset(bool activationDates)
{
    auto &v = g;
    const int n = v.gCGTCurAsset;
    const auto i = at(n);
    const QString type = v.gCGTAsset[i];
    static const char *const codes[] = {"UT", "PR", "SB", "OA"};
    for (int k = 0; k < 4; ++k)
        if (type == QLatin1String(codes[k])) Option4Group->setChecked(k);
    txtDescription->setText(v.gCGTAssetDesc[i]);
    for (auto [edit, stored] : {std::pair{dtAquired, &v.gCGTDateAquired}, std::pair{dtSale, &v.gCGTDateSale}}) {
        const double serial = cgt::DateSerial((*stored)[i]);
        if (serial > cgt::kEmptyDate) edit->setValue(serial);
        else if (!activationDates || serial == cgt::kEmptyDate) edit->clear();
    }
    const std::pair<NumericEdit *, double> numbers[] = {
        {numSize, v.gCGTSize[i]},
        {numResOccPerc, v.gCGTResOccPerc[i]},
        {numPerShare, v.gCGTPerShare[i]},
        {numOrigPurPrice, v.gCGTOrigPurPrice[i]},
        {numAcquiCost, v.gCGTAcquiCost[i]},
        {numAppVal, v.gCGTAppVal[i]},
        {numDeemVal, v.gCGTDeemVal[i]},
        {numImproveMadeBefore, v.gCGTImproveMadeBefore[i]},
        {numImproveMade, v.gCGTImproveMade[i]},
        {numSellPrice, v.gCGTSellPrice[i]},
        {numSaleCost, v.gCGTSaleCost[i]},
        {numCapGainUser, v.gCGTCapGainUser[i]},
        {numCapGain, v.gCGTCapGain[i]},
    };
    for (const auto &[edit, value] : numbers) edit->setValue(value);
    if (v.gCGTSBFiveDed[i] == QLatin1String("No")) Option5Group->setChecked(0);
    else if (v.gCGTSBFiveDed[i] == QLatin1String("Yes")) Option5Group->setChecked(1);
    numSB750PortDed->setValue(v.gCGTSB750PortDed[i]);
    if (v.gCGTLocForeign[i] == 1) optLocForeignGroup->setChecked(0);
    else if (v.gCGTLocForeign[i] == 2) optLocForeignGroup->setChecked(1);
    v.gCGTShownAsset = static_cast<std::int16_t>(n);
}

void frmCGTCalcIncome::setCaption()
{
    const QString caption = cgt::CalculatorCaption(g.gCGTShownAsset, g.gCGTMaxNum);
    setWindowTitle(caption);
    if (QWidget *frame = frameWidget(); frame != this) frame->setWindowTitle(caption);
}

void frmCGTCalcIncome::showKnownGainMarks()
{
    const std::int16_t flag = g.gItemiseAdditCapGain;
    if (flag != 0 && flag != 1) return;
    Image1[6]->setMark(flag == 1 ? Mark::Tick : Mark::Cross);
    numAdditionalCapGain->setReadOnly(flag == 1);
    numAdditionalCapGainForeign->setReadOnly(flag == 1);
}

void frmCGTCalcIncome::showResults()
{
    Quiet quiet(this);
    auto &v = g;
    const cgt::LastCalculation &last = cgt::State().last;
    if (!last.computed) return;
    const int k = v.gCGTCurAsset;
    const auto i = at(k);
    numPerShareAns->setValue(v.gCGTPerShare[i]);
    if (last.deemedValueShown) numDeemVal->setValue(v.gCGTDeemVal[i]);
    if (last.overrideShown >= 0) {
        Text5->setVisible(last.overrideShown == 1);
        Label1[30]->setVisible(last.overrideShown == 1);
        numCapGainUser->setVisible(last.overrideShown == 1);
    }
    numCapGain->setValue(v.gCGTCapGain[i]);
    Label1[26]->setText(last.methodCaption);
    numTotCapGain->setValue(v.gCGTTotal);

    const bool described = !v.gCGTAssetDesc[i].isEmpty();
    const bool unitTrust = v.gCGTAsset[i] == QLatin1String("UT");
    const bool beforeValuation = cgt::DateSerial(v.gCGTDateAquired[i]) < cgt::kValuationPivot;
    struct Cost {
        const Array2D<std::int16_t> &flags;
        int mark;
        NumericEdit *edit;
        bool improvement;
        bool editableWhenTyped;
    };
    const Cost costs[] = {
        {v.gCGTItemiseAcqCost, 0, numAcquiCost, false, described},
        {v.gCGTItemiseImproveMade, 1, numImproveMade, true, described},
        {v.gCGTItemiseImproveMadeBefore, 5, numImproveMadeBefore, true, described && beforeValuation},
        {v.gCGTItemiseSaleCost, 2, numSaleCost, false, described},
    };
    for (const Cost &c : costs) {
        if (c.improvement && unitTrust) continue;
        const std::int16_t flag = c.flags.Contains(0, k) ? c.flags(0, k) : 0;
        if (flag == 1) {
            Image1[c.mark]->setMark(Mark::Tick);
            c.edit->setReadOnly(true);
        } else if (flag == 0) {
            Image1[c.mark]->setMark(Mark::Cross);
            if (c.editableWhenTyped) c.edit->setReadOnly(false);
        }
    }
    showKnownGainMarks();
}

void frmCGTCalcIncome::CGTCALC()
{
    cgt::CGTCALC();
    showResults();
}

void frmCGTCalcIncome::ADDITCGTCALC()
{
    auto &v = g;
    if (v.gCGTCurAsset == 0 && v.gCGTMaxNum == 0) {
        cgt::ADDITCGTCALC();
        Quiet quiet(this);
        numTotCapGain->setValue(v.gCGTTotal);
        showKnownGainMarks();
        return;
    }
    lblCOPSplit->setEnabled(false);
    CGTCALC();
}

void frmCGTCalcIncome::cmdCalculate_Click()
{
    ADDITCGTCALC();
    const double shown = numDeemVal->value();
    if (shown > 0) Label1[25]->show();
    else if (shown == 0) Label1[25]->hide();
}

void frmCGTCalcIncome::onLoad()
{
    // Opened from Income Details, which places it.
}

void frmCGTCalcIncome::onActivate()
{
    auto &v = g;
    if (v.gItemiseReturn == 1) {
        v.gItemiseReturn = 0;
        return;
    }
    Quiet quiet(this);
    mDeletedAsset = 0;
    // Every array holds the scratch element and each asset, whatever the
    // data came from.
    if (v.gCGTMaxNum > 0) RedimCGTArrays(v, v.gCGTMaxNum, true);
    numAdditionalCapGain->setValue(v.gAdditCapGainLocal);
    numAdditionalCapGainForeign->setValue(v.gAdditCapGainForeign);
    sidbEdit1->setValue(v.gCarryOverCapGainPrev);
    // The known-gain handlers would store the same values back.
    v.gHiddenAdditCapGain = v.gItemiseAdditCapGain == 0 ? v.gAdditCapGainLocal + v.gAdditCapGainForeign : 0;

    if (v.gCGTMaxNum <= 0) {
        cgt::PrepareScratchAsset();
        const auto i = at(0);
        txtDescription->setText(v.gCGTAssetDesc[i]);
        dtAquired->clear();
        dtSale->clear();
        const std::pair<NumericEdit *, double> numbers[] = {
            {numSize, v.gCGTSize[i]},
            {numResOccPerc, v.gCGTResOccPerc[i]},
            {numPerShare, v.gCGTPerShare[i]},
            {numOrigPurPrice, v.gCGTOrigPurPrice[i]},
            {numAcquiCost, v.gCGTAcquiCost[i]},
            {numAppVal, v.gCGTAppVal[i]},
            {numDeemVal, v.gCGTDeemVal[i]},
            {numImproveMadeBefore, v.gCGTImproveMadeBefore[i]},
            {numImproveMade, v.gCGTImproveMade[i]},
            {numSellPrice, v.gCGTSellPrice[i]},
            {numSaleCost, v.gCGTSaleCost[i]},
            {numCapGainUser, v.gCGTCapGainUser[i]},
            {numCapGain, v.gCGTCapGain[i]},
        };
        for (const auto &[edit, value] : numbers) edit->setValue(value);
    } else {
        v.gCGTCurAsset = 1;
        ShowCurrentAsset(true);
        const bool described = !v.gCGTAssetDesc[1].isEmpty();
        if (v.gCGTMaxNum == 1) {
            if (described) setAllControlsEnabled(true);
            setControlsEnabled({cmdBack, cmdForward}, false);
            setControlsEnabled({cmdCalculate, cmdPrint, Label1[0], txtDescription}, true);
            enableKnownGainArea();
        } else {
            if (described) setAllControlsEnabled(true);
            setControlsEnabled({cmdBack, cmdForward, cmdDelete, Label1[0], txtDescription}, true);
        }
        CGTCALC();
        v.gCGTShownAsset = 1;
    }
    SetFieldsForAssetType();
    setControlsEnabled({cmdCalculate, cmdPrint}, true);
    ADDITCGTCALC();
    setCaption();
    v.gCGTWindowOpen = 1;
    applyAvailability();
}

void frmCGTCalcIncome::cmdAdd_Click()
{
    auto &v = g;
    if (!(v.gCGTCurAsset == 0 || !v.gCGTAssetDesc[at(v.gCGTCurAsset)].isEmpty())) return;
    if (!cgt::CanAddAsset()) {
        MsgBox(QStringLiteral("The calculator holds %1 assets, the most it can take. No more assets can be added.")
                   .arg(cgt::kMaxAssets),
               MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("No More Assets"));
        return;
    }
    CGTCALC();
    auto addStates = [this] {
        setAllControlsEnabled(false);
        setControlsEnabled({Frame2, txtDescription, Label1[0], cmdAdd, cmdOk, cmdDelete}, true);
        setControlsEnabled({cmdBack, cmdForward}, g.gCGTMaxNum > 1);
        applyAvailability();
    };
    {
        Quiet quiet(this);
        cgt::AddAsset();
        addStates();
        // The new asset's type selected, then the rest of it shown.
        if (Option4Group->checkedId() == 0) {
            SetFieldsForAssetType();
            CGTCALC();
        } else {
            Option4Group->setChecked(0);
        }
        ShowCurrentAsset();
        setCaption();
    }
    g.gDataChanged = 1;
    CGTCALC();
    addStates();
    // The user types the new asset's description first.
    FocusIfVisible(this, txtDescription);
}

void frmCGTCalcIncome::cmdDelete_Click()
{
    auto &v = g;
    if (v.gCGTMaxNum < 1 || v.gCGTCurAsset < 1) return;
    const int d = v.gCGTCurAsset;
    QString error;
    if (!cgt::DeleteCurrentAsset(&error)) {
        MsgBox(QStringLiteral("Asset %1 could not be deleted, because its itemised costs could not be updated in the "
                              "database. Nothing has been changed.\r\n\r\n%2")
                   .arg(d)
                   .arg(error),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Delete Failed"));
        return;
    }
    mDeletedAsset = d;
    {
        Quiet quiet(this);
        if (v.gCGTMaxNum > 0) {
            ShowCurrentAsset();
        } else {
            cmdDelete->setEnabled(false);
            ShowCurrentAsset();
            dtAquired->clear();
            dtSale->clear();
            for (int mark : {0, 1, 2, 5}) Image1[mark]->setMark(Mark::Cross);
            setAllControlsEnabled(false);
            setControlsEnabled({cmdAdd, cmdOk, cmdCalculate, cmdPrint}, true);
            enableKnownGainArea();
        }
        if (v.gCGTMaxNum <= 1) setControlsEnabled({cmdForward, cmdBack}, false);
        ADDITCGTCALC();
        CGTCALC();
        setCaption();
        applyAvailability();
    }
    v.gDataChanged = 1;
}

void frmCGTCalcIncome::cmdBack_Click()
{
    auto &v = g;
    if (v.gCGTMaxNum < 1) return;
    CGTCALC();
    Quiet quiet(this);
    int n = v.gCGTShownAsset;
    if (n > 0) {
        n -= 1;
        if (n == 0) n = v.gCGTMaxNum;
        v.gCGTCurAsset = static_cast<std::int16_t>(n);
        ShowCurrentAsset();
    } else {
        v.gCGTCurAsset = 0;
    }
    SetAssetListControls();
    setCaption();
    CGTCALC();
}

void frmCGTCalcIncome::cmdForward_Click()
{
    auto &v = g;
    if (v.gCGTMaxNum < 1) return;
    CGTCALC();
    Quiet quiet(this);
    int n = v.gCGTShownAsset;
    // Past the end (never reached by the buttons) counts as the end: wrap.
    n += 1;
    if (n > v.gCGTMaxNum || n < 1) n = 1;
    v.gCGTCurAsset = static_cast<std::int16_t>(n);
    ShowCurrentAsset();
    SetAssetListControls();
    setCaption();
    CGTCALC();
}

void frmCGTCalcIncome::cmdPrint_Click()
{
    Frame4->move(Frame4->x(), Twips(1200));
    Frame4->show();
    Frame4->raise();
    CGTCALC();
}

void frmCGTCalcIncome::cmdItemise_Click(int index)
{
    if (index < 0 || index > 4) return;
    WindowRegistry *registry = Windows();
    const QString editor = QString::fromLatin1(kItemiseWindowName);
    if (!registry || !registry->isRegistered(editor)) return;
    // An editor left open for a page takes its entries first, so that page
    // gets its totals and is enabled again.
    pages::CommitOpenItemiseWindow();
    registry->unloadWindow(editor);
    g.gItemiseMode = QString::fromLatin1(kItemiseModes[index]);
    ChildWindow *opened = registry->window(editor);
    if (!opened) return;
    const QString caption = QString::fromLatin1(kItemiseCaptions[index]);
    opened->setWindowTitle(caption);
    if (QWidget *frame = opened->frameWidget(); frame != opened) frame->setWindowTitle(caption);
    g.gItemiseAsset = g.gCGTCurAsset;
    registry->show(editor, QPoint(leftTwips() + 280, topTwips() + 400));
    QWidget::setEnabled(false);
    CGTCALC();
}

void frmCGTCalcIncome::costListCommitted()
{
    auto &v = g;
    const auto i = at(v.gCGTCurAsset);
    {
        Quiet quiet(this);
        numAcquiCost->setValue(v.gCGTAcquiCost[i]);
        numImproveMade->setValue(v.gCGTImproveMade[i]);
        numSaleCost->setValue(v.gCGTSaleCost[i]);
        numImproveMadeBefore->setValue(v.gCGTImproveMadeBefore[i]);
    }
    v.gDataChanged = 1;
    QWidget::setEnabled(true);
    CGTCALC();
}

void frmCGTCalcIncome::knownGainsCommitted()
{
    {
        Quiet quiet(this);
        numAdditionalCapGain->setValue(g.gAdditCapGainLocal);
        numAdditionalCapGainForeign->setValue(g.gAdditCapGainForeign);
    }
    g.gDataChanged = 1;
    QWidget::setEnabled(true);
    ADDITCGTCALC();
}

void frmCGTCalcIncome::cmdInfo_Click(int index)
{
    if (index == 4) {
        fraInfo_Two->show();
        fraInfo_Two->move(fraInfo_Two->x(), Twips(960));
        fraInfo_Two->raise();
        return;
    }
    for (const InfoText &info : kInfoTexts) {
        if (info.index != index) continue;
        fraInfo->showInfo(QString::fromLatin1(info.title), QString::fromLatin1(info.text));
        return;
    }
}

void frmCGTCalcIncome::cmdOk_Click()
{
    // The totals from the figures being committed: without assets the known
    // gains alone make the net gain, which the per-asset computation leaves.
    ADDITCGTCALC();
    cgt::CGTTotalCalc();
    ShowCapitalGainsOnIncomePage();
    g.gCGTWindowOpen = 0;
    unloadMe();
    enableIncomePage();
    // The page that opened the calculator comes back to the front; its
    // activation recomputes the assessment with the new taxable gain.
    WindowRegistry *registry = Windows();
    const QString page = QString::fromLatin1(kIncomeWindowName);
    if (registry && registry->loadedWindow(page)) registry->show(page);
}

void frmCGTCalcIncome::onUnload()
{
    g.gCGTWindowOpen = 0;
    if (g.gCarryOverCapGainPrev > 0) g.gCarryOverCapGainPrev = 0;
    enableIncomePage();
}

void frmCGTCalcIncome::enableIncomePage()
{
    if (ChildWindow *page = IncomePage()) page->setEnabled(true);
}

void ShowCapitalGainsOnIncomePage()
{
    ChildWindow *page = IncomePage();
    if (!page) return;
    const std::int16_t changed = g.gDataChanged;
    const std::pair<const char *, double> shown[] = {
        {"num4250CapGain", g.gCapGain4250},          {"num4251CapGain", g.gCapGain4251},
        {"num4252ForeignCapGain", g.gForeignCapGain4252}, {"num4253ForeignCapGain", g.gForeignCapGain4253},
        {"numQYCGTTotal", g.gTACapGain},             {"numCarryOverCapGain", g.gCarryOverCapGain},
    };
    for (const auto &[name, value] : shown)
        if (auto *edit = page->findChild<NumericEdit *>(QLatin1String(name))) edit->setValue(value);
    g.gDataChanged = changed;
}

} // namespace rz
