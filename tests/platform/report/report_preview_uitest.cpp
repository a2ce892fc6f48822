// The preview window driven as a user drives it: page buttons, zoom, the
// suitcase export and print, through the dialog seam.
#include "platform/report/report_preview.h"

#include "platform/dialogs/dialogs.h"
#include "platform/report/report_builder.h"
#include "platform/report/report_printer.h"
#include "support/full_disk.h"
#include "support/print_fixture.h"
#include "support/qt_printers.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace rz::report {
namespace {

// The file as a reader finds it: a PDF header first, the end mark last.
bool WholePdf(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened or is empty counts as not whole, and is never read.
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0) return false;
    const QByteArray bytes = f.readAll();
    // trimmed() drops the newline a writer may put after the end mark, so a file ending in
    // "%%EOF\n" still passes.
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

// SetUp fills the sample database with 160 lines under one section and opens a preview of the
// report built from them; each test then drives that shown window, and the page-button test's
// demand for at least three pages rests on these lines.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString rpt = folder.addTemplate("Sample.rpt");
        QList<test::SampleLine> rows;
        for (int i = 0; i < 160; ++i) rows << test::SampleLine{"Income", QString("Line %1").arg(i), "Entry", 1.0, false};
        ASSERT_EQ(test::FillSample(folder.printDb(), rows), "");
        const BuildResult built = BuildReport(rpt, test::Sources(folder));
        ASSERT_EQ(built.error, "");
        preview = std::make_unique<ReportPreview>(*built.model, "Sample - To export printout click on the suitcase button or goto program Help");
        // Shown, because the zoom test measures widget sizes and the close tests ask whether the
        // window is still visible.
        preview->show();
    }
    // Clears any printer redirect a print test set, so printed pages of one test never land in the
    // next one's file.
    void TearDown() override { SetPrinterRedirect({}); }

    // Controls are found by object name, so these names ("cmdNext", "lblPage" and the rest) are
    // part of what the tests hold the preview to.
    QToolButton *button(const char *name) { return preview->findChild<QToolButton *>(name); }
    QString pageLabel() { return preview->findChild<QLabel *>("lblPage")->text(); }

    // Members are destroyed in reverse order, so the preview goes first, while the scripted
    // dialogs and the folder it wrote into still exist.
    test::PrintFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ReportPreview> preview;
};

TEST_F(PreviewTest, PageButtonsWalkThePages)
{
    ASSERT_GE(preview->pageCount(), 3);
    const int n = preview->pageCount();
    // The label counts from 1 while pageIndex() counts from 0: index 1 reads "Page 2 of n".
    EXPECT_EQ(pageLabel(), QString("Page 1 of %1").arg(n));
    EXPECT_FALSE(button("cmdPrevious")->isEnabled());
    QTest::mouseClick(button("cmdNext"), Qt::LeftButton);
    EXPECT_EQ(preview->pageIndex(), 1);
    EXPECT_EQ(pageLabel(), QString("Page 2 of %1").arg(n));
    QTest::mouseClick(button("cmdLast"), Qt::LeftButton);
    EXPECT_EQ(preview->pageIndex(), n - 1);
    // From the last page, index n - 1, there is no next page, so its button is off; Previous then
    // gives n - 2.
    EXPECT_FALSE(button("cmdNext")->isEnabled());
    QTest::mouseClick(button("cmdPrevious"), Qt::LeftButton);
    EXPECT_EQ(preview->pageIndex(), n - 2);
    QTest::mouseClick(button("cmdFirst"), Qt::LeftButton);
    EXPECT_EQ(preview->pageIndex(), 0);
}

TEST_F(PreviewTest, ZoomChangesThePageSize)
{
    auto *page = preview->findChild<QScrollArea *>("pageView")->widget();
    // The width at the zoom the preview opens with; doubling the zoom must double it within 2
    // pixels of rounding, so 595 would become 1188 to 1192.
    const int at100 = page->width();
    preview->setZoomPercent(200);
    EXPECT_NEAR(page->width(), 2 * at100, 2);
    auto *zoom = preview->findChild<QComboBox *>("cboZoom");
    const int whole = zoom->findText(ReportPreview::kWholePage);
    zoom->setCurrentIndex(whole);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so the test
    // sends it by hand as a user's choice would.
    emit zoom->activated(whole);
    const QSize room = preview->findChild<QScrollArea *>("pageView")->viewport()->size();
    // At whole page the page's height must fit the visible part of the scroll area.
    EXPECT_LE(page->height(), room.height());
}

