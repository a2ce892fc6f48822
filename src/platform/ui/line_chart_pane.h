#pragma once
// A chart of lines over points 1, 2, ... n. Made by a module loaded on first
// use (pane_modules.h), so that starting the program does not load QtCharts.
// The module knows the program by this header alone: keep it pure virtual,
// with nothing to link.
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace rz {

struct LineChart {
    struct Line {
        QString name; // its legend
        std::vector<double> values; // the value at point k + 1
    };
    QString title;
    QString timeAxisTitle;  // below, in whole numbers from 1
    QString valueAxisTitle; // on the left, in whole numbers from 0 or the lowest value
    std::vector<Line> lines;
};

// The module's entry point, LineChartPane *(QWidget *parent). Its name
// carries this interface's revision (the chart's struct above included):
// raise it with any change, so that a module built for another revision is
// refused rather than called.
inline constexpr const char *kLineChartPaneFactory = "rz_create_line_chart_pane_r1";

class LineChartPane {
public:
    virtual ~LineChartPane() = default;

    // The chart, owned by the parent it was made for; the legend stands below.
    virtual QWidget *widget() = 0;
    // Replaces whatever was plotted. The time axis runs from 1 to the number
    // of points (at least 2) with at most 11 ticks; the value axis from the
    // lowest value (0 at most) to the highest, rounded out to round figures.
    virtual void plot(const LineChart &chart) = 0;

    // What is shown, read back from the chart itself.
    virtual int lineCount() const = 0;
    virtual int pointCount(int line) const = 0;
    virtual QStringList legends() const = 0;
};

} // namespace rz
