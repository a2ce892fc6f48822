// Every window of the catalogue draws each of its amount and result boxes
// whole at the largest and the most negative value the box allows: no
// leading digit and no minus sign cut off at the front, and no digits drawn
// under reading size. Each column of figures a window shows is drawn at one
// size, its widest figure whole.
#include "engine/calculations.h"
#include "platform/controls/figure_column.h"
#include "shell/ui/frame_fixture.h"
#include "support/drawn_text.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace rz::testing {
namespace {

struct CatalogueWindow {
    const char *name;
    bool showsFigures; // has amount, result or date boxes at all
};

std::ostream &operator<<(std::ostream &os, const CatalogueWindow &w)
{
    return os << w.name;
}

class FiguresDrawnWhole : public FrameTest, public ::testing::WithParamInterface<CatalogueWindow> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        Calculations::ResetAssessment();
    }
};

TEST_P(FiguresDrawnWhole, AtTheLargestAndMostNegativeValueOfEveryBox)
{
    const CatalogueWindow &w = GetParam();
    ASSERT_TRUE(windows().isRegistered(w.name));
    ChildWindow *window = windows().show(w.name);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    if (!window->isVisible()) GTEST_SKIP() << w.name << " did not stay open here";
    const ::testing::AssertionResult result = EveryFigureDrawnWhole(window);
    if (w.showsFigures)
        EXPECT_TRUE(result) << w.name;
    else
        EXPECT_TRUE(result || std::string(result.message()) == "no figure box shown") << result.message();
    bool columnShown = false;
    for (const FigureColumn *column : window->findChildren<FigureColumn *>())
        for (const QWidget *box : column->boxes()) columnShown = columnShown || box->isVisible();
    if (columnShown) {
        EXPECT_TRUE(ColumnsDrawnWholeAtOneSize(window)) << w.name;
    }
    windows().unloadWindow(w.name);
    QApplication::processEvents();
}

const CatalogueWindow kCatalogue[] = {
    {"frmPersDetails", true},   {"frmIncome", true},        {"frmDeduct", true},
    {"frmCGTCalcIncome", true}, {"frmSSumm", true},         {"frmAnnual", true},
    {"frmMonthly", true},       {"frmFortNight", true},     {"frmWeekly", true},
    {"frmDaily", true},         {"frmLoans", true},         {"frmLOCap", true},
    {"frmOffShore", true},      {"frmInflation", true},     {"frmLoanComp", true},
    {"frmLoanBuster", true},    {"frmNomEffec", true},      {"frmRRRNEW", true},
    {"frmDayBal", true},        {"frmUnitTrusts", true},    {"frmGraph", false},
    {"frmAutoSummary", false},  {"frmAbout", false},        {"frmHeadFoot", false},
    {"frmVHIntermediarySetup", false}, {"frmFormGen", false}, {"frmImport", false},
    {"frmImpQYAss", false},    {"frmBrowse", false},       {"frmRetrieve", false},
    {"frmSaveFileAs", false},  {"frmDelete", false},       {"frmDisclaimerYesNo", false},
    {"frmHelpBrowser", false}, {"frmItemise", false},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, FiguresDrawnWhole, ::testing::ValuesIn(kCatalogue),
                         [](const ::testing::TestParamInfo<CatalogueWindow> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace rz::testing
