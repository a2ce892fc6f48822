// The Assessment window in the real frame: opened from Report > Assessment,
// recomputed at every activation, its print options, and its print through
// the frame's report control to a preview that exports a PDF.
#include "printing/ui/frm_ssumm.h"

#include "engine/redozozav_engine.h"
#include "pages/page_test_support.h"
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/personal_details_window.h"
#include "platform/controls/numeric_edit.h"
#include "platform/report/report_preview.h"
#include "printing/assessment_print_hooks.h"
#include "printing/ui/report_control.h"
#include "engine/schema/make_new_db.h"
#include "shell/file_commands.h"
#include "shell/ui/frame_fixture.h"
#include "support/caption_fit.h"
#include "support/drawn_text.h"
#include "support/print_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace rz::testing {
namespace {

class AssessmentWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        Calculations::ResetAssessment();
    }
    void TearDown() override
    {
        InstalledAssessmentPrintHooks().printBusinessSchedule = nullptr;
        InstalledAssessmentPrintHooks().printCapitalGains = nullptr;
        FrameTest::TearDown();
    }
    frmSSumm *open()
    {
        frame->item("FullAsses")->trigger();
        PageTest::settle();
        return windows().get<frmSSumm>("frmSSumm");
    }
    template <class T> T *child(QWidget *w, const char *name) { return w->findChild<T *>(QString(name)); }
    QCheckBox *box(frmSSumm *w, const char *name) { return child<QCheckBox>(w, name); }
    QString shown(NumericEdit *e) { return e->text().trimmed(); }
    void addTemplate(const char *name)
    {
        ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
    }
};

// ---- Activation: the figures and the due caption -------------------------

struct ActivationCase {
    const char *name;
    double farm;
    std::int16_t farmOption;
    double royaltiesLoss;
    std::int16_t royaltiesOption;
    double taxPaid;
    const char *other;  // "REITs, other receipts, accruals"
    const char *caption;
};

