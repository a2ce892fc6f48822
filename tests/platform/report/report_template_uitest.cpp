// Templates that cannot be used are refused with the file, the line and
// what is wrong; well-formed ones give the structure they spell out.
#include "platform/report/report_template.h"

#include "support/print_fixture.h"
#include "support/qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rz::report {
namespace {

// One refused template: name is the test's name, text the template source, error the exact message
// expected.
struct BadTemplate {
    const char *name;
    const char *text;
    const char *error;
};
// Prints only the name, so a failure shows the case name and not the whole template text.
std::ostream &operator<<(std::ostream &os, const BadTemplate &c) { return os << c.name; }

class TemplateErrors : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(TemplateErrors, NameTheLineAndTheFault)
{
    // Parsed under the name "X.rpt", which every expected message begins with.
    const ParseResult r = ParseTemplate(QString::fromUtf8(GetParam().text), "X.rpt");
    EXPECT_FALSE(r.tmpl.has_value());
    // A refusal gives no template, and its message must match the expected text exactly.
    EXPECT_EQ(r.error, QString::fromUtf8(GetParam().error));
}

// Each case's name becomes its test name, so names must be unique and made of letters, digits or
// underscores only; "BadPaper" also shows that the paper value is quoted in lower case, "a5".
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadTemplate{"NoSection", "text \"a\"\n", "X.rpt, line 1: the file must begin with a section such as [report]."},
        BadTemplate{"UnknownSection", "[report]\n[page body]\n", "X.rpt, line 2: unknown section [page body]."},
        BadTemplate{"UnknownSetting", "[report]\ncolour = red\n",
                    "X.rpt, line 2: unknown setting \"colour\" (title, database, paper, margins, font)."},
        BadTemplate{"DatabaseWithAFolder", "[report]\ndatabase = ../other/CRYSPRIN.mdb\n",
                    "X.rpt, line 2: database must be a file name beside the template, such as CRYSPRIN.mdb, not "
                    "\"../other/CRYSPRIN.mdb\"."},
        BadTemplate{"DatabaseAbsolute", "[report]\ndatabase = /etc/passwd\n",
                    "X.rpt, line 2: database must be a file name beside the template, such as CRYSPRIN.mdb, not "
                    "\"/etc/passwd\"."},
        BadTemplate{"BadPaper", "[report]\npaper = A5\n", "X.rpt, line 2: paper must be A4, Letter or Legal, not \"a5\"."},
        BadTemplate{"UnknownOption", "[report header]\ntext \"a\" aling=right\n",
                    "X.rpt, line 2: unknown option \"aling=right\"."},
        BadTemplate{"UnclosedQuote", "[report header]\ntext \"a\n", "X.rpt, line 2: a quoted text is not closed."},
        BadTemplate{"SqlAsAName", "[report header]\nfield ShortSum.x;DROP\n",
                    "X.rpt, line 2: \"x;DROP\" is not a table or column name (write [x;DROP] for a name with blanks "
                    "or signs)."},
        BadTemplate{"FieldWithoutTableInPageHeader", "[page header]\nfield Surname\n",
                    "X.rpt, line 2: field Surname needs its table here: Table.Surname."},
        BadTemplate{"IndentedWithoutRow", "[report header]\n  text \"a\"\n",
                    "X.rpt, line 2: an indented line belongs under a \"row\" line."},
        BadTemplate{"GroupWithoutDetail", "[group Section header]\n",
                    "X.rpt, line 1: a [group] section must follow the [detail] it groups."},
        BadTemplate{"GroupNotDeclared", "[detail T]\nfield A\n[group B header]\n",
                    "X.rpt, line 3: [detail T] has no line \"group B\"."},
        BadTemplate{"NegativeWidth", "[report header]\ntext \"a\" w=-3\n",
                    "X.rpt, line 2: w must be a number from 1 to 1000, not \"-3\"."},
        BadTemplate{"NewPageInFooter", "[page footer]\nnewpage\n",
                    "X.rpt, line 2: newpage cannot stand in a page header or footer."},
        BadTemplate{"UnknownKind", "[report header]\nimage \"logo.png\"\n",
                    "X.rpt, line 2: \"image\" is not something a band can hold (text, field, sum, count, row, rule, "
                    "space, headfoot, newpage)."}),
    [](const ::testing::TestParamInfo<BadTemplate> &info) { return std::string(info.param.name); });

