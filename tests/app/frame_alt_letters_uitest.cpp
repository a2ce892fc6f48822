// A frame shown over a window owns its Alt letters: each letter of the frame
// presses the frame's own control (or takes the focus to its input), and a
// letter only the window under it has does nothing while the frame is up -
// no button of the window is pressed, no tab changes, no figure moves, the
// menu bar stays as it was. Every frame, its letters read from the screen
// against the window's; held Alt, Alt in one burst, and under a real X
// display by xdotool too.
#include "keys_frame_fixture.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/text_edit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace rz::testing {
namespace {

enum class Way { Held, Burst, Xdotool };

class FrameLetters : public KeysFrameTest {
public:
    using KeysFrameTest::capitalGains;
    using KeysFrameTest::fromMenu;
    using KeysFrameTest::income;
    using KeysFrameTest::windows;

    // Opens `window` from the menu, readies it, and presses `button` that
    // shows the frame.
    ChildWindow *shown(const char *item, const char *window, const char *button,
                       const std::function<void(ChildWindow *)> &ready = {})
    {
        ChildWindow *w = fromMenu(item, window);
        if (!w) return nullptr;
        if (ready) ready(w);
        auto *b = w->findChild<QPushButton *>(QString::fromLatin1(button));
        if (!b) return nullptr;
        PageTest::click(b);
        return w;
    }

    void type(Way way, QChar letter)
    {
        const Qt::Key key = static_cast<Qt::Key>(letter.toUpper().unicode());
        if (way == Way::Xdotool) {
            const QString keys = QStringLiteral("alt+") + letter.toLower();
            ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}), 0);
            return;
        }
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (way == Way::Held) {
            QTest::keyClick(focus, key, Qt::AltModifier); // Alt down, the letter, Alt up
        } else {
            QTest::keyPress(focus, key, Qt::AltModifier);
            // Alt comes up before the letter, as input tools send it.
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), key);
        }
    }
};

// The letters of the controls in `within` (outside `except`): buttons,
// captions leading to an input, tabs. Shown and usable only.
std::map<QChar, QWidget *> lettersOf(QWidget *within, const QWidget *except)
{
    std::map<QChar, QWidget *> letters;
    auto letterOf = [](const QString &caption) {
        const QKeySequence k = QKeySequence::mnemonic(caption);
        if (k.isEmpty()) return QChar();
        const int key = k[0].key();
        return key < 0x80 ? QChar(key).toLower() : QChar();
    };
    for (QWidget *w : within->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || (except && (w == except || except->isAncestorOf(w)))) continue;
        QChar c;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) c = letterOf(b->text());
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy() && l->buddy()->isVisible()) c = letterOf(l->text());
        if (auto *bar = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < bar->count(); ++i)
                if (const QChar t = letterOf(bar->tabText(i)); !t.isNull()) letters.emplace(t, bar);
        if (!c.isNull()) letters.emplace(c, w); // the first in the window's order
    }
    return letters;
}

// Every button of `w` (outside `except`) by name, and its presses.
using Presses = std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>>;
Presses pressesOf(QWidget *w, const QWidget *except)
{
    Presses presses;
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (!except || !except->isAncestorOf(b))
            presses.emplace_back(b->objectName(), std::make_unique<QSignalSpy>(b, &QAbstractButton::pressed));
    return presses;
}

struct FrameCase {
    const char *name;
    std::function<ChildWindow *(FrameLetters &)> open; // the frame up, the focus in it
    const char *frame;
    const char *close; // the frame's button that hides it
};
std::ostream &operator<<(std::ostream &os, const FrameCase &c) { return os << c.name; }

using Case = std::tuple<FrameCase, Way>;
class FrameOwnsItsAltLetters : public FrameLetters, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        const Way way = std::get<1>(GetParam());
        if (way == Way::Xdotool
            && (QGuiApplication::platformName() != QLatin1String("xcb")
                || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()))
            GTEST_SKIP() << "typed by xdotool under a real X display only";
        FrameLetters::SetUp();
    }
    // The window with its frame up, found afresh.
    std::pair<ChildWindow *, QWidget *> openFrame()
    {
        const FrameCase &c = std::get<0>(GetParam());
        ChildWindow *w = c.open(*this);
        PageTest::settle();
        QWidget *panel = w ? w->findChild<QWidget *>(QString::fromLatin1(c.frame)) : nullptr;
        return {w, panel && panel->isVisible() ? panel : nullptr};
    }
    // Waits the moment a button is shown down, and for xdotool's keys.
    static void settleAfterKey(Way way, const std::function<bool()> &done = {})
    {
        for (int i = 0; i < (way == Way::Xdotool ? 40 : 1); ++i) {
            PageTest::settle();
            if (done && done()) return;
            QTest::qWait(5);
        }
    }
};

