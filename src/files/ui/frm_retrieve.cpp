#include "files/ui/frm_retrieve.h"

#include "engine/assessment_variables.h"
#include "files/record_open.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rz::files {

frmRetrieve::frmRetrieve(QWidget *parent)
    : FileWindow(parent)
{
    setWindowTitle("Retrieve A Saved Assessment");
    setFixedSize(TwipsSize(8235, 2595));

    QLabel *l3 = MakeCaption(this, "Surname                 :", 840, 240, 1935, 255);
    Text1 = MakeTextBox(this, l3, 25, 2880, 240, 3375, 285);
    QLabel *l0 = MakeCaption(this, "Title and Initials      :", 840, 600, 1935, 255);
    Text2 = MakeTextBox(this, l0, 8, 2880, 600, 1335, 285);
    QLabel *l1 = MakeCaption(this, "Reference Number  :", 840, 960, 1935, 255);
    Text3 = MakeTextBox(this, l1, 20, 2880, 960, 2055, 285);
    QLabel *l2 = MakeCaption(this, "Description             :", 840, 1320, 1935, 255);
    Text4 = MakeTextBox(this, l2, 40, 2880, 1320, 4335, 285);
    int n = 0;
    for (QLineEdit *t : {Text1, Text2, Text3, Text4}) t->setObjectName(QStringLiteral("Text%1").arg(++n));
    for (QWidget *w : std::initializer_list<QWidget *>{l0, Text2, l1, Text3, l2, Text4}) w->setEnabled(false);

    cmdSearch = button("cmdSearch", "&Search", 480, 1920, 975, 375);
    cmdPrevious = button("cmdPrevious", "&Previous", 1920, 1920, 1095, 375);
    cmdNext = button("cmdNext", "&Next", 3480, 1920, 975, 375);
    cmdOk = button("cmdOk", "&OK", 5040, 1920, 975, 375);
    cmdCancel = button("cmdCancel", "&Cancel", 6480, 1920, 975, 375);
    setCancelButton(cmdCancel);
    for (QPushButton *b : {cmdSearch, cmdPrevious, cmdNext, cmdOk}) b->setEnabled(false);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, cmdSearch);
    setTabOrder(cmdSearch, cmdPrevious);
    setTabOrder(cmdPrevious, cmdNext);
    setTabOrder(cmdNext, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    // Typed or written by a find: Search is there while the box holds a
    // character (blanks count).
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &t) { cmdSearch->setEnabled(!t.isEmpty()); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmRetrieve::cmdSearch_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmRetrieve::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmRetrieve::cmdPrevious_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmRetrieve::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRetrieve::cmdCancel_Click);
}

void frmRetrieve::giveUp(const QString &path, const db::DbError &error)
{
    search_.close();
    TellRecordDatabaseFailure(path, error);
    unloadMe();
}

void frmRetrieve::cmdSearch_Click()
{
    const QString path = g.gMainDbPath;
    RecordSearch::Result result;
    try {
        result = search_.search(path, Text1->text());
    } catch (const db::DbError &e) {
        giveUp(path, e);
        return;
    }
    switch (result) {
    case RecordSearch::Result::EmptyTable:
        Beep();
        return;
    case RecordSearch::Result::NoMatch:
        MsgBox(kNoMatchText, MsgButtons::Ok, MsgIcon::None, kNoMatchTitle);
        Text1->setFocus();
        return;
    case RecordSearch::Result::Found:
        showRecord();
        for (QPushButton *b : {cmdOk, cmdPrevious, cmdNext}) b->setEnabled(true);
        return;
    }
}

void frmRetrieve::showRecord()
{
    const RecordEntry &e = search_.shown();
    Text1->setText(e.surname);
    Text2->setText(e.initials);
    Text3->setText(e.reference);
    Text4->setText(e.description);
    g.gSelDCLNO = e.dclno;
}

void frmRetrieve::cmdNext_Click()
{
    try {
        if (search_.next()) showRecord();
    } catch (const db::DbError &e) {
        giveUp(g.gMainDbPath, e);
    }
}

void frmRetrieve::cmdPrevious_Click()
{
    try {
        if (search_.previous()) showRecord();
    } catch (const db::DbError &e) {
        giveUp(g.gMainDbPath, e);
    }
}

void frmRetrieve::cmdOk_Click()
{
    if (!search_.hasShown()) {
        Text1->setFocus();
        return;
    }
    const double dclno = search_.shown().dclno;
    g.gSelDCLNO = dclno;
    // A successful load closes this window (and lifts its lock).
    OpenSavedRecord(dclno, kName);
}

void frmRetrieve::cmdCancel_Click()
{
    unloadMe();
}

void frmRetrieve::unloadWindow()
{
    search_.close();
}

} // namespace rz::files
