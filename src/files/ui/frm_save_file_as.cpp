#include "files/ui/frm_save_file_as.h"

#include "engine/assessment_variables.h"
#include "files/save_as.h"
#include "platform/ui/twips.h"
#include "platform/windows/window_hooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace rz::files {

namespace {

// Left, width of the four reference boxes, and the left of the "/" after
// each of the first three.
constexpr int kRefLeft[4] = {2280, 2970, 3600, 4080};
constexpr int kRefWidth[4] = {540, 450, 380, 280};
constexpr int kSlashLeft[3] = {2865, 3465, 3975};

} // namespace

frmSaveFileAs::frmSaveFileAs(QWidget *parent)
    : FileWindow(parent)
{
    setWindowTitle("Save File As...");
    setFixedSize(TwipsSize(6870, 2385));

    QLabel *l3 = MakeCaption(this, "Last Name              :", 240, 240, 1935, 255);
    Text1 = MakeTextBox(this, l3, 50, 2280, 240, 3375, 285);
    QLabel *l0 = MakeCaption(this, "Title and Initials      :", 240, 600, 1935, 255);
    Text2 = MakeTextBox(this, l0, 20, 2280, 600, 2055, 285);
    QLabel *l1 = MakeCaption(this, "Reference Number  :", 240, 960, 1935, 255);
    for (int i = 0; i < 4; ++i) {
        QLineEdit *box = MakeTextBox(this, l1, kReferencePartWidths[i], kRefLeft[i], 960, kRefWidth[i], 285);
        box->setObjectName(QStringLiteral("txtTaxRefNew_%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip("Please enter numbers only");
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
        if (i > 0) box->setAccessibleName(QStringLiteral("Reference Number part %1").arg(i + 1));
        txtTaxRefNew[static_cast<std::size_t>(i)] = box;
    }
    // The caption names the first box.
    l1->setBuddy(txtTaxRefNew[0]);
    txtTaxRefNew[0]->setAccessibleName("Reference Number");
    for (int i = 0; i < 3; ++i) {
        QLabel *slash = MakeCaption(this, "/", kSlashLeft[i], 975, 135, 255);
        QFont f = slash->font();
        f.setPointSizeF(9.75);
        slash->setFont(f);
    }
    QLabel *l2 = MakeCaption(this, "Description             :", 240, 1320, 1935, 255);
    Text4 = MakeTextBox(this, l2, 40, 2280, 1320, 4335, 285);
    Text1->setObjectName("Text1");
    Text2->setObjectName("Text2");
    Text4->setObjectName("Text4");

    cmdOk = button("cmdOk", "&OK", 600, 1800, 975, 375);
    cmdEdit = button("cmdEdit", "&Edit", 2880, 1800, 975, 375);
    cmdCancel = button("cmdCancel", "&Cancel", 5280, 1800, 975, 375);

    QWidget *order[] = {Text1, Text2, txtTaxRefNew[0], txtTaxRefNew[1], txtTaxRefNew[2], txtTaxRefNew[3],
                        Text4, cmdOk, cmdEdit, cmdCancel};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(cmdOk, &QPushButton::clicked, this, &frmSaveFileAs::cmdOk_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmSaveFileAs::cmdEdit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSaveFileAs::cmdCancel_Click);
    setCancelButton(cmdCancel);
}

void frmSaveFileAs::loadWindow()
{
    Text1->setText(g.gSurname);
    Text2->setText(g.gPERS2);
    Text4->setText(g.gDESC);
    // The reference number shows when it is one of ten digits.
    const QStringList parts = ReferenceParts(g.gPERS3);
    for (int i = 0; i < 4; ++i) txtTaxRefNew[static_cast<std::size_t>(i)]->setText(parts.value(i));
}

void frmSaveFileAs::cmdOk_Click()
{
    SaveAsEntry entry{Text1->text(), Text2->text(), Text4->text(), {}};
    for (QLineEdit *box : txtTaxRefNew) entry.referenceParts << box->text();
    switch (SaveAssessmentAs(entry)) {
    case SaveAsResult::Saved:
        unloadMe();
        SetBusy(false);
        return;
    case SaveAsResult::NoSurname:
        Text1->setFocus();
        return;
    case SaveAsResult::ReferenceIncomplete:
        for (int i = 0; i < 4; ++i) {
            QLineEdit *box = txtTaxRefNew[static_cast<std::size_t>(i)];
            if (box->text().size() != kReferencePartWidths[i]) {
                box->setFocus();
                return;
            }
        }
        txtTaxRefNew[0]->setFocus();
        return;
    case SaveAsResult::Failed:
        // Told already; the window stays open with the edits.
        return;
    }
}

void frmSaveFileAs::cmdEdit_Click()
{
    Text1->setFocus();
}

void frmSaveFileAs::cmdCancel_Click()
{
    unloadMe();
}

} // namespace rz::files
