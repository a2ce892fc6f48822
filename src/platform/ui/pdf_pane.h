#pragma once
// A PDF document in a widget. Made by a module loaded on first use
// (pane_modules.h), so that starting the program does not load QtPdf. The
// module knows the program by this header alone: keep it pure virtual, with
// nothing to link.
#include <QString>

class QWidget;

namespace rz {

// The module's entry point, PdfPane *(QWidget *parent). Its name carries
// this interface's revision: raise it with any change below, so that a
// module built for another revision is refused rather than called.
inline constexpr const char *kPdfPaneFactory = "rz_create_pdf_pane_r1";

class PdfPane {
public:
    virtual ~PdfPane() = default;

    // The viewer, owned by the parent it was made for. It shows every page
    // one under the other, each as wide as the viewer.
    virtual QWidget *widget() = 0;
    // Closes the document shown, then opens the one at path. A missing or
    // unreadable file leaves the viewer empty.
    virtual void load(const QString &path) = 0;
    // A document is open and can be shown.
    virtual bool isReady() const = 0;
    virtual int pageCount() const = 0;
    virtual void showFirstPage() = 0;
};

} // namespace rz
