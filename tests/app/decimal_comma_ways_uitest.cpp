// A comma typed into a figure, by every way a figure comes in (keys, paste,
// a screen reader's text, xdotool's keys under a real display) and ended by
// Tab or Enter: taken as the decimal point where it can be nothing else,
// otherwise refused once with a message that names the figure, the text
// kept to correct. Never dropped: "35000,50" is never 3 500 050. A point
// with more digits after it than the figure's places is refused the same
// way, with the same message: "35.505" is never 35.50 unsaid.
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
    const char *message = "";    // refused: the figure's name in the message
};
std::ostream &operator<<(std::ostream &os, const CommaCase &c) { return os << c.name; }

// The refusal of a two-place figure, whichever separator was typed.
QString twoPlaces(const QString &typed, const char *figure)
{
    return QStringLiteral("\"%1\" cannot be accepted for %2, which takes at most 2 digits after the decimal point or "
                          "comma. Type the figure without thousands separators.")
        .arg(typed, QLatin1String(figure));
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
    // A third decimal, by a point as by a comma: refused, the same message.
    {"LocalIncomeThirdDecimalByPoint", &kLocalIncome, "35.505", std::nullopt, "Local Income"},
    {"LocalIncomeThirdDecimalByComma", &kLocalIncome, "35,505", std::nullopt, "Local Income"},
    {"LocalIncomeHalfACent", &kLocalIncome, "0.005", std::nullopt, "Local Income"},
    {"LocalIncomeMaximumWithAThirdDecimal", &kLocalIncome, "999999999.995", std::nullopt, "Local Income"},
    {"LocalIncomeMaximum", &kLocalIncome, "999999999.99", 999999999.99},
    {"LocalIncomeTwoDecimalsByPoint", &kLocalIncome, "35.50", 35.50},
    {"LocalIncomeOneDecimalByComma", &kLocalIncome, "35,5", 35.5},
    {"LoansPeriodDecimalByPoint", &kLoansPeriod, "1.5", std::nullopt, "Period"},
    {"WeeklySalaryThirdDecimal", &kWeeklySalary, "1500.505", std::nullopt, "Salary/remuneration"},
};

class CommaInAFigure : public KeysFrameTest, public ::testing::WithParamInterface<std::tuple<CommaCase, RoadCase>> {
protected:
    // Puts the text in the field by the road, and ends the entry.
    static void enter(Road road, NumericEdit *field, const QString &text, const QString &shown)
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
        ASSERT_EQ(field->text(), shown) << "the comma reached the field";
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
    const QPointer<NumericEdit> alive(field);
    RealMessageBoxes boxes;

    const QString shown = QString::fromLatin1(c.typed);
    ASSERT_NO_FATAL_FAILURE(enter(road.road, field, QString::fromLatin1(c.typed), shown));
    settleBoxes();

    if (c.taken) {
        // Enter on a figure taken goes on to the window's default button,
        // which has its own word to say, and may close the window.
        if (road.road != Road::KeysThenEnter) {
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
        }
        for (const QString &told : std::as_const(boxes.texts)) EXPECT_FALSE(told.contains("comma")) << told.toStdString();
        if (c.field->stored) {
            EXPECT_DOUBLE_EQ(c.field->stored(), *c.taken);
        }
        if (!alive) return;
        EXPECT_DOUBLE_EQ(field->value(), *c.taken);
        if (c.field == &kWeeklySalary) {
            EXPECT_DOUBLE_EQ(qobject_cast<paye::PayeWindow *>(w)->state().mSalRemun, *c.taken);
        }
        EXPECT_FALSE(field->hasPendingEntry());
        return;
    }
    const QString expected =
        c.field == &kLoansPeriod
            ? QStringLiteral("Period takes a whole number: \"%1\" cannot be accepted. Type the figure without a "
                             "decimal point or comma.")
                  .arg(shown)
            : twoPlaces(shown, c.message);
    EXPECT_EQ(boxes.texts, QStringList{expected});
    EXPECT_EQ(field->value(), before) << "nothing of the figure was taken";
    if (c.field->stored) {
        EXPECT_EQ(c.field->stored(), before);
    }
    EXPECT_EQ(QApplication::focusWidget(), field) << "the user is given the figure to correct";
    EXPECT_EQ(field->text(), shown);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CommaInAFigure,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kRoads)),
                         [](const ::testing::TestParamInfo<std::tuple<CommaCase, RoadCase>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The figure flows on to the tax, worked by hand: total income is taken in
// whole rands (halves to the even rand) and taxed at 18 % in the first
// bracket of 2019/20 (up to 195 850). The dropped comma made 35 000,50 a
// Local Income of 3 500 050, taxed 532 041 + 0.45 × 2 000 050 = 1 432 063.50.
struct TaxedCase {
    const char *name;
    const char *typed;
    double income;      // the Local Income taken
    double totalIncome; // in whole rands
    double tax;
};
std::ostream &operator<<(std::ostream &os, const TaxedCase &c) { return os << c.name; }

class CommaFlowsOn : public KeysFrameTest, public ::testing::WithParamInterface<TaxedCase> {};

TEST_P(CommaFlowsOn, ALocalIncomeTypedWithACommaIsTaxedAsTyped)
{
    const TaxedCase &c = GetParam();
    frmIncome *page = income(0);
    ASSERT_NE(page, nullptr);
    page->numLocIncome->setFocus(Qt::TabFocusReason);
    page->numLocIncome->selectAll();
    QTest::keyClicks(page->numLocIncome, c.typed);
    PressKey(Typing::QtTest, "Tab", Qt::Key_Tab, page->numLocIncome);
    Calculations::CalculateAssessment();
    EXPECT_DOUBLE_EQ(g.gLocIncome, c.income);
    EXPECT_EQ(g.gTotalIncomeForTax, c.totalIncome);
    EXPECT_EQ(g.gTaxableIncome, c.totalIncome);
    EXPECT_NEAR(g.gNormalTax, c.tax, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedByHand, CommaFlowsOn,
    // 35 000.50 -> 35 000 (even): 0.18 × 35 000 = 6 300.00.
    ::testing::Values(TaxedCase{"HalfToTheEvenRandBelow", "35000,50", 35000.50, 35000, 6300.00},
                      // 35 001.50 -> 35 002 (even): 0.18 × 35 002 = 6 300.36.
                      TaxedCase{"HalfToTheEvenRandAbove", "35001,50", 35001.50, 35002, 6300.36},
                      // 200 000.75 -> 200 001: 35 253 + 0.26 × (200 001 - 195 850) = 36 332.26.
                      TaxedCase{"SecondBracket", "200000,75", 200000.75, 200001, 36332.26}),
    [](const ::testing::TestParamInfo<TaxedCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
