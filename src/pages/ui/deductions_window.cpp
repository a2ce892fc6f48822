#include "pages/ui/deductions_window.h"

#include "engine/redozozav_engine.h"
#include "pages/itemise_link.h"
#include "pages/ui/page_layout.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/yes_no_options.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace rz {

using namespace pages;

namespace {

QFrame *sectionFrame(QWidget *parent, const QString &heading, int left, int top, int width, int height)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    PlaceTwips(frame, left, top, width, height);
    Heading(frame, heading, 60, 60, width - 120);
    return frame;
}

// Stores an amount or count as it changes: every edit is a change to the
// assessment.
template <class T>
void storeOnChange(NumericEdit *edit, QObject *context, T &variable)
{
    QObject::connect(edit, &NumericEdit::valueChanged, context, [&variable](double value) {
        variable = static_cast<T>(value);
        g.gDataChanged = 1;
    });
}

} // namespace

frmDeduct::frmDeduct()
{
    setWindowTitle(QStringLiteral("Deductions & Claims"));
    setFixedSize(TwipsSize(9600, 6480));

    SSIndexTab1 = PlaceTwips(new QTabWidget(this), 60, 60, 9480, 5745);
    SSIndexTab1->setObjectName(QStringLiteral("SSIndexTab1"));
    auto *tab = new QWidget;
    SSIndexTab1->addTab(tab, QStringLiteral("Other Qualifying Deductions"));

    // Other qualifying deductions, itemisable.
    QFrame *deductions =
        sectionFrame(tab, QStringLiteral("     OTHER QUALIFYING DEDUCTIONS - Rands only"), 120, 120, 9135, 1185);
    num4011Donations = PlaceTwips(AmountEdit(deductions, "num4011Donations", 0, 999999999), 3900, 420, 2055, 285);
    Caption(deductions, QStringLiteral("Donations"), 240, 435, 2955, 255, num4011Donations);
    CodeBox(deductions, QStringLiteral("4011"), 3255, 420);
    cmdItemiseDonations = PlaceTwips(new QPushButton(QStringLiteral("4011 Itemise"), deductions), 6090, 405, 1575, 315);
    cmdItemiseDonations->setObjectName(QStringLiteral("cmdItemise8"));
    markDonations = PlaceTwips(new MarkLabel(deductions), 7770, 435, 240, 240);
    markDonations->setObjectName(QStringLiteral("Image1_8"));

    num4016OthDedRF = PlaceTwips(AmountEdit(deductions, "num4016OthDedRF", 0, 999999999), 3900, 780, 2055, 285);
    Caption(deductions, QStringLiteral("Other deductions"), 240, 795, 2955, 255, num4016OthDedRF);
    CodeBox(deductions, QStringLiteral("4016"), 3255, 780);
    cmdItemiseOtherDed = PlaceTwips(new QPushButton(QStringLiteral("4016 Itemise"), deductions), 6090, 765, 1575, 315);
    cmdItemiseOtherDed->setObjectName(QStringLiteral("cmdItemise12"));
    markOtherDed = PlaceTwips(new MarkLabel(deductions), 7770, 795, 240, 240);
    markOtherDed->setObjectName(QStringLiteral("Image1_12"));

    // Information on deductions and allowances.
    QFrame *information =
        sectionFrame(tab, QStringLiteral("     INFORMATION - DEDUCTIONS && ALLOWANCES"), 120, 1395, 9135, 2460);
    optRnD = PlaceTwips(new YesNoOptions(information), 7110, 375, 1800, 375);
    optRnD->setObjectName(QStringLiteral("optRnD"));
    optRnD->yesButton()->setObjectName(QStringLiteral("optRnDYes"));
    optRnD->noButton()->setObjectName(QStringLiteral("optRnDNo"));
    Caption(information,
            QStringLiteral("Have you submitted the Research && Development (Sec. 11D)  information required to the "
                           "Dept. of Science and Technology?"),
            240, 345, 6735, 480, optRnD);
    Caption(information,
            QStringLiteral("In respect of how many learnerships did you claim an allowance i.t.o. Sec. 12H:"), 240, 930,
            8700);
    num4498LearnReg = PlaceTwips(CountEdit(information, "num4498LearnReg", 0, 9999), 3900, 1215, 1095, 285);
    Caption(information, QStringLiteral("Learnerships registered"), 480, 1230, 2715, 255, num4498LearnReg);
    CodeBox(information, QStringLiteral("4498"), 3255, 1215);
    num4499LearnComp = PlaceTwips(CountEdit(information, "num4499LearnComp", 0, 9999), 3900, 1575, 1095, 285);
    Caption(information, QStringLiteral("Learnerships completed"), 480, 1590, 2715, 255, num4499LearnComp);
    CodeBox(information, QStringLiteral("4499"), 3255, 1575);
    num4480UDZ = PlaceTwips(AmountEdit(information, "num4480UDZ", 0, 99999999), 6900, 1980, 2055, 285);
    Caption(information,
            QStringLiteral("Total cost i.r.o. UDZ (Sec. 13quat) buildings brought into use during this year of "
                           "assessment:"),
            240, 1935, 5895, 420, num4480UDZ);
    CodeBox(information, QStringLiteral("4480"), 6255, 1980);

    // Additional declarations, recorded only.
    QFrame *declarations = sectionFrame(tab, QStringLiteral("     ADDITIONAL DECLARATIONS"), 120, 3945, 9135, 1335);
    numNoIRP5s = PlaceTwips(CountEdit(declarations, "numNoIRP5s", 0, 99), 8040, 360, 855, 285);
    Caption(declarations, QStringLiteral("How many IRP5 / IT3(a) certificates did you receive?"), 240, 375, 7650, 255,
            numNoIRP5s);
    numSourceTrading = PlaceTwips(CountEdit(declarations, "numSourceTrading", 0, 99), 8040, 780, 855, 285);
    Caption(declarations,
            QStringLiteral("Indicate the number of sources from which you received trading / rental income that you "
                           "do not consider as a single trade."),
            240, 720, 7650, 450, numSourceTrading);

    cmdOk = PlaceTwips(new QPushButton(QStringLiteral("&OK"), this), 5100, 5940, 1335, 375);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCalculate = PlaceTwips(new QPushButton(QStringLiteral("&Calculate"), this), 6540, 5940, 1335, 375);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdHelp = PageHelpButton(this, 5940);

    setTabOrder(num4011Donations, cmdItemiseDonations);
    setTabOrder(cmdItemiseDonations, num4016OthDedRF);
    setTabOrder(num4016OthDedRF, cmdItemiseOtherDed);
    setTabOrder(cmdItemiseOtherDed, optRnD->yesButton());
    setTabOrder(optRnD->yesButton(), optRnD->noButton());
    setTabOrder(optRnD->noButton(), num4498LearnReg);
    setTabOrder(num4498LearnReg, num4499LearnComp);
    setTabOrder(num4499LearnComp, num4480UDZ);
    setTabOrder(num4480UDZ, numNoIRP5s);
    setTabOrder(numNoIRP5s, numSourceTrading);
    setTabOrder(numSourceTrading, cmdOk);
    setTabOrder(cmdOk, cmdCalculate);
    setTabOrder(cmdCalculate, cmdHelp);

    storeOnChange(num4011Donations, this, g.gDED3);
    storeOnChange(num4016OthDedRF, this, g.gODAMT2A);
    storeOnChange(num4480UDZ, this, g.gUDZ4480);
    storeOnChange(numNoIRP5s, this, g.gNoIRP5s);
    storeOnChange(numSourceTrading, this, g.gSourceTrading);
    connect(num4498LearnReg, &NumericEdit::valueChanged, this, [](double value) {
        g.gLearnReg4498 = value;
        UpdateLearnershipAllowances();
        g.gDataChanged = 1;
    });
    connect(num4499LearnComp, &NumericEdit::valueChanged, this, [](double value) {
        g.gLearnComp4499 = value;
        UpdateLearnershipAllowances();
        g.gDataChanged = 1;
    });
    connect(optRnD, &YesNoOptions::clicked, this, [](int answer) {
        g.gRnDYesNo = static_cast<std::int16_t>(answer);
        g.gDataChanged = 1;
    });

    const bool itemiseEditor = WindowAvailable(kItemiseWindow);
    cmdItemiseDonations->setEnabled(itemiseEditor);
    cmdItemiseOtherDed->setEnabled(itemiseEditor);
    connect(cmdItemiseDonations, &QPushButton::clicked, this, [this] { cmdItemise_Click(8); });
    connect(cmdItemiseOtherDed, &QPushButton::clicked, this, [this] { cmdItemise_Click(12); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [] { Calculations::CalculateAssessment(); });
}

Qt::WindowFlags frmDeduct::mdiFrameFlags() const
{
    return ChildWindow::mdiFrameFlags() & ~Qt::WindowMaximizeButtonHint;
}

void frmDeduct::onLoad()
{
    // The designed place: the frame's top-left corner.
    moveTwips(0, 0);
}

void frmDeduct::onActivate()
{
    // Filling the controls runs their change handlers; showing the page is
    // no change of the assessment.
    const std::int16_t changed = g.gDataChanged;
    CommitOpenItemiseWindow();
    num4011Donations->setValue(g.gDED3);
    num4016OthDedRF->setValue(g.gODAMT2A);
    num4498LearnReg->setValue(g.gLearnReg4498);
    num4499LearnComp->setValue(g.gLearnComp4499);
    num4480UDZ->setValue(g.gUDZ4480);
    numNoIRP5s->setValue(g.gNoIRP5s);
    numSourceTrading->setValue(g.gSourceTrading);
    if (g.gRnDYesNo >= 0 && g.gRnDYesNo <= 2) optRnD->setValue(g.gRnDYesNo);
    ShowItemisedMarks();
    g.gDataChanged = changed;
}

void frmDeduct::ShowItemisedMarks()
{
    const bool donations = g.gDDON == 1;
    markDonations->setMark(donations ? Mark::Tick : Mark::Cross);
    num4011Donations->setReadOnly(donations);
    const bool other = g.gDODED == 1;
    markOtherDed->setMark(other ? Mark::Tick : Mark::Cross);
    num4016OthDedRF->setReadOnly(other);
}

void frmDeduct::cmdItemise_Click(int index)
{
    UnloadItemiseWindow();
    g.gItemiseMode = QStringLiteral("DeductionScreen");
    g.gItemiseDeductNo = VariantInteger(static_cast<std::int16_t>(index));
    const QString caption = index == 8 ? QStringLiteral("Itemising of 4011 - Donations")
                                       : QStringLiteral("Itemising of 4016 - Other Deductions");
    OpenFromPage(this, kItemiseWindow, caption);
}

void frmDeduct::cmdOk_Click()
{
    unloadMe();
    Calculations::CalculateAssessment();
}

void frmDeduct::onUnload()
{
    UpdateNetForeignBusIncome();
    Calculations::CalculateAssessment();
}

} // namespace rz
