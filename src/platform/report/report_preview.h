#pragma once
// The preview window a report opens when it is not sent straight to the
// printer: one page at a time, zoom, page buttons, print, and the suitcase
// button that exports the printout as a PDF.
#include "platform/report/page_model.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace rz::report {

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    ReportPreview(PageModel model, const QString &title, QWidget *parent = nullptr);

    const PageModel &model() const { return model_; }
    int pageIndex() const { return page_; } // from 0
    int pageCount() const { return int(model_.pages.size()); }
    // Percent of the paper's real size on a 96 dpi screen.
    double zoomPercent() const { return zoom_; }

    void showPage(int index);
    void setZoomPercent(double percent);

    // The button actions, also for tests. Each returns true when done.
    // While one waits on its dialog or message, a close of the preview is
    // held back and made once the action is over: the dialog belongs to this
    // window, and this window's code is still running under it.
    bool exportPdf();
    bool printPages();

    // Zoom choices beyond fixed percentages.
    static constexpr const char *kWholePage = "Whole page";
    static constexpr const char *kPageWidth = "Page width";

signals:
    // A PDF was exported whole to `path`.
    void pdfExported(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool runAction(const std::function<bool()> &action);
    bool exportNow();
    bool printNow();
    void zoomChosen(int index);
    void applyFitMode();
    void render();
    void updateButtons();
    QToolButton *button(const QString &name, const QString &text, const QString &tip);

    PageModel model_;
    int page_ = 0;
    double zoom_ = 100;
    QString fitMode_; // empty, kWholePage or kPageWidth
    QScrollArea *scroll_ = nullptr;
    QLabel *view_ = nullptr;
    QLabel *pageLabel_ = nullptr;
    QComboBox *zoomBox_ = nullptr;
    QToolButton *first_ = nullptr, *prev_ = nullptr, *next_ = nullptr, *last_ = nullptr;
    int actionsRunning_ = 0;
    bool closeHeld_ = false;
};

} // namespace rz::report
