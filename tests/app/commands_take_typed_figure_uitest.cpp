// Whatever way a command comes - a button's Alt key, a menu shortcut, a
// toolbar button, the default button, the window closing - the figure typed
// and not yet left counts: each kind of window in the real frame, the figure
// stored and the result computed from it worked by hand.
#include "capital_gains/ui/cgt_window.h"
#include "itemise/itemise_model.h"
#include "itemise/ui/itemise_grid.h"
#include "itemise/ui/itemise_window.h"
#include "pages/page_test_support.h"
#include "pages/ui/income_window.h"
#include "paye/ui/paye_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "calculators/ui/frm_inflation.h"
#include "calculators/ui/frm_loans.h"
#include "keys_frame_fixture.h"
#include "support/real_message_boxes.h"
#include "unit_trusts/ui/frm_unit_trusts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

#include <functional>
#include <tuple>

namespace rz::testing {
namespace {

enum class Way { AltKey, MenuShortcut, Toolbar, DefaultButton, WindowClose };

struct Kind;

class CommandsTakeTypedFigure : public KeysFrameTest {
public:
    WindowRegistry &registry() { return windows(); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeysFrameTest::SetUp());
        for (const char *name : {"Lonrepa.rpt", "UT.rpt"})
            QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name));
        g.gSurname = QStringLiteral("Mokoena");
    }

    using KeysFrameTest::income;
    using KeysFrameTest::open;
    // Types without leaving the field.
    static void typeOnly(QWidget *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field)) line->selectAll();
        QTest::keyClicks(field, text);
    }
    static void typeDate(DateEdit *edit, const QString &digits)
    {
        PageTest::typeInto(edit, digits);
    }

    void command(Way way, Qt::Key altKey)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        switch (way) {
        case Way::AltKey:
            QTest::keyClick(focus, altKey, Qt::AltModifier);
            QTest::qWait(200); // the button is shown pressed for a moment
            break;
        case Way::MenuShortcut:
            QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
            break;
        case Way::Toolbar:
            QTest::mouseClick(frame->findChild<QToolBar *>("Toolbar2")->widgetForAction(frame->toolbarButton("save")),
                              Qt::LeftButton);
            break;
        case Way::DefaultButton:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Way::WindowClose:
            if (ChildWindow *w = activeChild()) w->subWindow()->close();
            break;
        }
        PageTest::settle();
    }
    ChildWindow *activeChild()
    {
        QMdiSubWindow *sub = windows().mdiArea()->activeSubWindow();
        return sub ? qobject_cast<ChildWindow *>(sub->widget()) : nullptr;
    }
};

// One kind of window: how it is opened with the figure typed and not left,
// the Alt key of its computing button, what holds the figure once taken and
// what is computed from it.
struct Kind {
    const char *name;
    std::function<void(CommandsTakeTypedFigure &)> typeFigure;
    Qt::Key altKey;
    double figure;
    std::function<double()> stored;
    // The result the Alt key's button computes from the figure (hand-worked).
    std::function<void(CommandsTakeTypedFigure &)> checkComputed;
    bool hasDefaultButton;
    // Saving commits the window through its own OK, which computes too.
    bool computesOnSave = false;
    // Types a figure out of its field's range without leaving the field;
    // the field.
    std::function<QWidget *(CommandsTakeTypedFigure &)> typeRefused = nullptr;
    // Taken with a message instead (a count set back, a date put back): what
    // the field shows afterwards. Null: the typing is kept as it was.
    const char *shownAfterMessage = nullptr;
};

// 30 000 interest less the 23 800 exemption: 6 200 taxable; 18 % with no
// rebate for an estate: 1 116 due.
const Kind kEntryPage{
    "entry page",
    [](CommandsTakeTypedFigure &t) {
        frmIncome *p = t.income(0);
        ASSERT_NE(p, nullptr);
        t.typeOnly(p->numInterestInc4201, "30000");
    },
    Qt::Key_C, 30000, [] { return g.gINC4A; },
    [](CommandsTakeTypedFigure &) {
        EXPECT_DOUBLE_EQ(g.gTaxableIncome, 6200);
        EXPECT_NEAR(g.gTotalTaxDue, 1116, 0.005);
    },
    true, false,
    [](CommandsTakeTypedFigure &t) -> QWidget * {
        frmIncome *p = t.income(0);
        if (p) t.typeOnly(p->numInterestInc4201, "-5");
        return p ? p->numInterestInc4201 : nullptr;
    }};

