// The capital-gains printouts driven from the calculator's print frame: its
// boxes and buttons, the report control's settings for the preview and the
// printer, both templates exported to PDF with every asset and itemised cost,
// printing twice with the same figures and the window's figures unchanged,
// a failed printout told once with nothing shown, and the Assessment
// window's print through its hook.
#include "capital_gains/ui/cgt_window.h"

#include "capital_gains/asset_list.h"
#include "capital_gains/calculator_link.h"
#include "capital_gains/capital_gains.h"
#include "capital_gains/cgt_print_hook.h"
#include "capital_gains/ui/capital_gains_windows.h"
#include "capital_gains/ui/cgt_layout.h"
#include "engine/schema/make_new_db.h"
#include "engine/support/sqlite_probe.h"
#include "pages/page_test_support.h"
#include "platform/controls/numeric_edit.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_printer.h"
#include "printing/print_target.h"
#include "printing/ui/report_control.h"
#include "records/record_hooks.h"
#include "shell/file_command_hooks.h"
#include "shell/program_folder.h"
#include "support/print_fixture.h"
#include "support/sqlite_rows.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>

using namespace rz;
using namespace rz::testing;

namespace {

constexpr const char *kCalculator = "frmCGTCalcIncome";
constexpr double k1995 = 34759;     // 01/03/1995
constexpr double kJune2019 = 43617; // 01/06/2019
constexpr double k2005 = 38548;     // 15/07/2005

const QString kCalculatorTitle = QString("Capital Gains Tax") + kPreviewTitleTail;
const QString kTrustTitle = QString("Capital Gains from Trusts and Other Sources") + kPreviewTitleTail;

class CgtPrintWindowTest : public PageTest {
protected:
    QTemporaryDir dir;
    test::PrintFolder folder;
    ReportControl control;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageTest::SetUp());
        // MAKENEWDB returns 0 on success. The new main database holds the Temp tables that
        // addAssets fills below.
        ASSERT_EQ(MAKENEWDB(dbPath()), 0);
        g.gMainDbPath = dbPath();
        // Both report templates are copied into the print folder, and that folder then becomes the
        // program folder, so the MissingTemplate case can delete its own copy without touching the
        // shared program directory.
        for (const char *name : {"CGTPrntE.rpt", "CGTOIncE.rpt"})
            ASSERT_TRUE(QFile::copy(QString(REDOZOZAV_PROGRAM_DIR) + "/" + name, folder.path(name)));
        SetProgramFolder(folder.path(""));
        g.gPrintDbPath = folder.printDb();
        // The control is installed before any window exists, so every report the calculator runs
        // records its settings on this control and opens its previews there.
        SetMainReportControl(&control);
        cgt::RegisterCapitalGainsWindows(registry);
        // ResetState clears whatever capital-gains arrays earlier tests left, before the three
        // assets are added.
        cgt::ResetState();
        // The initials and surname feed the name line of the trust printout, which the export test
        // expects as "A.B." followed by the surname.
        g.gPERS2 = "A.B.";
        g.gSurname = "Dlamini";
        addAssets();
    }
    void TearDown() override
    {
        // The previews are deleted before the base TearDown, so none outlives the control they
        // were opened on.
        for (auto *p : control.openPreviews()) delete p;
        PageTest::TearDown();
        // The hooks and globals are reset after the base TearDown, so the next test starts with no
        // printer redirect, program folder, print database path or installed print hooks.
        SetMainReportControl(nullptr);
        report::SetPrinterRedirect({});
        SetProgramFolder({});
        g.gPrintDbPath.clear();
        SetCapitalGainsTotalsHook({});
        cgt::SetCalculatorLink({});
        cgt::SetCapitalGainsPrint({});
        cgt::SetAssessmentCapitalGainsPrint({});
        records::SetRecordHooks({});
        InstalledFileCommandHooks().commitCapitalGains = {};
    }
    // The file name is fixed, and the database lives only as long as the temporary directory.
    QString dbPath() const { return dir.filePath("ZNVadid2020.Mdb"); }

    // A time-apportioned residence, shares under loss limitation with the
    // user's figure, and an unsold farm; two itemised acquisition costs of
    // the residence and two itemised gains from trusts.
    void addAssets()
    {
        // add appends one asset with cgt::AddAsset and writes each field at the index it returns.
        auto add = [](const char *type, const QString &desc, double acquired, double sold, double price,
                      double appVal, double sell, double user) {
            const auto i = static_cast<std::size_t>(cgt::AddAsset());
            g.gCGTAsset[i] = QString::fromLatin1(type);
            g.gCGTAssetDesc[i] = desc;
            g.gCGTDateAquired[i] = cgt::StoredDate(acquired);
            g.gCGTDateSale[i] = cgt::StoredDate(sold);
            g.gCGTOrigPurPrice[i] = price;
            g.gCGTAppVal[i] = appVal;
            g.gCGTSellPrice[i] = sell;
            g.gCGTCapGainUser[i] = user;
        };
        add("PR", "Family home in Parkview", k1995, kJune2019, 100000, 0, 500000, 0);
        add("UT", "Listed shares", k1995, kJune2019, 500000, 300000, 400000, -12500);
        // kEmptyDate as the sale date leaves the farm unsold, which the printout shows as
        // "__/__/____" with the not-yet-disposed note.
        add("OA", "Farm Rietfontein", k2005, cgt::kEmptyDate, 800000, 0, 0, 0);
        // 15 000 is the sum of the two itemised rows inserted below (12 000 + 3 000), and the flag
        // marks asset 1's acquisition costs as itemised, so the print lists them under Acquisition
        // Cost Details.
        g.gCGTAcquiCost[1] = 15000;
        g.gCGTItemiseAcqCost(0, 1) = 1;
        // With the known gains itemised, the trust printout lists the TempCGTTrustOther rows;
        // local 3 000 and foreign -1 000 give the 2 000.00 total that the export test looks for.
        g.gItemiseAdditCapGain = 1;
        g.gAdditCapGainLocal = 3000;
        g.gAdditCapGainForeign = -1000;
        // The rows go straight into the main database; "CGTAsset Number" 1 ties both costs to the
        // residence.
        SqliteProbe db(dbPath());
        ASSERT_TRUE(db.exec("INSERT INTO TempCGTAcqCost (DCLNO, \"Acquisition costs Details\", Cost, "
                            "\"CGTAsset Number\") VALUES (999999, 'Conveyancing fees', 12000, 1), "
                            "(999999, 'Transfer duty', 3000, 1)"));
        // The second row's amount is its proceeds less its base cost (4 000 - 5 000 = -1 000), and
        // its line is checked column by column in the export test.
        ASSERT_TRUE(db.exec("INSERT INTO TempCGTTrustOther (DCLNO, \"Trust or Other Source\", \"COP Split\", "
                            "Amount, \"Base Cost\", Proceeds) VALUES (999999, 'Umbrella Trust', 0, 3000, 0, 3000), "
                            "(999999, 'Offshore Fund', 1, -1000, 5000, 4000)"));
    }

    // activate loads and shows the window by its registry name and returns it as the calculator
    // type.
    frmCGTCalcIncome *calc() { return activate<frmCGTCalcIncome>(kCalculator); }

    // The file dialog is answered with a path in the print folder before the export. The text is
    // read from that PDF even when the export fails; the failure is only recorded.
    QString exported(report::ReportPreview *preview, const QString &name)
    {
        const QString pdf = folder.path(name);
        dialogs.chooseFile(pdf);
        EXPECT_TRUE(preview->exportPdf());
        return test::PdfText(pdf);
    }
};

