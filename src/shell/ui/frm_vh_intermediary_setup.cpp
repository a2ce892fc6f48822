/*
 * Builds a fixed-size child window with three length-limited text boxes for an intermediary's
 * initials, surname and code. Every change to a box is echoed into its own global variable. On
 * load, the stored details are read into those globals and then copied into the boxes. OK asks for
 * confirmation, stores the globals while busy is shown, and unloads the window only when storing
 * reports no error.
 */
#include "shell/ui/frm_vh_intermediary_setup.h"

#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/windows/window_hooks.h"
#include "shell/intermediary_setup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rz {

namespace {

// Starts from the widget's own font, so only the size and weight change.
QFont boldFont(const QWidget *w)
{
    // The design's bold 8.25 point face.
    QFont f = w->font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    l->setFont(boldFont(parent));
    l->setGeometry(TwipsRect(left, top, width, height));
    return l;
}

// The caption becomes the box's buddy, so its mnemonic moves focus to the box, and, trimmed of its
// trailing space, the box's accessible name. The maximum length cuts typed and set text alike.
QLineEdit *textBox(QWidget *parent, QLabel *caption, int maxLength, int left, int top, int width, int height)
{
    auto *t = new QLineEdit(parent);
    t->setMaxLength(maxLength);
    t->setGeometry(TwipsRect(left, top, width, height));
    t->setStyleSheet("QLineEdit { background: white; }");
    caption->setBuddy(t);
    t->setAccessibleName(caption->text().trimmed());
    return t;
}

} // namespace

frmVHIntermediarySetup::frmVHIntermediarySetup(QWidget *parent)
    : ChildWindow(parent)
{
    setWindowTitle("Varnholt Intermediary Setup");
    setFixedSize(TwipsSize(7815, 2130));

    auto *Label1_0 = label(this, "This Information is required for archiving purposes.", 120, 120, 7455, 255);
    Label1_0->setObjectName("Label1_0");
    // Captions run up to their boxes: this desktop's face is wider than the
    // design's.
    auto *Label2 = label(this, "Intermediary Initials ", 120, 480, 2150, 255);
    Text1 = textBox(this, Label2, kIntermediaryInitialsSize, 2280, 480, 1335, 285);
    auto *Label1_1 = label(this, "Intermediary Surname ", 120, 840, 2150, 255);
    Text2 = textBox(this, Label1_1, kIntermediarySurnameSize, 2280, 840, 4695, 285);
    auto *Label3 = label(this, "Intermediary Code ", 120, 1200, 2150, 255);
    Text3 = textBox(this, Label3, kIntermediaryCodeSize, 2280, 1200, 1335, 285);
    Text1->setObjectName("Text1");
    Text2->setObjectName("Text2");
    Text3->setObjectName("Text3");

    cmdOk = new QPushButton("&OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setAccessibleName(QStringLiteral("OK: Varnholt Intermediary Setup")); // not About's OK beside it
    cmdOk->setFont(boldFont(this));
    cmdOk->setGeometry(TwipsRect(3420, 1680, 975, 300));
    setDefaultButton(cmdOk);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, cmdOk);

    // Every change, typed or loaded, goes straight into its variable.
    connect(Text1, &QLineEdit::textChanged, this, [](const QString &t) { gIntermediaryInitials = t; });
    connect(Text2, &QLineEdit::textChanged, this, [](const QString &t) { gIntermediarySurname = t; });
    connect(Text3, &QLineEdit::textChanged, this, [](const QString &t) { gIntermediaryCode = t; });
    connect(cmdOk, &QPushButton::clicked, this, &frmVHIntermediarySetup::cmdOk_Click);
}

Qt::WindowFlags frmVHIntermediarySetup::mdiFrameFlags() const
{
    // Fixed single border: a close box, no minimise or maximise button.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void frmVHIntermediarySetup::onLoad()
{
    // What is stored wins over what an earlier opening left unsaved; with
    // nothing stored (or the file unreadable) the variables are shown.
    LoadIntermediaryDetails();
    // Copied out before any box is set, because each setText writes back into its variable through
    // textChanged.
    const QString initials = gIntermediaryInitials;
    const QString surname = gIntermediarySurname;
    const QString code = gIntermediaryCode;
    // Text longer than the box's maximum is cut, and the cut text is what textChanged writes back
    // to the variable.
    Text1->setText(initials);
    Text2->setText(surname);
    Text3->setText(code);
}

void frmVHIntermediarySetup::cmdOk_Click()
{
    // Any answer but OK returns focus to the first box and stores nothing.
    if (MsgBox(kIntermediaryConfirm, MsgButtons::OkCancel, MsgIcon::Question, kIntermediaryConfirmTitle) !=
        MsgAnswer::Ok) {
        Text1->setFocus();
        return;
    }
    // Busy covers only the store and is cleared before any message box appears.
    SetBusy(true);
    const QString why = StoreIntermediaryDetails();
    SetBusy(false);
    // An empty reason means success; on failure the window stays open, with the typed values still
    // in the globals.
    if (!why.isEmpty()) {
        MsgBox("The intermediary details could not be saved.\r\n" + why, MsgButtons::Ok, MsgIcon::Critical,
               kIntermediaryFailedTitle);
        return;
    }
    // Reached only after a confirmed, successful store.
    unloadMe();
}

} // namespace rz
