// The itemised printouts as printed: the shipped templates run on the rows
// the filler writes, written to PDF and read back with pdftotext. Every item
// prints with its amount, whatever its code holds, and no column prints over
// another.
#include "printing/assessment_print_support.h"

#include "platform/report/report_builder.h"
#include "platform/report/report_painter.h"
#include "printing/print_itemise.h"
#include "support/overprint.h"

#include <QRegularExpression>

namespace rz::test {
namespace {

class ItemisedPrintout : public AssessmentPrintTest {
protected:
    QHash<QString, QString> pdfText;  // template file name -> pdftotext -layout
    QHash<QString, QList<PdfWord>> pdfWords; // template file name -> pdftotext -bbox
    QStringList overprints;
    report::PageLines pageLines;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AssessmentPrintTest::SetUp());
        for (const char *name : {"PrintItm.rpt", "PrintItmTaxFreeDivs.rpt"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), folder.path(name))) << name;
        g.gSurname = "Smith";
        g.gPERS2 = "J";
        InstalledAssessmentPrintHooks().runReport = [this](const QString &literal, const QString &, int) {
            const QString name = literal.mid(1);
            report::ReportSources sources;
            sources.printDatabasePath = folder.printDb();
            sources.pageLines = pageLines;
            const report::BuildResult built = report::BuildReport(folder.path(name), sources);
            EXPECT_TRUE(built.model) << built.error.toStdString();
            if (!built.model) return false;
            overprints << Overprints(*built.model);
            const QString pdf = folder.path(name + ".pdf");
            EXPECT_EQ(report::WritePdf(*built.model, pdf), QString());
            if (qEnvironmentVariableIsSet("RZ_GRAB")) QFile::copy(pdf, qEnvironmentVariable("RZ_GRAB") + "/" + name + ".pdf");
            pdfText[name] = PdfText(pdf);
            pdfWords[name] = PdfWords(pdf);
            return true;
        };
    }
    // The printed line that holds `words`, blanks squeezed, or "" when none.
    QString LineWith(const QString &name, const QString &words) const
    {
        for (QString line : pdfText.value(name).split('\n')) {
            line = line.simplified();
            if (line.contains(words)) return line;
        }
        return {};
    }
};

TEST_F(ItemisedPrintout, RowsWithoutACodeOrWithCodeZeroPrintWithTheirAmounts)
{
    g.gItemiseNonTaxableInc = 1;
    g.gILump = 1;
    const QString nonTaxable = "INSERT INTO TempNonTaxableInc (DCLNO, Code, Source, Amount) VALUES (?, ?, ?, ?)";
    AddMain(nonTaxable, {999999.0, QVariant(), "Life policy payout", 120000.0});
    AddMain(nonTaxable, {999999.0, 4201.0, "Exempt interest", 50000.0});
    AddMain(nonTaxable, {999999.0, 0.0, "Gift from a relative", 7000.0});
    const QString local = "INSERT INTO TempLocIncTaxP (DCLNO, Code, Source, Amount, Taxpaid) VALUES (?, ?, ?, ?, ?)";
    AddMain(local, {999999.0, QVariant(), "Pension fund lump sum", 80000.0, 12345.67});
    AddMain(local, {999999.0, 0.0, "Severance pay", 30000.0, 4500.0});
    AddMain(local, {999999.0, 3601.0, "Salary", 200000.0, 40000.0});
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules()) << failures.join("\n").toStdString();

    const QString name = "PrintItm.rpt";
    ASSERT_TRUE(pdfText.contains(name));
    // Section titles stand alone; every item carries its amount (and tax paid).
    EXPECT_EQ(LineWith(name, "Income Considered Non-taxable"), "Income Considered Non-taxable");
    EXPECT_EQ(LineWith(name, "Local Income source"), "Local Income source");
    EXPECT_EQ(LineWith(name, "Life policy payout"), "Life policy payout 120 000.00");
    EXPECT_EQ(LineWith(name, "Exempt interest"), "4201 Exempt interest 50 000.00");
    EXPECT_EQ(LineWith(name, "Gift from a relative"), "0 Gift from a relative 7 000.00");
    EXPECT_EQ(LineWith(name, "Pension fund lump sum"), "Pension fund lump sum 80 000.00 12 345.67");
    EXPECT_EQ(LineWith(name, "Severance pay"), "0 Severance pay 30 000.00 4 500.00");
    EXPECT_EQ(LineWith(name, "Salary"), "3601 Salary 200 000.00 40 000.00");
    // Non-taxable items together: 120 000 + 50 000 + 7 000.
    double printed = 0;
    for (const char *item : {"Life policy payout", "Exempt interest", "Gift from a relative"}) {
        const QString line = LineWith(name, item);
        const auto m = QRegularExpression("([0-9 ]+\\.[0-9]{2})$").match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        printed += m.captured(1).remove(' ').toDouble();
    }
    EXPECT_DOUBLE_EQ(printed, 177000.0);
    EXPECT_EQ(overprints, QStringList());
}