TEST_F(CgtPrintWindowTest, PrintFrameBoxesAndButtons)
{
    frmCGTCalcIncome *w = calc();
    EXPECT_FALSE(w->Frame4->isVisible());
    // All four print boxes start unticked after ResetState.
    for (QCheckBox *c : {w->Check1, w->Check2, w->Check3, w->Check4}) EXPECT_FALSE(c->isChecked());
    click(w->cmdPrint);
    EXPECT_TRUE(w->Frame4->isVisible());
    // Once shown, the frame sits 1200 twips from the top of the window.
    EXPECT_EQ(w->Frame4->y(), Twips(1200));
    // Check2 stays hidden while the other boxes and buttons are shown.
    EXPECT_FALSE(w->Check2->isVisible());
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{w->Check1, w->Check3, w->Check4, w->cmdPD,
                                                                      w->cmdVR, w->cmdCancel}) {
        EXPECT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
        // Each control must be named to a screen reader by its text or by its accessible name.
        EXPECT_FALSE(b->accessibleName().isEmpty() && b->text().isEmpty());
    }
    // Check1 writes gPrintItemisedCGT directly: one click gives 1, a second gives 0.
    click(w->Check1);
    EXPECT_EQ(g.gPrintItemisedCGT, 1);
    click(w->Check1);
    EXPECT_EQ(g.gPrintItemisedCGT, 0);
    click(w->Check3);
    // Cancel hides the frame but keeps the ticks for its next opening.
    click(w->cmdCancel);
    EXPECT_FALSE(w->Frame4->isVisible());
    click(w->cmdPrint);
    EXPECT_TRUE(w->Check3->isChecked()); // the same ticks again
    // None of these clicks runs a report, so no setting is logged.
    EXPECT_TRUE(control.settingsLog().isEmpty());
}

