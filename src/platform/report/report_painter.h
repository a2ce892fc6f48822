#pragma once
// Draws laid-out pages on any paint device: a PDF, a printer, or an image for
// the preview.
#include "platform/report/page_model.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace rz::report {

// Draws one page with the paper's top left corner at the device origin;
// pxPerMm is the device's resolution in pixels per millimetre.
void PaintPage(QPainter &painter, const PageModel &model, int page, double pxPerMm);

// The page as an image of the given resolution (white paper).
QImage RenderPage(const PageModel &model, int page, double pxPerMm);

// Each returns an empty text on success, else what went wrong for the user.
// WritePdf puts the file in place only once it is written whole; after a
// failure nothing of it is left, and a file it was to replace stays as it was.
QString WritePdf(const PageModel &model, const QString &path);
// The printer must be set up (name, output); copies are handled here when
// the printer cannot make them itself.
QString PrintPages(const PageModel &model, QPrinter &printer, int copies);

} // namespace rz::report
