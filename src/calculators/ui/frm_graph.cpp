#include "calculators/ui/frm_graph.h"

#include "platform/ui/line_chart_pane.h"

#include "platform/ui/pane_modules.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_registry.h"

#include <QKeyEvent>

#include <algorithm>
#include <limits>

namespace rz::calculators {

frmGraph::frmGraph()
    : chart_(CreateLineChartPane, this, "The graph could not be drawn: %1")
{
    setObjectName("frmGraph");
    setWindowTitle("Graph");
    ChartFX1 = chart_.widget();
    ChartFX1->setObjectName("ChartFX1");
    ChartFX1->setAccessibleName("Graph");
    ChartFX1->setGeometry(TwipsRect(0, 0, 9135, 5295));
    setFixedSize(TwipsSize(9210, 5310));
}

bool frmGraph::onKeyPreview(QKeyEvent *event)
{
    // The window has nothing to type into: Escape closes it, as its close box.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
    frameWidget()->close();
    return true;
}

Qt::WindowFlags frmGraph::mdiFrameFlags() const
{
    return ChildWindow::mdiFrameFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
}

void frmGraph::onActivate()
{
    chart_.tellOnce();
}

void frmGraph::plot(const Titles &titles, std::array<std::span<const double>, 3> arrays, int copied, int points)
{
    copied = std::clamp(copied, 0, kMaxPoints);
    points = std::clamp(points, 0, kMaxPoints);
    for (int s = 0; s < 3; ++s) {
        values_[s].assign(kMaxPoints, 0.0);
        for (int k = 1; k <= copied; ++k)
            if (static_cast<std::size_t>(k) < arrays[s].size()) values_[s][k - 1] = arrays[s][k];
        values_[s].resize(points);
    }
    points_ = points;
    valueTitle_ = titles.value;
    timeTitle_ = titles.time;
    illustration_ = titles.illustration;
    legends_.clear();
    LineChart plotted{illustration_, timeTitle_, valueTitle_, {}};
    for (int s = 0; s < 3; ++s) {
        legends_ << titles.legends[s];
        plotted.lines.push_back({titles.legends[s], values_[s]});
    }
    if (LineChartPane *chart = chart_.pane()) chart->plot(plotted);
}

void frmGraph::LoanAmortGraph(std::span<const double> capital, std::span<const double> interest,
                              std::span<const double> balance, std::int16_t mode, std::int16_t years,
                              std::int16_t yearsTotal)
{
    const int n = mode == 2 ? yearsTotal : years;
    plot({"CAPITAL, INTEREST, INCOME", "REPAYMENT PERIOD (years)", "Illustration of Loan Repayment",
          {"Capital Payments", "Interest Payments", "Balance"}},
         {capital, interest, balance}, n, n);
}

void frmGraph::EMVAmortGraph(std::span<const double> interest, std::span<const double> income,
                             std::span<const double> capital, std::int16_t years)
{
    plot({"CAPITAL, INTEREST, INCOME", "LIFE OF CAPITAL (years)", "Illustration of Life of Capital",
          {"Interest on Capital", "Income Required", "Capital"}},
         {interest, income, capital}, years, years);
}

void frmGraph::IncFromSharesAmortGraph(std::span<const double> capital, std::span<const double> income,
                                       std::span<const double> tax, std::int16_t /*mode*/, std::int16_t years,
                                       std::int16_t /*yearsTotal*/)
{
    plot({"CAPITAL, INTEREST, INCOME", "REPAYMENT PERIOD (years)", "Illustration of Income From Shares",
          {"Tax Due on Income", "Income Drawn", "Capital"}},
         {tax, income, capital}, 20, years < 20 ? years : 20);
}

void frmGraph::EMVGraph(std::span<const double> total, std::span<const double> capGrowth,
                        std::span<const double> reinvested, std::int16_t termMonths, std::int16_t &points)
{
    const int term = std::clamp<int>(termMonths, 0, 480);
    const int n = term <= 24 ? term : term / 12;
    // The plot reads from element 1: shift the arrays by one.
    std::array<std::vector<double>, 3> shifted;
    const std::array<std::span<const double>, 3> from{total, capGrowth, reinvested};
    for (int s = 0; s < 3; ++s) {
        shifted[s].assign(n + 1, 0.0);
        for (int k = 0; k < n && static_cast<std::size_t>(k) < from[s].size(); ++k) shifted[s][k + 1] = from[s][k];
    }
    plot({"RETURNS ON INVESTMENT", term <= 24 ? "TERM OF INVESTMENT (months)" : "TERM OF INVESTMENT (years)",
          "Illustration of a Unit Trust/Mutual Fund type", {"Total Investment", "Capital Growth", "+Re-invested Div."}},
         {shifted[0], shifted[1], shifted[2]}, n, n);
    points = static_cast<std::int16_t>(n);
}

frmGraph *ShowGraph(WindowRegistry &registry, const std::function<void(frmGraph &)> &plot)
{
    registry.unloadWindow("frmGraph");
    auto *graph = registry.get<frmGraph>("frmGraph");
    if (!graph) return nullptr;
    plot(*graph);
    registry.show("frmGraph", QPoint(0, 0));
    return graph;
}

} // namespace rz::calculators