class Activation : public AssessmentWindowTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, ShowsTheFiguresOfTheAssessment)
{
    const auto &c = GetParam();
    // Local income 100 000 and other income 20 000, no deductions: the farming
    // and royalties figures below change only the other-income row when
    // ring-fenced.
    g.gLocIncome = 100000;
    g.gOther4214 = 20000;
    g.gFarmYesNo = c.farm != 0 ? 1 : 2;
    g.gFarmProfitLoss = c.farm;
    g.gFarmRingFenceYesNo = c.farmOption;
    g.gRoyal4213 = c.royaltiesLoss;
    g.gRolatyRingFenceYesNo = c.royaltiesOption;
    g.gLocTaxPaid = c.taxPaid;
    frmSSumm *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frameWidget()->pos(), QPoint(0, 0));
    EXPECT_EQ(shown(w->sidbEdit1(3)), c.other);
    EXPECT_EQ(child<QLabel>(w, "Label1_71")->text(), c.caption);
    EXPECT_EQ(w->sidbEdit3(7)->accessibleName(), c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Activation,
    ::testing::Values(
        // 20 000, the fenced loss left out
        ActivationCase{"FarmLossFenced", -10000, 1, 0, 1, 0, "20 000", "Due by Estate"},
        // 20 000 - 10 000
        ActivationCase{"FarmLossDeducted", -10000, 2, 0, 1, 0, "10 000", "Due by Estate"},
        // 20 000 + 5 000
        ActivationCase{"FarmProfit", 5000, 1, 0, 1, 0, "25 000", "Due by Estate"},
        ActivationCase{"RoyaltiesLossFenced", 0, 1, 8000, 1, 0, "20 000", "Due by Estate"},
        // 20 000 - 8 000
        ActivationCase{"RoyaltiesLossDeducted", 0, 1, 8000, 2, 0, "12 000", "Due by Estate"},
        // Taxable 120 000 x 18 % = 21 600 due, 21 600 paid.
        ActivationCase{"PaidEqualsDue", 0, 1, 0, 1, 21600, "20 000", "Due to Estate"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AssessmentWindowTest, WorkedExampleTypedIntoThePagesShowsOnBothPagesAndPrints)
{
    frame->item("Page1")->trigger();
    PageTest::settle();
    auto *personal = windows().get<frmPersDetails>("frmPersDetails");
    ASSERT_NE(personal, nullptr);
    PageTest::typeInto(PageTest::byCaption(personal, "Surname"), "Smith");
    PageTest::typeInto(PageTest::byCaption(personal, "Initials"), "J");
    PageTest::click(personal->cmdOk);
    frame->item("Page2")->trigger();
    PageTest::settle();
    auto *income = windows().get<frmIncome>("frmIncome");
    ASSERT_NE(income, nullptr);
    PageTest::typeInto(PageTest::byCaption(income, "Local Income"), "100000");
    PageTest::typeInto(PageTest::byCaption(income, "Taxes paid on Local Income"), "10000");
    PageTest::typeInto(PageTest::byCaption(income, "Local bank interest"), "40000");
    income->SSIndexTab1->setCurrentIndex(1);
    PageTest::settle();
    PageTest::typeInto(PageTest::byName(income, "Foreign dividends"), "9000");
    PageTest::typeInto(PageTest::byName(income, "Foreign tax credit: Foreign dividends"), "300");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    PageTest::settle();
    frame->item("Page3")->trigger();
    PageTest::settle();
    auto *deductions = windows().get<frmDeduct>("frmDeduct");
    ASSERT_NE(deductions, nullptr);
    PageTest::typeInto(PageTest::byCaption(deductions, "Donations"), "20000");
    PageTest::click(deductions->cmdCalculate);

    frmSSumm *w = open();
    ASSERT_NE(w, nullptr);
    // By hand: 9 000 / 45 x 20 + 40 000 = 44 000 investment income, 23 800
    // exempt, 20 200 net; 100 000 + 20 200 = 120 200; donations 10 % = 12 020;
    // taxable 108 180; tax 18 % = 19 472.40; paid 10 000 + 300 = 10 300;
    // due by the estate 9 172.40.
    EXPECT_EQ(shown(w->sidbEdit1(5)), "44 000");
    EXPECT_EQ(shown(w->sidbEdit1(6)), "23 800");
    EXPECT_EQ(shown(w->sidbEdit1(7)), "20 200");
    EXPECT_EQ(shown(w->sidbEdit1(8)), "20 200");
    EXPECT_EQ(shown(w->sidbEdit1(16)), "120 200");
    EXPECT_TRUE(w->sidbEdit1(0)->isVisible());
    EXPECT_FALSE(w->sidbEdit2(0)->isVisible());

    if (qEnvironmentVariableIsSet("RZ_GRAB")) w->grab().save(qEnvironmentVariable("RZ_GRAB") + "/page1.png");
    PageTest::click(child<QPushButton>(w, "CSCmdBtn2"));
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), "Page 2 of 2");
    if (qEnvironmentVariableIsSet("RZ_GRAB")) w->grab().save(qEnvironmentVariable("RZ_GRAB") + "/page2.png");
    EXPECT_TRUE(w->sidbEdit2(0)->isVisible());
    EXPECT_EQ(shown(w->sidbEdit2(0)), "12 020");
    EXPECT_EQ(shown(w->sidbEdit3(2)), "108 180");
    EXPECT_EQ(shown(w->sidbEdit3(4)), "19 472.40");
    EXPECT_EQ(shown(w->sidbEdit3(6)), "10 300.00");
    EXPECT_EQ(child<QLabel>(w, "Label1_71")->text(), "Due by Estate");
    EXPECT_EQ(shown(w->sidbEdit3(7)), "9 172.40");
    // Either page button flips back.
    PageTest::click(child<QPushButton>(w, "CSCmdBtn2"));
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), "Page 1 of 2");
    EXPECT_EQ(w->CurrentPage(), 1);

    // Print to the preview and export it as a PDF through the suitcase.
    addTemplate("Assessment.rpt");
    // The header and footer lines as start-up leaves them in the print database.
    ASSERT_EQ(EditSingleRowTable(dir.filePath("CRYSPRIN.mdb"), "HeadFoot",
                                 {{"HEADERV0", "Estate practitioners Inc."}, {"footv0", "Prepared for the executor"}}),
              "");
    PageTest::click(child<QPushButton>(w, "cmdPrint"));
    QWidget *frame5 = child<QWidget>(w, "Frame5");
    EXPECT_TRUE(frame5->isVisible());
    if (qEnvironmentVariableIsSet("RZ_GRAB")) w->grab().save(qEnvironmentVariable("RZ_GRAB") + "/print.png");
    PageTest::click(child<QPushButton>(w, "cmdVR"));
    EXPECT_FALSE(frame5->isVisible());
    EXPECT_FALSE(IsBusy());
    ReportControl *control = MainReportControl();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->openPreviews().size(), 1) << dialogs.messageTexts().join("\n").toStdString();
    const QString pdf = dir.filePath("assessment.pdf");
    dialogs.chooseFile(pdf);
    ASSERT_TRUE(control->openPreviews().first()->exportPdf());
    // The frame says where it went.
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QString("The printout was exported to \"%1\".").arg(QDir::toNativeSeparators(pdf)));
    if (qEnvironmentVariableIsSet("RZ_GRAB")) QFile::copy(pdf, qEnvironmentVariable("RZ_GRAB") + "/assessment.pdf");
    const QString text = rz::test::PdfText(pdf);
    for (const char *expected : {"44 000", "23 800", "20 200", "120 200", "12 020", "108 180", "19 472.40",
                                 "10 300.00", "Due by Estate", "9 172.40", "Smith",
                                 "Tax on taxable income (M/Rate 18 %)", "Estate practitioners Inc.",
                                 "Prepared for the executor"})
        EXPECT_TRUE(text.contains(expected)) << expected;
}

