#include "shell/ui/frm_auto_summary.h"

#include "engine/assessment_display.h"
#include "platform/common/number_format.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/whole_figure.h"
#include "shell/display_mask.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>

namespace rz {

namespace {

constexpr const char *kAmountMask = "## ### ### ##0.00";
// The furthest from zero the panel's amounts are laid out to show whole.
constexpr double kReach = 999999999999.99;

QFrame *makeFrame(QWidget *parent, const QRect &twips, const QColor &colour)
{
    auto *f = new QFrame(parent);
    f->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(p);
    // The panel takes no input.
    f->setEnabled(false);
    return f;
}

QLabel *makeLabel(QFrame *frame, int left, int top, int width, int height, const QString &text, bool value)
{
    auto *l = new QLabel(text, frame);
    l->setGeometry(TwipsRect(left, top, width, height));
    if (value) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A pixel clear of the edge, so a figure scaled down to fit keeps
        // its last digit off the border.
        l->setIndent(1);
        new WholeFigure(l); // a large amount keeps its leading digits and sign
    }
    // Disabled frames grey their text; the panel shows it black.
    QPalette p = l->palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

} // namespace

frmAutoSummary::frmAutoSummary(QWidget *parent)
    : ChildWindow(parent)
{
    setWindowTitle("Auto Summary");
    resize(TwipsSize(3885, 3165));
    // The designed width sets the sub-window's width; the height is the
    // outer height each run sets.
    setMinimumWidth(Twips(3885));
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);

    frames_[0] = makeFrame(this, {20, -60, 3855, 1500}, QColor(0xC0, 0xFF, 0xC0));
    frames_[1] = makeFrame(this, {20, 1380, 3855, 1275}, QColor(0xFF, 0xFF, 0xC0));
    frames_[2] = makeFrame(this, {20, 2610, 3855, 555}, QColor(0xFF, 0xE0, 0xC0));
    // Frame 1 sits above frame 2's top edge where they overlap.
    frames_[0]->raise();

    QFrame *f1 = frames_[0];
    label1_[0] = makeLabel(f1, 120, 180, 2535, 255, "Total income for tax", false);
    label1_[1] = makeLabel(f1, 120, 420, 2415, 255, "Deductions claimed", false);
    label1_[2] = makeLabel(f1, 120, 660, 2415, 255, "Deductions allowed", false);
    label1_[3] = makeLabel(f1, 120, 900, 2415, 255, "Taxable income", false);
    label1_[4] = makeLabel(f1, 120, 1140, 2415, 255, "Tax on taxable income", false);
    label2_[0] = makeLabel(f1, 2280, 180, 1455, 255, {}, true);
    label2_[1] = makeLabel(f1, 2280, 420, 1455, 255, {}, true);
    label2_[2] = makeLabel(f1, 2280, 660, 1455, 255, {}, true);
    label2_[3] = makeLabel(f1, 2400, 900, 1335, 255, {}, true);
    label2_[4] = makeLabel(f1, 2280, 1140, 1455, 255, {}, true);

    QFrame *f2 = frames_[1];
    label1_[7] = makeLabel(f2, 120, 180, 2415, 255, "Tax due", false);
    label1_[9] = makeLabel(f2, 120, 420, 2415, 255, "Total tax due", false);
    label1_[6] = makeLabel(f2, 120, 660, 2415, 255, kTaxesPaidDesignCaption, false);
    label1_[15] = makeLabel(f2, 120, 900, 2415, 255, "Due to/by you", false);
    label3_[2] = makeLabel(f2, 2160, 180, 1575, 255, {}, true);
    label3_[4] = makeLabel(f2, 2160, 420, 1575, 255, {}, true);
    label3_[5] = makeLabel(f2, 2160, 660, 1575, 255, {}, true);
    label3_[6] = makeLabel(f2, 2160, 900, 1575, 255, {}, true);

    label1_[12] = makeLabel(frames_[2], 120, 180, 2415, 255, "Marginal rate", false);
    label4_[2] = makeLabel(frames_[2], 2640, 180, 735, 255, {}, true);

    // Each figure is read with its caption.
    for (int i = 0; i < 5; ++i) label1_[i]->setBuddy(label2_[i]);
    label1_[7]->setBuddy(label3_[2]);
    label1_[9]->setBuddy(label3_[4]);
    label1_[6]->setBuddy(label3_[5]);
    label1_[15]->setBuddy(label3_[6]);
    label1_[12]->setBuddy(label4_[2]);

    // The amounts of the first two frames stand in one column, drawn at one size.
    const QString widest = FormatDisplayMask(-kReach, kAmountMask);
    QList<ColumnBox> amounts;
    for (int i = 0; i < 5; ++i) amounts.append({label2_[i], widest});
    for (int i : {2, 4, 5, 6}) amounts.append({label3_[i], widest});
    // Laid out beside the longest caption each row can show.
    label1_[6]->setText(kTaxPaidS6quatCaption);
    label1_[15]->setText(kDueToYouPanelCaption);
    LayOutFigureColumn(amounts);
    label1_[6]->setText(kTaxesPaidDesignCaption);
    label1_[15]->setText("Due to/by you");

    for (auto *hash : {&label1_, &label2_, &label3_, &label4_})
        for (auto it = hash->cbegin(); it != hash->cend(); ++it) {
            const char *prefix = hash == &label1_ ? "Label1" : hash == &label2_ ? "Label2" : hash == &label3_ ? "Label3" : "Label4";
            it.value()->setObjectName(QString("%1_%2").arg(prefix).arg(it.key()));
        }
}

Qt::WindowFlags frmAutoSummary::mdiFrameFlags() const
{
    // Fixed single border: a close box, no minimise or maximise button.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

void frmAutoSummary::onLoad()
{
    setOuterHeightTwips(kOuterHeightTwips);
}

void frmAutoSummary::setOuterHeightTwips(int twips)
{
    QWidget *frame = frameWidget();
    const int width = std::max(frame->width(), frame->minimumSizeHint().width());
    frame->resize(width, Twips(twips));
}

void frmAutoSummary::showResult(const AssessmentDisplay &d)
{
    setOuterHeightTwips(kOuterHeightTwips);
    const double values[5] = {d.totalIncomeForTax, d.deductionsClaimed, d.deductionsAllowed, d.taxableIncome,
                              d.normalTax};
    for (int i = 0; i < 5; ++i) label2_[i]->setText(FormatDisplayMask(values[i], kAmountMask));
    label3_[2]->setText(FormatDisplayMask(d.taxDue, kAmountMask));
    label3_[4]->setText(FormatDisplayMask(d.totalTaxDue, kAmountMask));
    label3_[5]->setText(FormatDisplayMask(d.taxesPaid, kAmountMask));
    label1_[15]->setText(d.dueCaption);
    if (!d.taxesPaidCaption.isEmpty()) label1_[6]->setText(d.taxesPaidCaption);
    label3_[6]->setText(FormatDisplayMask(d.amountDue < 0 ? 0 : d.amountDue, kAmountMask));
    label4_[2]->setText(FormatMask(d.marginalRate / 100.0, "#0.000%"));
}

void frmAutoSummary::showCapitalGainLayout(bool showMarginalRate)
{
    frames_[2]->setVisible(showMarginalRate);
    setOuterHeightTwips(showMarginalRate ? kOuterHeightTwips : kOuterHeightTwips - kCutTwips);
}

} // namespace rz
