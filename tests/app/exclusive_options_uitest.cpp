// Options that exclude each other, as a screen-reader user meets them: each
// is announced as a radio button inside a group, even when the screen reader
// asks while the window is still being built; the space bar chooses the
// option that has the focus (the first one too, in a group with nothing
// chosen) and the choice counts; letters choose nothing.
#include "calculators/ui/frm_loans.h"
#include "capital_gains/ui/cgt_window.h"
#include "keys_frame_fixture.h"
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "paye/ui/paye_window.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "platform/controls/yes_no_options.h"
#include "platform/report/report_preview.h"
#include "printing/ui/report_control.h"
#include "support/sqlite_rows.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

namespace rz::testing {
namespace {

// Asks for every object's interface as soon as anything about it is told,
// as a screen reader's bridge does: an interface made then is kept.
class ListeningScreenReader {
public:
    ListeningScreenReader() { previous_ = QAccessible::installUpdateHandler(&listen); }
    ~ListeningScreenReader() { QAccessible::installUpdateHandler(previous_); }

private:
    static void listen(QAccessibleEvent *event) { (void)event->accessibleInterface(); }
    QAccessible::UpdateHandler previous_ = nullptr;
};

class OptionsFrame : public KeysFrameTest {
public:
    WindowRegistry &registry() { return windows(); }
    template <class T> T *open(const char *item, const char *name)
    {
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().get<T>(QString::fromLatin1(name));
    }
};

// One group of options: how its window is opened (with the screen reader
// already listening), its options in order and the group's spoken name
// (none: the options lie in their frame with its other controls).
struct Group {
    const char *name;
    std::function<QList<QRadioButton *>(OptionsFrame &)> open;
    QStringList options;
    const char *group;
};
std::ostream &operator<<(std::ostream &os, const Group &g) { return os << g.name; }

calculators::frmLoans *loans(OptionsFrame &t) { return t.open<calculators::frmLoans>("mnuLoans1", "frmLoans"); }

QList<QRadioButton *> buttons(auto &array) { return QList<QRadioButton *>(std::begin(array), std::end(array)); }

Group payeLanguage(const char *item, const char *window)
{
    return {window,
            [item, window](OptionsFrame &t) -> QList<QRadioButton *> {
                auto *w = t.open<paye::PayeWindow>(item, window);
                if (!w) return {};
                return {w->Option1, w->Option2};
            },
            {"English print", "Afrikaans print"}, nullptr};
}

frmCGTCalcIncome *capitalGains(OptionsFrame &t)
{
    auto *p = t.open<frmIncome>("Page2", "frmIncome");
    if (!p) return nullptr;
    p->SSIndexTab1->setCurrentIndex(2);
    PageTest::settle();
    PageTest::click(p->cmdItemise[10]);
    return t.registry().get<frmCGTCalcIncome>("frmCGTCalcIncome");
}

const Group kGroups[] = {
    {"LoansCalculateMode", [](OptionsFrame &t) { auto *w = loans(t); return w ? buttons(w->optLoanCalc) : QList<QRadioButton *>{}; },
     {"Monthly repayment", "Principal amount", "Repayment period", "Interest rate"}, "Calculate Mode"},
    {"LoansPrintPeriod", [](OptionsFrame &t) { auto *w = loans(t); return w ? buttons(w->Option1) : QList<QRadioButton *>{}; },
     {"Annual", "Monthly"}, "Include Amortization"},
    payeLanguage("Annual", "frmAnnual"),
    payeLanguage("Monthly", "frmMonthly"),
    payeLanguage("Fortnightly", "frmFortNight"),
    payeLanguage("Weekly", "frmWeekly"),
    payeLanguage("Daily", "frmDaily"),
    {"PayeTravelRate",
     [](OptionsFrame &t) -> QList<QRadioButton *> {
         auto *w = t.open<paye::PayeWindow>("Monthly", "frmMonthly");
         if (!w) return {};
         return {w->optTAIncRate80, w->optTAIncRate20};
     },
     {"80%", "20%"}, nullptr},
    {"CapitalGainsTypeOfAsset",
     [](OptionsFrame &t) { auto *w = capitalGains(t); return w ? buttons(w->Option4) : QList<QRadioButton *>{}; },
     {"Unit trusts, stocks & shares", "Primary residence", "Small business", "Other asset etc."}, "Type of asset"},
    {"CapitalGainsLocalOrForeign",
     [](OptionsFrame &t) { auto *w = capitalGains(t); return w ? buttons(w->optLocForeign) : QList<QRadioButton *>{}; },
     {"Local Asset", "Foreign Asset"}, "Local or foreign asset"},
};

class ExclusiveOptions : public OptionsFrame, public ::testing::WithParamInterface<Group> {};

TEST_P(ExclusiveOptions, AreRadioButtonsInANamedGroup)
{
    ListeningScreenReader reader;
    const Group &group = GetParam();
    const QList<QRadioButton *> options = group.open(*this);
    ASSERT_EQ(options.size(), group.options.size());
    for (qsizetype i = 0; i < options.size(); ++i) {
        QAccessibleInterface *option = QAccessible::queryAccessibleInterface(options[i]);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->role(), QAccessible::RadioButton) << group.options[i].toStdString();
        EXPECT_EQ(option->text(QAccessible::Name), group.options[i]);
        EXPECT_EQ(option->state().checked, options[i]->isChecked());
        if (!group.group) continue;
        QAccessibleInterface *holder = option->parent();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->role(), QAccessible::Grouping) << group.options[i].toStdString();
        EXPECT_EQ(holder->text(QAccessible::Name), QString::fromLatin1(group.group));
    }
    // All of a group's options in the one group.
    for (QRadioButton *option : options) EXPECT_EQ(option->parentWidget(), options.first()->parentWidget());
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, ExclusiveOptions, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<Group> &info) { return std::string(info.param.name); });