// ---- Print options ---------------------------------------------------------

TEST_F(AssessmentWindowTest, WithoutItemisedOrCapitalGainsTheGroupIsDisabledAndCgtDetailsCleared)
{
    g.gPrintCGTDetails = 1;
    frmSSumm *w = open();
    for (const char *name : {"Check3", "Check7", "Check8", "Check10", "Check5"})
        EXPECT_FALSE(box(w, name)->isEnabled()) << name;
    EXPECT_EQ(g.gPrintCGTDetails, 0);
    EXPECT_FALSE(child<QWidget>(w, "Frame5")->isVisible());
}

TEST_F(AssessmentWindowTest, ItemisedWithoutCapitalGainsEnablesOnlyTheItemisedBox)
{
    g.gIInvIntInc = 1;
    frmSSumm *w = open();
    EXPECT_TRUE(box(w, "Check3")->isEnabled());
    PageTest::click(child<QPushButton>(w, "cmdPrint"));
    box(w, "Check3")->click();
    EXPECT_TRUE(box(w, "Check3")->isChecked());
    EXPECT_FALSE(box(w, "Check7")->isEnabled());
    EXPECT_FALSE(box(w, "Check10")->isEnabled());
    EXPECT_FALSE(box(w, "Check5")->isEnabled()); // no business entries
}

TEST_F(AssessmentWindowTest, CapitalGainsBoxesFollowTheirParents)
{
    frmSSumm *w = open();
    g.gICGT = 1; // as the capital-gains totals leave it
    PageTest::click(child<QPushButton>(w, "cmdPrint"));
    box(w, "Check3")->setEnabled(true);
    box(w, "Check3")->click();
    EXPECT_TRUE(box(w, "Check7")->isEnabled());
    EXPECT_TRUE(box(w, "Check10")->isEnabled());
    EXPECT_FALSE(box(w, "Check8")->isEnabled());
    box(w, "Check7")->click();
    EXPECT_EQ(g.gPrintCGTDetails, 1);
    EXPECT_TRUE(box(w, "Check8")->isEnabled());
    box(w, "Check8")->click();
    EXPECT_EQ(g.gPrintItemisedCGT, 1);
    box(w, "Check7")->click();
    EXPECT_EQ(g.gPrintCGTDetails, 0);
    EXPECT_FALSE(box(w, "Check8")->isEnabled());
    EXPECT_TRUE(box(w, "Check8")->isChecked());
    EXPECT_EQ(g.gPrintItemisedCGT, 1);
    box(w, "Check3")->click();
    for (const char *name : {"Check7", "Check8", "Check10"}) EXPECT_FALSE(box(w, name)->isEnabled()) << name;
}