TEST_F(ItemisedPrintout, AnItemWithoutAnAmountStillPrintsItsDetails)
{
    g.gItemiseNonTaxableInc = 1;
    AddMain("INSERT INTO TempNonTaxableInc (DCLNO, Code, Source, Amount) VALUES (?, ?, ?, ?)",
            {999999.0, QVariant(), "Amount still to come", QVariant()});
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    EXPECT_EQ(LineWith("PrintItm.rpt", "Amount still to come"), "Amount still to come");
    // It is an item, not a title: the title is printed once.
    EXPECT_EQ(pdfText["PrintItm.rpt"].count("Income Considered Non-taxable"), 1);
}

TEST_F(ItemisedPrintout, ALongCertificateReferenceWrapsInItsColumnAndLeavesTheGrossWhole)
{
    g.gItemiseTaxFreeDivs = 1;
    const QString reference = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"; // 30, the column's maximum, of the widest letter
    AddMain("INSERT INTO TempTaxFreeDivs (DCLNO, \"Source Company\", \"Certificate ref\", Gross, Tax, Nett) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {999999.0, "Sasol Ltd", reference, 1250000.0, 250000.0, 1000000.0});
    // A company named like the section's title is an item like any other.
    AddMain("INSERT INTO TempTaxFreeDivs (DCLNO, \"Source Company\", \"Certificate ref\", Gross, Tax, Nett) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {999999.0, "Local (Tax-Free) Dividends", "REF-1", 100.0, 20.0, 80.0});
    // Header and footer lines of 60 wide capitals stay on the paper too.
    pageLines = report::PageLines{{QString(60, QChar('M')), "", "", ""}, {"", "", "", QString(60, QChar('M'))}};
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());

    const QString name = "PrintItmTaxFreeDivs.rpt";
    const QString sasol = LineWith(name, "Sasol Ltd");
    EXPECT_TRUE(sasol.endsWith("1 250 000.00 250 000.00 1 000 000.00")) << sasol.toStdString();
    // The reference is printed whole, over as many lines as it takes.
    QString printedReference;
    for (const QString &w : pdfText[name].split(QRegularExpression("\\s+")))
        if (w.startsWith('W') && w.count('W') == w.size()) printedReference += w;
    EXPECT_EQ(printedReference, reference);
    EXPECT_TRUE(LineWith(name, "REF-1").endsWith("100.00 20.00 80.00")) << LineWith(name, "REF-1").toStdString();
    EXPECT_EQ(overprints, QStringList());
}

// Tax paid of up to R 99 999 999 999 beside small amounts: each figure of the
// amount and tax-paid columns prints whole, and each column's figures print
// at one size, no smaller than 80 % of the printout's own.
TEST_F(ItemisedPrintout, TheFigureColumnsPrintWholeAtOneReadableSize)
{
    g.gILump = 1;
    const QString local = "INSERT INTO TempLocIncTaxP (DCLNO, Code, Source, Amount, Taxpaid) VALUES (?, ?, ?, ?, ?)";
    AddMain(local, {999999.0, 3601.0, "Salary", 99999999999.0, 99999999999.0});
    AddMain(local, {999999.0, 3605.0, "Annuity", 12345.67, 3000000000.0});
    AddMain(local, {999999.0, 3606.0, "Bonus", 100.0, 1.5});
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules()) << failures.join("\n").toStdString();
    const QString name = "PrintItm.rpt";
    EXPECT_EQ(LineWith(name, "Salary"), "3601 Salary 99 999 999 999.00 99 999 999 999.00");
    EXPECT_EQ(LineWith(name, "Annuity"), "3605 Annuity 12 345.67 3 000 000 000.00");
    EXPECT_EQ(LineWith(name, "Bonus"), "3606 Bonus 100.00 1.50");
    EXPECT_EQ(overprints, QStringList());

    // The words of each item's line right of its source, by column: the
    // amount's words end before the tax paid's begin.
    const QList<PdfWord> &words = pdfWords[name];
    double normal = 0;
    for (const PdfWord &w : words)
        if (w.text == "Salary") normal = w.box.height();
    ASSERT_GT(normal, 0);
    QList<double> amountHeights, taxHeights;
    for (const char *source : {"Salary", "Annuity", "Bonus"}) {
        QRectF line;
        for (const PdfWord &w : words)
            if (w.text == source) line = w.box;
        QList<PdfWord> figures;
        for (const PdfWord &w : words)
            if (std::abs(w.box.center().y() - line.center().y()) < 2 && w.box.left() > line.right()) figures.append(w);
        ASSERT_FALSE(figures.isEmpty()) << source;
        // The widest gap between two words splits the amount from the tax paid.
        qsizetype split = 1;
        double gap = 0;
        for (qsizetype i = 1; i < figures.size(); ++i)
            if (figures[i].box.left() - figures[i - 1].box.right() > gap) {
                gap = figures[i].box.left() - figures[i - 1].box.right();
                split = i;
            }
        for (qsizetype i = 0; i < figures.size(); ++i)
            (i < split ? amountHeights : taxHeights).append(figures[i].box.height());
    }
    for (const QList<double> *column : {&amountHeights, &taxHeights})
        for (const double h : *column) {
            EXPECT_NEAR(h, column->first(), 0.01);
            EXPECT_GE(h, 0.8 * normal - 0.01);
        }
}

} // namespace
} // namespace rz::test
