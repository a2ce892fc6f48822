// An Alt letter whose keys arrive in one burst - Alt down, letter down, Alt
// up, letter up, all at once, as remote desktops and input tools send them -
// presses the window's button and nothing more: the menu bar is not left
// active, the focus stays in the window's field and the next digit lands
// there. Synthesized on any platform; under a real X display also typed by
// xdotool.
#include "calculators/ui/frm_loans.h"
#include "capital_gains/ui/cgt_window.h"
#include "files/ui/frm_delete.h"
#include "files/ui/frm_retrieve.h"
#include "keys_frame_fixture.h"
#include "pages/ui/income_window.h"
#include "paye/ui/paye_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

#include <functional>
#include <tuple>

namespace rz::testing {
namespace {

enum class Burst { Synthesized, Xdotool };

class AltBurstFrame : public KeysFrameTest {
public:
    WindowRegistry &registry() { return windows(); }
    ScriptedDialogs &seam() { return dialogs; }
    using KeysFrameTest::capitalGains;
    using KeysFrameTest::income;
    using KeysFrameTest::open;
    // Types into a field and stays there.
    static QWidget *typeAndStay(QWidget *field, const QString &text)
    {
        if (!field) return nullptr;
        field->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field)) line->selectAll();
        QTest::keyClicks(field, text);
        return field;
    }
    frmIncome *businessWithTwoEntries()
    {
        frmIncome *p = income(3);
        if (!p) return nullptr;
        for (const char *d : {"One", "Two"}) {
            PageTest::click(p->cmdAdd);
            PageTest::typeInto(p->txtDescription, d);
        }
        return p;
    }

    void burst(Burst way, Qt::Key letter)
    {
        if (way == Burst::Xdotool) {
            const QString key = QStringLiteral("alt+") + QChar(letter).toLower();
            ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), key}), 0);
        } else {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyPress(focus, letter, Qt::AltModifier); // Alt, then the letter
            // Alt comes up first, as the tools send it.
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), letter);
        }
        // The button is shown pressed for a moment before it acts.
        for (int i = 0; i < 8; ++i) {
            QTest::qWait(40);
            PageTest::settle();
        }
    }
};

// One window and one of its Alt letters: how the window is opened with the
// focus in a field (the field returned), and what the button does.
struct Letter {
    const char *name;
    Qt::Key key;
    std::function<QWidget *(AltBurstFrame &)> open;
    std::function<void(AltBurstFrame &)> pressed;
    const char *focusAfter = nullptr; // where the button puts the focus; nullptr: it stays in the field
};

// 100 000 over 240 months at 10 %: 833.3333 / (1 - 1.0083333^-240) = 965.02.
const Letter kLoansCalculate{
    "LoansAltC", Qt::Key_C,
    [](AltBurstFrame &t) -> QWidget * {
        auto *w = t.open<calculators::frmLoans>("mnuLoans1", "frmLoans");
        if (!w) return nullptr;
        PageTest::typeInto(w->numPeriod, "240");
        PageTest::typeInto(w->numIntRate, "10");
        return t.typeAndStay(w->numPrinAmount, "100000");
    },
    [](AltBurstFrame &t) {
        EXPECT_EQ(t.registry().get<calculators::frmLoans>("frmLoans")->numMonRePay->text().trimmed(), "965.02");
    }};

// 30 000 a month: 360 000 a year, 63 853 + 31 % of 54 150 = 80 639.50, less
// the primary rebate of 14 220: 66 419.50 a year, 5 534.96 a month.
const Letter kMonthlyCalculate{
    "MonthlyAltC", Qt::Key_C,
    [](AltBurstFrame &t) -> QWidget * {
        auto *w = t.open<paye::PayeWindow>("Monthly", "frmMonthly");
        return w ? t.typeAndStay(w->numSalRemun, "30000") : nullptr;
    },
    [](AltBurstFrame &t) {
        EXPECT_NEAR(t.registry().get<paye::PayeWindow>("frmMonthly")->numMAns->value(), 66419.5 / 12, 1e-6);
    }};

// A second entry of the business tab, its turnover 7 777 and nothing else:
// 7 777 for taxation.
const Letter kBusinessCalculate{
    "BusinessTabAltC", Qt::Key_C,
    [](AltBurstFrame &t) -> QWidget * {
        frmIncome *p = t.businessWithTwoEntries();
        return p ? t.typeAndStay(PageTest::byName<NumericEdit>(p, "Turnover / Sales"), "7777") : nullptr;
    },
    [](AltBurstFrame &t) {
        EXPECT_EQ(t.registry().get<frmIncome>("frmIncome")->numTotalForTaxation->text().trimmed(), "7 777.00");
    }};

const Letter kBusinessBack{
    "BusinessTabAltB", Qt::Key_B,
    [](AltBurstFrame &t) -> QWidget * {
        frmIncome *p = t.businessWithTwoEntries();
        return p ? t.typeAndStay(p->txtDescription, " shop") : nullptr;
    },
    [](AltBurstFrame &) { EXPECT_EQ(g.gLBTIndex, 1); }};

const Letter kBusinessForward{
    "BusinessTabAltF", Qt::Key_F,
    [](AltBurstFrame &t) -> QWidget * {
        frmIncome *p = t.businessWithTwoEntries();
        if (!p) return nullptr;
        PageTest::click(p->cmdBack);
        return t.typeAndStay(p->txtDescription, " shop");
    },
    [](AltBurstFrame &) { EXPECT_EQ(g.gLBTIndex, 2); }};