// A reader names the zoom box by what it is for; its value is the zoom.
TEST_F(PreviewTest, TheZoomBoxIsReadAsZoomWithItsValue)
{
    auto *zoom = preview->findChild<QComboBox *>("cboZoom");
    ASSERT_NE(zoom, nullptr);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(zoom);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Zoom");
    // The value a reader speaks is the text the box shows, not a separate number.
    EXPECT_EQ(iface->text(QAccessible::Value), zoom->currentText());
}

TEST_F(PreviewTest, SuitcaseButtonExportsThePdfTheUserNames)
{
    auto *suitcase = button("cmdExport");
    EXPECT_FALSE(suitcase->icon().isNull());
    // Chosen without an extension: the export adds ".pdf", which is why the later checks look at
    // pdf + ".pdf".
    const QString pdf = folder.path("Exported");
    dialogs.chooseFile(pdf);
    // The spy is made before the click, so it catches the signal sent during the export.
    QSignalSpy exported(preview.get(), &ReportPreview::pdfExported);
    QTest::mouseClick(suitcase, Qt::LeftButton);
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].kind, FileDialogRequest::Kind::Save);
    // The save dialog is asked once and offers "Sample.pdf" as the name.
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "Sample.pdf");
    EXPECT_TRUE(WholePdf(pdf + ".pdf"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(exported.size(), 1);
    // The signal carries the full path with the added extension.
    EXPECT_EQ(exported[0][0].toString(), pdf + ".pdf");
    // Nothing but the PDF is left beside it.
    EXPECT_EQ(QDir(folder.path(".")).entryList({"Exported*"}, QDir::Files | QDir::Hidden), QStringList{"Exported.pdf"});
}

// ---- exports that cannot be written whole ----

// A full disk the export meets: nothing is left under the chosen name or
// beside it, and the message says why.
TEST_F(PreviewTest, ExportToAFullDiskSaysWhyAndLeavesNoFile)
{
    test::SmallFileSystem disk("64k");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system can be made only by root";
    // Fills the small disk, leaving only the file named "filler", so the export has no room from
    // its first bytes.
    disk.fill();
    dialogs.chooseFile(disk.file("Sample.pdf"));
    QSignalSpy exported(preview.get(), &ReportPreview::pdfExported);
    EXPECT_FALSE(preview->exportPdf());
    // Only the filler remains: neither a part of the PDF nor a work file beside it.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Export Not Made");
    // The message names the file by its name alone, not its full path.
    EXPECT_TRUE(dialogs.messages[0].text.contains("The file \"Sample.pdf\" could not be written: the disk is full."))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(exported.isEmpty());
}

// The same where the process may not write past a size: a file the export
// was to replace stays as it was.
TEST_F(PreviewTest, ExportThatCannotBeWrittenWholeKeepsTheFileItWasToReplace)
{
    const QString pdf = folder.path("Kept.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier export");
    }
    dialogs.chooseFile(pdf);
    // Starts true so the test passes only if exportPdf() itself returns false.
    bool done = true;
    {
        // The limit holds only inside this block and is lifted before the old file is read back.
        test::FileSizeLimit limit(4096);
        done = preview->exportPdf();
    }
    EXPECT_FALSE(done);
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the earlier export");
    // Only the old file matches "Kept*": no work file is left beside it.
    EXPECT_EQ(QDir(folder.path(".")).entryList({"Kept*"}, QDir::Files | QDir::Hidden), QStringList{"Kept.pdf"});
    ASSERT_EQ(dialogs.messages.size(), 1);
    // "File too large." is the system's own text for a write past the size limit.
    EXPECT_TRUE(dialogs.messages[0].text.contains("could not be written: File too large."))
        << dialogs.messages[0].text.toStdString();
}