TEST_F(CgtPrintWindowTest, ViewExportOpensBothPreviewsWithEveryAsset)
{
    frmCGTCalcIncome *w = calc();
    click(w->cmdPrint);
    click(w->Check3);
    click(w->Check1);
    click(w->Check4);
    // gPrintDirect is set to 1 first, so the check after the click shows that View/Export itself
    // writes 0.
    g.gPrintDirect = 1; // the button sets the target
    click(w->cmdVR);
    EXPECT_EQ(g.gPrintDirect, 0);
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_FALSE(IsBusy());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Each template is run in turn with the same four settings (file, title, destination 0 and
    // action 1), the calculator template before the trust template.
    EXPECT_EQ(control.settingsLog(),
              (QStringList{"ReportFileName=" + folder.path("CGTPrntE.rpt"), "WindowTitle=" + kCalculatorTitle,
                           "Destination=0", "Action=1", "ReportFileName=" + folder.path("CGTOIncE.rpt"),
                           "WindowTitle=" + kTrustTitle, "Destination=0", "Action=1"}));
    const auto previews = control.openPreviews();
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[0]->windowTitle(), kCalculatorTitle);
    EXPECT_EQ(previews[1]->windowTitle(), kTrustTitle);

    const QString calcText = exported(previews[0], "calc.pdf");
    // Every asset must appear, the unsold farm included, along with the two itemised costs of the
    // residence.
    for (const char *expected :
         {"Family home in Parkview", "Listed shares", "Farm Rietfontein", "Primary residence",
          "Unit trusts, stocks & shares", "Other asset etc.", "(Using time apportioned method)",
          "(Asset held in stock - not yet disposed of)", "Your manually entered Capital Gain", "01/03/1995",
          "__/__/____", "Acquisition Cost Details", "Conveyancing fees", "Transfer duty", "12 000.00", "3 000.00",
          // Deemed value: B 115 000 (price + costs), P 500 000, N 7, T 18:
          // 115 000 + 385 000 x 7 / 25 = 222 800.
          "222 800.00",
          // The shares' loss-limitation gain is the user's figure.
          "-12 500.00"})
        EXPECT_TRUE(calcText.contains(QString::fromUtf8(expected))) << expected << "\n" << calcText.toStdString();

    // The trust total is 3 000 local less 1 000 foreign.
    const QString trustText = exported(previews[1], "trust.pdf");
    for (const char *expected : {"A.B. Dlamini", "2 000.00", "Trust or Other Source", "For/Local", "Umbrella Trust",
                                 "shore Fund", "Foreign"})
        EXPECT_TRUE(trustText.contains(QString::fromUtf8(expected))) << expected << "\n" << trustText.toStdString();
    // The items' amounts are formatted as their total is.
    QString offshore;
    // The last line naming the fund is kept; simplified collapses the gaps between columns so that
    // only the order of the values is compared.
    for (const QString &line : trustText.split('\n'))
        if (line.contains("shore Fund")) offshore = line.simplified();
    EXPECT_TRUE(offshore.endsWith("Foreign -1 000.00 5 000.00 4 000.00")) << offshore.toStdString();
    // An unformatted -1000 anywhere in the text would be an amount printed without thousands
    // spacing or decimals.
    EXPECT_FALSE(trustText.contains("-1000")) << trustText.toStdString();
}