// A new entry with turnover 7 777 and nothing else: 7 777 for taxation.
const Kind kBusinessTab{
    "business tab",
    [](CommandsTakeTypedFigure &t) {
        frmIncome *p = t.income(3);
        ASSERT_NE(p, nullptr);
        PageTest::click(p->cmdAdd);
        PageTest::typeInto(p->txtDescription, "Corner shop");
        t.typeOnly(PageTest::byName<NumericEdit>(p, "Turnover / Sales"), "7777");
    },
    Qt::Key_C, 7777, [] { return g.gPropRentIncome.size() > 1 ? g.gPropRentIncome[1] : -1; },
    [](CommandsTakeTypedFigure &t) {
        auto *p = t.registry().get<frmIncome>("frmIncome");
        EXPECT_DOUBLE_EQ(p->numTotalForTaxation->value(), 7777);
        EXPECT_EQ(p->numTotalForTaxation->text().trimmed(), "7 777.00");
    },
    true, false,
    [](CommandsTakeTypedFigure &t) -> QWidget * {
        frmIncome *p = t.income(3);
        if (!p) return nullptr;
        PageTest::click(p->cmdAdd);
        PageTest::typeInto(p->txtDescription, "Corner shop");
        auto *turnover = PageTest::byName<NumericEdit>(p, "Turnover / Sales");
        t.typeOnly(turnover, "999999999999");
        return turnover;
    }};

// Bought 01/03/1990 for 100 000, sold 01/06/2019 for 1 000 000: deemed value
// 460 000 and a gain of 540 000 by time apportionment.
const Kind kCapitalGains{
    "capital gains",
    [](CommandsTakeTypedFigure &t) {
        frmIncome *p = t.income(2);
        ASSERT_NE(p, nullptr);
        PageTest::click(p->cmdItemise[10]);
        auto *w = t.registry().get<frmCGTCalcIncome>("frmCGTCalcIncome");
        ASSERT_NE(w, nullptr);
        PageTest::click(w->cmdAdd);
        PageTest::typeInto(w->txtDescription, "Holiday flat");
        PageTest::click(w->Option4[3]);
        t.typeDate(w->dtAquired, "01031990");
        t.typeDate(w->dtSale, "01062019");
        PageTest::typeInto(PageTest::byCaption(w, "Original purchase price"), "100000");
        t.typeOnly(PageTest::byCaption(w, "Selling price"), "1000000");
    },
    Qt::Key_C, 1000000, [] { return g.gCGTSellPrice.size() > 1 ? g.gCGTSellPrice[1] : -1; },
    [](CommandsTakeTypedFigure &) {
        ASSERT_GT(g.gCGTCapGain.size(), 1u);
        EXPECT_DOUBLE_EQ(g.gCGTCapGain[1], 540000);
    },
    false, true,
    [](CommandsTakeTypedFigure &t) -> QWidget * {
        frmIncome *p = t.income(2);
        if (!p) return nullptr;
        PageTest::click(p->cmdItemise[10]);
        auto *w = t.registry().get<frmCGTCalcIncome>("frmCGTCalcIncome");
        if (!w) return nullptr;
        PageTest::click(w->cmdAdd);
        PageTest::typeInto(w->txtDescription, "Holiday flat");
        QWidget *price = PageTest::byCaption(w, "Selling price");
        t.typeOnly(price, "-5");
        return price;
    }};

// Rows 1 500 and 32 600 in the 4201 list: 34 100 on the page.
const Kind kItemiseGrid{
    "itemise grid",
    [](CommandsTakeTypedFigure &t) {
        frmIncome *p = t.income(0);
        ASSERT_NE(p, nullptr);
        PageTest::click(p->cmdItemise[1]);
        ASSERT_NE(t.registry().loadedWindow(itemise::kItemiseWindowName), nullptr);
        for (const char *cell : {"First", "\t", "1500", "\t", "Second", "\t", "32600"}) {
            if (QString(cell) == "\t")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                QTest::keyClicks(QApplication::focusWidget(), cell);
            PageTest::settle();
        }
    },
    Qt::Key_O, 34100, [] { return g.gINC4A; },
    [](CommandsTakeTypedFigure &t) {
        EXPECT_EQ(t.registry().loadedWindow(itemise::kItemiseWindowName), nullptr);
        EXPECT_EQ(t.registry().get<frmIncome>("frmIncome")->numInterestInc4201->text().trimmed(), "34 100.00");
    },
    false};

