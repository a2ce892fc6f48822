#pragma once
// A private program folder for print tests: a fresh copy of the shipped print
// database and the chosen templates, so tests never touch the build's copy.
#include "platform/report/report_builder.h"
#include "printing/header_footer.h"
#include "printing/print_tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rz::test {

inline QString FixturePath(const QString &name)
{
    // The compiler may be given this file's name relative to the build
    // folder the test binaries are made in: read it from there, whatever
    // folder the tests run in.
    QFileInfo file(QString(__FILE__));
    if (file.isRelative()) file.setFile(QDir(QCoreApplication::applicationDirPath()).filePath(QString(__FILE__)));
    return file.absoluteDir().filePath("../fixtures/" + name);
}

// Pages and text of a PDF as poppler's tools read them.
inline int PdfPageCount(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(10000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

inline QString PdfText(const QString &pdf, const QStringList &extra = {})
{
    QProcess p;
    p.start("pdftotext", QStringList{"-layout"} + extra + QStringList{pdf, "-"});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of a PDF as pdftotext -bbox reads it: its text and its box in points.
struct PdfWord {
    QString text;
    QRectF box;
};

inline QList<PdfWord> PdfWords(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", QStringList{"-bbox", pdf, "-"});
    p.waitForFinished(10000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        words.append({m.captured(5), QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

class PrintFolder {
public:
    PrintFolder()
    {
        EXPECT_TRUE(dir_.isValid());
        EXPECT_TRUE(QFile::copy(QString(REDOZOZAV_PROGRAM_DIR) + "/CRYSPRIN.mdb", printDb()));
        QFile::setPermissions(printDb(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString printDb() const { return path("CRYSPRIN.mdb"); }
    // Copies a template from tests/fixtures/reports into the folder.
    QString addTemplate(const QString &name)
    {
        const QString target = path(name);
        EXPECT_TRUE(QFile::copy(FixturePath("reports/" + name), target)) << name.toStdString();
        return target;
    }
    QString writeTemplate(const QString &name, const QString &text)
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path(name);
    }

private:
    QTemporaryDir dir_{QDir::tempPath() + "/rz-print-XXXXXX"};
};

// The sample's data: three sections, one long description, a zero amount.
struct SampleLine {
    QString section, caption, description;
    double amount;
    bool taxable;
};

inline QList<SampleLine> SampleLines()
{
    return {
        {"Income", "Salary", "Remuneration from the employer", 120000.00, true},
        {"Income", "Interest", "Local interest", 2500.50, true},
        {"Income", "Dividends", "Local dividends, exempt", 0, false},
        {"Deductions", "Retirement", "Retirement annuity fund contributions", 15000.25, false},
        {"Deductions", "Medical", "Medical scheme fees", 4400.00, false},
        {"Capital", "Shares", "Sale of listed shares", -1234.56, true},
    };
}

inline QString FillSample(const QString &printDb, const QList<SampleLine> &lines, bool showNote = true,
                          const QString &note = "A short note.")
{
    QString error = EditSingleRowTable(printDb, "SampleTitle",
                                       {{"Title", "Sample Estate"}, {"PrintDate", 43890.0}, {"Rate", 0.18},
                                        {"ShowNote", showNote}, {"Note", note}});
    if (!error.isEmpty()) return error;
    QList<PrintRow> rows;
    for (const SampleLine &l : lines)
        rows << PrintRow{{"Section", l.section}, {"Caption", l.caption}, {"Description", l.description},
                         {"Amount", l.amount}, {"Taxable", l.taxable}};
    return RefillPrintTable(printDb, "SampleLines", rows);
}

// What the program gives a report: the folder's print database and the
// header and footer lines of its header/footer table.
inline report::ReportSources Sources(const PrintFolder &folder)
{
    report::ReportSources sources;
    sources.printDatabasePath = folder.printDb();
    HeadFootLines lines;
    sources.pageLinesError = ReadHeadFoot(folder.printDb(), &lines);
    if (sources.pageLinesError.isEmpty()) sources.pageLines = report::PageLines{lines.header, lines.footer};
    return sources;
}

} // namespace rz::test
