#pragma once
// frmHelpBrowser: the help document "ZN2020 HELP.pdf" from the program's
// folder, in a window of its own (not inside the frame). Every activation
// loads the document again from its first page. Escape and Ctrl+W close it,
// as its close box does.
//
// Every Help button of the program opens it through ShowHelpWindow().
//
// The viewer comes from a module loaded with the first help window; without
// it the window says why, in its place and once by message.
#include "platform/ui/child_window.h"
#include "platform/ui/unavailable_pane.h"

namespace rz {

class PdfPane;

inline constexpr const char *kHelpDocumentName = "ZN2020 HELP.pdf";

class frmHelpBrowser : public ChildWindow {
    Q_OBJECT
public:
    explicit frmHelpBrowser(QWidget *parent = nullptr);

    bool isMdiChild() const override { return false; }
    // The viewer, or what stands in its place when its module is missing.
    QWidget *brwWebBrowser() const { return viewer_.widget(); }
    // The document shown; nullptr when the viewer's module is missing.
    PdfPane *document() const { return viewer_.pane(); }
    // How many times the document has been loaded (each activation).
    int loads() const { return loads_; }

protected:
    void onActivate() override;
    bool onKeyPreview(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void activation();
    void resizeStep();

    PaneOrReason<PdfPane> viewer_;
    int loads_ = 0;
};

// Places the help window at Left = (frame width - width) / 2, Top = (frame
// height - height) / 4, shows it and brings it to the front; a maximised
// help window only comes to the front.
void ShowHelpWindow();

} // namespace rz