// 100 000 over 240 months at 10 %: 833.3333 / (1 - 1.0083333^-240) = 965.02.
const Kind kLoanCalculator{
    "loan calculator",
    [](CommandsTakeTypedFigure &t) {
        auto *w = t.open<calculators::frmLoans>("mnuLoans1", "frmLoans");
        ASSERT_NE(w, nullptr);
        PageTest::typeInto(w->numPeriod, "240");
        PageTest::typeInto(w->numIntRate, "10");
        t.typeOnly(w->numPrinAmount, "100000");
    },
    Qt::Key_C, 100000, [] { return g.gLoanPrincipal; },
    [](CommandsTakeTypedFigure &t) {
        auto *w = t.registry().get<calculators::frmLoans>("frmLoans");
        EXPECT_EQ(w->numMonRePay->text().trimmed(), "965.02");
    },
    true, false,
    [](CommandsTakeTypedFigure &t) -> QWidget * {
        auto *w = t.open<calculators::frmLoans>("mnuLoans1", "frmLoans");
        if (w) t.typeOnly(w->numPeriod, "700");
        return w ? w->numPeriod : nullptr;
    }};

// 30 000 a month: 360 000 a year, 63 853 + 31 % of 54 150 = 80 639.50, less
// the primary rebate of 14 220: 66 419.50 a year, 5 534.96 a month.
const Kind kPayeWindow{
    "PAYE window",
    [](CommandsTakeTypedFigure &t) {
        auto *w = t.open<paye::PayeWindow>("Monthly", "frmMonthly");
        ASSERT_NE(w, nullptr);
        t.typeOnly(w->numSalRemun, "30000");
    },
    Qt::Key_C, 30000,
    [] {
        auto *w = Windows() ? qobject_cast<paye::PayeWindow *>(Windows()->loadedWindow("frmMonthly")) : nullptr;
        return w ? w->numSalRemun->value() : 30000.0; // closed: nothing of it is kept
    },
    [](CommandsTakeTypedFigure &t) {
        auto *w = t.registry().get<paye::PayeWindow>("frmMonthly");
        EXPECT_NEAR(w->numMAns->value(), 66419.5 / 12, 1e-6);
    },
    true, false,
    [](CommandsTakeTypedFigure &t) -> QWidget * {
        auto *w = t.open<paye::PayeWindow>("Monthly", "frmMonthly");
        if (w) t.typeOnly(w->numSalRemun, "999999999999");
        return w ? w->numSalRemun : nullptr;
    }};

// 1 000 for 12 months at 12 %: 1 000 x 1.01^12 = 1 126.83.
const Kind kUnitTrusts{
    "unit trusts",
    [](CommandsTakeTypedFigure &t) {
        auto *w = t.open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
        ASSERT_NE(w, nullptr);
        PageTest::typeInto(w->numLumpsum, "1000");
        PageTest::typeInto(w->numTerm, "12");
        t.typeOnly(w->numIntRate, "12");
    },
    Qt::Key_C, 12, [] { return g.gUTGrowthRate; },
    [](CommandsTakeTypedFigure &t) {
        auto *w = t.registry().get<unit_trusts::frmUnitTrusts>("frmUnitTrusts");
        EXPECT_NEAR(w->numAns2->value(), 1126.825, 0.005);
    },
    false, false,
    [](CommandsTakeTypedFigure &t) -> QWidget * {
        auto *w = t.open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
        if (w) t.typeOnly(w->numIntRate, "-5");
        return w ? w->numIntRate : nullptr;
    }};

