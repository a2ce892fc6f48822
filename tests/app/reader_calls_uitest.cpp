// A screen reader's or voice tool's call counts as the user's own: an
// option pressed or toggled runs the window's handler as a click does; a
// call whose work brings a message is answered at once and the message
// follows; a call on what is not showing, or held under a message, is
// answered "no" and changes nothing; so is one on what a frame or another
// window covers; a text set or a focus request into another window brings
// that window forward and lands in the field asked for; a press acts as it
// is answered, before the next call and the next key; a file dialog's File
// name takes the text set.
//
// The answer a reader gets over the bus for a press or a focus request is
// "no" when the action is not offered: the bridge looks the action up among
// those offered before doing it (readerDoes mirrors that).
#include "app/keys_frame_fixture.h"
#include "app/typed_keys.h"

#include "calculators/ui/frm_inflation.h"
#include "calculators/ui/frm_loans.h"
#include "calculators/ui/frm_nom_effec.h"
#include "engine/assessment_variables.h"
#include "pages/ui/personal_details_window.h"
#include "platform/controls/numeric_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/report_preview.h"
#include "printing/ui/report_control.h"
#include "support/real_message_boxes.h"
#include "unit_trusts/ui/frm_unit_trusts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <tuple>

namespace rz::testing {
namespace {

constexpr qint64 kAtOnceMs = 1000;

// A call through the interface as the bridge makes it: the action looked up
// among those offered, done, and the answer given. The time the call took
// is kept.
struct Answer {
    bool yes = false;
    qint64 ms = 0;
};

Answer readerDoes(QWidget *control, const QString &action)
{
    QElapsedTimer clock;
    clock.start();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action)) return {false, clock.elapsed()};
    actions->doAction(action);
    return {true, clock.elapsed()};
}

qint64 readerSets(QWidget *field, const QString &text)
{
    QElapsedTimer clock;
    clock.start();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    EXPECT_TRUE(iface && iface->editableTextInterface() && iface->textInterface());
    if (iface && iface->editableTextInterface() && iface->textInterface())
        iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
    return clock.elapsed();
}

// Real message boxes that stay up for a while before Enter answers them,
// long enough that a call waiting for its message shows.
class SlowBoxes : public RealMessageBoxes {
public:
    SlowBoxes() { rz::SetDialogSeam(this); } // the real boxes below installed themselves
    std::function<void()> whileUp;
    rz::MsgAnswer message(const rz::MessageRequest &request) override
    {
        shown << request.text;
        if (whileUp) QTimer::singleShot(100, [run = std::exchange(whileUp, {})] { run(); });
        QTimer::singleShot(1500, [] { pressEnterOnBox(); });
        return widgets_.message(request);
    }
    QStringList shown;

private:
    rz::WidgetDialogs widgets_;
};

