#pragma once
// "Graph": one chart of three series over the years of a schedule, shown by
// the loan and life-of-capital windows (and later the unit-trust window).
// A caller unloads the window, loads it afresh, plots one schedule and shows
// it at the top left of the frame (ShowGraph does all of that).
//
// The chart comes from a module loaded with the first graph window; without
// it the window says why, in the chart's place and once by message, and
// keeps what was plotted.
#include "platform/ui/child_window.h"
#include "platform/ui/unavailable_pane.h"

#include <QStringList>
#include <array>
#include <functional>
#include <cstdint>
#include <span>
#include <vector>

namespace rz {
class LineChartPane;
class WindowRegistry;
} // namespace rz

namespace rz::calculators {

class frmGraph : public ChildWindow {
    Q_OBJECT
public:
    frmGraph();

    Qt::WindowFlags mdiFrameFlags() const override;

    // The schedule graphs. The arrays are indexed from 1 (one element per
    // year; element 0 is not read).
    // Loan: capital repaid, interest paid, balance at the year's end; Years
    // points in mode 1, YearsTotal in mode 2 (a partial last year).
    void LoanAmortGraph(std::span<const double> capital, std::span<const double> interest,
                        std::span<const double> balance, std::int16_t mode, std::int16_t years,
                        std::int16_t yearsTotal);
    // Life of capital: interest on capital, income required, capital.
    void EMVAmortGraph(std::span<const double> interest, std::span<const double> income,
                       std::span<const double> capital, std::int16_t years);
    // Income from shares or units: capital, income drawn, tax due on income;
    // at most 20 yearly points (elements 1 to 20 are read).
    void IncFromSharesAmortGraph(std::span<const double> capital, std::span<const double> income,
                                 std::span<const double> tax, std::int16_t mode, std::int16_t years,
                                 std::int16_t yearsTotal);

    // Unit trust: total invested, value with capital growth only, value with
    // distributions reinvested, indexed from 0: one point per month for a
    // term of 24 months or less, else one per whole year. Points receives the
    // number plotted.
    void EMVGraph(std::span<const double> total, std::span<const double> capGrowth,
                  std::span<const double> reinvested, std::int16_t termMonths, std::int16_t &points);

    // What is plotted, for a look from outside. The chart is nullptr when
    // its module is missing; ChartFX1 is the chart or what stands in its place.
    LineChartPane *chart() const { return chart_.pane(); }
    QWidget *ChartFX1 = nullptr;
    int pointCount() const { return points_; }
    const std::vector<double> &series(int s) const { return values_[s]; }
    QStringList legends() const { return legends_; }
    QString valueAxisTitle() const { return valueTitle_; }
    QString timeAxisTitle() const { return timeTitle_; }
    QString illustration() const { return illustration_; }

    // The window's capacity: indexes 0 to 481.
    static constexpr int kMaxPoints = 482;

protected:
    void onActivate() override;
    bool onKeyPreview(QKeyEvent *event) override;

private:
    struct Titles {
        const char *value, *time, *illustration;
        std::array<const char *, 3> legends;
    };
    // Copies elements 1 to n of the three arrays (0 where an array is shorter)
    // and plots n points.
    void plot(const Titles &titles, std::array<std::span<const double>, 3> arrays, int copied, int points);

    PaneOrReason<LineChartPane> chart_;
    std::array<std::vector<double>, 3> values_;
    int points_ = 0;
    QStringList legends_;
    QString valueTitle_, timeTitle_, illustration_;
};

// Unloads the graph window when loaded, loads it afresh, lets `plot` draw on
// it, shows it and places it at the top left of the frame's client area.
frmGraph *ShowGraph(WindowRegistry &registry, const std::function<void(frmGraph &)> &plot);

} // namespace rz::calculators
