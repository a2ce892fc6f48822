// The fourth tab of Income Details: the business, trade and rental income
// schedule. The figures are worked out by the schedule's core
// (business_schedule/); this tab shows one entry at a time, stores every
// edit into that entry's element of the per-entry arrays, and moves through
// the list.
#include "pages/ui/income_window.h"

#include "business_schedule/business_schedule.h"
#include "business_schedule/lbt_print_rows.h"
#include "business_schedule/source_codes.h"
#include "business_schedule/ui/lbt_print.h"
#include "engine/redozozav_engine.h"
#include "pages/income_rules.h"
#include "pages/ui/page_layout.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/yes_no_text_options.h"
#include "platform/dialogs/dialogs.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace rz {

using namespace pages;
namespace biz = business;
using V = AssessmentVariables;

namespace {

constexpr double kMaxAmount = 999999999.99;
constexpr double kMaxIdentifier = 999999999999.0;
constexpr double kMaxSourceCode = 9999;
constexpr int kRow = 300;
// Two columns on each page, in twips from the page's left edge; a caption
// longer than its column's room takes a second line.
constexpr int kLeftCaption = 60, kLeftCaptionWidth = 2880, kLeftEdit = 3000;
constexpr int kRightCaption = 4500, kRightCaptionWidth = 3000, kRightEdit = 7560;
constexpr int kEditWidth = 1380;
constexpr int kFirstRow = 420;

const char *const kAddRefusedText =
    "The schedule already holds 32 767 entries, the most it can hold. No entry was added.";

template <typename T>
T *element(std::vector<T> &array, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) return nullptr;
    return &array[static_cast<std::size_t>(index)];
}

// The room a caption's second line takes, in twips: a line of the page's
// font less the two pixels a one-line caption's box leaves spare (0 when the
// caption fits on one line of `width` twips).
int secondLine(const QWidget *page, const char *caption, int width)
{
    const QFontMetrics metrics(page->font());
    const QString text = ShownCaption(QString::fromLatin1(caption)).remove(QLatin1Char('&')).trimmed();
    return metrics.horizontalAdvance(text) <= Twips(width) ? 0 : (metrics.lineSpacing() - 2) * kTwipsPerPixel;
}

// A tab bar whose tabs hold their captions whole on two lines: an unselected
// tab is drawn lower by the style's shift and under the page's edge by its
// overlap, so a tab is taller by both than its text asks.
class WholeCaptionTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        size.rheight() += style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, nullptr, this) +
                          style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
        return size;
    }
};

class WholeCaptionTabs : public QTabWidget {
public:
    explicit WholeCaptionTabs(QWidget *parent) : QTabWidget(parent) { setTabBar(new WholeCaptionTabBar(this)); }
};

// The source-code list is reference text: choosing a row does nothing, so
// Enter on it does nothing either, instead of pressing the window's OK.
class ReferenceList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

// The three page tabs side by side within the tab control's width, none of
// them scrolled out of sight: when they do not fit, each tab caption longer
// than an even share of the width takes a second line, broken at the blank
// nearest its middle; its name read aloud stays the caption on one line.
void fitTabs(QTabWidget *tabs)
{
    QTabBar *bar = tabs->tabBar();
    const int room = tabs->width() - Twips(60);
    if (bar->count() == 0 || bar->sizeHint().width() <= room) return;
    const int share = room / bar->count();
    for (int k = 0; k < bar->count(); ++k) {
        if (bar->tabRect(k).width() <= share) continue;
        const QString caption = bar->tabText(k);
        const qsizetype middle = caption.size() / 2;
        qsizetype best = -1;
        for (qsizetype i = 0; i < caption.size(); ++i)
            if (caption[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle))) best = i;
        if (best <= 0) continue;
        bar->setAccessibleTabName(k, ShownCaption(caption));
        bar->setTabText(k, caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1));
    }
}

} // namespace

QLabel *frmIncome::lbtHeading(QWidget *page, const char *text, int left, int top, int width)
{
    QLabel *label = Heading(page, QString::fromLatin1(text), left, top, width);
    lblLBT.append(label);
    return label;
}

NumericEdit *frmIncome::lbtAmount(QWidget *page, const char *name, const char *caption, const char *spoken,
                                  std::vector<double> V::*array, int left, int &top, bool computed)
{
    const bool leftColumn = left == kLeftCaption;
    const int captionWidth = leftColumn ? kLeftCaptionWidth : kRightCaptionWidth;
    // Two lines: the edit stands level with the middle of the two.
    const int second = secondLine(page, caption, captionWidth);
    NumericEdit *edit = PlaceTwips(AmountEdit(page, QLatin1String(name), -kMaxAmount, kMaxAmount),
                                   leftColumn ? kLeftEdit : kRightEdit, top + second / 2, kEditWidth, 285);
    if (spoken) edit->setAccessibleName(QString::fromLatin1(spoken));
    QLabel *label = Caption(page, QString::fromLatin1(caption), left, top + 15, captionWidth, 255 + second, edit);
    lblLBT.append(label);
    top += second;
    if (computed) {
        MakeYellow(edit);
        edit->setFocusPolicy(Qt::ClickFocus); // typed into, but skipped by Tab
    }
    if (array) {
        lbtAmounts_.append({edit, array});
        connect(edit, &NumericEdit::valueChanged, this, [this, array](double value) {
            if (double *slot = element(g.*array, g.gLBTIndex)) *slot = value;
            lbtEdited();
        });
    }
    lbtEdits.insert(QLatin1String(name), edit);
    lbtFields_.append(edit);
    return edit;
}

