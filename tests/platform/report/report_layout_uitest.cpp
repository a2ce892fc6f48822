// Layout features one at a time, over data made in the test.
#include "platform/report/report_builder.h"
#include "platform/report/report_layout.h"

#include "support/print_fixture.h"
#include "support/overprint.h"
#include "support/qt_printers.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace rz::report {
namespace {

// Parses the template text, reporting the parse error when parsing fails and returning an empty
// Template so the test can go on.
Template Parse(const QString &text)
{
    const ParseResult r = ParseTemplate(text, "T.rpt");
    EXPECT_TRUE(r.tmpl) << r.error.toStdString();
    return r.tmpl.value_or(Template{});
}

// Shared data: a one-row ShortSum with a column of each kind the tests format, an Items table
// whose four Grid values are "A", "a", "B" and Null, and a one-row Divs.
ReportData Data()
{
    ReportData d;
    d.addTable({"ShortSum", {"Surname", "M/Rate", "DueN", "DueT", "DoD", "Flag", "Zero"},
                {{"Botha", "Tax on taxable income (M/Rate 41 %)", 12345.678, "Due by Estate", 43890.0, -1, 0.0}}});
    d.addTable({"Items", {"Grid", "Desc", "Amount"},
                {{"A", "one", 1.5}, {"a", "two", 2.0}, {"B", "three", 4.25}, {QVariant(), "four", 8.0}}});
    d.addTable({"Divs", {"Desc", "Amount"}, {{"div", 100.0}}});
    return d;
}

// Lays out the template with a fixed report date and flattens every page to its text lines, adding
// "--" after each page.
QStringList Lines(const QString &text, const ReportData &data = Data())
{
    const PageModel m = LayoutReport(Parse(text), data, QDate(2020, 2, 29));
    QStringList all;
    for (const Page &p : m.pages) all << p.textLines() << "--";
    return all;
}

// One FormatValue case: value is formatted with format and blankZero and must equal shown. name
// labels the test.
struct FormatCase {
    const char *name;
    QVariant value;
    const char *format;
    bool blankZero;
    const char *shown;
};
std::ostream &operator<<(std::ostream &os, const FormatCase &c) { return os << c.name; }

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, ShowTheValueAsAsked)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(FormatValue(c.value, c.format, c.blankZero), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Formats,
    ::testing::Values(FormatCase{"Money", 1234567.891, "# ### ##0.00", false, "1 234 567.89"},
                      FormatCase{"WholeRands", 99999999.4, "# ### ##0", false, "99 999 999"},
                      FormatCase{"Negative", -1234.5, "# ### ##0.00", false, "-1 234.50"},
                      FormatCase{"Rate", 0.41, "#0.000%", false, "41.000%"},
                      FormatCase{"NumberHeldAsText", "2500.5", "# ### ##0.00", false, "2 500.50"},
                      FormatCase{"WordsUnderAMask", "Base cost", "# ### ##0.00", false, "Base cost"},
                      FormatCase{"DaySerial", 43525.0, "date", false, "01/03/2019"},
                      FormatCase{"EmptyDateSerial", -693959.0, "date", false, ""},
                      FormatCase{"JetTrue", -1, "yesno", false, "Yes"},
                      FormatCase{"JetFalse", 0, "yesno", false, "No"},
                      FormatCase{"BlankZero", 0.0, "# ### ##0.00", true, ""},
                      FormatCase{"ZeroShown", 0.0, "# ### ##0.00", false, "0.00"},
                      FormatCase{"Null", QVariant(), "# ### ##0.00", false, ""},
                      FormatCase{"PlainWhole", 42.0, "", false, "42"},
                      FormatCase{"PlainFraction", 2.25, "", false, "2.25"},
                      FormatCase{"PlainText", "Smith", "", false, "Smith"}),
    [](const ::testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

// One too-large case: value is the figure given to the layout, and printed is the whole row it
// must produce.
struct TooLargeCase {
    const char *name;
    double value;
    const char *printed; // the row as printed
};
std::ostream &operator<<(std::ostream &os, const TooLargeCase &c) { return os << c.name; }

class TooLargeFigures : public ::testing::TestWithParam<TooLargeCase> {};

// A result figure beyond R 999 999 999 999.99 either way says so in place of
// its digits and its unit, on one line; one within it prints whole.
TEST_P(TooLargeFigures, SaySoInPlaceOfTheFigureAndItsUnit)
{
    // The one-row Result table feeds the field, and toolarge asks the layout to replace a figure
    // that is out of range.
    const TooLargeCase &c = GetParam();
    ReportData d;
    d.addTable({"Result", {"Value"}, {{c.value}}});
    // The "R" text sits to the right of the figure. In range, the row reads caption, figure, R;
    // out of range, the message takes the place of both figure and R.
    const QString text = "[report]\nfont = DejaVu Sans 10\n[report header]\nrow\n"
                         "  text \"Maturity value\" w=70\n"
                         "  field Result.Value x=76 w=40 right format=\"# ### ### ##0.00\" toolarge\n"
                         "  text \"R\" x=118 w=25\n";
    const PageModel m = LayoutReport(Parse(text), d, QDate(2020, 2, 29));
    ASSERT_EQ(m.pages.size(), 1);
    EXPECT_EQ(m.pages[0].textLines(), QStringList{QString::fromUtf8(c.printed)});
    // Every run keeps the report font size of 10, so neither the message nor the figure is shrunk.
    for (const TextRun &run : m.pages[0].texts) EXPECT_EQ(run.size, 10) << run.text.toStdString();
}

// Exactly the largest and the most negative values print whole, while 1000000000000 and anything
// beyond it either way print the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, TooLargeFigures,
    ::testing::Values(TooLargeCase{"Largest", 999999999999.99, "Maturity value 999 999 999 999.99 R"},
                      TooLargeCase{"MostNegative", -999999999999.99, "Maturity value -999 999 999 999.99 R"},
                      TooLargeCase{"Beyond", 1000000000000.0, "Maturity value Amount too large to display"},
                      TooLargeCase{"FarBeyond", 1.4293651161076e25, "Maturity value Amount too large to display"},
                      TooLargeCase{"BeyondBelow", -1503319505712870.0, "Maturity value Amount too large to display"}),
    [](const ::testing::TestParamInfo<TooLargeCase> &info) { return std::string(info.param.name); });

TEST(Layout, CaptionsFromDataConditionsAndSingleRowFields)
{
    // Checks that the [M/Rate] column name in brackets is read, that the text test on DueT ignores
    // case, that Zero (0) is false, that Flag (-1) is true so unless hides its line, that
    // 12345.678 passes >=, and that {date} shows the report date.
    const QStringList lines = Lines(R"([report]
[report header]
row
  field ShortSum.[M/Rate] w=100
  field ShortSum.DueN x=100 w=40 right format="# ### ##0.00"
field ShortSum.DueT when="ShortSum.DueT = due by estate"
text "never" when=ShortSum.Zero
text "flag set" when=ShortSum.Flag
text "not shown" unless=ShortSum.Flag
text "big" when=ShortSum.DueN>=12345.678
text "small" when=ShortSum.DueN<100
text "{date}"
)");
    EXPECT_EQ(lines, (QStringList{"Tax on taxable income (M/Rate 41 %) 12 345.68", "Due by Estate", "flag set", "big",
                                  "29/02/2020", "--"}));
}

TEST(Layout, GroupsBreakOnChangeIgnoringCaseAndEachDetailRunsInTurn)
{
    // Each Grid group ends with a footer: "A"/"a" sum 1.5 + 2 = 3.5 with count 2, "B" 4.25 with
    // count 1, Null 8 with count 1. The Divs footer sums Divs (100), then all of Items (15.75) and
    // counts Items (4).
    const QStringList lines = Lines(R"([report]
[detail Items]
group Grid
field Desc
[group Grid footer]
row
  text "sum"
  sum Amount x=20
  count x=40
[detail Divs]
field Desc
[detail Divs footer]
row
  sum Amount
  sum Items.Amount x=40
  count Items x=80
)");
    // "A" and "a" are one group; the empty value is a group of its own.
    EXPECT_EQ(lines, (QStringList{"one", "two", "sum 3.5 2", "three", "sum 4.25 1", "four", "sum 8 1", "div",
                                  "100 15.75 4", "--"}));
}

TEST(Layout, NewPageAndPageNumbersInTheBody)
{
    // Two newpage lines in a row make one page break, not an empty page between, so {pages} totals
    // 2 and the second body line reads page 2.
    const QStringList lines = Lines(R"([report]
[page footer]
text "p{page}/{pages}"
[report header]
text "first"
newpage
newpage
text "second on {page}"
)");
    EXPECT_EQ(lines, (QStringList{"first", "p1/2", "--", "second on 2", "p2/2", "--"}));
}

TEST(Layout, WithoutPageLinesTheHeadFootRowsPrintNothing)
{
    // headfoot header prints the data's page lines, and with none set it prints nothing, leaving
    // only the body.
    const QStringList lines = Lines("[page header]\nheadfoot header\ntext \"body\"\n", Data());
    EXPECT_EQ(lines, (QStringList{"body", "--"}));
}

TEST(Layout, PageLinesGivenByTheCallerPrintWithoutTheEmptyOnes)
{
    ReportData data = Data();
    // PageLines holds four header lines and then four footer lines. The empty ones are skipped, so
    // the header gives two lines and the footer one.
    data.setPageLines(PageLines{{"Smith & Partners", "", "Tax Practitioners", ""}, {"", "", "", "PO Box 1"}});
    const QStringList lines =
        Lines("[page header]\nheadfoot header\n[page footer]\nheadfoot footer\n[report header]\ntext \"body\"\n", data);
    EXPECT_EQ(lines, (QStringList{"Smith & Partners", "Tax Practitioners", "body", "PO Box 1", "--"}));
}

TEST(Layout, LandscapePaperAndMargins)
{
    // With margins 20 10 20 10 on landscape A4 (297 by 210 mm), the right-aligned text box starts
    // 20 mm from the left, ends 20 mm from the right and sits 10 mm from the top.
    const PageModel m = LayoutReport(Parse("[report]\npaper = A4 landscape\nmargins = 20 10 20 10\n"
                                           "[report header]\ntext \"x\" right\n"),
                                     Data());
    ASSERT_EQ(m.pages.size(), 1);
    EXPECT_EQ(m.paperMm, QSizeF(297, 210));
    EXPECT_DOUBLE_EQ(m.pages[0].texts[0].rect.left(), 20);
    EXPECT_DOUBLE_EQ(m.pages[0].texts[0].rect.right(), 297 - 20);
    EXPECT_DOUBLE_EQ(m.pages[0].texts[0].rect.top(), 10);
}

TEST(Layout, TemplateMayNameAnotherDatabaseBesideIt)
{
    // PrintFolder supplies the folder, its print database path and the writeTemplate used below.
    test::PrintFolder folder;
    {
        // The connection lives in its own scope, so no QSqlDatabase handle is left when
        // removeDatabase drops the named connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "formgen");
        db.setDatabaseName(folder.path("FormGen.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE PrintTable (PrintField TEXT)"));
        ASSERT_TRUE(q.exec("INSERT INTO PrintTable VALUES ('I, the undersigned,')"));
        ASSERT_TRUE(q.exec("CREATE TABLE HeadFoot (HEADERV0 TEXT, HEADERV1 TEXT, HEADERV2 TEXT, HEADERV3 TEXT, "
                           "footv0 TEXT, footv1 TEXT, footv2 TEXT, footv3 TEXT)"));
    }
    QSqlDatabase::removeDatabase("formgen");
    // The template names FormGen.mdb by its bare name. The copy in sub/ shows that the name is
    // found beside the print database, not beside the template.
    const QString rpt = folder.writeTemplate("formgen.rpt", "[report]\ndatabase = FormGen.mdb\n[page header]\n"
                                                            "headfoot header\n[detail PrintTable]\nfield PrintField wrap\n");
    // Read from the print database's folder, whatever the template's own.
    ASSERT_TRUE(QDir().mkpath(folder.path("sub")));
    const QString elsewhere = folder.path("sub/formgen.rpt");
    ASSERT_TRUE(QFile::copy(rpt, elsewhere));
    ReportSources sources;
    sources.printDatabasePath = folder.printDb();
    // Empty page lines are given, so headfoot header prints nothing and the only line left is the
    // data field.
    sources.pageLines = PageLines{};
    for (const QString &path : {rpt, elsewhere}) {
        const BuildResult r = BuildReport(path, sources);
        ASSERT_EQ(r.error, "") << path.toStdString();
        EXPECT_EQ(r.model->pages[0].textLines(), QStringList{"I, the undersigned,"});
    }
}

TEST(Layout, TemplatePrintingThePageLinesFailsWhenTheyCouldNotBeRead)
{
    test::PrintFolder folder;
    const QString rpt = folder.writeTemplate("lines.rpt", "[page header]\nheadfoot header\n[report header]\ntext \"x\"\n");
    ReportSources sources;
    sources.printDatabasePath = folder.printDb();
    // With pageLinesError set, a template that prints the page lines fails with exactly that
    // message and no model.
    sources.pageLinesError = "The header and footer lines are missing from \"CRYSPRIN.mdb\".";
    const BuildResult r = BuildReport(rpt, sources);
    EXPECT_FALSE(r.model);
    EXPECT_EQ(r.error, sources.pageLinesError);
    // A template that prints no such lines does not need them.
    const QString plain = folder.writeTemplate("plain.rpt", "[report header]\ntext \"x\"\n");
    EXPECT_EQ(BuildReport(plain, sources).error, "");
}

TEST(Layout, RowsPickedByTheirPlaceInTheGroupPrintWhateverTheyHold)
{
    ReportData data;
    // Per section: a title, a caption row, then items, one without a code.
    data.addTable({"Sections", {"Grid", "Code", "Desc"},
                   {{1.0, QVariant(), "Interest"}, {1.0, "Code", "Details"}, {1.0, 4201.0, "Bank"},
                    {1.0, QVariant(), "No code"}, {2.0, QVariant(), "Gifts"}, {2.0, "Code", "Details"},
                    {2.0, 0.0, "Zero code"}}});
    // at=N takes the Nth row of each Grid group and from=N takes that row onward. A Null Code
    // prints nothing, leaving "No code", while a 0 Code prints "0".
    const QStringList lines = Lines(R"([report]
[detail Sections]
group Grid
row at=1
  text "title:"
  field Desc x=20
row at=2
  text "captions:"
  field Desc x=30
row from=3
  field Code
  field Desc x=30
)", data);
    EXPECT_EQ(lines, (QStringList{"title: Interest", "captions: Details", "4201 Bank", "No code", "title: Gifts",
                                  "captions: Details", "0 Zero code", "--"}));
}

TEST(Layout, PlacesCountTheWholeTableWithoutGroups)
{
    // With no group, the places count over the whole table. at=1 gives "one" and from=3 gives
    // "three" and "four", while "two" at place 2 matches neither.
    const QStringList lines = Lines("[report]\n[detail Items]\nrow from=3\n  field Desc\nrow at=1\n  field Desc\n");
    EXPECT_EQ(lines, (QStringList{"one", "three", "four", "--"}));
}

TEST(Layout, ALineWiderThanItsBoxIsSetSmallerUntilItFits)
{
    ReportData data = Data();
    // Lines of 60 and 90 W characters are too wide for their page lines, and the test checks that
    // each is set smaller instead of being cut.
    const QString wide(60, QChar('W')), wider(90, QChar('W'));
    data.setPageLines(PageLines{{wide, "", "", ""}, {"", "", "", wider}});
    const PageModel m = LayoutReport(Parse(R"([report]
margins = 20 15 20 15
[page header]
headfoot header bold size=12
[page footer]
headfoot footer size=8
[report header]
row
  field ShortSum.[M/Rate] w=30
  field ShortSum.DueN x=30 w=12 right format="# ### ##0.00"
text "fits" size=10
)"),
                                     data);
    ASSERT_EQ(m.pages.size(), 1);
    const Page &page = m.pages[0];
    // The text of words takes as many lines as it needs, at its own size.
    QStringList words;
    // Collects the report-header runs other than the figure and "fits". These are the wrapped
    // caption pieces, each at size 9.
    for (const TextRun &r : page.texts)
        if (r.band == BandKind::ReportHeader && r.text != "12 345.68" && r.text != "fits") {
            words << r.text;
            EXPECT_DOUBLE_EQ(r.size, 9) << r.text.toStdString();
        }
    EXPECT_GT(words.size(), 1);
    EXPECT_EQ(words.join(' '), "Tax on taxable income (M/Rate 41 %)");
    // Four single runs (header line, footer line, figure and "fits") plus the caption pieces.
    ASSERT_EQ(page.texts.size(), 4 + words.size());
    for (const TextRun &run : page.texts) {
        // DrawnSpan gives the span where a run is actually drawn, and every run must stay inside
        // its rect to within 0.01.
        const auto [left, right] = test::DrawnSpan(m, run);
        EXPECT_GE(left, run.rect.left() - 0.01) << run.text.toStdString();
        EXPECT_LE(right, run.rect.right() + 0.01) << run.text.toStdString();
    }
    // Finds the run with the given text and band, failing the test when there is none.
    auto run = [&page](const QString &text, BandKind band) {
        for (const TextRun &r : page.texts)
            if (r.text == text && r.band == band) return r;
        ADD_FAILURE() << text.toStdString();
        return TextRun{};
    };
    // The header line is printed whole, smaller but not gone.
    EXPECT_LT(run(wide, BandKind::PageHeader).size, 12);
    EXPECT_GT(run(wide, BandKind::PageHeader).size, 5);
    EXPECT_LT(run(wider, BandKind::PageFooter).size, 8);
    EXPECT_LT(run("12 345.68", BandKind::ReportHeader).size, 9);
    EXPECT_DOUBLE_EQ(run("fits", BandKind::ReportHeader).size, 10); // a line that fits keeps its size
    // Overprints lists runs drawn over one another, and none are expected.
    EXPECT_EQ(test::Overprints(m), QStringList());
}

// A caption wider than its box keeps the size of the captions beside it and
// takes a second line; a figure in the same row is set smaller instead.
TEST(Layout, ACaptionWiderThanItsBoxTakesASecondLineAtItsSize)
{
    // The 30-wide caption cannot fit on one line, so it wraps at the size of "Sale costs" while
    // the 8-wide figure is set smaller.
    const PageModel m = LayoutReport(Parse(R"([report]
[report header]
row
  text "Improvements before 01/10/2001" w=30
  text "Sale costs" x=30 w=30
  field ShortSum.DueN x=60 w=8 right format="# ### ##0.00"
text "below"
)"),
                                     Data());
    ASSERT_EQ(m.pages.size(), 1);
    QList<TextRun> caption;
    double below = 0, saleCosts = 0;
    for (const TextRun &r : m.pages[0].texts) {
        if (r.text == "below") below = r.rect.top();
        else if (r.text == "Sale costs") saleCosts = r.size;
        else if (r.text != "12 345.68") caption << r;
    }
    // Everything other than "below", "Sale costs" and the figure is a caption piece, and there
    // must be exactly two.
    ASSERT_EQ(caption.size(), 2);
    EXPECT_EQ(caption[0].text + ' ' + caption[1].text, "Improvements before 01/10/2001");
    for (const TextRun &r : caption) EXPECT_DOUBLE_EQ(r.size, saleCosts);
    EXPECT_GT(caption[1].rect.top(), caption[0].rect.top());
    EXPECT_GE(below, caption[1].rect.bottom() - 0.01); // the next row starts under the second line
    EXPECT_EQ(test::Overprints(m), QStringList());
}

// A detail's total never stands alone at the top of a page: when it runs
// over, the last two rows go with it under the repeated header; when it
// fits, nothing moves.
TEST(Layout, ATotalThatRunsOverTakesTheLastTwoRowsAlong)
{
    // At 30 points the body holds eight lines.
    const QString report = "[report]\npaper = A4 landscape\nmargins = 10 10 10 100\nfont = DejaVu Sans 30\n"
                           "[report header]\n%1\n[detail Items]\nfield Desc\n[detail Items header]\nrepeat\n"
                           "text \"head\"\n[detail Items footer]\ntext \"total\"\n";
    // Page one holds eight lines. With three header lines, "total" would stand alone at the top of
    // page 2, so "three" and "four" go with it under the repeated "head". With two header lines,
    // all eight fit and nothing moves.
    EXPECT_EQ(Lines(report.arg("text \"a\"\ntext \"b\"\ntext \"c\"")),
              (QStringList{"a", "b", "c", "head", "one", "two", "--", "head", "three", "four", "total", "--"}));
    EXPECT_EQ(Lines(report.arg("text \"a\"\ntext \"b\"")),
              (QStringList{"a", "b", "head", "one", "two", "three", "four", "total", "--"}));
}

// A detail's column of figures: widened into the room the template leaves
// beside it, and when that is not enough, set smaller as a whole, never
// under 80 % of its size; a column that fits keeps its place and size.
TEST(Layout, ADetailsFigureColumnWidensIntoTheRoomBesideItThenShrinksAsOne)
{
    ReportData data;
    data.addTable({"Items", {"Desc", "Amount", "Paid"},
                   {{"one", 1.5, 99999999999.0}, {"two", 12345.67, 3000000000.0}, {"three", 100.0, 1.0}}});
    // Lays out Items with the caller's template line as the third column.
    const auto layout = [&data](const QString &paid) {
        return LayoutReport(Parse(QString(R"([report]
margins = 20 15 20 15
font = DejaVu Sans 9
[detail Items]
row
  field Desc w=40
  field Amount x=42 w=30 right format="# ### ##0.00"
  %1
)")
                                          .arg(paid)),
                            data);
    };
    // Returns the runs on page one whose left edge is at or beyond the given x, in page
    // millimetres with the 20 mm margin included.
    const auto runs = [](const PageModel &m, double left) {
        QList<TextRun> found;
        for (const TextRun &r : m.pages[0].texts)
            if (r.rect.left() >= left) found << r;
        return found;
    };
    // Room to the left of a narrow column: widened, printed at its own size.
    const PageModel roomy = layout(R"(field Paid x=120 w=20 right format="# ### ##0.00")");
    const QList<TextRun> widened = runs(roomy, 20 + 73);
    ASSERT_EQ(widened.size(), 3);
    for (const TextRun &r : widened) {
        EXPECT_DOUBLE_EQ(r.size, 9) << r.text.toStdString();
        EXPECT_DOUBLE_EQ(r.rect.right(), 20 + 140) << r.text.toStdString();
        EXPECT_LT(r.rect.left(), 20 + 120) << r.text.toStdString();
    }
    // Hemmed in: the whole column one size, no smaller than 80 % of 9 pt.
    const PageModel tight = layout(R"(field Paid x=73 w=22 right format="# ### ##0.00"
  field Desc x=96 w=40)");
    QList<TextRun> paid;
    for (const TextRun &r : tight.pages[0].texts)
        if (r.rect.left() >= 20 + 72 && r.rect.right() <= 20 + 96) paid << r;
    ASSERT_EQ(paid.size(), 3);
    for (const TextRun &r : paid) {
        EXPECT_DOUBLE_EQ(r.size, paid.first().size) << r.text.toStdString();
        EXPECT_LT(r.size, 9) << r.text.toStdString();
        EXPECT_GE(r.size, 0.8 * 9 - 1e-9) << r.text.toStdString();
    }
    // The amounts fit their column: their place and size are kept.
    for (const TextRun &r : tight.pages[0].texts)
        if (r.text == "12 345.67") {
            EXPECT_DOUBLE_EQ(r.size, 9);
            EXPECT_DOUBLE_EQ(r.rect.left(), 20 + 42);
        }
}

TEST(Layout, KeptRowsMoveWholeToTheNextPageWhenTheyWouldSplit)
{
    // At 30 points the body holds eight lines: two blocks of three, not three.
    const QString blocks = "[report]\npaper = A4 landscape\nmargins = 10 10 10 100\nfont = DejaVu Sans 30\n"
                           "[detail Items]\n%1\nfield Desc\ntext \"a\"\ntext \"end\"\n";
    // Without keep, the third block starts on page one and is cut after its "a".
    const QStringList split = Lines(blocks.arg(""));
    // With keep, the third block moves whole to page two.
    const QStringList kept = Lines(blocks.arg("keep"));
    // Without keep the third block starts on page 1 and ends on page 2.
    ASSERT_GT(split.indexOf("--"), 0) << split.join(" | ").toStdString();
    EXPECT_EQ(split.at(split.indexOf("--") - 1), "a") << split.join(" | ").toStdString();
    // With keep every block stands whole on one page.
    EXPECT_EQ(kept, (QStringList{"one", "a", "end", "two", "a", "end", "--", "three", "a", "end", "four", "a", "end",
                                 "--"}));
}

TEST(Layout, AKeptRowTallerThanAPageSplitsWhereItStands)
{
    // The Divs block has nine lines, more than the eight a page holds, so keep cannot move it
    // whole, and it starts right under "top".
    const QStringList lines = Lines("[report]\npaper = A4 landscape\nmargins = 10 10 10 100\nfont = DejaVu Sans 30\n"
                                    "[report header]\ntext \"top\"\n[detail Divs]\nkeep\nfield Desc\ntext \"1\"\n"
                                    "text \"2\"\ntext \"3\"\ntext \"4\"\ntext \"5\"\ntext \"6\"\ntext \"7\"\ntext \"8\"\n");
    // The block starts right under "top" rather than on a page of its own.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "top");
    EXPECT_EQ(lines[1], "div");
}

} // namespace
} // namespace rz::report
