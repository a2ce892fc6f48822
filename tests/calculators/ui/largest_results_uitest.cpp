// Calculator results at the largest inputs the windows accept: each result
// box shows its whole figure or "Amount too large to display", never a part
// of its digits, and the printout says the same, its figures at reading size.
// The figures expected are worked by hand from the windows' formulas.
#include "calculators/ui/calculator_fixture.h"
#include "engine/schema/make_new_db.h"
#include "platform/common/number_format.h"
#include "platform/common/number_rules.h"
#include "platform/controls/date_edit.h"
#include "platform/report/report_builder.h"
#include "platform/report/report_painter.h"
#include "support/drawn_text.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>

namespace rz::calculators {
namespace {

constexpr const char *kTooLarge = "Amount too large to display";

// What one result box shows: its text, or (tolerance above 0) a figure near
// `value`, where the last cents depend on rounding deep inside a power.
struct Shown {
    const char *box;
    QString text;
    double value = 0;
    double tolerance = 0;
};

struct LargestCase {
    const char *name;
    const char *menuItem, *window;
    const char *printout; // its template
    // Typing into the window, in the order a user would.
    std::function<void(QWidget *)> fill;
    QList<Shown> shown;
};

void PrintTo(const LargestCase &c, std::ostream *os) { *os << c.name; }

NumericEdit *Edit(QWidget *w, const char *name)
{
    auto *e = w->findChild<NumericEdit *>(name);
    EXPECT_TRUE(e) << name;
    return e;
}

void Type(QWidget *w, const char *name, const QString &text)
{
    QWidget *edit = w->findChild<QWidget *>(name);
    ASSERT_TRUE(edit) << name;
    edit->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(edit)) line->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void Click(QWidget *w, const char *name)
{
    auto *b = w->findChild<QPushButton *>(name);
    ASSERT_TRUE(b) << name;
    b->click();
    QApplication::processEvents();
}

// A single unit-trust investment for one month at 12 % without fees, so the
// figures are the month's growth alone.
void OneMonthWithoutFees(QWidget *w, const QString &single)
{
    Click(w, "cmdDefault");
    for (const char *fee : {"numUTComm", "numUTDiv", "numUTAMFee", "numUTAComPortVal"}) Type(w, fee, "0");
    Click(w, "cmdOKDefault");
    Type(w, "numLumpsum", single);
    Type(w, "numTerm", "1");
    Type(w, "numIntRate", "12");
    Click(w, "cmdCalculate");
}

// Typing each input in turn, then Calculate.
std::function<void(QWidget *)> Typed(std::vector<std::pair<const char *, const char *>> typed)
{
    return [typed](QWidget *w) {
        for (const auto &[name, text] : typed) Type(w, name, text);
        Click(w, "cmdCalculate");
    };
}

const LargestCase kCases[] = {
    // 2 147 483 647 × 1.4^40 = 1 503 319 505 712 870: every value far beyond
    // R 999 999 999 999.99, the real one too (× 8.99^40 more).
    {"OffshoreAtItsLargest", "mnuOffShore1", "frmOffShore", "OffShore.rpt",
     Typed({{"numInvAmount", "2147483647"}, {"numPeriod", "40"}, {"numOFInvRate", "40"}, {"numLInvRate", "40"},
            {"numOFTaxRate", "0"}, {"numLTaxRate", "0"}, {"numLCurrChange", "999"}}),
     {{"numOFMatVal", kTooLarge}, {"numOFRealMatVal", kTooLarge}, {"numLMatVal", kTooLarge},
      {"numLRealMatVal", kTooLarge}}},
    // One year: 2 147 483 647 × 1.4 = 3 006 477 105.8 offshore; locally 10 %
    // taxed at 40 % is 6 %: 2 276 332 665.82. Whole rand, cut.
    {"OffshoreLargestAmountOneYear", "mnuOffShore1", "frmOffShore", "OffShore.rpt",
     Typed({{"numInvAmount", "2147483647"}, {"numPeriod", "1"}, {"numOFInvRate", "40"}, {"numLInvRate", "10"},
            {"numOFTaxRate", "0"}, {"numLTaxRate", "40"}, {"numLCurrChange", "0"}}),
     {{"numOFMatVal", "3 006 477 105"}, {"numOFRealMatVal", "3 006 477 105"}, {"numLMatVal", "2 276 332 665"},
      {"numLRealMatVal", "2 276 332 665"}}},
    // Daily over 50 years at 50 %: (1 + 0.5/365)^18250 = 70 783 540 654.29,
    // so the interest is some R 7 × 10^22 and the rate for the period
    // (that less 1) × 12 / 600 × 100 = 141 567 081 306.72 % p.a.
    {"NominalToEffectiveAtItsLargest", "mnuNomEff1", "frmNomEffec", "NomEffec.rpt",
     [](QWidget *w) {
         Type(w, "numAmount", "999999999999");
         Type(w, "numPeriod", "600");
         Type(w, "numNomRate", "50");
         w->findChild<QRadioButton *>("Option1_1")->click();
         QApplication::processEvents();
     },
     {{"numAns3", kTooLarge}, {"numAns2", {}, 141567081306.72, 1.0}}},
    // A year at 50 % monthly: (25/24)^12 − 1 = 0.632094132722…, on
    // 999 999 999 999 an interest of 632 094 132 722.29; 63.21 % p.a.
    {"NominalToEffectiveOneYear", "mnuNomEff1", "frmNomEffec", "NomEffec.rpt",
     Typed({{"numAmount", "999999999999"}, {"numPeriod", "12"}, {"numNomRate", "50"}}),
     {{"numAns3", "632 094 132 722.29"}, {"numAns2", "63.21"}}},
    // Three investments of 999 999 999 999 doubling every year for 40 years:
    // 999 999 999 999 + 13 × 999 999 999 999 × (2^40 − 1), some 1.43 × 10^25.
    {"UnitTrustsAtTheirLargest", "UnitTrusts", "frmUnitTrusts", "UT.rpt",
     Typed({{"numLumpsum", "999999999999"}, {"numAnnPay", "999999999999"}, {"numMonPay", "999999999999"}, {"numTerm", "480"}, {"numIntRate", "100"}, {"numPremEsc", "100"}}),
     {{"numAns1", kTooLarge}, {"numAns2", kTooLarge}, {"numAns3", kTooLarge}}},
    // One month at 12 % without fees: 999 999 999 999 invested grows by 1 %
    // to 1 009 999 999 998.99, beyond what a result shows.
    {"UnitTrustsOneMonth", "UnitTrusts", "frmUnitTrusts", "UT.rpt",
     [](QWidget *w) { OneMonthWithoutFees(w, "999999999999"); },
     {{"numAns1", "999 999 999 999"}, {"numAns2", kTooLarge}, {"numAns3", kTooLarge}}},
    // 990 000 000 000 grown by 1 % is 999 900 000 000: shown whole.
    {"UnitTrustsJustWithin", "UnitTrusts", "frmUnitTrusts", "UT.rpt",
     [](QWidget *w) { OneMonthWithoutFees(w, "990000000000"); },
     {{"numAns1", "990 000 000 000"}, {"numAns2", "999 900 000 000"}, {"numAns3", "999 900 000 000"}}},
    // 30 years (10 958 days) at 40 % on the largest capital: some R 1.2 × 10^13.
    {"DailyBalanceAtItsLargest", "mnuDailyBal1", "frmDayBal", "DayBal.rpt",
     Typed({{"numCapAmount", "999999999999"}, {"dtStartDate", "01012000"}, {"dtEndDate", "01012030"}, {"numIntRate", "40"}}),
     {{"numAnsDB1", kTooLarge}, {"numAnsDB2", "10 958"}}},
    // The largest monthly investment, rising 99.99 % a year for 50 years,
    // and no proceeds: the totals invested and returned run far beyond.
    {"RealRateOfReturnAtItsLargest", "mnuRRR", "frmRRRNEW", "rrr.rpt",
     Typed({{"numRegMpay1", "999999999999.99"}, {"numPayEsc1", "99.99"}, {"numPeriod", "600"}}),
     {{"numTotInvMon", kTooLarge}, {"numTotMonIncDrawn", "0.00"}, {"numTotPremPaid", kTooLarge}}},
};

class LargestResults : public testing::CalculatorTest, public ::testing::WithParamInterface<LargestCase> {
protected:
    // The printout as laid out from what the window wrote in the print database.
    report::BuildResult printout(const QString &templateName) const
    {
        report::ReportSources sources;
        sources.printDatabasePath = printDb();
        sources.pageLines = report::PageLines{};
        return report::BuildReport(dir.filePath(templateName), sources);
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CalculatorTest::SetUp());
        for (const char *name : {"UT.rpt", "UTA.rpt"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
        g.gSettingsDbPath = dir.filePath("SETTINGS.Mdb");
        ASSERT_EQ(MAKESETUPUT(g.gSettingsDbPath), 0);
    }
};

TEST_P(LargestResults, ShowWholeOrSaySoOnScreenAndPaper)
{
    const LargestCase &c = GetParam();
    auto *w = open<QWidget>(c.menuItem, c.window);
    ASSERT_TRUE(w);
    w->grab();
    c.fill(w);
    QApplication::processEvents();
    w->grab().save(out(QString(c.name) + ".png"));

    QStringList screen;
    for (const Shown &s : c.shown) {
        NumericEdit *e = Edit(w, s.box);
        ASSERT_TRUE(e);
        const QString text = e->text().trimmed();
        if (s.tolerance > 0) {
            EXPECT_NE(text, kTooLarge) << s.box;
            EXPECT_NEAR(Val(text), s.value, s.tolerance) << s.box << ": " << text.toStdString();
        } else {
            EXPECT_EQ(text, s.text) << s.box;
        }
        // Drawn whole, from the front, and read back whole.
        EXPECT_TRUE(rz::testing::DrawnWhole(e)) << s.box;
        screen << text;
    }

    // The printout of what is on screen.
    Click(w, "cmdPrint");
    auto *frame = w->findChild<QWidget *>("fraPrint");
    ASSERT_TRUE(frame && frame->isVisible()) << "Print made no printout";
    Click(frame, "cmdVR");
    const report::BuildResult built = printout(c.printout);
    ASSERT_TRUE(built.model) << built.error.toStdString();
    EXPECT_EQ(report::WritePdf(*built.model, out(QString(c.name) + ".pdf")), QString());
    constexpr double kBodySize = 10; // the calculators' printouts' font
    QList<report::TextRun> runs;
    for (const report::Page &page : built.model->pages) runs << page.texts;
    for (const QString &text : screen) {
        const auto same = std::find_if(runs.begin(), runs.end(), [&](const report::TextRun &r) { return r.text == text; });
        ASSERT_NE(same, runs.end()) << "not printed as on screen: " << text.toStdString();
        EXPECT_GE(same->size, 0.8 * kBodySize) << text.toStdString();
        runs.erase(same); // each result printed once
    }
}

// Loan comparison's largest bond at its highest rate, i = 50 / 1200 = 1/24:
// R = i × 99 999 999.99 / (1 − (25/24)^−n). Its amounts stay far within what
// a figure shows: its grid and its printout show every one whole.
TEST_F(LargestResults, LoanComparisonAtItsLargestShowsEveryAmountWhole)
{
    auto *w = open<QWidget>("mnuLoanComp1", "frmLoanComp");
    ASSERT_TRUE(w);
    Type(w, "numBAmt", "99999999.99");
    Type(w, "numIntRate", "50");
    Click(w, "cmdCalculate");
    auto *grid = w->findChild<QTableWidget *>();
    ASSERT_TRUE(grid);
    w->grab().save(out("LoanComparisonAtItsLargest.png"));
    const QStringList fiveYears{"4 560 474.17", "173 628 449.95", "273 628 449.94"};
    const QStringList thirtyYears{"4 166 668.39", "1 400 000 621.78", "1 500 000 621.77"};
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(grid->item(1, c)->text().trimmed(), fiveYears[c - 1]);
        EXPECT_EQ(grid->item(6, c)->text().trimmed(), thirtyYears[c - 1]);
        for (int r = 1; r <= 6; ++r) EXPECT_TRUE(rz::testing::CellDrawnWhole(grid, grid->model()->index(r, c)));
    }
    Click(w, "cmdPrint");
    const report::BuildResult built = printout("LoanComp.rpt");
    ASSERT_TRUE(built.model) << built.error.toStdString();
    QStringList printed;
    for (const report::Page &page : built.model->pages)
        for (const report::TextRun &run : page.texts) {
            printed << run.text;
            if (run.text.front().isDigit()) {
                EXPECT_GE(run.size, 8.0) << run.text.toStdString();
            }
        }
    for (const QString &amount : fiveYears + thirtyYears) EXPECT_TRUE(printed.contains(amount)) << amount.toStdString();
    Click(w->findChild<QWidget *>("fraPrint"), "cmdPrintCancel");
}

// Life of capital on the largest capital at the highest rate, drawing R 1 000
// a month: the capital only grows (more than 45 years), past
// R 999 999 999 999.99 in the first year. The schedule printed with it says
// so in its columns, and prints every figure it shows at reading size.
TEST_F(LargestResults, LifeOfCapitalScheduleSaysSoInItsColumns)
{
    auto *w = open<QWidget>("mnuLOCap1", "frmLOCap");
    ASSERT_TRUE(w);
    Type(w, "sidbEdit13", "999999999999");
    Type(w, "sidbEdit14", "1000");
    Type(w, "sidbEdit15", "99.999");
    Click(w, "cmdLCCalculate");
    EXPECT_EQ(Edit(w, "sidbEdit18")->text().trimmed(), "45");
    Click(w, "cmdPrint");
    auto *frame = w->findChild<QWidget *>("fraPrint");
    ASSERT_TRUE(frame && frame->isVisible());
    frame->findChild<QCheckBox *>("Check1")->click();
    Click(frame, "cmdVR");
    const report::BuildResult built = printout("LOCA.rpt");
    ASSERT_TRUE(built.model) << built.error.toStdString();
    EXPECT_EQ(report::WritePdf(*built.model, out("LifeOfCapitalSchedule.pdf")), QString());
    int saidSo = 0;
    for (const report::Page &page : built.model->pages)
        for (const report::TextRun &run : page.texts) {
            if (run.band != report::BandKind::Detail) continue;
            if (run.text.startsWith("Amount too large")) ++saidSo;
            EXPECT_GE(run.size, 8.0) << run.text.toStdString();
        }
    EXPECT_GT(saidSo, 0);
}

INSTANTIATE_TEST_SUITE_P(Calculators, LargestResults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LargestCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::calculators
