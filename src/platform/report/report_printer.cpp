/*
 * Builds a high-resolution QPrinter for a page model and hands it to PrintPages. The printer is
 * aimed either at a real printer looked up by name or, while a redirect path is set, at a PDF file
 * at that path. The redirect lives in one function-local static shared by the setter, the getter
 * and PrintToPrinter, so it stays in force for every later printout until it is cleared with an
 * empty path. Failures come back as text for ShowPrintoutFailed to show.
 */
#include "platform/report/report_printer.h"

#include "platform/dialogs/dialogs.h"
#include "platform/report/report_painter.h"
#include "platform/windows/window_hooks.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace rz::report {

namespace {
QString &redirect()
{
    static QString path;
    return path;
}
} // namespace

void SetPrinterRedirect(const QString &pdfPath)
{
    redirect() = pdfPath;
}

QString PrinterRedirect()
{
    return redirect();
}

QString PrintToPrinter(const PageModel &model, const QString &printerName, int copies)
{
    QPrinter printer(QPrinter::HighResolution);
    // The redirect wins over any printer name, so no printer is looked up while it is set.
    if (!redirect().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(redirect());
    } else {
        const bool useDefault = printerName.isEmpty() || printerName.compare("default", Qt::CaseInsensitive) == 0;
        const QPrinterInfo info = useDefault ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
        if (info.isNull()) {
            return useDefault ? QString("No printer is set up on this computer. Set up a printer, or use "
                                        "\"View/Export report\" and export the printout with the suitcase button.")
                              : QString("The printer \"%1\" was not found.").arg(printerName);
        }
        printer.setPrinterName(info.printerName());
        if (!printer.isValid()) return QString("The printer \"%1\" cannot be used.").arg(info.printerName());
    }
    return PrintPages(model, printer, copies);
}

void ShowPrintoutFailed(const QString &why)
{
    SetBusy(false);
    MsgBox("The printout could not be made.\n\n" + why, MsgButtons::Ok, MsgIcon::Exclamation, kPrintoutFailedTitle);
}

} // namespace rz::report
