// The schedule's printout from the business tab, in the real frame: the
// options frame, the preview exported to PDF and read back, the printer,
// and a printout that cannot be made.
#include "business_schedule/business_schedule.h"
#include "business_schedule/lbt_print_rows.h"
#include "business_schedule/ui/lbt_print.h"
#include "pages/ui/income_window.h"
#include "pages/ui/page_windows.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_printer.h"
#include "printing/ui/report_control.h"
#include "shell/ui/frame_fixture.h"
#include "support/print_fixture.h"
#include "support/sqlite_rows.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace rz {
namespace {

using rz::testing::FrameTest;
namespace biz = rz::business;

class LBTPrintout : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath("LBTPrntE.rpt"), dir.filePath("LBTPrntE.rpt")));
        g.gPrintDbPath = dir.filePath("CRYSPRIN.mdb");
        g.gPERS2 = "JP";
        g.gSurname = "van der Merwe";
        biz::CutToEmptyEntry(g);
        // Entry 1: turnover 250 000, salaries 90 000, loss b/f 15 000:
        // taxable 160 000, for taxation 145 000. Entry 2 ring-fenced:
        // rental income 12 000, rates 20 000: -8 000, for taxation 0.
        add("Hardware store", 250000, 0);
        g.gPropSalWages[1] = 90000;
        g.gPropAssLossBF[1] = 15000;
        add("Holiday flat", 12000, 20000);
        g.gPropCOPSplit[2] = "Yes";
    }
    void TearDown() override
    {
        if (ReportControl *control = MainReportControl())
            for (auto *p : control->openPreviews()) p->close();
        EXPECT_EQ(dialogs.unanswered, 0);
        FrameTest::TearDown();
    }
    static void add(const char *description, double turnover, double rates)
    {
        const int e = biz::AppendEntry(g);
        g.gPropAddress[static_cast<std::size_t>(e)] = QString::fromLatin1(description);
        g.gPropRentIncome[static_cast<std::size_t>(e)] = turnover;
        g.gPropRates[static_cast<std::size_t>(e)] = rates;
    }
    frmIncome *page()
    {
        auto *p = qobject_cast<frmIncome *>(windows().show(pages::kIncomeWindow));
        QApplication::processEvents();
        p->SSIndexTab1->setCurrentIndex(3);
        QApplication::processEvents();
        return p;
    }
    QString printDb() const { return dir.filePath("CRYSPRIN.mdb"); }
};

TEST_F(LBTPrintout, ViewShowsEveryEntryAndTheTotalInThePreview)
{
    g.gPropSourceCodeLBTP[1] = 3401;
    frmIncome *p = page();
    EXPECT_FALSE(p->fraLBTPrint->isVisible());
    p->cmdLBTPrint->click();
    EXPECT_TRUE(p->fraLBTPrint->isVisible());
    p->cmdLBTVR->click();
    EXPECT_FALSE(p->fraLBTPrint->isVisible());
    EXPECT_EQ(biz::LBTPrintDirect(), 0);
    EXPECT_EQ(Rows(printDb(), "SELECT PropNum FROM PropRentDetails").size(), 2);

    ReportControl *control = MainReportControl();
    ASSERT_TRUE(control);
    ASSERT_FALSE(control->openPreviews().isEmpty());
    report::ReportPreview *preview = control->openPreviews().last();
    EXPECT_EQ(preview->windowTitle(),
              "Local Business Trade Income - To export printout click on the suitcase button or goto program Help");
    const QString pdf = dir.filePath("schedule.pdf");
    dialogs.chooseFile(pdf);
    ASSERT_TRUE(preview->exportPdf());
    const QString text = test::PdfText(pdf);
    EXPECT_TRUE(text.contains("JP van der Merwe")) << text.toStdString();
    EXPECT_TRUE(text.contains("Hardware store"));
    EXPECT_TRUE(text.contains("Holiday")); // "fl" may come back as one ligature
    EXPECT_TRUE(text.contains("250 000.00"));
    EXPECT_TRUE(text.contains("145 000.00")); // entry 1 and the schedule's total
    EXPECT_TRUE(text.contains("-8 000.00"));  // entry 2's taxable loss
    EXPECT_TRUE(text.contains("Total for taxation of the schedule"));
    // A source code prints as its digits.
    EXPECT_TRUE(QRegularExpression("Source code\\s+3401\\b").match(text).hasMatch()) << text.toStdString();
}

TEST_F(LBTPrintout, PrintDirectlyGoesToThePrinterAndStaysChosen)
{
    frmIncome *p = page();
    const QString pdf = dir.filePath("printed.pdf");
    report::SetPrinterRedirect(pdf);
    p->cmdLBTPrint->click();
    p->cmdLBTPD->click();
    EXPECT_EQ(biz::LBTPrintDirect(), 1);
    EXPECT_TRUE(test::PdfText(pdf).contains("Hardware store"));
    EXPECT_FALSE(p->fraLBTPrint->isVisible());
    // Another printout calling the schedule's print follows that choice.
    QFile::remove(pdf);
    EXPECT_TRUE(biz::LBTPrint());
    report::SetPrinterRedirect(QString());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(MainReportControl()->openPreviews().isEmpty());
}

TEST_F(LBTPrintout, CancelHidesTheOptions)
{
    frmIncome *p = page();
    p->cmdLBTPrint->click();
    p->cmdLBTCancel->click();
    EXPECT_FALSE(p->fraLBTPrint->isVisible());
    EXPECT_TRUE(MainReportControl()->openPreviews().isEmpty());
}

TEST_F(LBTPrintout, AMissingTemplateSaysSoOnceAndLeavesTheTables)
{
    ASSERT_TRUE(biz::LBTPrint()); // one set of rows from an earlier print
    for (auto *preview : MainReportControl()->openPreviews()) preview->close();
    frmIncome *p = page();
    add("Third", 1, 0);
    QFile::remove(dir.filePath("LBTPrntE.rpt"));
    p->cmdLBTPrint->click();
    dialogs.answer(MsgAnswer::Ok);
    p->cmdLBTVR->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Printout Not Made");
    EXPECT_EQ(Rows(printDb(), "SELECT PropNum FROM PropRentDetails").size(), 2);
    EXPECT_TRUE(p->fraLBTPrint->isVisible());
}

TEST_F(LBTPrintout, AMissingPrintTableSaysSoOnce)
{
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "drop");
        c.setDatabaseName(printDb());
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(QSqlQuery(c).exec("DROP TABLE PropRentDetails"));
    }
    QSqlDatabase::removeDatabase("drop");
    dialogs.answer(MsgAnswer::Ok);
    EXPECT_FALSE(biz::LBTPrint());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Printout Not Made");
    EXPECT_TRUE(dialogs.messages[0].text.contains("PropRentDetails"));
    EXPECT_TRUE(MainReportControl()->openPreviews().isEmpty());
}

} // namespace
} // namespace rz