TEST_F(PreviewTest, CancelledExportWritesNothing)
{
    dialogs.cancelFile();
    EXPECT_FALSE(preview->exportPdf());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PreviewTest, ExportToAFolderThatCannotBeWrittenSaysSo)
{
    // The folder does not exist, so the write fails, and the message takes the same title as a
    // full disk.
    dialogs.chooseFile("/nonexistent-folder/out.pdf");
    EXPECT_FALSE(preview->exportPdf());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Export Not Made");
}

TEST_F(PreviewTest, PrintButtonPrintsTheCopiesChosen)
{
    const QString pdf = folder.path("printed.pdf");
    // Printer output goes to this file, so pages can be counted.
    SetPrinterRedirect(pdf);
    dialogs.choosePrinter("default", 2);
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(dialogs.printerRequests.size(), 1);
    // Two copies give twice the pages: 4 pages shown make 8 in the file.
    EXPECT_EQ(test::PdfPageCount(pdf), 2 * preview->pageCount());
}

// "Print to File (PDF)" in the print dialog: the file chosen is written,
// with no word of a printer.
TEST_F(PreviewTest, PrintToFileWritesThePdfChosen)
{
    const QString pdf = folder.path("chosen.pdf");
    dialogs.choosePrintToFile(pdf);
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(dialogs.printerRequests.size(), 1);
    // On failure the messages shown are printed, one per line.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(test::PdfPageCount(pdf), preview->pageCount());
}

// ---- the preview closed while its own dialog is open ----

// Closes the preview from inside the export dialog, as a screen reader can
// while the dialog is up, then answers with a file name.
class ClosingDialogs : public ScriptedDialogs {
public:
    // Run when the file dialog is asked, before the scripted answer is given.
    std::function<void()> whileAsked;
    FileDialogResult fileDialog(const FileDialogRequest &request) override
    {
        if (whileAsked) whileAsked();
        return ScriptedDialogs::fileDialog(request);
    }
};

TEST_F(PreviewTest, ClosedUnderItsExportDialogItClosesOnceTheExportIsWritten)
{
    // A second preview of the same model and title, so its page count matches the fixture's; it
    // deletes itself on close, unlike the fixture's preview.
    auto *own = new ReportPreview(preview->model(), preview->windowTitle());
    own->setAttribute(Qt::WA_DeleteOnClose);
    own->show();
    QPointer<ReportPreview> alive(own);
    const QString pdf = folder.path("Closing.pdf");
    ClosingDialogs seam;
    seam.chooseFile(pdf);
    bool stillOpenAfterClose = false;
    seam.whileAsked = [&] {
        own->close();
        // Runs any pending deferred delete now; a close that was not held back would delete the
        // preview here, and the QPointer would turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stillOpenAfterClose = !alive.isNull() && own->isVisible();
    };
    // The export must still finish on the same object and report success.
    EXPECT_TRUE(own->exportPdf());
    EXPECT_TRUE(stillOpenAfterClose);
    EXPECT_TRUE(WholePdf(pdf));
    EXPECT_TRUE(seam.messages.isEmpty());
    // The close held back is made now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the held-back close has been carried out, the deferred delete removes the window and
    // the QPointer turns null.
    EXPECT_TRUE(alive.isNull());
}

TEST_F(PreviewTest, ClosedUnderItsPrinterDialogItClosesOnceThePrintoutIsMade)
{
    auto *own = new ReportPreview(preview->model(), preview->windowTitle());
    own->setAttribute(Qt::WA_DeleteOnClose);
    own->show();
    QPointer<ReportPreview> alive(own);
    const QString pdf = folder.path("printed.pdf");
    SetPrinterRedirect(pdf);
    // Closes the preview while the printer dialog is asked, then gives the scripted printer
    // answer.
    struct : ScriptedDialogs {
        ReportPreview *target = nullptr;
        PrinterDialogResult printerDialog(const PrinterDialogRequest &request) override
        {
            target->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return ScriptedDialogs::printerDialog(request);
        }
    } seam;
    seam.target = own;
    seam.choosePrinter("default", 1);
    EXPECT_TRUE(own->printPages());
    // One copy: as many pages as the preview shows.
    EXPECT_EQ(test::PdfPageCount(pdf), preview->pageCount());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

} // namespace
} // namespace rz::report