// Annual's March count typed as 30 (at most 24), Monthly's end date
// emptied: each taken with a message, which stops the command that asked
// (Alt+P would show the print frame).
const Kind kPayeCountAtItsLimit{
    "PAYE count at its limit", nullptr, Qt::Key_P, 0, nullptr, nullptr, true, false,
    [](CommandsTakeTypedFigure &t) -> QWidget * {
        auto *w = t.open<paye::PayeWindow>("Annual", "frmAnnual");
        if (w) t.typeOnly(w->numAnnCalcBens[3], "30");
        return w ? w->numAnnCalcBens[3] : nullptr;
    },
    "24"};
const Kind kPayeDateEmptied{
    "PAYE date emptied", nullptr, Qt::Key_P, 0, nullptr, nullptr, true, false,
    [](CommandsTakeTypedFigure &t) -> QWidget * {
        auto *w = t.open<paye::PayeWindow>("Monthly", "frmMonthly");
        if (!w) return nullptr;
        w->endDate->setFocus(Qt::TabFocusReason);
        w->endDate->selectAll();
        QTest::keyClick(w->endDate, Qt::Key_Delete);
        return w->endDate;
    },
    "31/03/2019"};

struct Case {
    const Kind *kind;
    Way way;
};
std::ostream &operator<<(std::ostream &os, const Case &c)
{
    static const char *ways[] = {"Alt key", "menu shortcut", "toolbar", "default button", "window close"};
    return os << c.kind->name << " / " << ways[int(c.way)];
}

class EveryWindowEveryWay : public CommandsTakeTypedFigure, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryWindowEveryWay, TheFigureTypedIsStoredAndComputedWith)
{
    const Case c = GetParam();
    const Kind &kind = *c.kind;
    kind.typeFigure(*this);
    if (::testing::Test::HasFatalFailure()) return;
    dialogs.messages.clear();
    command(c.way, kind.altKey);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(kind.stored(), kind.figure);
    if (c.way == Way::AltKey || (c.way == Way::DefaultButton && kind.altKey == Qt::Key_C && kind.name != std::string("entry page")
                                 && kind.name != std::string("business tab")))
        kind.checkComputed(*this);
    if (c.way == Way::MenuShortcut || c.way == Way::Toolbar) {
        // Saved: the record holds the figure the command took.
        EXPECT_EQ(g.gDataChanged, 0);
        if (kind.computesOnSave) kind.checkComputed(*this);
    }
}

// The same ways with a figure out of its range: the message comes once, in
// a real message box that takes the focus and gives it back (a second one
// would be the start of a loop), the command does not run and the user is
// back in the field with the typing kept.
class EveryWindowEveryWayRefused : public CommandsTakeTypedFigure, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryWindowEveryWayRefused, ARefusedFigureIsToldOnceAndTheCommandWaits)
{
    const Case c = GetParam();
    ASSERT_TRUE(c.kind->typeRefused);
    QWidget *field = c.kind->typeRefused(*this);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(field, nullptr);
    ChildWindow *window = activeChild();
    ASSERT_NE(window, nullptr);
    const QString typed = qobject_cast<QLineEdit *>(field)->text();
    const int changed = g.gDataChanged;
    RealMessageBoxes boxes;
    command(c.way, c.kind->altKey);
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(40);
        PageTest::settle();
    }
    EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(" | ").toStdString();
    EXPECT_EQ(registry().loadedWindow(window->windowName()), window) << "the window stays open";
    EXPECT_EQ(activeChild(), window);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(qobject_cast<QLineEdit *>(field)->text(),
              c.kind->shownAfterMessage ? QString::fromLatin1(c.kind->shownAfterMessage) : typed);
    QWidget *printFrame = window->findChild<QWidget *>("fraPrint");
    EXPECT_FALSE(printFrame && printFrame->isVisible()) << "the command did not run";
    EXPECT_EQ(g.gDataChanged, changed) << "nothing was saved";
}

