/*
 * Shows the disclaimer as a top-level dialog rather than an MDI child, placed over the main frame,
 * and records whether the user accepts it. OK starts disabled and follows the check box. The box's
 * wrapped caption is a separate label, and the event filter forwards clicks on it to the box. OK,
 * with the box ticked, sets gDisclaimerAccepted to -1 and tries to store the acceptance against
 * the main database path. Cancel sets gDisclaimerAccepted to 0 and gExitNoPrompt to 1, unloads the
 * window and closes the frame.
 */
#include "shell/ui/frm_disclaimer.h"

#include "engine/assessment_variables.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/read_as_a_message.h"
#include "platform/ui/twips.h"
#include "shell/shell_variables.h"
#include "shell/startup_road.h"
#include "shell/ui/mdi_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace rz {

// Static, so the text can be had without creating the window.
const char *frmDisclaimerYesNo::DisclaimerText()
{
    return "Kelvorin Computers cc gives no warranty, expressed or implied, for the use of this program or for its "
           "results. Kelvorin Computers cc is not liable or responsible for any inconvenience, loss or legal damage, "
           "financial or otherwise, arising from the performance, the furnishing or the results of this program. It "
           "is entirely the responsibility of the purchaser and user to check that the calculations are correct. "
           "Kelvorin Computers cc will not be obliged to substantiate or defend the program's results where they "
           "differ from results given by any other party, including results given by SARS.";
}

frmDisclaimerYesNo::frmDisclaimerYesNo(QWidget *parent)
    : ChildWindow(parent)
{
    setWindowTitle("Kelvorin Computers cc Disclaimer");
    // Top-level dialog frame with a title and close box only, so it has no minimise or maximise
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsSize(8490, 4260));
    QFont f("MS Sans Serif");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);

    text_ = new QLabel(DisclaimerText(), this);
    text_->setObjectName("Label1");
    text_->setGeometry(TwipsRect(120, 120, 8175, 1935));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *updates = new QLabel("This program is changed and updated regularly and free updates are made available to "
                               "all users.  It is the program purchaser and user's responsibility to take advantage "
                               "of these free updates.",
                               this);
    updates->setObjectName("Label2");
    updates->setGeometry(TwipsRect(120, 2040, 8175, 735));
    updates->setWordWrap(true);
    updates->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Read on opening as a message box is, not as a plain panel of labels.
    ReadAsAMessage(this, {text_, updates});

    // The box's caption wraps onto two lines where the system font is wider
    // than the designed one; the caption stays the box's accessible name.
    const QString caption = " I have read this disclaimer and I understand and agree with the contents of this disclaimer";
    // The box has no text of its own; its caption is the wrapping label beside it, offset by the
    // box's width.
    check_ = new QCheckBox(this);
    check_->setObjectName("chkDisclaimerYesNo");
    check_->setAccessibleName(caption.trimmed());
    check_->setGeometry(TwipsRect(158, 3000, 300, 495));
    auto *checkCaption = new QLabel(caption, this);
    checkCaption->setObjectName("chkDisclaimerYesNoCaption");
    checkCaption->setGeometry(TwipsRect(458, 3000, 7875, 495));
    checkCaption->setWordWrap(true);
    checkCaption->setBuddy(check_);
    // The window filters the caption's events; eventFilter turns a mouse release on it into a
    // click of the box.
    checkCaption->installEventFilter(this);
    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("cmdOk");
    ok_->setGeometry(TwipsRect(1920, 3720, 1215, 375));
    // Disabled until the box is ticked; chkDisclaimerYesNo_Click keeps it in step.
    ok_->setEnabled(false);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setGeometry(TwipsRect(5385, 3720, 1215, 375));
    setTabOrder(check_, ok_);
    setTabOrder(ok_, cancel_);
    setDefaultButton(ok_);

    // toggled fires for any change of state, so a tick made through the caption's check_->click()
    // also enables OK.
    connect(check_, &QCheckBox::toggled, this, &frmDisclaimerYesNo::chkDisclaimerYesNo_Click);
    connect(ok_, &QPushButton::clicked, this, &frmDisclaimerYesNo::cmdOk_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmDisclaimerYesNo::cmdCancel_Click);
}

bool frmDisclaimerYesNo::eventFilter(QObject *watched, QEvent *event)
{
    // Clicking the caption ticks the box, as it would on the box's own text.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == "chkDisclaimerYesNoCaption")
        check_->click();
    // The event is never consumed: the base filter still receives it, and the caption handles it
    // as usual.
    return ChildWindow::eventFilter(watched, event);
}

void frmDisclaimerYesNo::placeOnFrame()
{
    // Centred across the frame and a quarter of the spare height down, in screen coordinates. For
    // example, a 1000 by 800 frame at (0,0) and a 600 by 400 dialog give (200, 100). With no frame
    // the dialog is not moved.
    if (MDIForm1 *frame = MDIForm1::instance()) {
        const QRect outer = frame->frameGeometry();
        const QSize size = frameGeometry().size();
        move(outer.x() + (outer.width() - size.width()) / 2, outer.y() + (outer.height() - size.height()) / 4);
    }
}

void frmDisclaimerYesNo::onLoad()
{
    // First placement, made before the title bar's size is known; showEvent places the dialog once
    // more.
    placeOnFrame();
    check_->setFocus();
}

void frmDisclaimerYesNo::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    // Its title bar is known only once shown: place it again with it.
    if (!placed_) {
        // placed_ limits the second placement to the first show, so a later show keeps wherever
        // the user moved the dialog.
        placed_ = true;
        placeOnFrame();
    }
}

void frmDisclaimerYesNo::chkDisclaimerYesNo_Click()
{
    ok_->setEnabled(check_->isChecked());
}

void frmDisclaimerYesNo::cmdOk_Click()
{
    // Accepts only with the box ticked, however OK was reached.
    if (!check_->isChecked()) return;
    // -1 marks acceptance and 0 refusal; the value is set before storing, so it holds for this run
    // even if storing fails.
    gDisclaimerAccepted = -1;
    // Accepted for this run even when it cannot be stored; the user is told
    // that it will be asked again.
    if (const QString why = StoreDisclaimerAcceptance(g.gMainDbPath); !why.isEmpty())
        MsgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
    // Unloads whether or not storing succeeded.
    unloadMe();
}

void frmDisclaimerYesNo::cmdCancel_Click()
{
    // Both flags are set before the frame is asked to close, so its close sees the refusal and
    // gExitNoPrompt.
    gDisclaimerAccepted = 0;
    gExitNoPrompt = 1;
    unloadMe();
    // With no frame instance, the dialog only unloads.
    if (MDIForm1 *frame = MDIForm1::instance()) frame->close();
}

} // namespace rz
