/*
 * Shows a laid-out printout one page at a time, as an image in a scroll area, under a tool bar for
 * printing, exporting, page moves and zoom. Each page move or zoom change ends in render, which
 * draws the current page at screen resolution times the zoom and refreshes the page label and
 * buttons. The two fit entries recompute the zoom from the viewport on every resize. Print and
 * export go through runAction, which counts running actions so that a close asked for meanwhile is
 * held and made once the last one ends.
 */
#include "platform/report/report_preview.h"

#include "platform/dialogs/dialogs.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_printer.h"
#include "platform/report/suitcase_icon.h"
#include "platform/windows/window_hooks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace rz::report {

namespace {
// 96 pixels per inch over 25.4 mm per inch, about 3.78 pixels per millimetre at 100%.
constexpr double kScreenPxPerMm = 96.0 / 25.4;
// The percentages the zoom list offers and the zoom shortcuts step through; each is also stored as
// its list entry's data.
const QList<int> kZoomSteps{50, 75, 100, 125, 150, 200, 300};

// A file name from the printout's title: its name before " - To export...".
QString suggestedFileName(const QString &title)
{
    // Only the part before the first " - " is kept: "Sales - To export" gives "Sales".
    QString name = title.section(" - ", 0, 0).trimmed();
    // Characters that cannot stand in a file name become spaces and simplified collapses the runs:
    // "A/B: list" gives "A B list.pdf"; a title left empty gives "Printout.pdf".
    name.replace(QRegularExpression(R"([\\/:*?"<>|])"), " ");
    name = name.simplified();
    return (name.isEmpty() ? QString("Printout") : name) + ".pdf";
}
} // namespace

