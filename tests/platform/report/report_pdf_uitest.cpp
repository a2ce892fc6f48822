// The PDF a report writes, read back as a user's tools read it.
#include "platform/report/report_builder.h"
#include "platform/report/report_painter.h"
#include "printing/header_footer.h"
#include "support/full_disk.h"
#include "support/print_fixture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace rz::report {
namespace {

TEST(ReportPdf, SampleReadsBackWithItsFiguresOnEveryPage)
{
    test::PrintFolder folder;
    const QString rpt = folder.addTemplate("Sample.rpt");
    HeadFootLines lines;
    lines.header = {"Smith & Partners", "", "", ""};
    lines.footer = {"Footer line", "", "", ""};
    ASSERT_EQ(WriteHeadFoot(folder.printDb(), lines), "");
    QList<test::SampleLine> rows = test::SampleLines();
    for (int i = 0; i < 90; ++i) rows << test::SampleLine{"Capital", "Extra", "Filler line", 1.0, false};
    ASSERT_EQ(test::FillSample(folder.printDb(), rows), "");

    const BuildResult built = BuildReport(rpt, test::Sources(folder), QDate(2020, 3, 2));
    ASSERT_EQ(built.error, "");
    ASSERT_GE(built.model->pages.size(), 2);
    const QString pdf = folder.path("out.pdf");
    ASSERT_EQ(WritePdf(*built.model, pdf), "");
    EXPECT_EQ(test::PdfPageCount(pdf), built.model->pages.size());
    // Set REDOZOZAV_KEEP_PDF=<path> to keep the file and look at it.
    if (const QString keep = qEnvironmentVariable("REDOZOZAV_KEEP_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }

    const QString all = test::PdfText(pdf);
    EXPECT_TRUE(all.contains("Sample Estate"));
    EXPECT_TRUE(all.contains(QRegularExpression("Total for +Income +122 500.50"))) << all.toStdString();
    EXPECT_TRUE(all.contains("122 500.50"));
    // 140 666.19 + 90, worked by hand.
    EXPECT_TRUE(all.contains("140 756.19"));
    const int pages = int(built.model->pages.size());
    for (int p = 1; p <= pages; ++p) {
        const QString page = test::PdfText(pdf, {"-f", QString::number(p), "-l", QString::number(p)});
        EXPECT_TRUE(page.contains("Smith & Partners")) << "page " << p;
        EXPECT_TRUE(page.contains("Footer line")) << "page " << p;
        EXPECT_TRUE(page.contains(QString("Page %1 of %2").arg(p).arg(pages))) << "page " << p;
    }
}

TEST(ReportPdf, UnwritableTargetIsReportedNotIgnored)
{
    PageModel model;
    model.pages << Page{};
    const QString error = WritePdf(model, "/nonexistent-folder/out.pdf");
    EXPECT_TRUE(error.contains("could not be written")) << error.toStdString();
}

// A printout written earlier under the name the next one is to take.
void WriteOlderPrintout(const QString &path)
{
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("%PDF-1.4 the older printout %%EOF");
}

// A write that fails on the way (a file-size limit, as a full disk) is
// found before the older file is touched: it keeps its name and its bytes,
// and no work file is left beside it.
TEST(ReportPdf, AFailedWriteLeavesTheOlderFileInPlace)
{
    test::PrintFolder folder;
    const QString pdf = folder.path("older.pdf");
    ASSERT_NO_FATAL_FAILURE(WriteOlderPrintout(pdf));
    const QByteArray before = [&] {
        QFile f(pdf);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    PageModel model;
    Page page;
    for (int i = 0; i < 400; ++i) page.texts << TextRun{QRectF(10, 10 + i % 200, 100, 5), QString("Line %1 of a long printout").arg(i)};
    model.pages << page << page << page;
    QString error;
    {
        test::FileSizeLimit limit(2048);
        error = WritePdf(model, pdf);
    }
    EXPECT_FALSE(error.isEmpty());
    QFile after(pdf);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(before, after.readAll());
    EXPECT_EQ(QDir(QFileInfo(pdf).absolutePath()).entryList({".older.pdf*"}, QDir::Files | QDir::Hidden),
              QStringList{});
}

// A printout of one page, for the target tests.
PageModel OnePage()
{
    PageModel model;
    Page page;
    page.texts << TextRun{QRectF(10, 10, 100, 5), QString("A line of the printout")};
    model.pages << page;
    return model;
}

QByteArray ContentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file the user may not change (here made so by its mode: the tests may
// run as an administrator, who could write it anyway) is never replaced.
TEST(ReportPdf, AReadOnlyTargetIsRefusedAndKept)
{
    test::PrintFolder folder;
    const QString pdf = folder.path("kept.pdf");
    ASSERT_NO_FATAL_FAILURE(WriteOlderPrintout(pdf));
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(pdf, readOnly));
    const QString error = WritePdf(OnePage(), pdf);
    EXPECT_TRUE(error.contains("read-only for you")) << error.toStdString();
    EXPECT_EQ(ContentOf(pdf), QByteArray("%PDF-1.4 the older printout %%EOF"));
    EXPECT_FALSE(QFile::permissions(pdf) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_EQ(QDir(QFileInfo(pdf).absolutePath()).entryList({".kept.pdf*"}, QDir::Files | QDir::Hidden),
              QStringList{});
}

// A name that is a link: the PDF goes to the file it points to (in another
// folder, whole), and the link stays a link.
TEST(ReportPdf, ALinkIsWrittenThroughAndStaysALink)
{
    test::PrintFolder folder, other;
    const QString real = other.path("real.pdf");
    ASSERT_NO_FATAL_FAILURE(WriteOlderPrintout(real));
    const QString link = folder.path("link.pdf");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_EQ(WritePdf(OnePage(), link), "");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    EXPECT_EQ(test::PdfPageCount(real), 1);
    EXPECT_TRUE(test::PdfText(real).contains("A line of the printout"));
}

// A disk that fills up while the PDF is written: the user is told the disk
// is full (never that a printer stopped taking pages), nothing is left.
TEST(ReportPdf, AFullDiskIsToldAsOne)
{
    test::SmallFileSystem disk("64k");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    PageModel model;
    for (int p = 0; p < 200; ++p) {
        Page page;
        for (int i = 0; i < 200; ++i)
            page.texts << TextRun{QRectF(10, 10 + i, 100, 5), QString("Page %1, line %2 of a long printout").arg(p).arg(i)};
        model.pages << page;
    }
    const QString pdf = disk.file("export.pdf");

    const QString error = WritePdf(model, pdf);
    EXPECT_TRUE(error.contains("the disk is full")) << error.toStdString();
    EXPECT_FALSE(error.contains("printer")) << error.toStdString();
    EXPECT_FALSE(error.contains("Unknown error")) << error.toStdString();
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "nothing is left";
}

} // namespace
} // namespace rz::report