// Moving to another entry by its Alt key takes the turnover typed first:
// coming back shows it.
TEST_F(CommandsTakeTypedFigure, BusinessEntryKeepsItsTurnoverWhenLeftByAltB)
{
    frmIncome *p = income(3);
    ASSERT_NE(p, nullptr);
    for (const char *d : {"One", "Two"}) {
        PageTest::click(p->cmdAdd);
        PageTest::typeInto(p->txtDescription, d);
    }
    auto *turnover = PageTest::byName<NumericEdit>(p, "Turnover / Sales");
    PageTest::typeInto(turnover, "5000");
    ASSERT_EQ(g.gLBTIndex, 2);
    typeOnly(turnover, "7777");
    QTest::keyClick(turnover, Qt::Key_B, Qt::AltModifier);
    QTest::qWait(200);
    PageTest::settle();
    EXPECT_EQ(g.gLBTIndex, 1);
    EXPECT_DOUBLE_EQ(g.gPropRentIncome[2], 7777);
    PageTest::click(p->cmdForward);
    EXPECT_EQ(g.gLBTIndex, 2);
    EXPECT_EQ(turnover->text().trimmed(), "7 777.00");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Alt+A with a price typed into asset 2: asset 2 keeps it, the new asset 3
// starts empty.
TEST_F(CommandsTakeTypedFigure, NewAssetByAltAStartsEmptyAndTheTypedPriceStaysWithItsAsset)
{
    frmIncome *p = income(2);
    ASSERT_NE(p, nullptr);
    PageTest::click(p->cmdItemise[10]);
    auto *w = registry().get<frmCGTCalcIncome>("frmCGTCalcIncome");
    ASSERT_NE(w, nullptr);
    for (const char *d : {"Flat", "Shares"}) {
        PageTest::click(w->cmdAdd);
        PageTest::typeInto(w->txtDescription, d);
    }
    ASSERT_EQ(g.gCGTCurAsset, 2);
    typeOnly(PageTest::byCaption(w, "Original purchase price"), "777777");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTest::qWait(200);
    PageTest::settle();
    ASSERT_EQ(g.gCGTCurAsset, 3);
    EXPECT_DOUBLE_EQ(g.gCGTOrigPurPrice[2], 777777);
    EXPECT_DOUBLE_EQ(g.gCGTOrigPurPrice[3], 0);
    EXPECT_DOUBLE_EQ(PageTest::byCaption<NumericEdit>(w, "Original purchase price")->value(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A figure outside its range, typed and not left, then the toolbar's Save:
// the range message, nothing saved, the figure still there to correct.
TEST_F(CommandsTakeTypedFigure, ARefusedFigureStopsTheSave)
{
    frmIncome *p = income(0);
    ASSERT_NE(p, nullptr);
    g.gDataChanged = 1;
    typeOnly(p->numInterestInc4201, "-5");
    dialogs.answer(MsgAnswer::Ok);
    command(Way::Toolbar, Qt::Key_unknown);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().text.startsWith("Only a value between")) << dialogs.messages.first().text.toStdString();
    EXPECT_EQ(g.gDataChanged, 1) << "nothing was saved";
    EXPECT_DOUBLE_EQ(g.gINC4A, 0);
    EXPECT_EQ(p->numInterestInc4201->text(), "-5");
}

// Closing the program takes the figure first; a refused one keeps the
// program open without asking anything else.
TEST_F(CommandsTakeTypedFigure, ClosingTheProgramTakesTheFigureFirst)
{
    frmIncome *p = income(0);
    ASSERT_NE(p, nullptr);
    typeOnly(p->numInterestInc4201, "99999999999999");
    dialogs.answer(MsgAnswer::Ok);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().text.startsWith("Only a value between"));
    EXPECT_DOUBLE_EQ(g.gINC4A, 0);

    typeOnly(p->numInterestInc4201, "30000");
    dialogs.messages.clear();
    dialogs.answer(MsgAnswer::No); // "Are you sure you want to exit ?"
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"EXIT ?"});
    EXPECT_DOUBLE_EQ(g.gINC4A, 30000);
    EXPECT_EQ(p->numInterestInc4201->text().trimmed(), "30 000.00");
}