ReportPreview::ReportPreview(PageModel model, const QString &title, QWidget *parent)
    : QWidget(parent), model_(std::move(model))
{
    setWindowTitle(title);
    setObjectName("ReportPreview");
    // A model without pages gets one blank page, so page 0 exists and pageCount() - 1 is never
    // below 0 in the bounds used by showPage and updateButtons.
    if (model_.pages.isEmpty()) model_.pages << Page{};

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    auto *print = button("cmdPrint", "&Print", "Print this printout");
    print->setIcon(QIcon::fromTheme("document-print"));
    auto *exportButton = button("cmdExport", "E&xport", "Export this printout to a PDF file");
    exportButton->setIcon(SuitcaseIcon());
    exportButton->setIconSize(QSize(24, 24));
    first_ = button("cmdFirst", "|<", "First page");
    prev_ = button("cmdPrevious", "<", "Previous page");
    next_ = button("cmdNext", ">", "Next page");
    last_ = button("cmdLast", ">|", "Last page");
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName("lblPage");
    pageLabel_->setMinimumWidth(90);
    pageLabel_->setAlignment(Qt::AlignCenter);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName("cboZoom");
    zoomBox_->setAccessibleName("Zoom");
    for (int step : kZoomSteps) zoomBox_->addItem(QString("%1%").arg(step), step);
    // Both fit entries carry 0 as data; zoomChosen tells them apart by text, and setZoomPercent
    // never finds them since its zoom is at least 10.
    zoomBox_->addItem(kPageWidth, 0);
    zoomBox_->addItem(kWholePage, 0);
    auto *zoomLabel = new QLabel("&Zoom", this);
    zoomLabel->setBuddy(zoomBox_);
    auto *close = button("cmdClose", "&Close", "Close the preview");

    bar->addWidget(print);
    bar->addWidget(exportButton);
    bar->addSpacing(12);
    bar->addWidget(first_);
    bar->addWidget(prev_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addSpacing(12);
    bar->addWidget(zoomLabel);
    bar->addWidget(zoomBox_);
    bar->addStretch();
    bar->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("pageView");
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new QLabel;
    view_->setAccessibleName("Page");
    scroll_->setWidget(view_);
    // The label keeps the size render gives it, so a page larger than the view scrolls instead of
    // shrinking.
    scroll_->setWidgetResizable(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(print, &QToolButton::clicked, this, [this] { printPages(); });
    connect(exportButton, &QToolButton::clicked, this, [this] { exportPdf(); });
    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(prev_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    // activated comes only from the user's choice, so setCurrentIndex in setZoomPercent does not
    // call back here.
    connect(zoomBox_, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this, [this] { showPage(0); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this, [this] { showPage(pageCount() - 1); });
    new QShortcut(QKeySequence::ZoomIn, this, [this] {
        // Takes the first step more than half a percent above the current zoom: at 100 it goes to
        // 125, and at a fitted 99.8 also to 125; at 300 nothing happens.
        for (int step : kZoomSteps)
            if (step > zoom_ + 0.5) return setZoomPercent(step);
    });
    new QShortcut(QKeySequence::ZoomOut, this, [this] {
        // The same walk downward: the first step more than half a percent below the current zoom.
        for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
            if (*it < zoom_ - 0.5) return setZoomPercent(*it);
    });

    resize(900, 700);
    zoomBox_->setCurrentIndex(int(kZoomSteps.indexOf(100)));
    render();
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the preview, as Close does, once nothing inside took it
    // (an open zoom list closes first). A shortcut would act even with the
    // list open, under a real display.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        QWidget::close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QToolButton *ReportPreview::button(const QString &name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

void ReportPreview::showPage(int index)
{
    // Out-of-range moves stop at the ends: with 5 pages, index 7 shows page index 4.
    page_ = qBound(0, index, pageCount() - 1);
    render();
}

void ReportPreview::setZoomPercent(double percent)
{
    // A chosen percentage ends the fit mode, so a later resize no longer changes the zoom.
    fitMode_.clear();
    zoom_ = qBound(10.0, percent, 800.0);
    // The list follows only when the rounded zoom is one of its steps; at 133 it keeps its last
    // entry.
    const int at = zoomBox_->findData(int(std::lround(zoom_)));
    if (at >= 0) zoomBox_->setCurrentIndex(at);
    render();
}

void ReportPreview::zoomChosen(int index)
{
    const QString text = zoomBox_->itemText(index);
    if (text == kWholePage || text == kPageWidth) {
        fitMode_ = text;
        applyFitMode();
        render();
    } else {
        setZoomPercent(zoomBox_->itemData(index).toInt());
    }
}

void ReportPreview::applyFitMode()
{
    if (fitMode_.isEmpty()) return;
    // 24 pixels are left free on each axis so the page does not touch the viewport's edges.
    const QSize room = scroll_->viewport()->size() - QSize(24, 24);
    // With 770 pixels of room and 210 mm paper: 770 / (210 × 3.78) × 100 is about 97%.
    const double byWidth = room.width() / (model_.paperMm.width() * kScreenPxPerMm) * 100;
    const double byHeight = room.height() / (model_.paperMm.height() * kScreenPxPerMm) * 100;
    // The whole page takes the smaller ratio so both sides fit; page width uses the width alone.
    zoom_ = qBound(10.0, fitMode_ == kWholePage ? std::min(byWidth, byHeight) : byWidth, 800.0);
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A fixed percentage keeps its size on resize; only a fit mode follows the window.
    if (!fitMode_.isEmpty()) {
        applyFitMode();
        render();
    }
}

void ReportPreview::render()
{
    // The image is drawn at device pixels so it is sharp on high-density screens: 100% at a ratio
    // of 2 gives about 7.56 pixels per millimetre.
    const double pxPerMm = kScreenPxPerMm * zoom_ / 100 * devicePixelRatioF();
    QImage image = RenderPage(model_, page_, pxPerMm);
    image.setDevicePixelRatio(devicePixelRatioF());
    view_->setPixmap(QPixmap::fromImage(image));
    // The label takes the logical size of the image, so the scroll range matches what is shown.
    view_->resize(view_->pixmap().deviceIndependentSize().toSize());
    updateButtons();
}

void ReportPreview::updateButtons()
{
    pageLabel_->setText(QString("Page %1 of %2").arg(page_ + 1).arg(pageCount()));
    first_->setEnabled(page_ > 0);
    prev_->setEnabled(page_ > 0);
    next_->setEnabled(page_ < pageCount() - 1);
    last_->setEnabled(page_ < pageCount() - 1);
}

bool ReportPreview::runAction(const std::function<bool()> &action)
{
    ++actionsRunning_;
    const bool done = action();
    // A close held while actions ran is made when the count returns to 0.
    if (--actionsRunning_ == 0 && closeHeld_) {
        closeHeld_ = false;
        close();
    }
    return done;
}

void ReportPreview::closeEvent(QCloseEvent *event)
{
    // While a print or export runs, the close is refused and remembered for runAction to make
    // afterwards.
    if (actionsRunning_ > 0) {
        closeHeld_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool ReportPreview::exportPdf()
{
    return runAction([this] { return exportNow(); });
}

bool ReportPreview::printPages()
{
    return runAction([this] { return printNow(); });
}

bool ReportPreview::exportNow()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Export Printout";
    request.filter = "PDF document (*.pdf)";
    request.initialFolder = QDir::homePath();
    request.fileName = suggestedFileName(windowTitle());
    request.mustExist = false;
    request.confirmOverwrite = true;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) return false;
    QString path = chosen.path;
    // ".pdf" is added unless the name already ends with it in any case: "report.PDF" is kept as it
    // is.
    if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
    SetBusy(true);
    const QString error = WritePdf(model_, path);
    SetBusy(false);
    if (!error.isEmpty()) {
        MsgBox("The printout could not be exported.\n\n" + error, MsgButtons::Ok, MsgIcon::Exclamation,
               "Export Not Made");
        return false;
    }
    // The signal is sent only after WritePdf has put the whole file in place.
    emit pdfExported(path);
    return true;
}

bool ReportPreview::printNow()
{
    const PrinterDialogResult chosen = ShowPrinterDialog(PrinterDialogRequest{1});
    if (chosen.cancelled) return false;
    // An empty output file means a printer was chosen; otherwise the printout goes to the chosen
    // file.
    SetBusy(true);
    // "Print to File (PDF)": the file chosen, written and checked whole as
    // an export is.
    const QString error = chosen.outputFile.isEmpty() ? PrintToPrinter(model_, chosen.printerName, chosen.copies)
                                                      : WritePdf(model_, chosen.outputFile);
    SetBusy(false);
    if (!error.isEmpty()) {
        ShowPrintoutFailed(error);
        return false;
    }
    return true;
}

} // namespace rz::report