TEST(Template, ReadsTheStructureItSpellsOut)
{
    // The template mixes comment lines, a "#" inside a quoted title, a trailing comment, escaped
    // quotes, a bracketed name with a sign, conditions, an indented row and a group under a
    // detail.
    const ParseResult r = ParseTemplate(R"(# comment
[report]
title = "Itemised # List"
paper = A4 landscape
margins = 10 11 12 13
font = DejaVu Serif 8

[report header]
field ShortSum.[M/Rate] x=20 w=50 right bold size=12 format="# ### ##0.00" when=ShortSum.DueN>0
row unless="ShortSum.DueT = Due to Estate"
  text "a \"quoted\" word" center   # trailing comment
  count ItemisePrint x=100

[detail ItemisePrint]
group NewGrid
field Description wrap

[group NewGrid footer]
sum Amount blankzero

[detail ItemisePrintLTFD]
field Description
)",
                                        "Y.rpt");
    ASSERT_TRUE(r.tmpl) << r.error.toStdString();
    const Template &t = *r.tmpl;
    EXPECT_EQ(t.title, "Itemised # List");
    // A4 is 210 by 297 mm; landscape swaps them to 297 by 210.
    EXPECT_EQ(t.paperMm, QSizeF(297, 210));
    EXPECT_EQ(t.marginsMm, QMarginsF(10, 11, 12, 13));
    // "DejaVu Serif 8" splits at its last word: the family keeps its blank, and 8 is the size.
    EXPECT_EQ(t.fontFamily, "DejaVu Serif");
    EXPECT_EQ(t.fontSize, 8);
    ASSERT_EQ(t.reportHeader.rows.size(), 2);
    const Item &rate = t.reportHeader.rows[0].items[0];
    EXPECT_EQ(rate.field.table, "ShortSum");
    // The brackets in [M/Rate] let a column name hold a sign; the column is stored without them.
    EXPECT_EQ(rate.field.column, "M/Rate");
    EXPECT_EQ(rate.align, Align::Right);
    EXPECT_EQ(rate.format, "# ### ##0.00");
    EXPECT_EQ(rate.when.op, Condition::Op::Gt);
    EXPECT_EQ(rate.when.value, "0");
    const Row &row = t.reportHeader.rows[1];
    // unless sets negate; the compared value is stored without its quotes.
    EXPECT_TRUE(row.when.negate);
    EXPECT_EQ(row.when.value, "Due to Estate");
    ASSERT_EQ(row.items.size(), 2);
    // Escaped quotes are kept as plain quote marks, and the trailing comment is dropped.
    EXPECT_EQ(row.items[0].literal, "a \"quoted\" word");
    EXPECT_EQ(row.items[1].kind, Item::Kind::Count);
    ASSERT_EQ(t.details.size(), 2);
    EXPECT_EQ(t.details[0].groups.size(), 1);
    EXPECT_TRUE(t.details[0].groups[0].footer.rows[0].items[0].blankZero);
    // Each table is listed once, in alphabetical order here, whether it comes from a field, a
    // count, a condition or a detail.
    EXPECT_EQ(t.tables(), (QStringList{"ItemisePrint", "ItemisePrintLTFD", "ShortSum"}));
    EXPECT_FALSE(t.usesHeadFoot());
}

TEST(Template, AnyCutOfTheSampleIsReadOrRefusedNeverCrashes)
{
    QFile f(test::FixturePath("reports/Sample.rpt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The whole sample must be read before its cuts can mean anything.
    ASSERT_TRUE(ParseTemplate(text, "Sample.rpt").tmpl);
    // Every prefix is tried, from the empty text at cut 0 up to all but the last character.
    for (qsizetype cut = 0; cut < text.size(); ++cut) {
        const ParseResult r = ParseTemplate(text.left(cut), "Sample.rpt");
        // A cut gives either a template or an error, never both and never neither.
        EXPECT_NE(r.tmpl.has_value(), !r.error.isEmpty()) << cut;
        // And with the rest of the line lost, as a careless edit would leave it.
        const qsizetype eol = text.indexOf('\n', cut);
        // The result is ignored: the parse only has to return; when no newline follows the cut,
        // nothing is added back.
        ParseTemplate(text.left(cut) + (eol < 0 ? QString() : text.mid(eol)), "Sample.rpt");
    }
}

} // namespace
} // namespace rz::report