// A foreign tax credit typed without its code and then the Save key: the
// row would count in no total, so it is told and the save waits for the
// code; nothing typed is dropped.
TEST_F(CommandsTakeTypedFigure, SaveWaitsForTheCodeOfATaxCreditRow)
{
    frmIncome *p = income(1);
    ASSERT_NE(p, nullptr);
    PageTest::click(p->cmdItemise[9]);
    auto *list = qobject_cast<itemise::frmItemise *>(registry().loadedWindow(itemise::kItemiseWindowName));
    ASSERT_NE(list, nullptr);
    g.gDataChanged = 1;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // past the code
    QTest::keyClicks(QApplication::focusWidget(), "No code row");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "100.25");
    dialogs.answer(MsgAnswer::Ok);
    command(Way::MenuShortcut, Qt::Key_unknown);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"The Code of a row cannot be left empty: type 4111, 4112 or 4113."});
    EXPECT_EQ(g.gDataChanged, 1) << "nothing was saved";
    ASSERT_EQ(registry().loadedWindow(itemise::kItemiseWindowName), list);
    EXPECT_EQ(list->model()->data(list->model()->index(0, 3)).toString(), "100.25");

    PageTest::settle();
    for (QChar c : QStringLiteral("4112")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    command(Way::MenuShortcut, Qt::Key_unknown);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(g.gDataChanged, 0);
    EXPECT_DOUBLE_EQ(g.gTP6D, 100.25);
}

// ---- a print frame's Cancel takes the typing like any click ----

// A print frame shown, and the field typed in: in the same window, or in
// Loans beside it (a click in another window takes the typing there too).
struct CancelCase {
    const char *name;
    // Opens the window and shows its print frame; its Cancel.
    std::function<QPushButton *(CommandsTakeTypedFigure &)> showFrame;
    // The field typed in (opened when it is another window's).
    std::function<QLineEdit *(CommandsTakeTypedFigure &)> field;
    const char *valid;
    const char *validShown;
    const char *refused;
};
std::ostream &operator<<(std::ostream &os, const CancelCase &c) { return os << c.name; }

calculators::frmLoans *loansOf(CommandsTakeTypedFigure &t)
{
    return t.open<calculators::frmLoans>("mnuLoans1", "frmLoans");
}
QLineEdit *loansPeriod(CommandsTakeTypedFigure &t)
{
    calculators::frmLoans *w = loansOf(t);
    return w ? w->numPeriod : nullptr;
}

const CancelCase kCancels[] = {
    {"Loans",
     [](CommandsTakeTypedFigure &t) -> QPushButton * {
         calculators::frmLoans *w = loansOf(t);
         PageTest::typeInto(w->numPeriod, "240");
         PageTest::click(w->cmdPrint);
         return w->fraPrint->cmdPrintCancel;
     },
     loansPeriod, "360", "360", "700"},
    {"InflationsCancelWithLoansTyped",
     [](CommandsTakeTypedFigure &t) -> QPushButton * {
         auto *w = t.open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
         w->fraPrint->showAt(600, 600, 2775, 1695);
         return w->fraPrint->cmdPrintCancel;
     },
     loansPeriod, "360", "360", "700"},
    {"BusinessTab",
     [](CommandsTakeTypedFigure &t) -> QPushButton * {
         frmIncome *p = t.income(3);
         PageTest::click(p->cmdAdd);
         PageTest::typeInto(p->txtDescription, "Corner shop");
         PageTest::click(p->cmdLBTPrint);
         return p->cmdLBTCancel;
     },
     [](CommandsTakeTypedFigure &t) -> QLineEdit * {
         return PageTest::byName<NumericEdit>(t.registry().get<frmIncome>("frmIncome"), "Turnover / Sales");
     },
     "7777", "7 777.00", "999999999999"},
    {"AssessmentWindowWithLoansTyped",
     [](CommandsTakeTypedFigure &t) -> QPushButton * {
         ChildWindow *w = t.open<ChildWindow>("FullAsses", "frmSSumm");
         PageTest::click(w->findChild<QPushButton *>("cmdPrint"));
         return w->findChild<QPushButton *>("cmdCancel");
     },
     loansPeriod, "360", "360", "700"},
    {"Paye",
     [](CommandsTakeTypedFigure &t) -> QPushButton * {
         auto *w = t.open<paye::PayeWindow>("Monthly", "frmMonthly");
         PageTest::click(w->cmdPrint);
         return w->cmdCancel;
     },
     [](CommandsTakeTypedFigure &t) -> QLineEdit * { return t.registry().get<paye::PayeWindow>("frmMonthly")->numSalRemun; },
     "30000", "30 000", "999999999999"},
    {"CapitalGains",
     [](CommandsTakeTypedFigure &t) -> QPushButton * {
         frmIncome *p = t.income(2);
         PageTest::click(p->cmdItemise[10]);
         auto *w = t.registry().get<frmCGTCalcIncome>("frmCGTCalcIncome");
         PageTest::click(w->cmdAdd);
         PageTest::typeInto(w->txtDescription, "Holiday flat");
         PageTest::click(w->cmdPrint);
         return w->cmdCancel;
     },
     [](CommandsTakeTypedFigure &t) -> QLineEdit * {
         return PageTest::byCaption<QLineEdit>(t.registry().get<frmCGTCalcIncome>("frmCGTCalcIncome"), "Selling price");
     },
     "250000", "250 000", "-5"},
};