TEST_P(FrameOwnsItsAltLetters, ItsLettersPressItsControlsAndTheWindowsPressNothing)
{
    const auto &[c, way] = GetParam();
    auto [w, panel] = openFrame();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(panel, nullptr) << c.frame << " is not shown";
    ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
    const QString name = w->windowName();
    const std::map<QChar, QWidget *> own = lettersOf(panel, nullptr);
    const std::map<QChar, QWidget *> under = lettersOf(w, panel);
    ASSERT_FALSE(own.empty());

    // The window's letters the frame lacks: nothing happens.
    int windowOnly = 0;
    for (const auto &[letter, control] : under) {
        if (own.count(letter)) continue;
        ++windowOnly;
        SCOPED_TRACE(QStringLiteral("Alt+%1, the window's %2").arg(QString(letter), control->objectName()).toStdString());
        const Presses pressed = pressesOf(w, nullptr);
        QStringList figures;
        for (QLineEdit *e : w->findChildren<QLineEdit *>()) figures << e->text();
        std::vector<int> tabs;
        for (QTabWidget *t : w->findChildren<QTabWidget *>()) tabs.push_back(t->currentIndex());
        QWidget *focus = QApplication::focusWidget();

        type(way, letter);
        if (HasFatalFailure()) return;
        for (int i = 0; i < 6; ++i) {
            QTest::qWait(way == Way::Xdotool ? 40 : 25);
            PageTest::settle();
        }
        ASSERT_EQ(windows().loadedWindow(name), w) << "the window was closed";
        EXPECT_TRUE(panel->isVisible());
        for (const auto &[pressedName, spy] : pressed)
            EXPECT_EQ(spy->count(), 0) << pressedName.toStdString() << " was pressed";
        QStringList after;
        for (QLineEdit *e : w->findChildren<QLineEdit *>()) after << e->text();
        EXPECT_EQ(after, figures) << "a figure changed";
        std::vector<int> tabsAfter;
        for (QTabWidget *t : w->findChildren<QTabWidget *>()) tabsAfter.push_back(t->currentIndex());
        EXPECT_EQ(tabsAfter, tabs) << "a tab was chosen";
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        EXPECT_EQ(frame->menuBar()->activeAction(), nullptr) << "the menu bar was left active";
    }

    // Each of the frame's letters: its own control.
    // Found afresh each time: the window may have been opened anew.
    std::vector<QChar> ownLetters;
    for (const auto &entry : own) ownLetters.push_back(entry.first);
    for (const QChar letter : ownLetters) {
        const std::map<QChar, QWidget *> now = lettersOf(panel, nullptr);
        ASSERT_EQ(now.count(letter), 1u);
        QWidget *control = now.at(letter);
        SCOPED_TRACE(QStringLiteral("Alt+%1, the frame's %2").arg(QString(letter), control->objectName()).toStdString());
        auto *button = qobject_cast<QAbstractButton *>(control);
        const bool closes = control->objectName() == QLatin1String(c.close);
        // A button that prints or shows a report is seen pressed, and its
        // window closed before it acts: no printer here.
        const bool cutShort = qobject_cast<QPushButton *>(control) && !closes;
        if (cutShort && way == Way::Xdotool) continue;
        QSignalSpy pressed(button ? static_cast<QObject *>(button) : panel,
                           button ? SIGNAL(pressed()) : SIGNAL(destroyed()));
        QWidget *input = button ? nullptr : qobject_cast<QLabel *>(control)->buddy();
        const Presses windowPressed = pressesOf(w, panel);

        type(way, letter);
        if (HasFatalFailure()) return;
        settleAfterKey(way, [&] { return button ? pressed.count() > 0 : QApplication::focusWidget() == input; });
        if (button) {
            EXPECT_EQ(pressed.count(), 1) << "the frame's control was not pressed";
        } else {
            EXPECT_EQ(QApplication::focusWidget(), input);
        }
        for (const auto &[pressedName, spy] : windowPressed)
            EXPECT_EQ(spy->count(), 0) << pressedName.toStdString() << " under the frame was pressed";
        if (cutShort) {
            windows().unload(name);
            PageTest::settle();
        } else {
            for (int i = 0; i < 6; ++i) {
                QTest::qWait(way == Way::Xdotool ? 40 : 25);
                PageTest::settle();
            }
            ASSERT_EQ(windows().loadedWindow(name), w) << "the window was closed";
            if (closes) {
                EXPECT_FALSE(panel->isVisible()) << "the frame's close left it up";
            }
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (cutShort || !panel->isVisible()) {
            std::tie(w, panel) = openFrame();
            ASSERT_NE(w, nullptr);
            ASSERT_NE(panel, nullptr);
        }
    }
    RecordProperty("windowOnlyLetters", windowOnly);
}

void typeInto(ChildWindow *w, const char *field, const char *text)
{
    PageTest::typeInto(w->findChild<QLineEdit *>(QString::fromLatin1(field)), QString::fromLatin1(text));
}

// Loans filled and computed, so its schedules have rows.
void loansComputed(ChildWindow *w)
{
    typeInto(w, "numPrinAmount", "100000");
    typeInto(w, "numPeriod", "240");
    typeInto(w, "numIntRate", "10");
    PageTest::click(w->findChild<QPushButton *>("cmdCalculate"));
}

void onTab(ChildWindow *w, int tab)
{
    w->findChild<QTabWidget *>("SSIndexTab1")->setCurrentIndex(tab);
    PageTest::settle();
}

ChildWindow *businessFrame(FrameLetters &t, const char *button)
{
    frmIncome *p = t.income(3);
    if (!p) return nullptr;
    PageTest::click(p->cmdAdd);
    PageTest::typeInto(p->txtDescription, "Farm");
    auto *b = p->findChild<QPushButton *>(QString::fromLatin1(button));
    if (!b) return nullptr;
    for (int page = 0; page < p->LBTIndexTab->count(); ++page)
        if (p->LBTIndexTab->widget(page)->isAncestorOf(b)) p->LBTIndexTab->setCurrentIndex(page);
    PageTest::settle();
    PageTest::click(b);
    return p;
}

ChildWindow *capitalGainsFrame(FrameLetters &t, QPushButton *frmCGTCalcIncome::*button, int info = -1)
{
    frmCGTCalcIncome *w = t.capitalGains();
    if (!w) return nullptr;
    PageTest::click(w->cmdAdd);
    PageTest::typeInto(w->txtDescription, "Flat");
    PageTest::click(info >= 0 ? w->cmdInfo.value(info) : w->*button);
    return w;
}

const FrameCase kFrames[] = {
    // A salary typed first: Alt+O meant for the information's OK must not
    // close the window and lose it.
    {"MonthlyInformation",
     [](FrameLetters &t) {
         return t.shown("Monthly", "frmMonthly", "cmdInfo", [](ChildWindow *w) { typeInto(w, "numSalRemun", "30000"); });
     },
     "fraInfo_One", "cmdOK_Info_One"},
    // Alt+C is the frame's Cancel, never the window's Calculate.
    {"MonthlyPrint",
     [](FrameLetters &t) {
         return t.shown("Monthly", "frmMonthly", "cmdPrint", [](ChildWindow *w) { typeInto(w, "numSalRemun", "30000"); });
     },
     "fraPrint", "cmdCancel"},
    {"MonthlySetup", [](FrameLetters &t) { return t.shown("Monthly", "frmMonthly", "cmdSettings"); }, "Frame3",
     "cmdSetupOK"},
    {"AnnualPrint", [](FrameLetters &t) { return t.shown("Annual", "frmAnnual", "cmdPrint"); }, "fraPrint",
     "cmdCancel"},
    {"DailyPrint", [](FrameLetters &t) { return t.shown("Daily", "frmDaily", "cmdPrint"); }, "fraPrint", "cmdCancel"},
    {"LoansPrint", [](FrameLetters &t) { return t.shown("mnuLoans1", "frmLoans", "cmdPrint", loansComputed); },
     "fraPrint", "cmdPrintCancel"},
    {"LoansMonthlySchedule",
     [](FrameLetters &t) { return t.shown("mnuLoans1", "frmLoans", "cmdMonAmort", loansComputed); }, "fraGrid",
     "cmdGridClose"},
    {"LifeOfCapitalPrint", [](FrameLetters &t) { return t.shown("mnuLOCap1", "frmLOCap", "cmdPrint"); }, "fraPrint",
     "cmdPrintCancel"},
    {"UnitTrustsPrint", [](FrameLetters &t) { return t.shown("UnitTrusts", "frmUnitTrusts", "cmdPrint"); },
     "fraPrint", "cmdPrintCancel"},
    {"UnitTrustsDefaultRates", [](FrameLetters &t) { return t.shown("UnitTrusts", "frmUnitTrusts", "cmdDefault"); },
     "fraDefaults", "cmdOKDefault"},
    {"UnitTrustsIncomeDefaultRates",
     [](FrameLetters &t) {
         return t.shown("UnitTrusts", "frmUnitTrusts", "cmdDefaultRatesIncSh", [](ChildWindow *w) { onTab(w, 1); });
     },
     "fraDefaultRatesIncSh", "cmdOKDefaultIncSh"},
    {"UnitTrustsHelpOnTaxRates",
     [](FrameLetters &t) {
         return t.shown("UnitTrusts", "frmUnitTrusts", "cmdHelpTaxRates", [](ChildWindow *w) { onTab(w, 1); });
     },
     "fraHelpTax", "cmdOKHelpTax"},
    {"UnitTrustsHelpOnInterest",
     [](FrameLetters &t) {
         return t.shown("UnitTrusts", "frmUnitTrusts", "cmdHelpIntPort", [](ChildWindow *w) { onTab(w, 1); });
     },
     "fraHelpIntPortion", "cmdOkHelpIntPortInc"},
    {"IncomeInformation",
     [](FrameLetters &t) -> ChildWindow * {
         frmIncome *w = t.income(0);
         if (w) PageTest::click(w->cmdInfo.value(0));
         return w;
     },
     "fraInfo", "cmdOKInfo"},
    {"BusinessPrint", [](FrameLetters &t) { return businessFrame(t, "cmdLBTPrint"); }, "fraLBTPrint", "cmdLBTCancel"},
    {"SourceCodeLookUp", [](FrameLetters &t) { return businessFrame(t, "cmdLBTSourceCodeLookUp"); }, "fraLBTLookUp",
     "cmdLBTCloseLookUp"},
    {"CapitalGainsInformation", [](FrameLetters &t) { return capitalGainsFrame(t, nullptr, 0); }, "fraInfo",
     "cmdOKInfo"},
    {"CapitalGainsValuation", [](FrameLetters &t) { return capitalGainsFrame(t, nullptr, 4); }, "fraInfo_Two",
     "cmdOK_Info_Two"},
    {"CapitalGainsPrint", [](FrameLetters &t) { return capitalGainsFrame(t, &frmCGTCalcIncome::cmdPrint); }, "Frame4",
     "cmdCancel"},
    {"AssessmentPrint", [](FrameLetters &t) { return t.shown("FullAsses", "frmSSumm", "cmdPrint"); }, "Frame5",
     "cmdCancel"},
    // Edit Default stands on the banking page.
    {"DefaultPractitioner",
     [](FrameLetters &t) { return t.shown("Page1", "frmPersDetails", "cmdEditDefault", [](ChildWindow *w) { onTab(w, 2); }); },
     "fraDefault", "cmdSaveDefault"},
};

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    static const char *const ways[] = {"Held", "Burst", "Xdotool"};
    return std::string(std::get<0>(info.param).name) + "_" + ways[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, FrameOwnsItsAltLetters,
                         ::testing::Combine(::testing::ValuesIn(kFrames),
                                            ::testing::Values(Way::Held, Way::Burst, Way::Xdotool)),
                         caseName);

// With a frame up, every button shown in the window reads by a name of its
// own: the frame's OK or Cancel is told apart from the window's own, and
// still starts with its caption, so a voice tool reaches it by what it
// shows.
class FrameButtonsReadApart : public FrameLetters, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameButtonsReadApart, NoTwoShownButtonsShareAName)
{
    const FrameCase &c = GetParam();
    ChildWindow *w = c.open(*this);
    PageTest::settle();
    ASSERT_NE(w, nullptr);
    QWidget *panel = w->findChild<QWidget *>(QString::fromLatin1(c.frame));
    ASSERT_TRUE(panel && panel->isVisible()) << c.frame << " is not shown";
    std::map<QString, QStringList> byName;
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || qobject_cast<QRadioButton *>(b) || qobject_cast<QCheckBox *>(b)) continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(i, nullptr);
        byName[i->text(QAccessible::Name)] << b->objectName();
    }
    for (const auto &[name, buttons] : byName)
        EXPECT_EQ(buttons.size(), 1) << "\"" << name.toStdString() << "\" is read for " << buttons.join(", ").toStdString();
    auto *close = w->findChild<QAbstractButton *>(QString::fromLatin1(c.close));
    ASSERT_NE(close, nullptr);
    const QString caption = QString(close->text())
                                .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                                .remove(QLatin1Char('&'))
                                .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name).startsWith(caption))
        << QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, FrameButtonsReadApart, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
