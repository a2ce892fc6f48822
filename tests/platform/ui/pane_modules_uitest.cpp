// The PDF viewer and the line chart from their modules: what each shows and
// reads back, and what a missing, unreadable or wrong module gives instead
// of a pane.
#include "platform/ui/line_chart_pane.h"
#include "platform/ui/pane_modules.h"
#include "platform/ui/pdf_pane.h"
#include "support/module_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace rz::testing {
namespace {

// The document the PDF test loads, from the folder the build names; the test needs more than three
// pages in it.
const QString kHelpDocument = QDir(REDOZOZAV_PROGRAM_DIR).filePath("ZN2020 HELP.pdf");

// One pane is loaded twice. A good file makes it ready with its pages. A missing file loaded
// afterwards must leave it not ready with zero pages, so a failed load does not keep showing the
// earlier document.
TEST(PaneModules, ThePdfViewerOpensADocumentAndLetsTheLastOneGo)
{
    QWidget window;
    QString why;
    PdfPane *pane = CreatePdfPane(&window, &why);
    ASSERT_NE(pane, nullptr) << why.toStdString();
    EXPECT_EQ(pane->widget()->parentWidget(), &window);
    // Before any load the pane reports not ready.
    EXPECT_FALSE(pane->isReady());

    pane->load(kHelpDocument);
    EXPECT_TRUE(pane->isReady());
    EXPECT_GT(pane->pageCount(), 3);
    pane->showFirstPage();

    // A missing file leaves the viewer empty, not showing the last one.
    pane->load(QDir(REDOZOZAV_PROGRAM_DIR).filePath("no such help.pdf"));
    EXPECT_FALSE(pane->isReady());
    EXPECT_EQ(pane->pageCount(), 0);
}

TEST(PaneModules, TheLineChartShowsEveryLineWithItsLegendAndReplacesThemWhole)
{
    QWidget window;
    QString why;
    LineChartPane *chart = CreateLineChartPane(&window, &why);
    ASSERT_NE(chart, nullptr) << why.toStdString();
    EXPECT_EQ(chart->widget()->parentWidget(), &window);
    EXPECT_EQ(chart->lineCount(), 0);

    // Three lines of four points each, one with a negative value (-5); each line's name comes back
    // as its legend, in the order given.
    chart->plot({"Title", "YEARS", "RANDS",
                 {{"Capital", {1, 2, 3, 4}}, {"Interest", {4, 3, 2, 1}}, {"Balance", {0, -5, 0, 5}}}});
    EXPECT_EQ(chart->lineCount(), 3);
    for (int line = 0; line < 3; ++line) EXPECT_EQ(chart->pointCount(line), 4) << line;
    EXPECT_EQ(chart->legends(), QStringList({"Capital", "Interest", "Balance"}));

    chart->plot({"Title", "YEARS", "RANDS", {{"Capital", {7}}}});
    EXPECT_EQ(chart->lineCount(), 1);
    EXPECT_EQ(chart->pointCount(0), 1);
    EXPECT_EQ(chart->pointCount(1), 0);
    EXPECT_EQ(chart->legends(), QStringList({"Capital"}));
}

TEST(PaneModules, AreLookedForBesideTheExecutableOrWhereTheTestsSay)
{
    // The build lays them out in the program folder, where the tests look.
    EXPECT_EQ(QDir(ModuleFolder()), QDir(REDOZOZAV_PROGRAM_DIR));
    for (const QString &name : PaneModuleFileNames())
        EXPECT_TRUE(QFile::exists(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name))) << name.toStdString();
    // An empty folder falls back to the executable's directory. The next line puts the build's
    // folder back, so tests run after this one still find the modules there.
    SetModuleFolder({});
    EXPECT_EQ(ModuleFolder(), QCoreApplication::applicationDirPath());
    SetModuleFolder(REDOZOZAV_PROGRAM_DIR);
}

// What stands in the test's module folder under each module's name.
enum class Stand { Nothing, NotALibrary, TheOtherModule };

struct UnusableModule {
    const char *name;
    Stand stand;
    const char *reason; // what the message says after the file's name
};

std::ostream &operator<<(std::ostream &os, const UnusableModule &c)
{
    return os << c.name;
}

class UnusableModules : public ::testing::TestWithParam<UnusableModule> {};

TEST_P(UnusableModules, GiveNoPaneAndAReasonNamingTheFile)
{
    const UnusableModule &c = GetParam();
    const QStringList names = PaneModuleFileNames();
    // The loop below fills exactly two names. The first is checked against the PDF viewer's reason
    // and the second against the chart's.
    ASSERT_EQ(names.size(), 2);
    // Files for each case are laid out in folder.dir, never in the program folder beside the real
    // modules.
    ModuleFolderOfItsOwn folder;
    for (int k = 0; k < 2; ++k) {
        const QString target = folder.dir.filePath(names[k]);
        if (c.stand == Stand::NotALibrary) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a module\n");
        } else if (c.stand == Stand::TheOtherModule) {
            // For the wrong-module case each name holds the other module's file: k 0 gets names[1]
            // and k 1 gets names[0]. That is a real library that fails only as the wrong one. For
            // Nothing the folder is left empty.
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(names[1 - k]), target));
        }
    }

    QWidget window;
    QString why;
    EXPECT_EQ(CreatePdfPane(&window, &why), nullptr);
    // The reason starts with the file's name, then the case's own sentence.
    EXPECT_TRUE(why.startsWith(names[0] + c.reason)) << why.toStdString();
    why.clear();
    EXPECT_EQ(CreateLineChartPane(&window, &why), nullptr);
    EXPECT_TRUE(why.startsWith(names[1] + c.reason)) << why.toStdString();
    // A refused module must leave no child widget under the window.
    EXPECT_TRUE(window.children().isEmpty());
}

// Each case's name labels its instance of the test.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableModules,
    ::testing::Values(UnusableModule{"Missing", Stand::Nothing, " is missing from the program's folder."},
                      UnusableModule{"NotALibrary", Stand::NotALibrary, " in the program's folder is damaged or needs a library"},
                      UnusableModule{"WithoutItsEntry", Stand::TheOtherModule,
                                     " in the program's folder is not the one this program needs."}),
    [](const ::testing::TestParamInfo<UnusableModule> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
