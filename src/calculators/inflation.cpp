#include "calculators/inflation.h"

#include "engine/assessment_variables.h"
#include "printing/print_target.h"

namespace rz::calculators {

namespace {

struct Projection {
    double futureCost;
    double buyingPower;
};

Projection Project(double presentCost, double period, double rate)
{
    Projection p{presentCost, presentCost};
    for (double year = 1; year <= period; ++year) {
        p.futureCost = p.futureCost + p.futureCost * rate / 100;
        p.buyingPower = p.buyingPower - p.buyingPower * rate / (rate + 100);
    }
    return p;
}

} // namespace

bool CalcInflation()
{
    const Projection p = Project(g.gInflaPresCost, g.gInflaPeriod, g.gInflaRate);
    g.gInflaFutureCost = p.futureCost;
    g.gInflaBuyingPower = p.buyingPower;
    return !(g.gInflaFutureCost > kInflationCeiling);
}

double LargestBuyingPower()
{
    return Project(kInflationMaxPresentCost, kInflationMaxPeriod, kInflationMinRate).buyingPower;
}

PrintRow InflationRow()
{
    return {{"PresCost", g.gInflaPresCost},
            {"Period", g.gInflaPeriod},
            {"InflaRate", g.gInflaRate},
            {"Ans1", g.gInflaFutureCost},
            {"ANS2", g.gInflaBuyingPower}};
}

std::optional<CalculatorPrintout> PrintInflation(const QString &printDbPath)
{
    if (!CalcInflation() || g.gInflaFutureCost == 0) return std::nullopt;
    CalculatorPrintout out;
    out.templateLiteral = QStringLiteral("\\Inflatin.rpt");
    out.title = QStringLiteral("Inflation") + QString::fromLatin1(kPreviewTitleTail);
    out.error = EditSingleRowTable(printDbPath, QStringLiteral("Inflation"), InflationRow());
    return out;
}

} // namespace rz::calculators
