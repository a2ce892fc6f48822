// The PDF viewer module (platform/ui/pdf_pane.h): QtPdf's view over one
// document at a time. Loaded by the program on first use; it needs nothing
// of the program, so the program exports nothing.
#include "platform/ui/pdf_pane.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QtGlobal>

#include <memory>

#include <string_view>

namespace {

class PdfViewPane final : public QPdfView, public rz::PdfPane {
public:
    explicit PdfViewPane(QWidget *parent)
        : QPdfView(parent)
        , document_(std::make_unique<QPdfDocument>())
    {
        setDocument(document_.get());
        setPageMode(QPdfView::PageMode::MultiPage);
        setZoomMode(QPdfView::ZoomMode::FitToWidth);
    }

    QWidget *widget() override { return this; }

    void load(const QString &path) override
    {
        document_->close();
        document_->load(path);
    }

    bool isReady() const override { return document_->status() == QPdfDocument::Status::Ready; }
    int pageCount() const override { return document_->pageCount(); }

    void showFirstPage() override
    {
        if (QPdfPageNavigator *navigator = pageNavigator()) navigator->jump(0, QPointF(), navigator->currentZoom());
    }

private:
    // Not a child of the view: a document closes itself when deleted and
    // tells its view, which must still be whole then, so it goes first.
    std::unique_ptr<QPdfDocument> document_;
};

} // namespace

static_assert(std::string_view(rz::kPdfPaneFactory) == "rz_create_pdf_pane_r1",
              "the entry point's name must follow the interface's revision");
extern "C" Q_DECL_EXPORT rz::PdfPane *rz_create_pdf_pane_r1(QWidget *parent)
{
    return new PdfViewPane(parent);
}
