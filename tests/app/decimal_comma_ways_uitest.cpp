// A comma typed into a figure, by every way a figure comes in (keys, paste,
// a screen reader's text, xdotool's keys under a real display) and ended by
// Tab or Enter: taken as the decimal point where it can be nothing else,
// otherwise refused once with a message that names the figure, the text
// kept to correct. Never dropped: "35000,50" is never 3 500 050.
#include "app/keys_frame_fixture.h"
#include "app/typed_keys.h"

#include "calculators/ui/frm_day_bal.h"
#include "calculators/ui/frm_loans.h"
#include "engine/assessment_variables.h"
#include "paye/ui/paye_window.h"
#include "platform/controls/numeric_edit.h"
#include "support/real_message_boxes.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <optional>
#include <tuple>

namespace rz::testing {
namespace {

enum class Road { Keys, KeysThenEnter, Paste, ReaderText, Xdotool };
struct RoadCase {
    const char *name;
    Road road;
};
std::ostream &operator<<(std::ostream &os, const RoadCase &r) { return os << r.name; }
const RoadCase kRoads[] = {
    {"Keys", Road::Keys},     {"KeysThenEnter", Road::KeysThenEnter}, {"Paste", Road::Paste},
    {"ReaderText", Road::ReaderText}, {"Xdotool", Road::Xdotool},
};

// A figure input of the program and the variable its figure goes into.
struct Field {
    const char *item;
    const char *window;
    std::function<NumericEdit *(ChildWindow *)> edit;
    std::function<double()> stored;
};
const Field kLocalIncome{"Page2", "frmIncome",
                         [](ChildWindow *w) { return qobject_cast<frmIncome *>(w)->numLocIncome; },
                         [] { return g.gLocIncome; }};
const Field kDailyBalanceCapital{"mnuDailyBal1", "frmDayBal",
                                 [](ChildWindow *w) { return qobject_cast<calculators::frmDayBal *>(w)->numCapAmount; },
                                 [] { return double(g.gDayBalCapital); }};
const Field kLoansRate{"mnuLoans1", "frmLoans",
                       [](ChildWindow *w) { return qobject_cast<calculators::frmLoans *>(w)->numIntRate; },
                       [] { return g.gLoanIntRate; }};
const Field kLoansPeriod{"mnuLoans1", "frmLoans",
                         [](ChildWindow *w) { return qobject_cast<calculators::frmLoans *>(w)->numPeriod; },
                         [] { return g.gLoanPeriod; }};
const Field kWeeklySalary{"Weekly", "frmWeekly",
                          [](ChildWindow *w) { return qobject_cast<paye::PayeWindow *>(w)->numSalRemun; }, {}};

struct CommaCase {
    const char *name;
    const Field *field;
    const char *typed;
    std::optional<double> taken; // none: refused
    const char *message = "";
};
std::ostream &operator<<(std::ostream &os, const CommaCase &c) { return os << c.name; }

QString grouping(const char *typed, const char *figure)
{
    return QStringLiteral("\"%1\" cannot be accepted for %2: a comma is taken as the decimal point only when no "
                          "point is typed and at most 2 digits follow it. Type the figure without thousands commas.")
        .arg(QLatin1String(typed), QLatin1String(figure));
}

const CommaCase kCases[] = {
    {"LocalIncomeCents", &kLocalIncome, "35000,50", 35000.50},
    {"LocalIncomeGroupedByBlanks", &kLocalIncome, "1 234,56", 1234.56},
    {"LocalIncomePointThenComma", &kLocalIncome, "1.234,56", std::nullopt, "Local Income"},
    {"LocalIncomeCommaThenPoint", &kLocalIncome, "1,234.56", std::nullopt, "Local Income"},
    {"LocalIncomeThousandsComma", &kLocalIncome, "35,000", std::nullopt, "Local Income"},
    {"DailyBalanceCapital", &kDailyBalanceCapital, "250000,75", 250000.75},
    {"LoansRate", &kLoansRate, "10,25", 10.25},
    {"LoansPeriodWhole", &kLoansPeriod, "1,5", std::nullopt, "Period"},
    {"WeeklySalary", &kWeeklySalary, "1500,5", 1500.5},
};

class CommaInAFigure : public KeysFrameTest, public ::testing::WithParamInterface<std::tuple<CommaCase, RoadCase>> {
protected:
    // Puts the text in the field by the road, and ends the entry.
    static void enter(Road road, NumericEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        SettleKeys();
        switch (road) {
        case Road::Keys:
        case Road::KeysThenEnter:
            QTest::keyClicks(field, text);
            break;
        case Road::Paste:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        case Road::ReaderText: {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(iface, nullptr);
            ASSERT_NE(iface->editableTextInterface(), nullptr);
            iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
            break;
        }
        case Road::Xdotool:
            ASSERT_EQ(QProcess::execute("xdotool", {"type", "--delay", "30", text}), 0);
            break;
        }
        SettleKeys();
        ASSERT_EQ(field->text(), text) << "the comma reached the field";
        ASSERT_TRUE(field->hasPendingEntry());
        if (road == Road::KeysThenEnter) PressKey(Typing::QtTest, "Return", Qt::Key_Return, field);
        else PressKey(road == Road::Xdotool ? Typing::Xdotool : Typing::QtTest, "Tab", Qt::Key_Tab, field);
    }
};

TEST_P(CommaInAFigure, IsThePointOrRefusedOnceNeverDropped)
{
    const auto &[c, road] = GetParam();
    if (road.road == Road::Xdotool && !XdotoolTypes()) GTEST_SKIP() << "xdotool types under a real X display only";
    ChildWindow *w = fromMenu(c.field->item, c.field->window);
    ASSERT_NE(w, nullptr);
    NumericEdit *field = c.field->edit(w);
    ASSERT_NE(field, nullptr);
    const double before = field->value();
    RealMessageBoxes boxes;

    ASSERT_NO_FATAL_FAILURE(enter(road.road, field, QString::fromLatin1(c.typed)));
    settleBoxes();

    if (c.taken) {
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
        EXPECT_DOUBLE_EQ(field->value(), *c.taken);
        if (c.field->stored) {
            EXPECT_DOUBLE_EQ(c.field->stored(), *c.taken);
        }
        if (c.field == &kWeeklySalary) {
            EXPECT_DOUBLE_EQ(qobject_cast<paye::PayeWindow *>(w)->state().mSalRemun, *c.taken);
        }
        EXPECT_FALSE(field->hasPendingEntry());
        return;
    }
    const QString expected =
        c.field == &kLoansPeriod
            ? QStringLiteral("Period takes a whole number: \"%1\" cannot be accepted. Type the figure without a comma.")
                  .arg(QLatin1String(c.typed))
            : grouping(c.typed, c.message);
    EXPECT_EQ(boxes.texts, QStringList{expected});
    EXPECT_EQ(field->value(), before) << "nothing of the figure was taken";
    if (c.field->stored) {
        EXPECT_EQ(c.field->stored(), before);
    }
    EXPECT_EQ(QApplication::focusWidget(), field) << "the user is given the figure to correct";
    EXPECT_EQ(field->text(), QString::fromLatin1(c.typed));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CommaInAFigure,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kRoads)),
                         [](const ::testing::TestParamInfo<std::tuple<CommaCase, RoadCase>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The figure flows on: a Local Income of 35 000,50 is taxed at 18 % (the
// first bracket of 2019/20, up to 195 850): 0.18 × 35 000.50 = 6 300.09,
// where the dropped comma made it 3 500 050 and the tax 1 432 063.50.
class CommaFlowsOn : public KeysFrameTest {};

TEST_F(CommaFlowsOn, ALocalIncomeTypedWithACommaIsTaxedAsTyped)
{
    frmIncome *page = income(0);
    ASSERT_NE(page, nullptr);
    page->numLocIncome->setFocus(Qt::TabFocusReason);
    page->numLocIncome->selectAll();
    QTest::keyClicks(page->numLocIncome, "35000,50");
    PressKey(Typing::QtTest, "Tab", Qt::Key_Tab, page->numLocIncome);
    Calculations::CalculateAssessment();
    EXPECT_DOUBLE_EQ(g.gLocIncome, 35000.50);
    EXPECT_NEAR(g.gTaxableIncome, 35000.50, 1e-9);
    EXPECT_NEAR(g.gNormalTax, 6300.09, 1e-9);
    EXPECT_EQ(page->numLocIncome->text().trimmed(), "35 000.50");
}

} // namespace
} // namespace rz::testing