// Bought 01/03/1990 for 100 000, sold 01/06/2019 for 1 000 000: deemed value
// 460 000 and a gain of 540 000 by time apportionment.
const Letter kCapitalGainsCalculate{
    "CapitalGainsAltC", Qt::Key_C,
    [](AltBurstFrame &t) -> QWidget * {
        frmCGTCalcIncome *w = t.capitalGains();
        if (!w) return nullptr;
        PageTest::click(w->cmdAdd);
        PageTest::typeInto(w->txtDescription, "Holiday flat");
        PageTest::click(w->Option4[3]);
        PageTest::typeInto(w->dtAquired, "01031990");
        PageTest::typeInto(w->dtSale, "01062019");
        PageTest::typeInto(PageTest::byCaption(w, "Original purchase price"), "100000");
        return t.typeAndStay(PageTest::byCaption(w, "Selling price"), "1000000");
    },
    [](AltBurstFrame &) {
        ASSERT_GT(g.gCGTCapGain.size(), 1u);
        EXPECT_DOUBLE_EQ(g.gCGTCapGain[1], 540000);
    }};

const Letter kCapitalGainsBack{
    "CapitalGainsAltB", Qt::Key_B,
    [](AltBurstFrame &t) -> QWidget * {
        frmCGTCalcIncome *w = t.capitalGains();
        if (!w) return nullptr;
        for (const char *d : {"Flat", "Shares"}) {
            PageTest::click(w->cmdAdd);
            PageTest::typeInto(w->txtDescription, d);
        }
        return t.typeAndStay(w->txtDescription, " held");
    },
    [](AltBurstFrame &) { EXPECT_EQ(g.gCGTShownAsset, 1); }};

// Search in a database with no assessment: a beep and nothing else.
const Letter kRetrieveSearch{
    "RetrieveAltS", Qt::Key_S,
    [](AltBurstFrame &t) -> QWidget * {
        auto *w = t.open<files::frmRetrieve>("Retrieve", "frmRetrieve");
        return w ? t.typeAndStay(w->Text1, "Sm") : nullptr;
    },
    [](AltBurstFrame &t) { EXPECT_EQ(t.seam().beeps, 1); }};

// Delete with nothing picked only puts the focus on the list.
const Letter kDeleteDelete{
    "DeleteAltD", Qt::Key_D,
    [](AltBurstFrame &t) -> QWidget * {
        auto *w = t.open<files::frmDelete>("DelRecord", "frmDelete");
        if (!w) return nullptr;
        w->List1->setFocus(Qt::TabFocusReason);
        return w->List1;
    },
    [](AltBurstFrame &t) {
        EXPECT_TRUE(t.seam().messages.isEmpty());
        EXPECT_TRUE(t.registry().get<files::frmDelete>("frmDelete")->List1->hasFocus());
    }};

// The Assessment window's Print shows its print frame.
const Letter kAssessmentPrint{
    "AssessmentAltP", Qt::Key_P,
    [](AltBurstFrame &t) -> QWidget * {
        ChildWindow *w = t.open<ChildWindow>("FullAsses", "frmSSumm");
        if (!w) return nullptr;
        return QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget()
                                                                                            : nullptr;
    },
    [](AltBurstFrame &t) {
        auto *printFrame = t.registry().loadedWindow("frmSSumm")->findChild<QWidget *>("Frame5");
        ASSERT_NE(printFrame, nullptr);
        EXPECT_TRUE(printFrame->isVisible());
    },
    "cmdPD"}; // the frame takes the focus

using BurstCase = std::tuple<const Letter *, Burst>;

class AltLetterInOneBurst : public AltBurstFrame, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(AltLetterInOneBurst, PressesTheButtonAndLeavesTheMenuBarAlone)
{
    const auto &[letter, way] = GetParam();
    if (way == Burst::Xdotool
        && (QGuiApplication::platformName() != QLatin1String("xcb")
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()))
        GTEST_SKIP() << "typed by xdotool under a real X display only";
    QWidget *field = letter->open(*this);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->hasFocus());
    ChildWindow *window = activeChild();
    ASSERT_NE(window, nullptr);
    dialogs.messages.clear();

    burst(way, letter->key);
    letter->pressed(*this);
    EXPECT_EQ(frame->menuBar()->activeAction(), nullptr) << "the menu bar was left active";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(activeChild(), window);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(window->isAncestorOf(focus)) << focus->objectName().toStdString();

    // The next digit lands in the field that has the focus, not in a menu.
    EXPECT_EQ(focus, letter->focusAfter ? window->findChild<QWidget *>(QString::fromLatin1(letter->focusAfter)) : field);
    auto *edit = qobject_cast<QLineEdit *>(focus);
    if (edit && !edit->isReadOnly()) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_7);
        PageTest::settle();
        EXPECT_EQ(edit->text().trimmed(), "7");
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    PageTest::settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Down opened a menu";
    EXPECT_EQ(frame->menuBar()->activeAction(), nullptr);
}

std::string burstName(const ::testing::TestParamInfo<BurstCase> &info)
{
    return std::string(std::get<0>(info.param)->name)
           + (std::get<1>(info.param) == Burst::Xdotool ? "_Xdotool" : "_Synthesized");
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, AltLetterInOneBurst,
                         ::testing::Combine(::testing::Values(&kLoansCalculate, &kMonthlyCalculate, &kBusinessCalculate,
                                                              &kBusinessBack, &kBusinessForward,
                                                              &kCapitalGainsCalculate, &kCapitalGainsBack,
                                                              &kRetrieveSearch, &kDeleteDelete, &kAssessmentPrint),
                                            ::testing::Values(Burst::Synthesized, Burst::Xdotool)),
                         burstName);

} // namespace
} // namespace rz::testing
