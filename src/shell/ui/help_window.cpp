#include "shell/ui/help_window.h"

#include "engine/assessment_variables.h"
#include "platform/ui/pane_modules.h"
#include "platform/ui/pdf_pane.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_registry.h"
#include "platform/application/program_folder.h"

#include <QEvent>
#include <QKeyEvent>

namespace rz {

frmHelpBrowser::frmHelpBrowser(QWidget *parent)
    : ChildWindow(parent)
    , viewer_(CreatePdfPane, this, "The help viewer could not be loaded: %1")
{
    setWindowTitle("Redozozav Program Help");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(TwipsSize(9780, 12930));
    viewer_.widget()->setObjectName("brwWebBrowser");
    viewer_.widget()->move(0, 0);
    resizeStep();
}

void frmHelpBrowser::onActivate()
{
    activation();
}

bool frmHelpBrowser::onKeyPreview(QKeyEvent *event)
{
    // Nothing in the window is typed into: the keys that close a document
    // window close it, as its close box does.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool escape = event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
    const bool ctrlW = event->key() == Qt::Key_W && modifiers == Qt::ControlModifier;
    if (!escape && !ctrlW) return false;
    close();
    return true;
}

void frmHelpBrowser::changeEvent(QEvent *event)
{
    ChildWindow::changeEvent(event);
    // Coming back to the help window from another of the program's windows
    // counts too.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activation();
}

void frmHelpBrowser::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    resizeStep();
}

void frmHelpBrowser::resizeStep()
{
    const int margin = Twips(100);
    viewer_.widget()->resize(std::max(0, width() - margin), std::max(0, height() - margin));
}

void frmHelpBrowser::activation()
{
    resizeStep();
    viewer_.tellOnce();
    PdfPane *pane = viewer_.pane();
    if (pane && (g.gHelpTopic == 0 || g.gHelpTopic == 1)) {
        // A missing document simply shows nothing.
        pane->load(BesideProgram(kHelpDocumentName));
        ++loads_;
        pane->showFirstPage();
    }
    g.gHelpTopic = 0;
}

namespace {

void placeHelp(ChildWindow *help, WindowRegistry *registry)
{
    QWidget *frame = registry->mdiArea() ? registry->mdiArea()->window() : nullptr;
    if (!frame || help->isMaximized()) return;
    const QRect outer = frame->frameGeometry();
    const QSize size = help->frameGeometry().size();
    help->move(outer.x() + (outer.width() - size.width()) / 2, outer.y() + (outer.height() - size.height()) / 4);
}

} // namespace

void ShowHelpWindow()
{
    WindowRegistry *registry = Windows();
    if (!registry) return;
    ChildWindow *help = registry->window("frmHelpBrowser");
    if (!help) return;
    const bool first = !help->isVisible();
    placeHelp(help, registry);
    registry->show("frmHelpBrowser");
    // Its title bar is known only once shown: place it again with it.
    if (first) placeHelp(help, registry);
}

} // namespace rz