MemoEdit *frmIncome::lbtMemo(QWidget *page, const char *name, const char *caption, const char *spoken, int maxLength,
                             std::vector<QString> V::*array, int left, int top, int height)
{
    const bool leftColumn = left == kLeftCaption;
    auto *edit = PlaceTwips(new MemoEdit(maxLength, page), leftColumn ? kLeftEdit : kRightEdit, top,
                            kEditWidth, height);
    edit->setObjectName(QLatin1String(name));
    if (spoken) edit->setAccessibleName(QString::fromLatin1(spoken));
    lblLBT.append(Caption(page, QString::fromLatin1(caption), left, top + 15,
                          leftColumn ? kLeftCaptionWidth : kRightCaptionWidth, 255, edit));
    if (array != &V::gPropAddress) {
        lbtTexts_.append({edit, array});
        connect(edit, &MemoEdit::textChanged, this, [this, array](const QString &text) {
            if (QString *slot = element(g.*array, g.gLBTIndex)) *slot = text;
            lbtEdited();
        });
    }
    lbtFields_.append(edit);
    return edit;
}

YesNoTextOptions *frmIncome::lbtAnswer(QWidget *page, const char *name, const char *caption,
                                       std::vector<QString> V::*array, int left, int top, int captionWidth,
                                       int captionHeight)
{
    auto *options = PlaceTwips(new YesNoTextOptions(page), left + captionWidth + 60, top - 30, 1000, 315);
    options->setObjectName(QLatin1String(name));
    options->yesButton()->setObjectName(QLatin1String(name) + QStringLiteral("Yes"));
    options->noButton()->setObjectName(QLatin1String(name) + QStringLiteral("No"));
    QLabel *label = Caption(page, QString::fromLatin1(caption), left, top, captionWidth, captionHeight, options);
    label->setWordWrap(true);
    options->yesButton()->setAccessibleName(options->accessibleName() + QStringLiteral(" Yes"));
    options->noButton()->setAccessibleName(options->accessibleName() + QStringLiteral(" No"));
    lblLBT.append(label);
    lbtAnswers_.append({options, array});
    connect(options, &YesNoTextOptions::clicked, this, [this, array](const QString &answer) {
        if (QString *slot = element(g.*array, g.gLBTIndex)) *slot = answer;
        lbtEdited();
    });
    lbtFields_.append(options);
    return options;
}