TEST_F(AssessmentWindowTest, BusinessBoxStaysEnabledOnceEnabled)
{
    frmSSumm *w = open();
    g.gPropMaxNum = 1;
    PageTest::click(child<QPushButton>(w, "cmdPrint"));
    EXPECT_TRUE(box(w, "Check5")->isEnabled());
    box(w, "Check5")->click();
    EXPECT_EQ(g.gPrintLBTDetails, 1);
    PageTest::click(child<QPushButton>(w, "cmdCancel"));
    EXPECT_FALSE(child<QWidget>(w, "Frame5")->isVisible());
    g.gPropMaxNum = 0;
    PageTest::click(child<QPushButton>(w, "cmdPrint"));
    EXPECT_TRUE(box(w, "Check5")->isEnabled());
}

TEST_F(AssessmentWindowTest, AMissingTemplateSaysSoAndShowsNoPreview)
{
    frmSSumm *w = open();
    PageTest::click(child<QPushButton>(w, "cmdPrint"));
    dialogs.answer(MsgAnswer::Ok);
    PageTest::click(child<QPushButton>(w, "cmdVR"));
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"Printout Not Made"});
    EXPECT_TRUE(MainReportControl()->openPreviews().isEmpty());
    EXPECT_FALSE(child<QWidget>(w, "Frame5")->isVisible());
    EXPECT_FALSE(IsBusy());
}

TEST_F(AssessmentWindowTest, EveryFieldIsNamedByItsCaption)
{
    frmSSumm *w = open();
    EXPECT_EQ(w->sidbEdit1(0)->accessibleName(), "Assessed loss brought forward");
    EXPECT_EQ(w->sidbEdit1(1)->accessibleName(), "Assessed loss brought forward (right column)");
    EXPECT_EQ(w->sidbEdit1(2)->accessibleName(), "Local Income");
    EXPECT_EQ(w->sidbEdit1(5)->accessibleName(), "From Local & Foreign investment");
    EXPECT_EQ(w->sidbEdit3(4)->accessibleName(), "Tax on taxable income");
    EXPECT_TRUE(w->sidbEdit1(0)->isReadOnly());
    for (QLabel *label : w->findChildren<QLabel *>()) {
        if (label->buddy()) {
            EXPECT_FALSE(label->buddy()->accessibleName().isEmpty());
        }
    }
}

TEST_F(AssessmentWindowTest, NewUnloadsTheWindow)
{
    open();
    ASSERT_NE(windows().loadedWindow("frmSSumm"), nullptr);
    NEWUNLOAD();
    EXPECT_EQ(windows().loadedWindow("frmSSumm"), nullptr);
}

} // namespace
} // namespace rz::testing

