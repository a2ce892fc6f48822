// The graph window on its own: each schedule graph's titles, legends and the
// number of points it shows.
#include "calculators/ui/frm_graph.h"
#include "platform/ui/line_chart_pane.h"

#include <gtest/gtest.h>

#include <array>

namespace rz::calculators {
namespace {

// Builds a 482-entry schedule in which entry 0 stays 0 and entry k holds first + k, so every
// plotted value shows which entry it came from: yearly(10)[1] is 11 and yearly(1000)[20] is 1020.
std::array<double, 482> yearly(double first)
{
    std::array<double, 482> a{};
    for (int k = 1; k < 482; ++k) a[k] = first + k;
    return a;
}

TEST(GraphWindow, TheIncomeGraphShowsAtMostTwentyYears)
{
    const auto capital = yearly(1000), income = yearly(100), tax = yearly(10);
    frmGraph graph;
    // Although 25 years are asked for, the graph keeps only 20 points.
    graph.IncFromSharesAmortGraph(capital, income, tax, 2, 25, 26);
    EXPECT_EQ(graph.pointCount(), 20);
    EXPECT_EQ(graph.legends(), QStringList({"Tax Due on Income", "Income Drawn", "Capital"}));
    EXPECT_EQ(graph.illustration(), "Illustration of Income From Shares");
    // Point 0 is read from entry 1, not entry 0: 10 + 1 = 11. Point 19 of the capital is read from
    // entry 20: 1000 + 20.
    EXPECT_EQ(graph.series(0)[0], 11); // tax, year 1
    EXPECT_EQ(graph.series(2)[19], 1020); // capital, year 20
    // Below the cap every year is plotted, 5 points here. The chart pane must also carry those 5
    // on each of its three lines, with the same legends.
    graph.IncFromSharesAmortGraph(capital, income, tax, 2, 5, 6);
    EXPECT_EQ(graph.pointCount(), 5);
    ASSERT_NE(graph.chart(), nullptr);
    ASSERT_EQ(graph.chart()->lineCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(graph.chart()->pointCount(s), 5);
    EXPECT_EQ(graph.chart()->legends(), graph.legends());
}

// One loan graph run: the mode and the two year counts passed to LoanAmortGraph, and the number of
// points expected back.
struct LoanGraphCase {
    std::int16_t mode, years, yearsTotal;
    int points;
};

class LoanGraph : public ::testing::TestWithParam<LoanGraphCase> {};

TEST_P(LoanGraph, PlotsTheWholeYearsAndAPartialOne)
{
    const LoanGraphCase &c = GetParam();
    const auto capital = yearly(0), interest = yearly(0), balance = yearly(0);
    frmGraph graph;
    graph.LoanAmortGraph(capital, interest, balance, c.mode, c.years, c.yearsTotal);
    EXPECT_EQ(graph.pointCount(), c.points);
    ASSERT_NE(graph.chart(), nullptr);
    ASSERT_EQ(graph.chart()->lineCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(graph.chart()->pointCount(s), c.points);
    // The balance comes from yearly(0), whose entry k equals k, so a last point equal to the point
    // count means the final point came from entry `points`.
    EXPECT_EQ(graph.series(2).back(), c.points);
}

// Mode 1 plots just the given years: 2 gives 2 and 50 gives 50. Mode 2 with 2 whole years and a
// total of 3 plots 3, the partial year included.
INSTANTIATE_TEST_SUITE_P(Modes, LoanGraph,
                         ::testing::Values(LoanGraphCase{1, 2, 0, 2}, LoanGraphCase{2, 2, 3, 3},
                                           LoanGraphCase{1, 50, 0, 50}));

TEST(GraphWindow, TheLifeOfCapitalGraphShowsEveryYear)
{
    const auto interest = yearly(0), income = yearly(0), capital = yearly(0);
    frmGraph graph;
    // Unlike the income graph, the life-of-capital graph keeps all 50 years with no cap at 20.
    graph.EMVAmortGraph(interest, income, capital, 50);
    EXPECT_EQ(graph.pointCount(), 50);
    EXPECT_EQ(graph.timeAxisTitle(), "LIFE OF CAPITAL (years)");
    EXPECT_EQ(graph.valueAxisTitle(), "CAPITAL, INTEREST, INCOME");
    EXPECT_EQ(graph.windowTitle(), "Graph");
}

} // namespace
} // namespace rz::calculators
