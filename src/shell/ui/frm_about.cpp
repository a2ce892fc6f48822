/*
 * Builds the About child window from group boxes and labels placed in twips, fills in its version
 * caption on load, and keeps the start-up choice in gViewAbout. onLoad shows gViewAbout in the
 * check box as its inverse, because ticked means "do not show". Each user click of the box writes
 * the inverse back, and OK only unloads the window. onUnload then tries to store gViewAbout beside
 * the program and tells the user when that fails. While gViewAbout has no value, nothing is
 * written.
 */
#include "shell/ui/frm_about.h"

#include "platform/application/program_folder.h"
#include "platform/common/number_rules.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"
#include "shell/shell_variables.h"
#include "shell/startup_road.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace rz {

namespace {

// Group box placed in twips; the labels made below are its children, so their coordinates are
// relative to the box, not the window.
QGroupBox *block(QWidget *parent, int l, int t, int w, int h)
{
    auto *b = new QGroupBox(parent);
    b->setGeometry(TwipsRect(l, t, w, h));
    return b;
}

// Word-wrapped label placed in twips; any horizontal alignment given is combined with top
// alignment, so text of several lines starts at the top of its rectangle.
QLabel *label(QWidget *parent, int l, int t, int w, int h, const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *lb = new QLabel(text, parent);
    lb->setGeometry(TwipsRect(l, t, w, h));
    lb->setAlignment(align | Qt::AlignTop);
    lb->setWordWrap(true);
    return lb;
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : ChildWindow(parent)
{
    setWindowTitle("About Redozozav");
    setFixedSize(TwipsSize(5145, 4665));
    QFont f("MS Sans Serif");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);

    QGroupBox *title = block(this, 120, 0, 4935, 1035);
    label(title, 120, 240, 4695, 255, "Redozozav 2020", Qt::AlignHCenter)->setObjectName("Label1_4");
    label(title, 120, 480, 4695, 255, "Kelvorin Computers cc", Qt::AlignHCenter)->setObjectName("Label1_0");
    // Kept so onLoad can replace the bare prefix with the prefix plus the running version.
    version_ = label(title, 1560, 720, 1815, 255, "Version: ");
    version_->setObjectName("Label1_3");

    QGroupBox *contact = block(this, 120, 1080, 3135, 975);
    label(contact, 60, 150, 3015, 645,
          "Tel: (012) 345 6789\nCell: 082 123 4567\nE-mail: support@kelvorin.co.za")
        ->setObjectName("Label3_4");
    QGroupBox *address = block(this, 3360, 1080, 1695, 975);
    label(address, 120, 120, 1335, 810, "P.O. Box 1234\nKelvorin Park\n0001")->setObjectName("Label1_5");

    QGroupBox *warning = block(this, 120, 2040, 4935, 1695);
    label(warning, 120, 150, 4695, 1455,
          "Warning: this program is protected by copyright law. Copying or distributing it, or any part of it, "
          "without the written permission of Kelvorin Computers cc is against the law and may lead to civil and "
          "criminal prosecution.");

    QGroupBox *strip = block(this, 120, 3720, 4935, 390);
    check1_ = new QCheckBox("Do not display this message again on start up", strip);
    check1_->setObjectName("Check1");
    // Wider than designed and in the regular weight: the system's bold font
    // runs wider than the designed one and would cut the caption.
    check1_->setGeometry(TwipsRect(240, 90, 4635, 270));
    QFont regular = check1_->font();
    regular.setBold(false);
    check1_->setFont(regular);
    // clicked fires only on user action, not on setChecked, so onLoad's setting of the box never
    // writes gViewAbout.
    connect(check1_, &QCheckBox::clicked, this, &frmAbout::Check1_Click);

    command1_ = new QPushButton("&OK", this);
    command1_->setObjectName("Command1");
    command1_->setAccessibleName(QStringLiteral("OK: About Redozozav")); // not Intermediary Setup's OK beside it
    command1_->setGeometry(TwipsRect(2085, 4200, 975, 300));
    connect(command1_, &QPushButton::clicked, this, &frmAbout::Command1_Click);
    setDefaultButton(command1_);
    // OK first in the tab order.
    setTabOrder(command1_, check1_);
}

Qt::WindowFlags frmAbout::mdiFrameFlags() const
{
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

void frmAbout::onLoad()
{
    // An unset gViewAbout leaves the box as built, unticked; a set one is shown inverted, so true
    // (show at start-up) gives an unticked box.
    if (gViewAbout.has_value()) check1_->setChecked(!*gViewAbout);
    version_->setText("Version: " + ProgramVersionCaption());
    command1_->setFocus();
}

void frmAbout::Check1_Click()
{
    // Ticked means do not show, so ticking stores false and unticking stores true.
    gViewAbout = !check1_->isChecked();
}

void frmAbout::Command1_Click()
{
    // Only closes the window; the choice is written in onUnload, not here.
    unloadMe();
}

void frmAbout::onUnload()
{
    QString why;
    // Writes only when gViewAbout has a value; a failure reports the file's native path and the
    // reason, but the window still closes.
    if (gViewAbout.has_value() && !WriteViewAboutSetting(*gViewAbout, &why))
        MsgBox(QString("Whether the About window shows at start-up could not be stored in %1: %2.\r\nThat file has "
                       "been left as it was.")
                   .arg(QDir::toNativeSeparators(BesideProgram(kViewAboutFileName)), why),
               MsgButtons::Ok, MsgIcon::Exclamation, kProgramTitle);
}

} // namespace rz