void frmIncome::buildBusinessTab(QWidget *tab)
{
    LBTIndexTab = PlaceTwips(new WholeCaptionTabs(tab), 60, 60, 9300, 6720);
    LBTIndexTab->setObjectName(QStringLiteral("LBTIndexTab"));
    QWidget *pages[3] = {new QWidget, new QWidget, new QWidget};
    // A point smaller than the other tabs, so that the long captions fit.
    for (QWidget *page : pages) {
        QFont font = page->font();
        if (font.pointSizeF() > 8) font.setPointSizeF(font.pointSizeF() - 1);
        page->setFont(font);
    }
    LBTIndexTab->addTab(pages[0], QStringLiteral("L.B.T && Professional Income (including Rental)"));
    LBTIndexTab->addTab(pages[1], QStringLiteral("L.B.T && Prof. Inc. (inc. Rental) Adjustments . . ."));
    LBTIndexTab->addTab(pages[2], QStringLiteral("continued . . ."));
    fitTabs(LBTIndexTab);
    for (int i = 0; i < 3; ++i) {
        lblNumberOfLBT[i] = Caption(pages[i], BusinessEntryNumberCaption(0, 0), 120, 60, 7000);
        lblNumberOfLBT[i]->setObjectName(QStringLiteral("lblNumberOfLBT%1").arg(i));
        QFont bold = lblNumberOfLBT[i]->font();
        bold.setBold(true);
        lblNumberOfLBT[i]->setFont(bold);
        lblNumberOfLBT[i]->setEnabled(false);
    }
    QWidget *order1 = buildLBTPage1(pages[0]);
    QWidget *order2 = buildLBTPage2(pages[1]);
    QWidget *order3 = buildLBTPage3(pages[2]);
    Q_UNUSED(order1);
    Q_UNUSED(order2);
    Q_UNUSED(order3);
    // What the results reach: below zero with every cost, expense and
    // allowance and the loss brought forward at the largest amount and no
    // income; above zero with every income and add-back at the largest and
    // nothing against them.
    const double costs = static_cast<double>(biz::kExpenditure.size() + 1) * kMaxAmount;
    const double allowed = static_cast<double>(biz::kAllowances.size()) * kMaxAmount;
    const double income = 3 * kMaxAmount;
    const double addedBack = static_cast<double>(biz::kAddBacks.size()) * kMaxAmount;
    numGrossProfit->setShownRange(-kMaxAmount, 2 * kMaxAmount);
    numAccountingProfLoss->setShownRange(-costs, income);
    numTaxableProfLoss->setShownRange(-costs - allowed, income + addedBack);
    numTotalForTaxation->setShownRange(-costs - allowed - kMaxAmount, income + addedBack);
    // Each page's columns of figures laid out together.
    for (QWidget *page : pages) LayOutFigureColumns(page);
    buildLBTButtons(tab);

    // The page opens with nothing but Add usable until an entry is shown.
    EnableLBTEntryControls(0);
    for (QPushButton *b : {cmdBack, cmdForward, cmdDelete, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(false);
}

QWidget *frmIncome::buildLBTPage1(QWidget *page)
{
    int top = kFirstRow;
    txtDescription = lbtMemo(page, "txtDescription", "Description", nullptr, 60, &V::gPropAddress, kLeftCaption, top, 555);
    connect(txtDescription, &MemoEdit::textChanged, this, [this] { txtDescription_Change(); });
    top += 630;
    txtUniqIdent = PlaceTwips(CountEdit(page, QStringLiteral("txtUniqIdent"), 0, kMaxIdentifier), kLeftEdit, top,
                              kEditWidth, 285);
    txtUniqIdent->setToolTip(QStringLiteral("Maximum 12 Characters"));
    // An identifier: its digits only, without the figures' grouping.
    txtUniqIdent->setDisplayMask(QStringLiteral("0"));
    lblLBT.append(Caption(page, QStringLiteral("Unique identifier"), kLeftCaption, top + 15, kLeftCaptionWidth, 255,
                          txtUniqIdent));
    lbtAmounts_.append({txtUniqIdent, &V::gPropUniqIdent});
    connect(txtUniqIdent, &NumericEdit::valueChanged, this, [this](double value) {
        if (double *slot = element(g.gPropUniqIdent, g.gLBTIndex)) *slot = value;
        lbtEdited();
    });
    lbtFields_.append(txtUniqIdent);
    top += kRow + 60;

    lbtHeading(page, "  Income", kLeftCaption, top, 4200);
    top += kRow;
    numLBTIncomeC[0] = lbtAmount(page, "numLBTIncomeC0", "Turnover / Sales", nullptr, &V::gPropRentIncome,
                                 kLeftCaption, top);
    top += kRow;
    numLBTIncomeC[1] = lbtAmount(page, "numLBTIncomeC1", "IRP5/IT3(a) income that is Trading income ", nullptr,
                                 &V::gPropIRP5TradingInc, kLeftCaption, top);
    top += kRow;
    numLBTIncomeC[2] = lbtAmount(page, "numLBTIncomeC2", "Cost of sales", nullptr, &V::gPropCostSale, kLeftCaption, top);
    top += kRow;
    numGrossProfit = lbtAmount(page, "numGrossProfit", "Gross profit / loss", nullptr, &V::gLBTGrossProfit,
                               kLeftCaption, top, true);
    top += kRow;
    numLBTIncomeC[3] = lbtAmount(page, "numLBTIncomeC3", "Income other than turnover", nullptr,
                                 &V::gPropIncOtherTurnOver, kLeftCaption, top);
    top += kRow;
    txtIncomeDescript = lbtMemo(page, "txtIncomeDescript", "Description relating to other",
                                "Income: Description relating to other", 72, &V::gPropIncomeDescript, kLeftCaption,
                                top, 870);

    // Expenditure: items 0 .. 15 and 23 on this page.
    struct Item {
        int index;
        const char *caption;
        const char *spoken;
        std::vector<double> V::*array;
    };
    const Item items[] = {
        {0, "Accounting fees", nullptr, &V::gPropAccConCom},
        {1, "Administration costs", nullptr, &V::gPropAdminCosts},
        {2, "Bad debts", nullptr, &V::gPropBadDebts},
        {3, "Bank charges", nullptr, &V::gPropBankCharges},
        {4, "Capital allowances", nullptr, &V::gPropCapAllDep},
        {5, "Commission paid", nullptr, &V::gPropCommPaid},
        {6, "Consulting fees paid", nullptr, &V::gPropConsultsPaid},
        {7, "Depreciation", "Expenditure: Depreciation", &V::gPropLBTDepreciation},
        {8, "Electricity / Rates and Taxes", nullptr, &V::gPropRates},
        {9, "Entertainment", nullptr, &V::gPropEntertainment},
        {10, "Insurance (business related)", nullptr, &V::gPropInsurance},
        {11, "Interest / Finance charges", nullptr, &V::gPropIntOnBond},
        {12, "Lease payments", nullptr, &V::gPropLeasePay},
        {13, "Legal costs ", "Expenditure: Legal costs", &V::gPropLegalCost},
        {14, "Provision for doubtful debts", nullptr, &V::gPropProvOfBadDebts},
        {15, "Rental paid", nullptr, &V::gPropRental},
        {23, "Levies", nullptr, &V::gPropLevies},
    };
    top = kFirstRow;
    lbtHeading(page, "  Expenditure", kRightCaption, top);
    for (const Item &item : items) {
        top += kRow;
        numLBTExpenditure[item.index] =
            lbtAmount(page, QStringLiteral("numLBTExpenditure%1").arg(item.index).toLatin1().constData(),
                      item.caption, item.spoken, item.array, kRightCaption, top);
    }
    return page;
}

QWidget *frmIncome::buildLBTPage2(QWidget *page)
{
    struct Item {
        int index;
        const char *caption;
        const char *spoken;
        std::vector<double> V::*array;
    };
    const Item items[] = {
        {16, "Repairs / Maintenance", nullptr, &V::gPropMaintenance},
        {17, "Royalties and licence fees", nullptr, &V::gPropRoyaltiesLicenceFees},
        {18, "Salaries and wages", nullptr, &V::gPropSalWages},
        {19, "Telephone ", nullptr, &V::gPropTelCosts},
        {20, "Travel costs - Local", nullptr, &V::gPropTravelCosts},
        {21, "Travel costs - Foreign", nullptr, &V::gPropTravCostsForeign},
        {22, "Other", "Expenditure: Other", &V::gPropOtherExpenditure},
    };
    int top = kFirstRow;
    lbtHeading(page, "  Expenditure continued . . .", kLeftCaption, top);
    for (const Item &item : items) {
        top += kRow;
        numLBTExpenditure[item.index] =
            lbtAmount(page, QStringLiteral("numLBTExpenditure%1").arg(item.index).toLatin1().constData(),
                      item.caption, item.spoken, item.array, kLeftCaption, top);
    }
    top += kRow;
    txtExpenDescript = lbtMemo(page, "txtExpenDescript", "Description relating to other",
                               "Expenditure: Description relating to other", 72, &V::gPropExpenDescript, kLeftCaption,
                               top, 870);
    top += 930;
    numAccountingProfLoss = lbtAmount(page, "numAccountingProfLoss", "Accounting profit / loss", nullptr,
                                      &V::gLBTAccountingProfLoss, kLeftCaption, top, true);
    top += kRow + 120;
    lbtHeading(page, "  Adjustments: Add back", kLeftCaption, top);
    top += kRow;
    lbtAmount(page, "numDepreciation", "Depreciation", "Add back: Depreciation", &V::gPropDepreciation, kLeftCaption, top);
    top += kRow;
    lbtAmount(page, "numDisForExpense", "Disallowable foreign expenses", nullptr, &V::gPropDisForExpense, kLeftCaption,
              top);
    top += kRow;
    lbtAmount(page, "numLBTDonations", "Donations", nullptr, &V::gPropLBTDonations, kLeftCaption, top);

    top = kFirstRow + kRow;
    const struct {
        const char *name, *caption, *spoken;
        std::vector<double> V::*array;
    } addBacks[] = {
        {"numDoubtDebts", "Doubtful debts", nullptr, &V::gPropDoubtDebts},
        {"numFinCharge", "Finance charges", nullptr, &V::gPropFinCharge},
        {"numLegalCosts", "Legal costs", "Add back: Legal costs", &V::gPropLegalCosts},
        {"numPersPrivate", "Private / personal expenses", nullptr, &V::gPropPersPrivate},
        {"numProvisions", "Provisions", nullptr, &V::gPropProvisions},
        {"numRecoupment", "Recoupment", nullptr, &V::gPropRecoupment},
        {"numUnProdInt", "Unproductive interest", nullptr, &V::gPropUnProdInt},
        {"numOtherAjustAB", "Other", "Add back: Other", &V::gPropOtherAjustAB},
    };
    for (const auto &a : addBacks) {
        lbtAmount(page, a.name, a.caption, a.spoken, a.array, kRightCaption, top);
        top += kRow;
    }
    txtAdjustmentsDescript = lbtMemo(page, "txtAdjustmentsDescript", "Description relating to other",
                                     "Add back: Description relating to other", 72, &V::gPropAdjustmentsDescript,
                                     kRightCaption, top, 870);
    top += 930;
    lbtHeading(page, "  Adjustments: Allowable", kRightCaption, top);
    const struct {
        const char *name, *caption;
        std::vector<double> V::*array;
    } allowances[] = {
        {"numUDZ", "UDZ (s13quat)-Improve. allow. this year", &V::gPropUDZ},
        {"numUDZAcgNewBuid", "UDZ (s13quat)-Erec./Acquist.new building", &V::gPropUDZAcgNewBuid},
        {"numODediro13quat", "Other ded. i.r.o. buildings excluding s13quat", &V::gPropODediro13quat},
        {"numDediroVentCap", "Ded. i.r.o.Vent. Cap. Comp. Shares:s12J", &V::gPropDediroVentCap},
    };
    for (const auto &a : allowances) {
        top += kRow;
        lbtAmount(page, a.name, a.caption, nullptr, a.array, kRightCaption, top);
    }
    return page;
}

QWidget *frmIncome::buildLBTPage3(QWidget *page)
{
    int top = kFirstRow;
    lbtHeading(page, "  Adjustments: Allowable continued . . .", kLeftCaption, top);
    const struct {
        const char *name, *caption, *spoken;
        std::vector<double> V::*array;
    } allowances[] = {
        {"numDepreciationAllow12C", "Depreciation, manufacturers, etc.: s12C", nullptr, &V::gPropDepreciationAllow12C},
        {"numDepreciationAllow", "Depreciation s11(e)", nullptr, &V::gPropDepreciationAllow},
        {"numDoubtDebt", "Doubtful debt s11(j)", nullptr, &V::gPropDoubtDebt},
        {"numDepreciate11o", "Elected dep. asset allow. s11(o)", nullptr, &V::gPropDepreciate11o},
        {"numFutureExpend", "Future expenditure s24C", nullptr, &V::gPropFutureExpend},
        {"numLearnAllow", "Learnership allowance s12H", nullptr, &V::gPropLearnAllow},
        {"numRnD11d", "Research and Development s11D", nullptr, &V::gPropRnD11d},
        {"numOtherAdjAllow", "Other", "Allowable: Other", &V::gPropOtherAdjAllow},
    };
    for (const auto &a : allowances) {
        top += kRow;
        lbtAmount(page, a.name, a.caption, a.spoken, a.array, kLeftCaption, top);
    }
    // Beside the short caption "Other": past the edge the right column's
    // captions begin.
    infoButton(page, 11, top, kLeftEdit - 360);
    top += kRow;
    txtAdjustAllowedDescript = lbtMemo(page, "txtAdjustAllowedDescript", "Description relating to other",
                                       "Allowable: Description relating to other", 72,
                                       &V::gPropAdjustAllowedDescript, kLeftCaption, top, 870);
    top += 990;
    numTaxableProfLoss = lbtAmount(page, "numTaxableProfLoss", "  Taxable profit / loss", "Taxable profit / loss",
                                   &V::gLBTTaxableProfLoss, kLeftCaption, top, true);
    {
        QLabel *caption = lblLBT.last();
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
    }
    top += kRow + 60;
    numAssLossBF = lbtAmount(page, "numAssLossBF", "Assessed loss brought forward ", nullptr, &V::gPropAssLossBF,
                             kLeftCaption, top);
    top += kRow;
    numTotalForTaxation = lbtAmount(page, "numTotalForTaxation", "Total for taxation", nullptr, nullptr,
                                    kLeftCaption, top, true);

    // Right column: the source code, the ring-fence question and the
    // additional information.
    top = kFirstRow;
    numSourceCodeLBTP = PlaceTwips(CountEdit(page, QStringLiteral("numSourceCodeLBTP"), 0, kMaxSourceCode), 5700, top,
                                   900, 285);
    // A code is its digits, not a quantity: no thousands blank.
    numSourceCodeLBTP->setDisplayMask(QStringLiteral("###0"));
    lblLBT.append(Caption(page, QStringLiteral("Source Code"), kRightCaption, top + 15, 1140, 255, numSourceCodeLBTP));
    lbtAmounts_.append({numSourceCodeLBTP, &V::gPropSourceCodeLBTP});
    connect(numSourceCodeLBTP, &NumericEdit::valueChanged, this, [this](double value) {
        if (double *slot = element(g.gPropSourceCodeLBTP, g.gLBTIndex)) *slot = value;
        lbtEdited();
    });
    lbtFields_.append(numSourceCodeLBTP);
    cmdLBTSourceCodeLookUp = PlaceTwips(new QPushButton(QStringLiteral("Source Code Look Up"), page), 6780, top - 15,
                                        2000, 315);
    cmdLBTSourceCodeLookUp->setObjectName(QStringLiteral("cmdLBTSourceCodeLookUp"));
    FitText(cmdLBTSourceCodeLookUp);
    top += kRow + 120;
    optRingFence = lbtAnswer(page, "optRingFence",
                             "Should the loss incurred be excluded (ring- fenced) for the calculation of your tax "
                             "liability?",
                             &V::gPropCOPSplit, kRightCaption, top, 3060, 735);
    optRingFence->setGeometry(optRingFence->x(), optRingFence->y() + Twips(210), optRingFence->width(),
                              optRingFence->height());
    infoButton(page, 12, top + 210, 8700);
    top += 840;
    lbtHeading(page, "  Additional Information    UDZ (s 13quat)", kRightCaption, top);
    top += kRow;
    lbtAmount(page, "numUDZTotCostImpBuild", "Tot. cost incurred i.r.o. improv. building", nullptr,
              &V::gPropUDZTotCostImpBuild, kRightCaption, top);
    const struct {
        YesNoTextOptions **options;
        const char *name, *caption;
        std::vector<QString> V::*array;
    } answers[] = {
        {&optExpDiscSciTech, "optExpDiscSciTech", "Incur exp. discovery of scient. && techno. info.?",
         &V::gPropExpDiscSciTechYesNo},
        {&optDevDesCompProg, "optDevDesCompProg", "Developing any design or computer program?",
         &V::gPropDevDesCompProgYesNo},
        {&optCapExp, "optCapExp", "Capital expenditure on buildings, machinery etc.?", &V::gPropCapExpYesNo},
        {&optRecGovGrantRD, "optRecGovGrantRD", "Did you rec. gov. grant for sci. or tech R&&D?",
         &V::gPropRecGovGrantRDYesNo},
        {&optSubQuestSciTech, "optSubQuestSciTech", "Did you sub. quest. to Dep. Sci. && Tech?",
         &V::gPropSubQuestSciTechYesNo},
        {&optClaimDeds12n, "optClaimDeds12n", "Did you claim ded. as deemed owner i.t.o. s12N?",
         &V::gPropClaimDeds12nYesNo},
    };
    top += 60;
    for (const auto &a : answers) {
        // A line's gap between two questions, so each reads as its own.
        top += 480;
        *a.options = lbtAnswer(page, a.name, a.caption, a.array, kRightCaption, top, 3060, 405);
    }

    // The look-up panel lies across the top of the page, hidden until asked for.
    fraLBTLookUp = PlaceTwips(new QFrame(page), 60, 60, 9060, 3490);
    fraLBTLookUp->setObjectName(QStringLiteral("fraLBTLookUp"));
    fraLBTLookUp->setFrameShape(QFrame::Box);
    fraLBTLookUp->setAutoFillBackground(true);
    Heading(fraLBTLookUp, QStringLiteral("     Source Code Look Up"), 60, 60, 4000);
    Caption(fraLBTLookUp, QStringLiteral("Profit    Loss   Description"), 120, 360, 4000);
    LBTList1 = PlaceTwips(new ReferenceList(fraLBTLookUp), 120, 630, 7500, 2760);
    LBTList1->setObjectName(QStringLiteral("LBTList1"));
    LBTList1->setAccessibleName(QStringLiteral("Source codes"));
    LBTList1->addItems(biz::SourceCodeLookUpRows());
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    LBTList1->setFont(fixed);
    cmdLBTCloseLookUp = PlaceTwips(new QPushButton(QStringLiteral("&OK"), fraLBTLookUp), 7800, 3000, 1080, 375);
    cmdLBTCloseLookUp->setAccessibleName(QStringLiteral("OK: Source code look up")); // not the window's own OK
    cmdLBTCloseLookUp->setObjectName(QStringLiteral("cmdLBTCloseLookUp"));
    fraLBTLookUp->hide();
    connect(cmdLBTSourceCodeLookUp, &QPushButton::clicked, this, [this] {
        fraLBTLookUp->setGeometry(fraLBTLookUp->x(), fraLBTLookUp->y(), fraLBTLookUp->width(), Twips(3490));
        fraLBTLookUp->show();
        fraLBTLookUp->raise();
        LBTList1->setFocus();
    });
    connect(cmdLBTCloseLookUp, &QPushButton::clicked, fraLBTLookUp, &QWidget::hide);
    return page;
}

void frmIncome::buildLBTButtons(QWidget *tab)
{
    const struct {
        QPushButton **button;
        const char *name, *caption;
    } buttons[] = {
        {&cmdBack, "cmdBack", "&Back"},           {&cmdAdd, "cmdAdd", "&Add"},
        {&cmdDelete, "cmdDelete", "&Delete"},     {&cmdForward, "cmdForward", "&Forward"},
        {&cmdCalculateLBT, "cmdCalculateLBT", "&Calculate"}, {&cmdLBTPrint, "cmdLBTPrint", "&Print"},
    };
    int left = 120;
    for (const auto &b : buttons) {
        *b.button = PlaceTwips(new QPushButton(QString::fromLatin1(b.caption), tab), left, 6870, 1335, 375);
        (*b.button)->setObjectName(QLatin1String(b.name));
        left += 1455;
    }
    // The window's own Calculate stands beside this row.
    cmdCalculateLBT->setAccessibleName(QStringLiteral("Calculate: business entry"));
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdForward, &QPushButton::clicked, this, [this] { cmdForward_Click(); });
    connect(cmdCalculateLBT, &QPushButton::clicked, this, [this] { cmdCalculateLBT_Click(); });

    // The print options, hidden until Print shows them.
    fraLBTPrint = PlaceTwips(new QFrame(tab), 5880, 2130, 3000, 1620);
    fraLBTPrint->setObjectName(QStringLiteral("fraLBTPrint"));
    fraLBTPrint->setFrameShape(QFrame::Box);
    fraLBTPrint->setAutoFillBackground(true);
    cmdLBTPD = PlaceTwips(new QPushButton(QStringLiteral("P&rint directly to printer"), fraLBTPrint), 120, 120, 2760, 375);
    cmdLBTPD->setObjectName(QStringLiteral("cmdLBTPD"));
    cmdLBTVR = PlaceTwips(new QPushButton(QStringLiteral("&View/Export report"), fraLBTPrint), 120, 615, 2760, 375);
    cmdLBTVR->setObjectName(QStringLiteral("cmdLBTVR"));
    cmdLBTCancel = PlaceTwips(new QPushButton(QStringLiteral("&Cancel"), fraLBTPrint), 120, 1110, 2760, 375);
    cmdLBTCancel->setObjectName(QStringLiteral("cmdLBTCancel"));
    fraLBTPrint->hide();
    biz::SetLBTPrintDirect(0); // a new page prints to the preview until told otherwise
    connect(cmdLBTPrint, &QPushButton::clicked, this, [this] {
        fraLBTPrint->move(fraLBTPrint->x(), Twips(2130));
        fraLBTPrint->show();
        fraLBTPrint->raise();
    });
    connect(cmdLBTPD, &QPushButton::clicked, this, [this] {
        biz::SetLBTPrintDirect(1);
        const bool made = LBTPrint();
        ShowLBTEntry(); // the printout recomputed every entry
        if (made) fraLBTPrint->hide();
    });
    connect(cmdLBTVR, &QPushButton::clicked, this, [this] {
        biz::SetLBTPrintDirect(0);
        const bool made = LBTPrint();
        ShowLBTEntry(); // the printout recomputed every entry
        if (made) fraLBTPrint->hide();
    });
    connect(cmdLBTCancel, &QPushButton::clicked, fraLBTPrint, &QWidget::hide);
}

void frmIncome::lbtEdited()
{
    if (showing_ == 0) g.gDataChanged = 1;
}

void frmIncome::EnableLBTEntryControls(int mode)
{
    if (mode != 0 && mode != 1) return;
    const bool on = mode == 1;
    for (QLabel *label : lblLBT) label->setEnabled(on);
    for (QLabel *label : lblNumberOfLBT) label->setEnabled(on);
    for (QWidget *field : lbtFields_) field->setEnabled(on);
    cmdLBTSourceCodeLookUp->setEnabled(on);
}

void frmIncome::txtDescription_Change()
{
    auto &v = g;
    if (QString *slot = element(v.gPropAddress, v.gLBTIndex)) *slot = txtDescription->text();
    lbtEdited();
    const int n = v.gPropMaxNum;
    const bool described = !txtDescription->text().isEmpty();
    if (described && n <= 1) {
        EnableLBTEntryControls(1);
        cmdBack->setEnabled(false);
        cmdForward->setEnabled(false);
        for (QPushButton *b : {cmdOk, cmdAdd, cmdDelete, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(true);
    } else if (described) {
        EnableLBTEntryControls(1);
        for (QPushButton *b : {cmdBack, cmdForward, cmdOk, cmdAdd, cmdDelete, cmdCalculateLBT, cmdLBTPrint})
            b->setEnabled(true);
    } else if (n <= 1) {
        for (QPushButton *b : {cmdOk, cmdAdd, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(true);
    } else {
        EnableLBTEntryControls(0);
        for (QPushButton *b : {cmdBack, cmdForward, cmdOk, cmdAdd, cmdDelete, cmdCalculateLBT, cmdLBTPrint})
            b->setEnabled(true);
    }
    // The description stays usable, except while the schedule is empty:
    // what was typed then would land in the spare element 0. Add comes first.
    const bool descriptionUsable = n > 0;
    lblLBT[0]->setEnabled(descriptionUsable);
    txtDescription->setEnabled(descriptionUsable);
    if (n == 0) {
        EnableLBTEntryControls(0);
        for (QPushButton *b : {cmdBack, cmdForward, cmdDelete, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(false);
    }
}

void frmIncome::ShowLBTEntry(bool withComputed)
{
    auto &v = g;
    ++showing_;
    biz::MakeScheduleArraysFit(v);
    const int i = v.gLBTIndex;
    for (const ShownAmount &shown : std::as_const(lbtAmounts_)) {
        if (!withComputed && (shown.edit == numAccountingProfLoss || shown.edit == numTaxableProfLoss)) continue;
        if (const double *value = element(v.*shown.array, i)) shown.edit->setValue(*value);
    }
    if (withComputed) {
        if (const double *total = element(biz::LBTTotalForTaxation(), i)) numTotalForTaxation->setValue(*total);
    }
    for (const ShownText &shown : std::as_const(lbtTexts_))
        if (const QString *text = element(v.*shown.array, i)) shown.edit->setText(*text);
    for (const ShownAnswer &shown : std::as_const(lbtAnswers_))
        if (const QString *answer = element(v.*shown.array, i)) shown.options->setText(*answer);
    // The description last: its change applies the enabling rules, also
    // when the text shown does not change.
    const QString *description = element(v.gPropAddress, i);
    const QString text = description ? *description : QString();
    const bool same = txtDescription->text() == text;
    txtDescription->setText(text);
    if (same) txtDescription_Change();
    --showing_;
}

void frmIncome::setEntryCounterCaption()
{
    for (QLabel *label : lblNumberOfLBT)
        label->setText(ShownCaption(BusinessEntryNumberCaption(g.gLBTEntryNo, g.gPropMaxNum)));
}

void frmIncome::LBTCALC()
{
    auto &v = g;
    ++showing_;
    biz::ClearScheduleTotals(v);
    numLBTIncome->setValue(0);
    if (v.gPropMaxNum <= 0) {
        --showing_;
        return;
    }
    biz::MakeScheduleArraysFit(v);
    const int e = v.gLBTIndex;
    const auto at = static_cast<std::size_t>(std::clamp(e, 0, static_cast<int>(v.gPropMaxNum)));
    v.gLBTGrossProfit[at] = biz::EntryGrossProfit(v, e);
    numGrossProfit->setValue(v.gLBTGrossProfit[at]);
    v.gLBTAccountingProfLoss[at] = biz::EntryAccountingProfLoss(v, e);
    numAccountingProfLoss->setValue(v.gLBTAccountingProfLoss[at]);
    v.gLBTTaxableProfLoss[at] = biz::EntryTaxableProfLoss(v, e);
    numTaxableProfLoss->setValue(v.gLBTTaxableProfLoss[at]);
    bool answerChanged = false;
    if (v.gLBTTaxableProfLoss[at] > 0) {
        // A profitable entry is never ring-fenced once computed here.
        answerChanged = v.gPropCOPSplit[at] != biz::kNo;
        v.gPropCOPSplit[at] = biz::kNo;
        optRingFence->setText(biz::kNo);
    }
    if (v.gPropCOPSplit[at] == QLatin1String("0")) v.gPropCOPSplit[at] = biz::kNo;
    biz::AddUpSchedule(v);
    numTotalForTaxation->setValue(biz::LBTTotalForTaxation()[at]);
    numLBTIncome->setValue(v.gPropLBTCalcedTotal3698);
    --showing_;
    if (answerChanged && showing_ == 0) g.gDataChanged = 1;
    Calculations::CalculateAssessment();
}

void frmIncome::GLOBAL_LBTCALC()
{
    biz::GLOBAL_LBTCALC();
}

bool frmIncome::LBTPrint()
{
    return biz::LBTPrint();
}

void frmIncome::cmdCalculateLBT_Click()
{
    LBTCALC();
    auto &v = g;
    const int e = v.gLBTIndex;
    if (const double *total = element(biz::LBTTotalForTaxation(), e); total && *total > 0) {
        optRingFence->setText(biz::kNo);
        if (QString *answer = element(v.gPropCOPSplit, e)) *answer = biz::kNo;
    }
    LBTCALC();
}

void frmIncome::enableAfterMove()
{
    const int n = g.gPropMaxNum;
    const QString *description = element(g.gPropAddress, g.gLBTIndex);
    const bool described = description && !description->isEmpty();
    if (described) {
        EnableLBTEntryControls(1);
        cmdBack->setEnabled(n > 1);
        cmdForward->setEnabled(n > 1);
        for (QPushButton *b : {cmdDelete, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(true);
    } else {
        EnableLBTEntryControls(0);
        if (n > 1)
            for (QPushButton *b : {cmdBack, cmdForward, cmdDelete, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(true);
    }
    for (QPushButton *b : {cmdOk, cmdAdd}) b->setEnabled(true);
    lblLBT[0]->setEnabled(n > 0);
    txtDescription->setEnabled(n > 0);
}

void frmIncome::cmdBack_Click()
{
    auto &v = g;
    LBTCALC();
    v.gLBTIndex = v.gLBTEntryNo;
    if (v.gLBTEntryNo > 0) {
        v.gLBTIndex = static_cast<std::int16_t>(v.gLBTEntryNo - 1);
        if (v.gLBTIndex == 0) v.gLBTIndex = v.gPropMaxNum;
        ShowLBTEntry();
        v.gLBTEntryNo = v.gLBTIndex;
    }
    enableAfterMove();
    setEntryCounterCaption();
    LBTCALC();
}

void frmIncome::cmdForward_Click()
{
    auto &v = g;
    LBTCALC();
    v.gLBTIndex = v.gLBTEntryNo;
    if (v.gLBTEntryNo <= v.gPropMaxNum) {
        v.gLBTIndex = static_cast<std::int16_t>(v.gLBTEntryNo + 1);
        if (v.gLBTIndex > v.gPropMaxNum) v.gLBTIndex = 1;
        ShowLBTEntry();
        v.gLBTEntryNo = v.gLBTIndex;
    }
    enableAfterMove();
    setEntryCounterCaption();
    LBTCALC();
}

void frmIncome::cmdAdd_Click()
{
    auto &v = g;
    const QString *description = element(v.gPropAddress, v.gLBTIndex);
    if (v.gLBTIndex != 0 && (!description || description->isEmpty())) return;
    if (v.gPropMaxNum >= biz::kMaxEntries) {
        MsgBox(QString::fromLatin1(kAddRefusedText), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("Local Business Trade Income"));
        return;
    }
    LBTCALC();
    EnableLBTEntryControls(0);
    for (QPushButton *b : {cmdAdd, cmdOk, cmdDelete, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(true);
    const int entry = biz::AppendEntry(v);
    if (entry == 0) return;
    cmdBack->setEnabled(entry > 1);
    cmdForward->setEnabled(entry > 1);
    v.gLBTIndex = static_cast<std::int16_t>(entry);
    lblLBT[0]->setEnabled(true);
    txtDescription->setEnabled(true);
    ShowLBTEntry();
    v.gLBTEntryNo = v.gLBTIndex;
    setEntryCounterCaption();
    // The new entry waits for its description, which is on the first page.
    LBTIndexTab->setCurrentIndex(0);
    FocusIfVisible(this, txtDescription);
    LBTCALC();
    v.gDataChanged = 1;
}

void frmIncome::cmdDelete_Click()
{
    auto &v = g;
    if (v.gPropMaxNum <= 0) return;
    biz::RemoveEntry(v, v.gLBTIndex);
    v.gLBTEntryNo = 1;
    v.gLBTIndex = 1;
    const int n = v.gPropMaxNum;
    if (n > 0) ShowLBTEntry();
    if (n == 0) {
        cmdDelete->setEnabled(false);
        v.gLBTEntryNo = 0;
        v.gLBTIndex = 0;
        v.gPropCOPSplit[0] = biz::kNo;
        ShowLBTEntry();
        EnableLBTEntryControls(0);
        for (QPushButton *b : {cmdAdd, cmdOk, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(true);
    }
    if (n <= 1) {
        cmdForward->setEnabled(false);
        cmdBack->setEnabled(false);
    }
    if (n == 0) {
        cmdCalculateLBT->setEnabled(false);
        cmdLBTPrint->setEnabled(false);
    }
    LBTCALC();
    setEntryCounterCaption();
    cmdCalculate_Click();
    v.gDataChanged = 1;
}

void frmIncome::showBusinessTabOnActivate()
{
    auto &v = g;
    biz::LBTTotalForTaxation().assign(static_cast<std::size_t>(std::max<int>(v.gPropMaxNum, 0) + 1), 0.0);
    if (v.gPropMaxNum >= 1) {
        biz::MakeScheduleArraysFit(v);
        v.gLBTIndex = 1;
        ShowLBTEntry(false);
        const bool described = !v.gPropAddress[1].isEmpty();
        if (v.gPropMaxNum == 1) {
            if (described) EnableLBTEntryControls(1);
            cmdBack->setEnabled(false);
            cmdForward->setEnabled(false);
        } else {
            if (described) EnableLBTEntryControls(1);
            for (QPushButton *b : {cmdBack, cmdForward, cmdDelete, cmdCalculateLBT, cmdLBTPrint}) b->setEnabled(true);
        }
        lblLBT[0]->setEnabled(true);
        txtDescription->setEnabled(true);
        LBTCALC();
        v.gLBTEntryNo = 1;
    } else {
        biz::CutToEmptyEntry(v);
        ShowLBTEntry();
    }
    setEntryCounterCaption();
}

} // namespace rz
