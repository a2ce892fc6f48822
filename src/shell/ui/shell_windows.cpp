#include "shell/ui/shell_windows.h"

#include "platform/ui/window_registry.h"
#include "printing/ui/frm_head_foot.h"
#include "shell/ui/frm_about.h"
#include "shell/ui/frm_auto_summary.h"
#include "shell/ui/frm_disclaimer.h"
#include "shell/ui/help_window.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace rz {

namespace {

// The Header & Footer window is a plain widget that closes itself; inside
// the frame it lives as a child window whose unload follows that close.
class HeadFootHost : public ChildWindow {
public:
    HeadFootHost()
    {
        inner_ = new frmHeadFoot(this);
        setWindowTitle(frmHeadFoot::kCaption);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(inner_);
        setFixedSize(inner_->size());
        inner_->installEventFilter(this);
    }

    Qt::WindowFlags mdiFrameFlags() const override
    {
        return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
               | Qt::WindowCloseButtonHint;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == inner_ && event->type() == QEvent::Close && !isUnloading()) {
            QPointer<HeadFootHost> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) self->unloadMe();
            });
        }
        return ChildWindow::eventFilter(watched, event);
    }

private:
    frmHeadFoot *inner_ = nullptr;
};

} // namespace

void RegisterShellWindows(WindowRegistry &registry)
{
    registry.registerWindow<frmAutoSummary>("frmAutoSummary");
    registry.registerWindow<frmAbout>("frmAbout");
    registry.registerWindow<frmDisclaimerYesNo>("frmDisclaimerYesNo");
    registry.registerWindow<frmHelpBrowser>("frmHelpBrowser");
    registry.registerWindow<HeadFootHost>("frmHeadFoot");
}

} // namespace rz
