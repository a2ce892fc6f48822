#include "import/ui/import_window.h"

#include "platform/ui/twips.h"
#include "shell/file_command_hooks.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

namespace rz::import {

ImportWindow::ImportWindow(SourceKind kind, QWidget *parent)
    : files::FileWindow(parent), session(kind)
{
    setWindowTitle(TextsOf(kind).windowTitle);
    setFixedSize(TwipsSize(8310, 4560));

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setGeometry(TwipsRect(120, 120, 8055, 1815));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setAccessibleName(kind == SourceKind::Sister ? "Deceased persons' records" : "Assessments");

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(TwipsRect(120, 2160, 8055, 1335));
    QLabel *l0 = files::MakeCaption(Frame1, "Initials && surname    :", 120, 240, 2010, 255);
    QLabel *l1 = files::MakeCaption(Frame1, "Reference Number  :", 120, 600, 1935, 255);
    QLabel *l2 = files::MakeCaption(Frame1, "Description             :", 120, 960, 1935, 255);
    Text1 = files::MakeTextBox(Frame1, l0, 32767, 2160, 240, 5535, 285);
    Text2 = files::MakeTextBox(Frame1, l1, 32767, 2160, 600, 2295, 285);
    Text3 = files::MakeTextBox(Frame1, l2, 32767, 2160, 960, 4335, 285);
    for (QLineEdit *t : {Text1, Text2, Text3}) t->setReadOnly(true);
    Text1->setObjectName("Text1");
    Text2->setObjectName("Text2");
    Text3->setObjectName("Text3");

    cmdImpSelAss = button("cmdImpSelAss", "&Import a selected assessment", 360, 3720, 3015, 495);
    cmdImpSelAss->setEnabled(false);
    cmdLocateDB = button("cmdLocateDB", "&Locate Database", 3840, 3720, kind == SourceKind::Sister ? 2295 : 2055, 495);
    cmdCancel = button("cmdCancel", "&Cancel", kind == SourceKind::Sister ? 6600 : 6480, 3720, 1215, 495);
    setCancelButton(cmdCancel);
    setTabOrder(List1, cmdImpSelAss);
    setTabOrder(cmdImpSelAss, cmdLocateDB);
    setTabOrder(cmdLocateDB, cmdCancel);

    // A click or a keyboard move selects; the focus alone does not.
    connect(List1, &QListWidget::itemSelectionChanged, this, &ImportWindow::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) {
        List1_Click();
        cmdImpSelAss_Click();
    });
    connect(cmdImpSelAss, &QPushButton::clicked, this, &ImportWindow::cmdImpSelAss_Click);
    connect(cmdLocateDB, &QPushButton::clicked, this, &ImportWindow::cmdLocateDB_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ImportWindow::cmdCancel_Click);

    if (kind == SourceKind::LastYear) {
        Frame3 = new QFrame(this);
        Frame3->setObjectName("Frame3");
        Frame3->setGeometry(TwipsRect(0, 0, 8295, 4575));
        Frame3->setAutoFillBackground(true);
        auto *label4 = new QLabel(
            "Importing the complete database from the previous year means that all the assessment/data in the "
            "previous year database will be ADDED to the assessments already existing in this current database.  It "
            "follows that, if you execute this procedure more than once then you will have duplicates, or even "
            "triplicates, of all assessments in this current database.  Please see the ZizAvaz Contents menu option "
            "for Importing previous years data.",
            Frame3);
        label4->setObjectName("Label4");
        label4->setWordWrap(true);
        label4->setGeometry(TwipsRect(240, 240, 7815, 2295));
        QFont f12 = font();
        f12.setPointSizeF(12);
        label4->setFont(f12);
        auto *label51 = new QLabel(
            "PLEASE ENSURE THAT YOU ARE IMPORTING DATA FROM THE LATEST VERSION OF REDOZOZAV 2019.", Frame3);
        label51->setObjectName("Label5_1");
        label51->setWordWrap(true);
        label51->setGeometry(TwipsRect(120, 2400, 8055, 855));
        QFont f135 = font();
        f135.setPointSizeF(13.5);
        label51->setFont(f135);
        QPalette red = label51->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        label51->setPalette(red);
        auto *label50 = new QLabel("DO YOU WANT TO CONTINUE?", Frame3);
        label50->setObjectName("Label5_0");
        label50->setGeometry(TwipsRect(1980, 3360, 4695, 375)); // room for the whole line at its size
        label50->setFont(f135);
        Command1 = new QPushButton("Con&tinue", Frame3);
        Command1->setObjectName("Command1");
        Command1->setGeometry(TwipsRect(1320, 3960, 1815, 495));
        Command2 = new QPushButton("&Cancel", Frame3);
        Command2->setObjectName("Command2");
        // Told apart from the window's own Cancel by the question it answers.
        Command2->setAccessibleName("Cancel: do you want to continue?");
        Command2->setGeometry(TwipsRect(4920, 3960, 1695, 495));
        connect(Command1, &QPushButton::clicked, this, [this] {
            Frame3->hide();
            List1->setFocus();
        });
        connect(Command2, &QPushButton::clicked, this, [this] { unloadMe(); });
        addPanel(Frame3, Command2);
        Frame3->raise();
    }
}

void ImportWindow::loadWindow()
{
    if (!session.load()) {
        unloadMe();
        return;
    }
    showSession();
    if (Frame3) Command1->setFocus();
}

void ImportWindow::unloadWindow()
{
    session.close();
}

void ImportWindow::showSession()
{
    List1->blockSignals(true);
    List1->clear();
    for (const ListEntry &e : session.entries()) List1->addItem(e.rowText());
    List1->setCurrentRow(-1);
    List1->clearSelection();
    List1->blockSignals(false);
    cmdImpSelAss->setEnabled(session.importEnabled());
    showDetails();
}

void ImportWindow::showDetails()
{
    const auto &d = session.details();
    Text1->setText(d ? d->name() : QString());
    Text2->setText(d ? d->reference : QString());
    Text3->setText(d ? d->description : QString());
}

void ImportWindow::List1_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty()) return;
    const int row = List1->row(selected.first());
    session.selectRow(row);
    showDetails();
}

void ImportWindow::cmdImpSelAss_Click()
{
    switch (session.importSelected()) {
    case ImportSession::ImportOutcome::NothingSelected:
        List1->setFocus();
        return;
    case ImportSession::ImportOutcome::Failed:
        return;
    case ImportSession::ImportOutcome::Imported:
        break;
    }
    const auto show = InstalledFileCommandHooks().showWindow;
    unloadMe();
    if (show) show("frmPersDetails", 0, 0);
}

void ImportWindow::cmdLocateDB_Click()
{
    if (!session.locate()) {
        unloadMe();
        return;
    }
    showSession();
}

void ImportWindow::cmdCancel_Click()
{
    session.close();
    unloadMe();
}

} // namespace rz::import
