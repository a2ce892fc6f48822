#pragma once
// Sending laid-out pages to a printer, and the one message every failed
// printout shows.
#include "platform/report/page_model.h"

#include <QString>

namespace rz::report {

// Prints to the named printer, or to the default printer when the name is
// empty (or "default"). Returns an empty text on success, else why not.
QString PrintToPrinter(const PageModel &model, const QString &printerName, int copies);

// While set, "printing" writes a PDF to this path instead of using a printer
// (tests, and machines without one). Empty restores real printing.
void SetPrinterRedirect(const QString &pdfPath);
QString PrinterRedirect();

// Restores the normal pointer and tells the user why the printout was not
// made; the caller then abandons it.
void ShowPrintoutFailed(const QString &why);

inline constexpr const char *kPrintoutFailedTitle = "Printout Not Made";

} // namespace rz::report