using SpaceOnAnOption = OptionsFrame;

// Moves the focus to an option as a screen reader's "focus" does, then
// types letters (nothing chosen) and the space bar (chosen).
void chooseBySpace(QRadioButton *option)
{
    option->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(option->hasFocus());
    const bool was = option->isChecked();
    QTest::keyClicks(option, "xa");
    PageTest::settle();
    EXPECT_EQ(option->isChecked(), was) << "a letter chose it";
    EXPECT_TRUE(option->hasFocus());
    QTest::keyClick(option, Qt::Key_Space);
    PageTest::settle();
    EXPECT_TRUE(option->isChecked());
}

TEST_F(SpaceOnAnOption, ChoosesTheLoansModeAndItsPrintPeriod)
{
    calculators::frmLoans *w = loans(*this);
    ASSERT_NE(w, nullptr);
    chooseBySpace(w->optLoanCalc[2]);
    EXPECT_EQ(g.gLoanCalcMode, "Repayment period");
    EXPECT_FALSE(w->optLoanCalc[0]->isChecked());
    // Space again keeps it chosen.
    QTest::keyClick(w->optLoanCalc[2], Qt::Key_Space);
    EXPECT_TRUE(w->optLoanCalc[2]->isChecked());
    // One Tab stop: the option chosen.
    EXPECT_TRUE(w->optLoanCalc[2]->focusPolicy() & Qt::TabFocus);
    for (int k : {0, 1, 3}) EXPECT_FALSE(w->optLoanCalc[k]->focusPolicy() & Qt::TabFocus) << k;

    w->cmdPrint->click();
    PageTest::click(w->Check1);
    ASSERT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->AmortPrintPeriod, 2);
    chooseBySpace(w->Option1[1]);
    EXPECT_FALSE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->AmortPrintPeriod, 1) << "monthly schedule printed";
}

TEST_F(SpaceOnAnOption, ChoosesTheFirstOptionOfAGroupWithNothingChosen)
{
    auto *p = open<frmDeduct>("Page3", "frmDeduct");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->optRnD->value(), 0);
    QRadioButton *yes = p->optRnD->yesButton();
    EXPECT_TRUE(yes->focusPolicy() & Qt::TabFocus) << "the group's one stop";
    EXPECT_FALSE(p->optRnD->noButton()->focusPolicy() & Qt::TabFocus);
    chooseBySpace(yes);
    EXPECT_EQ(p->optRnD->value(), 1);
    EXPECT_EQ(g.gRnDYesNo, 1);
}

// "Afrikaans print" chosen by the space bar prints in Afrikaans, in each of
// the five salary-tax windows: the print table holds the Afrikaans heading.
class SpaceChoosesThePrintLanguage : public OptionsFrame,
                                     public ::testing::WithParamInterface<std::tuple<const char *, const char *, const char *, const char *>> {
protected:
    void SetUp() override
    {
        OptionsFrame::SetUp();
        for (const char *name : {"Annual.rpt", "Monthly.rpt", "Weekly.rpt", "FortNightly.rpt", "Daily.rpt"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
    }
    void TearDown() override
    {
        if (ReportControl *control = MainReportControl())
            for (auto *p : control->openPreviews()) p->close();
        OptionsFrame::TearDown();
    }
};

TEST_P(SpaceChoosesThePrintLanguage, AfrikaansPrintsInAfrikaans)
{
    const auto &[item, window, table, afrikaans] = GetParam();
    auto *w = open<paye::PayeWindow>(item, window);
    ASSERT_NE(w, nullptr);
    PageTest::typeInto(w->numSalRemun, "10000");
    w->cmdPrint->click();
    PageTest::settle();
    ASSERT_TRUE(w->fraPrint->isVisible());
    ASSERT_TRUE(w->Option1->isChecked());
    chooseBySpace(w->Option2);
    EXPECT_FALSE(w->Option1->isChecked());
    w->cmdVR->click();
    PageTest::settle();
    const auto rows = Rows(dir.filePath("CRYSPRIN.mdb"), QString("SELECT TypeAM FROM %1").arg(table));
    EXPECT_EQ(rows.value(0).value(0).toString(), QString::fromUtf8(afrikaans));
}

INSTANTIATE_TEST_SUITE_P(
    EveryPayeWindow, SpaceChoosesThePrintLanguage,
    ::testing::Values(std::tuple{"Annual", "frmAnnual", "IRP5Ann", "Jaarlikse Inkomste"},
                      std::tuple{"Monthly", "frmMonthly", "IRP5Mon", "Maandelikse Inkomste"},
                      std::tuple{"Fortnightly", "frmFortNight", "IRP5Week", "Twee Weeklikse Inkomste"},
                      std::tuple{"Weekly", "frmWeekly", "IRP5Week", "Weeklikse Inkomste"},
                      std::tuple{"Daily", "frmDaily", "IRP5Day", "Daaglikse Inkomste"}),
    [](const auto &info) { return std::string(std::get<1>(info.param)); });

} // namespace
} // namespace rz::testing
