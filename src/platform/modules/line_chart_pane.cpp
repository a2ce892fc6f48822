// The line chart module (platform/ui/line_chart_pane.h): a QtCharts view of
// lines over numbered points. Loaded by the program on first use; it needs
// nothing of the program, so the program exports nothing.
#include "platform/ui/line_chart_pane.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <QtGlobal>

#include <algorithm>

#include <string_view>

namespace {

class ChartViewPane final : public QChartView, public rz::LineChartPane {
public:
    explicit ChartViewPane(QWidget *parent)
        : QChartView(new QChart, parent)
    {
        chart()->legend()->setAlignment(Qt::AlignBottom);
        setRenderHint(QPainter::Antialiasing);
    }

    QWidget *widget() override { return this; }

    void plot(const rz::LineChart &plotted) override
    {
        QChart *c = chart();
        c->removeAllSeries();
        for (QAbstractAxis *axis : c->axes()) {
            c->removeAxis(axis);
            delete axis;
        }
        c->setTitle(plotted.title);
        int points = 0;
        for (const rz::LineChart::Line &line : plotted.lines)
            points = std::max(points, static_cast<int>(line.values.size()));

        auto *xAxis = new QValueAxis;
        xAxis->setTitleText(plotted.timeAxisTitle);
        xAxis->setLabelFormat("%d");
        xAxis->setRange(1, std::max(2, points));
        xAxis->setTickCount(std::min(std::max(2, points), 11));
        auto *yAxis = new QValueAxis;
        yAxis->setTitleText(plotted.valueAxisTitle);
        yAxis->setLabelFormat("%.0f");
        // The value axis is the shorter one: its title in a smaller type, whole.
        QFont axisTitle = yAxis->titleFont();
        axisTitle.setPointSizeF(std::max(6.0, axisTitle.pointSizeF() * 0.8));
        yAxis->setTitleFont(axisTitle);
        c->addAxis(xAxis, Qt::AlignBottom);
        c->addAxis(yAxis, Qt::AlignLeft);

        double low = 0;
        double high = 0;
        for (const rz::LineChart::Line &line : plotted.lines) {
            auto *series = new QLineSeries;
            series->setName(line.name);
            for (std::size_t k = 0; k < line.values.size(); ++k) {
                series->append(static_cast<double>(k + 1), line.values[k]);
                low = std::min(low, line.values[k]);
                high = std::max(high, line.values[k]);
            }
            c->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
        }
        yAxis->setRange(low, high > low ? high : low + 1);
        yAxis->applyNiceNumbers();
    }

    int lineCount() const override { return static_cast<int>(chart()->series().size()); }

    int pointCount(int line) const override
    {
        const QList<QAbstractSeries *> all = chart()->series();
        if (line < 0 || line >= all.size()) return 0;
        return static_cast<QLineSeries *>(all[line])->count();
    }

    QStringList legends() const override
    {
        QStringList labels;
        for (QLegendMarker *marker : chart()->legend()->markers()) labels << marker->label();
        return labels;
    }
};

} // namespace

static_assert(std::string_view(rz::kLineChartPaneFactory) == "rz_create_line_chart_pane_r1",
              "the entry point's name must follow the interface's revision");
extern "C" Q_DECL_EXPORT rz::LineChartPane *rz_create_line_chart_pane_r1(QWidget *parent)
{
    return new ChartViewPane(parent);
}