enum class Press { Click, ScreenReader };

class PrintFrameCancel : public CommandsTakeTypedFigure,
                         public ::testing::WithParamInterface<std::tuple<CancelCase, Press>> {
protected:
    static void press(QPushButton *button, Press how)
    {
        if (how == Press::Click) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(iface, nullptr);
            ASSERT_NE(iface->actionInterface(), nullptr);
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(40);
            PageTest::settle();
        }
    }
};

TEST_P(PrintFrameCancel, TakesTheTypingLikeAnyClick)
{
    const auto &[c, how] = GetParam();
    QPushButton *cancel = c.showFrame(*this);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(cancel, nullptr);
    QPointer<QWidget> frameOfCancel = cancel->parentWidget();
    ASSERT_TRUE(frameOfCancel->isVisible());
    QLineEdit *field = c.field(*this);
    ASSERT_NE(field, nullptr);
    auto *entry = dynamic_cast<PendingEntry *>(field);
    ASSERT_NE(entry, nullptr);

    // Refused: told once, the Cancel waits, the typing stays to be corrected.
    typeOnly(field, QString::fromLatin1(c.refused));
    ASSERT_TRUE(entry->hasPendingEntry());
    {
        RealMessageBoxes boxes;
        press(cancel, how);
        EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(" | ").toStdString();
    }
    EXPECT_EQ(field->text(), QString::fromLatin1(c.refused));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(frameOfCancel->isVisible()) << "the Cancel did not run";

    // Valid: taken without a word, and the frame hides.
    typeOnly(field, QString::fromLatin1(c.valid));
    {
        RealMessageBoxes boxes;
        press(cancel, how);
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    }
    EXPECT_FALSE(entry->hasPendingEntry());
    EXPECT_EQ(field->text().trimmed(), QString::fromLatin1(c.validShown));
    ASSERT_FALSE(frameOfCancel.isNull());
    EXPECT_FALSE(frameOfCancel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryPrintFrame, PrintFrameCancel,
                         ::testing::Combine(::testing::ValuesIn(kCancels), ::testing::Values(Press::Click, Press::ScreenReader)),
                         [](const ::testing::TestParamInfo<std::tuple<CancelCase, Press>> &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == Press::Click ? "_Click" : "_ScreenReader");
                         });

std::vector<Case> everyCase()
{
    std::vector<Case> cases;
    for (const Kind *kind : {&kEntryPage, &kBusinessTab, &kCapitalGains, &kItemiseGrid, &kLoanCalculator, &kPayeWindow,
                             &kUnitTrusts})
        for (Way way : {Way::AltKey, Way::MenuShortcut, Way::Toolbar, Way::DefaultButton, Way::WindowClose}) {
            if (way == Way::DefaultButton && !kind->hasDefaultButton) continue;
            cases.push_back({kind, way});
        }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::ostringstream os;
    os << info.param;
    std::string name;
    for (char ch : os.str())
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryWindowEveryWay, ::testing::ValuesIn(everyCase()), caseName);

// The rows with a figure that can be refused (the itemise grid's refusal,
// a row without its code, has a test of its own).
std::vector<Case> everyRefusedCase()
{
    std::vector<Case> cases;
    for (const Case &c : everyCase())
        if (c.kind->typeRefused) cases.push_back(c);
    for (const Kind *kind : {&kPayeCountAtItsLimit, &kPayeDateEmptied})
        for (Way way : {Way::AltKey, Way::MenuShortcut, Way::Toolbar, Way::DefaultButton, Way::WindowClose})
            cases.push_back({kind, way});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryWindowEveryWayRefused, ::testing::ValuesIn(everyRefusedCase()), caseName);

} // namespace
} // namespace rz::testing