TEST_F(CgtPrintWindowTest, PrintingTwiceGivesTheSameFiguresAndLeavesTheWindowAlone)
{
    frmCGTCalcIncome *w = calc();
    // The shown gain is taken before any print, so the final check proves that neither print
    // rewrites the field.
    const QString shownGain = w->numCapGain->text();
    click(w->cmdPrint);
    click(w->Check3);
    // Print also computes the shown asset, as Calculate does.
    const auto afterCalc = g.gCGTCapGain;
    const auto deemedAfterCalc = g.gCGTDeemVal;
    click(w->cmdVR);
    // The second print must leave CGTDetails with the same rows in the same order, so each print
    // refills the table rather than adding to it.
    const auto first = Rows(folder.printDb(), "SELECT * FROM CGTDetails ORDER BY rowid");
    click(w->cmdPrint);
    click(w->cmdVR);
    EXPECT_EQ(Rows(folder.printDb(), "SELECT * FROM CGTDetails ORDER BY rowid"), first);
    EXPECT_EQ(g.gCGTCapGain, afterCalc);
    EXPECT_EQ(g.gCGTDeemVal, deemedAfterCalc);
    EXPECT_EQ(w->numCapGain->text(), shownGain);
    // The taxable gain before OK is kept for comparison with its value afterwards.
    const double taxable = g.gTACapGain;
    click(w->cmdOk);
    // OK after the prints: the loss-limitation figure of the shares and the
    // deemed values the print names never reach the assessment's arrays.
    EXPECT_DOUBLE_EQ(g.gTACapGain, taxable);
    EXPECT_EQ(g.gCGTCapGain, afterCalc);
}

TEST_F(CgtPrintWindowTest, PrintDirectlySetsTheTargetAndLeavesTheTitle)
{
    const QString pdf = folder.path("printed.pdf");
    // Printer output is sent to this PDF, so the printed text can be checked without a printer.
    report::SetPrinterRedirect(pdf);
    // The title is set before the click; Print directly logs no WindowTitle, so the earlier title
    // must survive.
    control.setWindowTitle("Earlier preview");
    control.clearSettingsLog();
    frmCGTCalcIncome *w = calc();
    click(w->cmdPrint);
    click(w->Check3);
    click(w->cmdPD);
    EXPECT_EQ(g.gPrintDirect, 1);
    // With only Check3 ticked, just the calculator template runs, with destination 1 for the
    // printer and no preview opened.
    EXPECT_EQ(control.settingsLog(),
              (QStringList{"ReportFileName=" + folder.path("CGTPrntE.rpt"), "Destination=1", "Action=1"}));
    EXPECT_EQ(control.windowTitle(), "Earlier preview");
    EXPECT_TRUE(control.openPreviews().isEmpty());
    EXPECT_TRUE(test::PdfText(pdf).contains("Family home in Parkview"));
}

TEST_F(CgtPrintWindowTest, NoBoxTickedRefillsTheTablesAndRunsNothing)
{
    frmCGTCalcIncome *w = calc();
    click(w->cmdPrint);
    // Even with no box ticked, the click fills the print tables: three CGTDetails rows for the
    // three assets and two CGTSchedule rows.
    click(w->cmdVR);
    EXPECT_TRUE(control.settingsLog().isEmpty());
    EXPECT_EQ(Rows(folder.printDb(), "SELECT * FROM CGTDetails").size(), 3);
    EXPECT_EQ(Rows(folder.printDb(), "SELECT * FROM CGTSchedule").size(), 2);
}