class ReaderCalls : public KeysFrameTest {
protected:
    // Until the boxes came and went.
    static void waitForNoBox()
    {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 8000);
        settleBoxes();
    }
    static void typeOnly(NumericEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static void type(NumericEdit *field, const QString &text)
    {
        typeOnly(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        PageTest::settle();
    }
    // Loans opened, its principal, months and rate typed and calculated.
    calculators::frmLoans *loansComputed(const char *principal, const char *months, const char *rate)
    {
        auto *w = open<calculators::frmLoans>("mnuLoans1", "frmLoans");
        if (!w) return nullptr;
        type(w->numPrinAmount, QString::fromLatin1(principal));
        type(w->numPeriod, QString::fromLatin1(months));
        type(w->numIntRate, QString::fromLatin1(rate));
        QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
        PageTest::settle();
        return w;
    }
};

// ---- an option pressed or toggled ----

struct OptionCase {
    const char *name;
    int option;       // of Nominal/Effective's compounding options
    double rate;      // effective rate for the period, % a year
    double interest;  // interest earned
};
std::ostream &operator<<(std::ostream &os, const OptionCase &c) { return os << c.name; }

// 50 000 for 18 months at 8 % nominal:
// 3-monthly, 6 quarters at 2 %: 50 000 × (1.02^6 − 1) = 6 308.12, over 1.5 years 8.41 %;
// daily, 547.5 days at 8/365 %: 50 000 × ((1 + 0.08/365)^547.5 − 1) = 6 374.10, 8.50 %;
// semi-annually, 3 halves at 4 %: 50 000 × (1.04^3 − 1) = 6 243.20, 8.32 %.
const OptionCase kOptions[] = {
    {"ThreeMonthly", 3, 8.41, 6308.12},
    {"Daily", 1, 8.50, 6374.10},
    {"SemiAnnually", 4, 8.32, 6243.20},
};

class OptionByReader : public ReaderCalls,
                       public ::testing::WithParamInterface<std::tuple<OptionCase, const char *>> {};

TEST_P(OptionByReader, GivesTheFigureAClickGives)
{
    const auto &[option, action] = GetParam();
    auto *w = open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
    ASSERT_NE(w, nullptr);
    RealMessageBoxes boxes;
    type(w->numAmount, "50000");
    type(w->numPeriod, "18");
    type(w->numNomRate, "8");
    ASSERT_TRUE(w->Option1[0]->isChecked());
    QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
    PageTest::settle();
    // Monthly: 50 000 × ((1 + 0.08/12)^18 − 1) = 6 352.40, 8.47 %.
    ASSERT_NEAR(g.gNomInterestEarned, 6352.40, 0.005);

    QRadioButton *button = w->Option1[static_cast<std::size_t>(option.option)];
    const Answer answer = readerDoes(button, QString::fromLatin1(action));
    settleBoxes();

    EXPECT_TRUE(answer.yes);
    EXPECT_LT(answer.ms, kAtOnceMs);
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(w->Option1[0]->isChecked());
    EXPECT_NEAR(w->numAns2->value(), option.rate, 0.005);
    EXPECT_NEAR(g.gNomInterestEarned, option.interest, 0.005);
    EXPECT_NEAR(w->numAns3->value(), option.interest, 0.005);

    // Calculate gives the same again.
    QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
    PageTest::settle();
    EXPECT_NEAR(g.gNomInterestEarned, option.interest, 0.005);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryOption, OptionByReader,
                         ::testing::Combine(::testing::ValuesIn(kOptions), ::testing::Values("Press", "Toggle")),
                         [](const ::testing::TestParamInfo<std::tuple<OptionCase, const char *>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// Unit Trusts' income frequency, chosen through the reader, is the one the
// calculation uses.
TEST_F(ReaderCalls, UnitTrustsFrequencyRunsItsHandler)
{
    auto *w = open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
    ASSERT_NE(w, nullptr);
    RealMessageBoxes boxes;
    const Answer annually = readerDoes(w->optAnnually, QAccessibleActionInterface::toggleAction());
    settleBoxes();
    EXPECT_TRUE(annually.yes);
    EXPECT_TRUE(w->optAnnually->isChecked());
    EXPECT_EQ(g.gIncShPayFrequency, "annually");
    const Answer monthly = readerDoes(w->optMonthly, QAccessibleActionInterface::pressAction());
    settleBoxes();
    EXPECT_TRUE(monthly.yes);
    EXPECT_TRUE(w->optMonthly->isChecked());
    EXPECT_EQ(g.gIncShPayFrequency, "monthly");
}

// ---- answered at once, the message after ----

enum class Call { PressCalculate, SetPresentCost, FocusPresentCost };
struct CallCase {
    const char *name;
    Call call;
};
std::ostream &operator<<(std::ostream &os, const CallCase &c) { return os << c.name; }
const CallCase kCalls[] = {
    {"PressCalculate", Call::PressCalculate},
    {"SetPresentCost", Call::SetPresentCost},
    {"FocusPresentCost", Call::FocusPresentCost},
};

class AnsweredAtOnce : public ReaderCalls, public ::testing::WithParamInterface<CallCase> {};

// 50 in Inflation's Period, not yet left; the reader's call leaves it (a
// command taking it, or the focus moving out): the call comes back before
// the message does, the message comes once, and the user is back in
// Period with the 50 to correct. While the message is up, the window's
// controls offer nothing and take no text.
TEST_P(AnsweredAtOnce, ThenTheMessageFollows)
{
    auto *w = open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
    ASSERT_NE(w, nullptr);
    type(w->numPresCost, "1000");
    typeOnly(w->numPeriod, "50");
    SlowBoxes boxes;
    bool heldUnder = false;
    boxes.whileUp = [&] {
        heldUnder = QApplication::activeModalWidget() != nullptr
                    && !readerDoes(w->cmdCalculate, QAccessibleActionInterface::pressAction()).yes
                    && !readerDoes(w->numPresCost, QAccessibleActionInterface::setFocusAction()).yes;
        readerSets(w->numPresCost, "7");
    };

    qint64 ms = 0;
    switch (GetParam().call) {
    case Call::PressCalculate: {
        const Answer a = readerDoes(w->cmdCalculate, QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(a.yes);
        ms = a.ms;
        break;
    }
    case Call::SetPresentCost: ms = readerSets(w->numPresCost, "2000"); break;
    case Call::FocusPresentCost: {
        const Answer a = readerDoes(w->numPresCost, QAccessibleActionInterface::setFocusAction());
        EXPECT_TRUE(a.yes);
        ms = a.ms;
        break;
    }
    }
    EXPECT_LT(ms, kAtOnceMs) << "the reader waited for the message";
    EXPECT_TRUE(boxes.shown.isEmpty()) << "the message came before the answer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.isEmpty(); }, 2000)) << "the message followed";
    waitForNoBox();

    EXPECT_EQ(boxes.shown, QStringList{"The maximum period allowed 40 years"});
    EXPECT_TRUE(heldUnder) << "the window's controls were offered under the message";
    EXPECT_EQ(QApplication::focusWidget(), w->numPeriod);
    EXPECT_EQ(w->numPeriod->text(), "50");
    EXPECT_EQ(g.gInflaPresCost, 1000) << "nothing set under the message, nor after it";
    EXPECT_EQ(w->numPresCost->value(), 1000);
    EXPECT_EQ(g.gInflaFutureCost, 0) << "nothing computed";
}

INSTANTIATE_TEST_SUITE_P(EveryCall, AnsweredAtOnce, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<CallCase> &info) { return std::string(info.param.name); });

// ---- what is not showing ----

// Unit Trusts' "Annual div/interest distribution" lies in the Default Rates
// frame, closed; the reader's set goes nowhere: no focus moved there, no
// text in it, no message for it. A hidden page's OK is not offered. Shown,
// the field takes the text.
TEST_F(ReaderCalls, HiddenFieldAndButtonAreRefused)
{
    auto *w = open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
    ASSERT_NE(w, nullptr);
    RealMessageBoxes boxes;
    ASSERT_FALSE(w->numUTDiv->isVisible());
    QWidget *focus = QApplication::focusWidget();
    const QString before = w->numUTDiv->text();
    const double distribution = g.gUTDistribution;

    EXPECT_LT(readerSets(w->numUTDiv, "77"), kAtOnceMs);
    EXPECT_FALSE(readerDoes(w->numUTDiv, QAccessibleActionInterface::setFocusAction()).yes);
    settleBoxes();
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(w->numUTDiv->text(), before);
    EXPECT_EQ(g.gUTDistribution, distribution);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();

    // The other page's OK, not showing.
    w->SSIndexTab1->setCurrentIndex(1);
    PageTest::settle();
    ASSERT_FALSE(w->cmdOk->isVisible());
    focus = QApplication::focusWidget();
    EXPECT_FALSE(readerDoes(w->cmdOk, QAccessibleActionInterface::pressAction()).yes);
    QAccessible::queryAccessibleInterface(w->cmdOk)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    settleBoxes();
    EXPECT_EQ(windows().loadedWindow("frmUnitTrusts"), w) << "the hidden OK closed the window";
    EXPECT_EQ(QApplication::focusWidget(), focus);

    // Shown, the field takes the set.
    w->SSIndexTab1->setCurrentIndex(0);
    PageTest::settle();
    QTest::mouseClick(w->cmdDefault, Qt::LeftButton);
    PageTest::settle();
    ASSERT_TRUE(w->numUTDiv->isVisible());
    readerSets(w->numUTDiv, "2");
    settleBoxes();
    EXPECT_EQ(QApplication::focusWidget(), w->numUTDiv);
    EXPECT_EQ(w->numUTDiv->text(), "2");
}

// ---- what a frame or another window covers ----

enum class Reach { Press, SetText, Focus };
// What the reader asks for, of a control covered where the case left it;
// `kept` tells that nothing of the window changed.
struct CoveredSetup {
    QWidget *control = nullptr;
    std::function<bool()> kept;
};
struct CoveredCase {
    const char *name;
    std::function<CoveredSetup(ReaderCalls &)> setUp;
    Reach call;
};
std::ostream &operator<<(std::ostream &os, const CoveredCase &c) { return os << c.name; }

class CoveredByReader : public ReaderCalls, public ::testing::WithParamInterface<CoveredCase> {
public:
    using ReaderCalls::activeChild;
    using ReaderCalls::capitalGains;
    using ReaderCalls::loansComputed;
    using ReaderCalls::open;
    using ReaderCalls::type;
    static QRect placeOf(const QWidget *w, const QWidget *in) { return {w->mapTo(in, QPoint(0, 0)), w->size()}; }
    static QRect onScreen(const QWidget *w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }
    MDIForm1 &mainFrame() { return *frame; }
    // Loans' plain printout's template beside the program, as shipped.
    void shipLoansTemplate()
    {
        QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath("Lonrepa.rpt"), dir.filePath("Lonrepa.rpt"));
    }
    // The File menu opened by keys, as F10 and Down open it: Initialise
    // highlighted.
    QMenu *fileMenuOpened()
    {
        const Typing way = XdotoolTypes() ? Typing::Xdotool : Typing::QtTest;
        PressKey(way, "F10", Qt::Key_F10, frame.get());
        PressKey(way, "Down", Qt::Key_Down, frame.get());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu && menu->menuAction() == frame->item("FileMnu") ? menu : nullptr;
    }
};

// Loans computed, its print frame up over the figures.
CoveredSetup loansUnderItsPrintFrame(ReaderCalls &t, QWidget *(*control)(calculators::frmLoans *))
{
    auto &c = static_cast<CoveredByReader &>(t);
    auto *w = c.loansComputed("100000", "240", "10");
    if (!w) return {};
    const double payment = g.gLoanMonthlyRepayment;
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    PageTest::settle();
    QWidget *target = control(w);
    if (!target) return {};
    EXPECT_TRUE(w->fraPrint->isVisible());
    EXPECT_TRUE(CoveredByReader::placeOf(w->fraPrint, w).intersects(CoveredByReader::placeOf(target, w)))
        << "the print frame lies over the control";
    return {target, [w = QPointer<calculators::frmLoans>(w), payment] {
                return w && w->fraPrint->isVisible() && w->numPrinAmount->text().remove(' ') == "100000.00"
                       && g.gLoanPrincipal == 100000 && g.gLoanMonthlyRepayment == payment;
            }};
}

// Personal Details with Income Details opened over it, covering its OK.
CoveredSetup personalDetailsUnderIncome(ReaderCalls &t)
{
    auto &c = static_cast<CoveredByReader &>(t);
    auto *personal = c.open<frmPersDetails>("Page1", "frmPersDetails");
    auto *income = c.open<frmIncome>("Page2", "frmIncome");
    if (!personal || !income) return {};
    QWidget *area = personal->subWindow()->parentWidget();
    EXPECT_TRUE(income->subWindow()->geometry().intersects(CoveredByReader::placeOf(personal->cmdOk, area)))
        << "Income Details lies over Personal Details' OK";
    return {personal->cmdOk, [&c, personal = QPointer<frmPersDetails>(personal), income] {
                return personal && c.activeChild() == income;
            }};
}

QWidget *principal(calculators::frmLoans *w) { return w->numPrinAmount; }

// The first of Loans' own buttons the print frame lies over.
QWidget *aButtonUnderThePrintFrame(calculators::frmLoans *w)
{
    const QRect frame = CoveredByReader::placeOf(w->fraPrint, w);
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (!w->fraPrint->isAncestorOf(b) && b->isVisible() && frame.intersects(CoveredByReader::placeOf(b, w)))
            return b;
    return nullptr;
}

// Loans with its figures, the File menu open over it.
CoveredSetup loansUnderTheFileMenu(ReaderCalls &t, QWidget *(*control)(calculators::frmLoans *))
{
    auto &c = static_cast<CoveredByReader &>(t);
    auto *w = c.loansComputed("100000", "240", "10");
    if (!w) return {};
    const double payment = g.gLoanMonthlyRepayment;
    QMenu *menu = c.fileMenuOpened();
    QWidget *target = control(w);
    if (!menu || !target) return {};
    EXPECT_TRUE(menu->geometry().intersects(CoveredByReader::onScreen(target))) << "the File menu lies over the control";
    return {target, [w = QPointer<calculators::frmLoans>(w), menu = QPointer<QMenu>(menu), payment] {
                return w && menu && menu->isVisible() && QApplication::activePopupWidget() == menu
                       && w->numPeriod->value() == 240 && g.gLoanMonthlyRepayment == payment;
            }};
}

QWidget *period(calculators::frmLoans *w) { return w->numPeriod; }

// The capital-gains window, the File menu open over its "Primary residence".
CoveredSetup primaryResidenceUnderTheFileMenu(ReaderCalls &t)
{
    auto &c = static_cast<CoveredByReader &>(t);
    frmCGTCalcIncome *w = c.capitalGains();
    if (!w) return {};
    QRadioButton *primary = w->Option4[1];
    const bool checked = primary->isChecked();
    QMenu *menu = c.fileMenuOpened();
    if (!menu) return {};
    EXPECT_TRUE(menu->geometry().intersects(CoveredByReader::onScreen(primary)))
        << "the File menu lies over \"Primary residence\"";
    return {primary, [primary = QPointer<QRadioButton>(primary), menu = QPointer<QMenu>(menu), checked] {
                return primary && menu && menu->isVisible() && primary->isChecked() == checked;
            }};
}

// Loans computed for 200 000 over 24 months at 10 %, its report previewed:
// the preview window stands over Loans.
struct PreviewedLoans {
    calculators::frmLoans *loans = nullptr;
    QPointer<report::ReportPreview> preview;
};

PreviewedLoans loansUnderItsPreview(CoveredByReader &c)
{
    c.shipLoansTemplate();
    auto *w = c.loansComputed("200000", "24", "10");
    if (!w) return {};
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    PageTest::settle();
    QTest::mouseClick(w->fraPrint->cmdVR, Qt::LeftButton);
    PageTest::settle();
    const QList<report::ReportPreview *> previews = c.mainFrame().rptMainReport()->openPreviews();
    if (previews.isEmpty()) return {};
    report::ReportPreview *preview = previews.last();
    // Where a desktop may well put it: over the window it came from.
    preview->move(w->mapToGlobal(QPoint(0, 0)));
    PageTest::settle();
    // A real display hands the new window the focus when it gets to it: a
    // loaded machine may not have yet.
    static_cast<void>(QTest::qWaitFor([preview] { return QApplication::activeWindow() == preview; }, 5000));
    for (QWidget *field : {static_cast<QWidget *>(w->numPrinAmount), static_cast<QWidget *>(w->cmdCalculate)})
        EXPECT_TRUE(preview->frameGeometry().intersects(CoveredByReader::onScreen(field)))
            << "the preview lies over " << field->objectName().toStdString();
    return {w, preview};
}

CoveredSetup calculateUnderThePreview(ReaderCalls &t)
{
    const PreviewedLoans previewed = loansUnderItsPreview(static_cast<CoveredByReader &>(t));
    if (!previewed.loans) return {};
    const double payment = g.gLoanMonthlyRepayment;
    return {previewed.loans->cmdCalculate,
            [w = QPointer<calculators::frmLoans>(previewed.loans), preview = previewed.preview, payment] {
                return w && preview && preview->isVisible() && w->numPrinAmount->text().remove(' ') == "200000.00"
                       && g.gLoanPrincipal == 200000 && g.gLoanMonthlyRepayment == payment;
            }};
}

const CoveredCase kCovered[] = {
    {"LoansPrintFrame_SetPrincipal", [](ReaderCalls &t) { return loansUnderItsPrintFrame(t, &principal); },
     Reach::SetText},
    {"LoansPrintFrame_FocusPrincipal", [](ReaderCalls &t) { return loansUnderItsPrintFrame(t, &principal); },
     Reach::Focus},
    {"LoansPrintFrame_PressAButtonUnder",
     [](ReaderCalls &t) { return loansUnderItsPrintFrame(t, &aButtonUnderThePrintFrame); }, Reach::Press},
    {"PersonalDetailsUnderIncome_PressOK", personalDetailsUnderIncome, Reach::Press},
    {"LoansUnderTheFileMenu_SetPeriod", [](ReaderCalls &t) { return loansUnderTheFileMenu(t, &period); },
     Reach::SetText},
    {"LoansUnderTheFileMenu_FocusPeriod", [](ReaderCalls &t) { return loansUnderTheFileMenu(t, &period); },
     Reach::Focus},
    {"CapitalGainsUnderTheFileMenu_PressPrimaryResidence", primaryResidenceUnderTheFileMenu, Reach::Press},
    {"LoansUnderItsPreview_PressCalculate", calculateUnderThePreview, Reach::Press},
};

// A call on a covered control is refused as one on a hidden control is:
// answered "no" at once, nothing typed or pressed, the focus where it was,
// and no message.
TEST_P(CoveredByReader, IsRefusedAndTheFocusStays)
{
    RealMessageBoxes boxes;
    const CoveredSetup covered = GetParam().setUp(*this);
    ASSERT_NE(covered.control, nullptr);
    ASSERT_TRUE(covered.kept());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, covered.control);

    switch (GetParam().call) {
    case Reach::Press: {
        const Answer a = readerDoes(covered.control, QAccessibleActionInterface::pressAction());
        EXPECT_FALSE(a.yes);
        EXPECT_LT(a.ms, kAtOnceMs);
        // Pressed anyway, past what is offered: nothing happens either.
        QAccessible::queryAccessibleInterface(covered.control)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        break;
    }
    case Reach::SetText: EXPECT_LT(readerSets(covered.control, "99999"), kAtOnceMs); break;
    case Reach::Focus: {
        const Answer a = readerDoes(covered.control, QAccessibleActionInterface::setFocusAction());
        EXPECT_FALSE(a.yes);
        QAccessible::queryAccessibleInterface(covered.control)->actionInterface()->doAction(
            QAccessibleActionInterface::setFocusAction());
        break;
    }
    }
    settleBoxes();
    EXPECT_TRUE(covered.kept()) << "the covered control acted";
    EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus moved";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCover, CoveredByReader, ::testing::ValuesIn(kCovered),
                         [](const ::testing::TestParamInfo<CoveredCase> &info) { return std::string(info.param.name); });

// The frame closed, the field under it takes the reader's text again.
TEST_F(ReaderCalls, AFrameClosedUncoversItsWindow)
{
    auto *w = open<calculators::frmLoans>("mnuLoans1", "frmLoans");
    ASSERT_NE(w, nullptr);
    RealMessageBoxes boxes;
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    PageTest::settle();
    ASSERT_TRUE(w->fraPrint->isVisible());
    QTest::mouseClick(w->fraPrint->cmdPrintCancel, Qt::LeftButton);
    PageTest::settle();
    ASSERT_FALSE(w->fraPrint->isVisible());
    readerSets(w->numPrinAmount, "5000");
    settleBoxes();
    EXPECT_EQ(QApplication::focusWidget(), w->numPrinAmount);
    EXPECT_EQ(w->numPrinAmount->text(), "5000");
    EXPECT_TRUE(readerDoes(w->cmdCalculate, QAccessibleActionInterface::pressAction()).yes);
}

// The preview over Loans: Calculate is not pressed there; the reader's text
// for Principal amount brings the frame in front of the preview first, and
// lands in the field where the user sees it. Calculate, seen now, gives
// the figure for the new amount; the preview stays open behind the frame.
class UnderThePreview : public CoveredByReader {};

TEST_F(UnderThePreview, TextForLoansBringsTheFrameForward)
{
    RealMessageBoxes boxes;
    const PreviewedLoans previewed = loansUnderItsPreview(*this);
    calculators::frmLoans *w = previewed.loans;
    ASSERT_TRUE(w && previewed.preview);
    // 200 000 r / (1 - (1 + r)^-24) with r = 10 % / 12 = 0.008333: 9 228.99.
    ASSERT_NEAR(g.gLoanMonthlyRepayment, 9228.99, 0.005);
    ASSERT_EQ(QApplication::activeWindow(), previewed.preview.data());

    EXPECT_FALSE(readerDoes(w->cmdCalculate, QAccessibleActionInterface::pressAction()).yes);
    EXPECT_LT(readerSets(w->numPrinAmount, "300000"), kAtOnceMs);
    EXPECT_EQ(w->numPrinAmount->text().remove(' '), "200000.00") << "typed unseen under the preview";
    settleBoxes();
    EXPECT_EQ(QApplication::activeWindow(), &mainFrame());
    EXPECT_EQ(QApplication::focusWidget(), w->numPrinAmount);
    EXPECT_EQ(w->numPrinAmount->text(), "300000");

    EXPECT_TRUE(readerDoes(w->cmdCalculate, QAccessibleActionInterface::pressAction()).yes);
    settleBoxes();
    // 300 000 r / (1 - (1 + r)^-24): 13 843.48.
    EXPECT_NEAR(g.gLoanMonthlyRepayment, 13843.48, 0.005);
    EXPECT_TRUE(previewed.preview && previewed.preview->isVisible());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

// ---- a focus request into another window ----

// Monthly is the active window; the reader asks for Nominal/Effective's
// Nominal rate: the window comes forward (its activation puts the focus in
// Amount invested) and then the field asked for takes the focus, so the
// keys typed next go there.
TEST_F(ReaderCalls, FocusRequestIntoAnotherWindowLandsOnTheFieldAskedFor)
{
    auto *nominal = open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
    ChildWindow *monthly = fromMenu("Monthly", "frmMonthly");
    ASSERT_TRUE(nominal && monthly);
    ASSERT_EQ(activeChild(), monthly);
    RealMessageBoxes boxes;
    const QString amount = nominal->numAmount->text();

    const Answer a = readerDoes(nominal->numNomRate, QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(a.yes);
    EXPECT_LT(a.ms, kAtOnceMs);
    settleBoxes();
    EXPECT_EQ(activeChild(), nominal);
    EXPECT_EQ(QApplication::focusWidget(), nominal->numNomRate);
    QTest::keyClicks(QApplication::focusWidget(), "6");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    PageTest::settle();
    EXPECT_EQ(nominal->numAmount->text(), amount) << "the digits went into Amount invested";
    EXPECT_EQ(nominal->numNomRate->value(), 6);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

// ---- a press acts as it is answered ----

// Unit Trusts' default rates typed, "OK: Default Rates" pressed by the
// reader, and Ctrl+F4 at once: the press has acted before the key closes
// the window, so the rates are kept.
TEST_F(ReaderCalls, PressThenCtrlF4AtOnceKeepsWhatThePressDid)
{
    auto *w = open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
    ASSERT_NE(w, nullptr);
    RealMessageBoxes boxes;
    QTest::mouseClick(w->cmdDefault, Qt::LeftButton);
    PageTest::settle();
    ASSERT_TRUE(w->numUTDiv->isVisible());
    type(w->numUTDiv, "2.5");

    ASSERT_TRUE(readerDoes(w->cmdOKDefault, QAccessibleActionInterface::pressAction()).yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    settleBoxes();
    EXPECT_EQ(windows().loadedWindow("frmUnitTrusts"), nullptr) << "Ctrl+F4 closed the window";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();

    // Opened again, the window reads the rates kept in the settings.
    w = open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->cmdDefault, Qt::LeftButton);
    PageTest::settle();
    EXPECT_DOUBLE_EQ(w->numUTDiv->value(), 2.5) << "the rates pressed OK on were not kept";
}

// Nominal/Effective's OK pressed, then at once (as a voice tool sends a
// burst) 123 set into Nominal rate and Calculate pressed: OK closes the
// window as it is answered, and nothing of the calls after it acts on the
// closing window (no range message, nothing computed). With the event loop
// run between the calls, as over the bus, the later calls are refused.
class PressThenMore : public ReaderCalls, public ::testing::WithParamInterface<bool> {};

TEST_P(PressThenMore, TheFirstPressActsFirst)
{
    const bool loopBetween = GetParam();
    auto *w = open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
    ASSERT_NE(w, nullptr);
    type(w->numAmount, "50000");
    type(w->numPeriod, "18");
    RealMessageBoxes boxes;
    const QPointer<QWidget> rate = w->numNomRate, calculate = w->cmdCalculate;

    EXPECT_TRUE(readerDoes(w->cmdOk, QAccessibleActionInterface::pressAction()).yes);
    if (loopBetween) QTest::qWait(20);
    if (rate && rate->isVisible()) readerSets(rate, "123");
    if (loopBetween) QTest::qWait(20);
    if (calculate) {
        EXPECT_EQ(readerDoes(calculate, QAccessibleActionInterface::pressAction()).yes, !loopBetween);
    }
    settleBoxes();

    EXPECT_EQ(windows().loadedWindow("frmNomEffec"), nullptr) << "OK did not close the window";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_EQ(g.gNomInterestEarned, 0) << "Calculate ran";
}

INSTANTIATE_TEST_SUITE_P(BothWays, PressThenMore, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "EventsBetween" : "InOneBurst");
                         });

// ---- a value written ----

// The Loans schedule's scroll bar, written through the value interface:
// under a message it stays where it is (as a drag could not reach it), with
// the schedule shown it moves, with the schedule closed it is not there.
TEST_F(ReaderCalls, ScrollBarValueOnlyWhereADragReaches)
{
    auto *w = loansComputed("100000", "240", "10");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->cmdMonAmort, Qt::LeftButton);
    PageTest::settle();
    auto *grid = w->findChild<QTableWidget *>("grdPayments");
    ASSERT_NE(grid, nullptr);
    QScrollBar *bar = grid->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_GT(bar->maximum(), 20);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->valueInterface(), nullptr);
    EXPECT_EQ(iface->valueInterface()->maximumValue().toInt(), bar->maximum());

    SlowBoxes boxes;
    int underTheMessage = -1;
    boxes.whileUp = [&] {
        iface->valueInterface()->setCurrentValue(20);
        underTheMessage = bar->value();
    };
    MsgBox("A message over the schedule");
    waitForNoBox();
    EXPECT_EQ(underTheMessage, 0) << "the schedule scrolled under a message";
    EXPECT_EQ(bar->value(), 0);

    iface->valueInterface()->setCurrentValue(20);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), 20);

    QTest::mouseClick(w->findChild<QPushButton *>("cmdGridClose"), Qt::LeftButton);
    PageTest::settle();
    ASSERT_FALSE(bar->isVisible());
    iface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(iface, nullptr);
    iface->valueInterface()->setCurrentValue(5);
    EXPECT_EQ(bar->value(), 20) << "a closed schedule scrolled";
}