namespace rz::testing {
namespace {

// The itemised particulars through the window: interest and tax-free
// dividends in the Temp tables, "Include itemised particulars" ticked,
// both previews exported and read back.
TEST_F(AssessmentWindowTest, ItemisedParticularsPrintBothListsWithTheirRows)
{
    ASSERT_EQ(MAKENEWDB(dir.filePath("ZNVadid2020.Mdb")), 0);
    g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
    MAKENEWDB_EXTENDED();
    for (const char *name : {"Assessment.rpt", "PrintItm.rpt", "PrintItmTaxFreeDivs.rpt"}) addTemplate(name);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fill");
        db.setDatabaseName(g.gMainDbPath);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare("INSERT INTO TempInvestInterest (DCLNO, Code, Source, Amount) VALUES (?, ?, ?, ?)"));
        for (const auto &[source, amount] : {std::pair{"Standard Bank savings", 25000.0}, {"ABSA call account", 15000.0}}) {
            q.addBindValue(999999.0);
            q.addBindValue(4201.0);
            q.addBindValue(source);
            q.addBindValue(amount);
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(q.prepare("INSERT INTO TempTaxFreeDivs (DCLNO, \"Source Company\", \"Certificate ref\", Gross, "
                              "Tax, Nett) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const QVariant &v : QVariantList{999999.0, "Sasol Ltd", "DT-2020-17", 1250.0, 250.0, 1000.0})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    QSqlDatabase::removeDatabase("fill");
    g.gIInvIntInc = 1;
    g.gItemiseTaxFreeDivs = 1;
    g.gINC4A = 40000;
    g.gSurname = "Smith";
    g.gPERS2 = "J";

    frmSSumm *w = open();
    PageTest::click(child<QPushButton>(w, "cmdPrint"));
    ASSERT_TRUE(box(w, "Check3")->isEnabled());
    box(w, "Check3")->click();
    PageTest::click(child<QPushButton>(w, "cmdVR"));
    const auto previews = MainReportControl()->openPreviews();
    ASSERT_EQ(previews.size(), 3) << dialogs.messageTexts().join("\n").toStdString();
    QStringList texts;
    for (int i = 0; i < 3; ++i) {
        const QString pdf = dir.filePath(QString("out%1.pdf").arg(i));
        dialogs.chooseFile(pdf);
        ASSERT_TRUE(previews[i]->exportPdf());
        if (qEnvironmentVariableIsSet("RZ_GRAB")) QFile::copy(pdf, qEnvironmentVariable("RZ_GRAB") + QString("/out%1.pdf").arg(i));
        texts << rz::test::PdfText(pdf);
    }
    EXPECT_TRUE(texts[0].contains("ASSESSMENT"));
    for (const char *expected : {"Schedule of Itemised Details for J Smith", "Investment Interest Income - 4201",
                                 "ABSA call account", "15 000.00", "Standard Bank savings", "25 000.00", "4201"})
        EXPECT_TRUE(texts[1].contains(expected)) << expected << "\n" << texts[1].toStdString();
    for (const char *expected : {"Local (Tax-Free) Dividends", "Source/Company", "Gross", "Nett", "Sasol Ltd",
                                 "DT-2020-17", "1 250.00", "250.00", "1 000.00"})
        EXPECT_TRUE(texts[2].contains(expected)) << expected << "\n" << texts[2].toStdString();
}

// Tax paid of R 3 000 000 000 on page 2: "Taxes already paid" and the yellow
// due figure drawn whole at reading size, the page's column at one size, and
// page 1's columns too.
TEST_F(AssessmentWindowTest, BillionsOfTaxPaidAreDrawnWholeAndEachColumnAtOneSize)
{
    g.gLocIncome = 100000;
    g.gLocTaxPaid = 3000000000.0;
    frmSSumm *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ColumnsDrawnWholeAtOneSize(w)); // page 1
    PageTest::click(child<QPushButton>(w, "CSCmdBtn2"));
    EXPECT_EQ(shown(w->sidbEdit3(6)), "3 000 000 000.00");
    // 100 000 taxed at 18 % is 18 000; the rest of the tax paid is due to the estate.
    EXPECT_EQ(shown(w->sidbEdit3(7)), "2 999 982 000.00");
    EXPECT_EQ(child<QLabel>(w, "Label1_71")->text(), "Due to Estate");
    for (int i : {0, 2, 5, 6, 7}) EXPECT_TRUE(DrawnWhole(w->sidbEdit3(i))) << i;
    for (int i : {0, 1, 2, 4, 5, 6, 7, 8}) {
        w->sidbEdit3(i)->grab();
        EXPECT_EQ(w->sidbEdit3(i)->font(), w->sidbEdit3(6)->font()) << i;
    }
    EXPECT_TRUE(ColumnsDrawnWholeAtOneSize(w));
    const QStringList faults = CaptionFaults(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

} // namespace
} // namespace rz::testing