// Each case spoils either the print database through sql or the template folder through remove,
// and why is the text the one message must contain.
struct Spoil {
    const char *name;
    const char *sql;    // on the print database, or null
    const char *remove; // a template to remove, or null
    const char *why;
};

// A parameterised copy of the fixture, run once for each Spoil value.
class CgtPrintFailure : public CgtPrintWindowTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(CgtPrintFailure, OneMessageNoPreviewFrameHidden)
{
    const Spoil &s = GetParam();
    // The print database is spoiled before the window opens, so the failure only happens during
    // the print.
    if (s.sql) {
        SqliteProbe db(folder.printDb());
        ASSERT_TRUE(db.exec(QString::fromLatin1(s.sql)));
    }
    if (s.remove) QFile::remove(folder.path(QString::fromLatin1(s.remove)));
    frmCGTCalcIncome *w = calc();
    click(w->cmdPrint);
    click(w->Check3);
    click(w->Check4);
    // One OK is queued for the single message box the failed print shows.
    dialogs.answer(MsgAnswer::Ok);
    click(w->cmdVR);
    // Whatever the cause, exactly one message appears; it names the missing table or template, no
    // preview stays open and the busy state is cleared.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Printout Not Made");
    EXPECT_TRUE(dialogs.messages[0].text.contains(QString::fromLatin1(s.why))) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(control.openPreviews().isEmpty());
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_FALSE(IsBusy());
}

// The lambda names each case after its name field, so a failure names the spoiled table or
// template.
INSTANTIATE_TEST_SUITE_P(
    Cases, CgtPrintFailure,
    ::testing::Values(Spoil{"MissingItemiseTable", "DROP TABLE CGTItemise", nullptr, "CGTItemise"},
                      Spoil{"MissingTrustTable", "DROP TABLE CGTTrustOtherItemise", nullptr, "CGTTrustOtherItemise"},
                      Spoil{"TotalsRowLost", "DELETE FROM CGTScheduleTotals", nullptr, "CGTScheduleTotals"},
                      Spoil{"MissingTemplate", nullptr, "CGTPrntE.rpt", "CGTPrntE.rpt"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CgtPrintWindowTest, AssessmentPrintWithoutTheWindow)
{
    // The hook prints without loading the calculator window. False gives the calculator preview
    // alone; true adds two more, taking the count from 1 to 3.
    const auto &print = cgt::InstalledAssessmentCapitalGainsPrint();
    ASSERT_TRUE(print);
    // The preview destination is chosen so the results show up in openPreviews.
    g.gPrintDirect = 0;
    ASSERT_TRUE(print(false));
    ASSERT_EQ(control.openPreviews().size(), 1);
    EXPECT_EQ(control.openPreviews()[0]->windowTitle(), kCalculatorTitle);
    EXPECT_FALSE(registry.isLoaded(kCalculator));
    ASSERT_TRUE(print(true));
    EXPECT_EQ(control.openPreviews().size(), 3);
}

TEST_F(CgtPrintWindowTest, AssessmentPrintTicksTheOpenWindowsBoxes)
{
    frmCGTCalcIncome *w = calc();
    click(w->cmdPrint);
    click(w->Check4); // ticked earlier by the user: the summary clears it
    click(w->cmdCancel);
    // With the window open, the hook ticks Check3 and clears Check4 on the window itself before
    // printing, so only the calculator preview opens.
    ASSERT_TRUE(cgt::InstalledAssessmentCapitalGainsPrint()(false));
    EXPECT_TRUE(w->Check3->isChecked());
    EXPECT_FALSE(w->Check4->isChecked());
    EXPECT_EQ(control.openPreviews().size(), 1);
}

} // namespace