// ---- into another window ----

// Loans is the active window; the reader sets Inflation's Present cost:
// Inflation comes forward with the text in the field, and takes it.
TEST_F(ReaderCalls, TextSetIntoAnotherWindowLandsThere)
{
    auto *inflation = open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
    auto *loans = open<calculators::frmLoans>("mnuLoans1", "frmLoans");
    ASSERT_TRUE(inflation && loans);
    ASSERT_EQ(activeChild(), loans);
    RealMessageBoxes boxes;

    EXPECT_LT(readerSets(inflation->numPresCost, "2500"), kAtOnceMs);
    settleBoxes();
    EXPECT_EQ(activeChild(), inflation);
    EXPECT_EQ(QApplication::focusWidget(), inflation->numPresCost);
    EXPECT_EQ(inflation->numPresCost->text(), "2500");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    PageTest::settle();
    EXPECT_EQ(g.gInflaPresCost, 2500);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

// A figure refused in the window left keeps the user there: the set into
// another window is not typed anywhere.
TEST_F(ReaderCalls, TextSetIntoAnotherWindowWaitsForTheRefusedFigure)
{
    auto *inflation = open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
    auto *loans = open<calculators::frmLoans>("mnuLoans1", "frmLoans");
    ASSERT_TRUE(inflation && loans);
    typeOnly(loans->numIntRate, "60");
    const QString before = inflation->numPresCost->text();
    RealMessageBoxes boxes;

    EXPECT_LT(readerSets(inflation->numPresCost, "2500"), kAtOnceMs);
    settleBoxes();
    EXPECT_EQ(boxes.texts, QStringList{"The maximum interest rate allowed is 50%"});
    EXPECT_EQ(activeChild(), loans);
    EXPECT_EQ(QApplication::focusWidget(), loans->numIntRate);
    EXPECT_EQ(loans->numIntRate->text(), "60");
    EXPECT_EQ(inflation->numPresCost->text(), before);
}

// ---- a file dialog that is up ----

// The backup's file dialog, up over the frame: the reader names the file
// in File name and presses Save; the backup goes to the file named.
class DialogByReader : public RealMessageBoxes {
public:
    explicit DialogByReader(QString name)
        : name_(std::move(name))
    {
        rz::SetDialogSeam(this); // the real dialogs below installed themselves
    }
    rz::FileDialogResult fileDialog(const rz::FileDialogRequest &request) override
    {
        QTimer::singleShot(100, [this] { nameAndSave(); });
        result = widgets_.fileDialog(request);
        return result;
    }
    void nameAndSave()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto *field = dialog->findChild<QLineEdit *>("fileNameEdit");
        if (!field) return;
        setMs = readerSets(field, name_);
        QCoreApplication::processEvents();
        shownName = field->text();
        auto *box = dialog->findChild<QDialogButtonBox *>("buttonBox");
        QPushButton *save = box ? box->button(QDialogButtonBox::Save) : nullptr;
        if (!save && box) save = box->button(QDialogButtonBox::Open);
        if (save) pressed = readerDoes(save, QAccessibleActionInterface::pressAction());
        // Whatever happened, the dialog does not stay up.
        QTimer::singleShot(2000, [dialog = QPointer<QFileDialog>(dialog)] {
            if (dialog && dialog->isVisible()) dialog->reject();
        });
    }
    rz::FileDialogResult result;
    qint64 setMs = -1;
    QString shownName;
    Answer pressed;

private:
    QString name_;
    rz::WidgetDialogs widgets_;
};

TEST_F(ReaderCalls, FileDialogsFileNameTakesTheText)
{
    const QString target = dir.filePath("backup-by-voice.mdb");
    DialogByReader dialogs(target);
    frame->item("mnuBackup")->trigger();
    waitForNoBox();

    EXPECT_GE(dialogs.setMs, 0) << "the dialog came up";
    EXPECT_LT(dialogs.setMs, kAtOnceMs);
    EXPECT_EQ(dialogs.shownName, target);
    EXPECT_TRUE(dialogs.pressed.yes);
    EXPECT_FALSE(dialogs.result.cancelled);
    EXPECT_EQ(dialogs.result.path, target);
}

} // namespace
} // namespace rz::testing
