#include "files/ui/frm_browse.h"

#include "engine/assessment_variables.h"
#include "files/record_list.h"
#include "files/record_open.h"
#include "files/ui/record_picker.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"

#include <QListWidget>
#include <QPushButton>

namespace rz::files {

frmBrowse::frmBrowse(QWidget *parent)
    : FileWindow(parent)
{
    setWindowTitle("Browse Through Database.");
    setFixedSize(TwipsSize(8295, 4095));
    picker = new RecordPicker(this, 2295);
    List1 = picker->List1;
    Text1 = picker->Text1;
    Text2 = picker->Text2;
    Text3 = picker->Text3;
    cmdOk = button("cmdOk", "&OK", 2160, 3600, 1095, 375);
    cmdOk->setEnabled(false);
    cmdCancel = button("cmdCancel", "&Cancel", 4800, 3600, 1215, 375);
    setDefaultButton(cmdOk);
    setCancelButton(cmdCancel);
    setTabOrder(List1, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, &frmBrowse::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBrowse::cmdCancel_Click);
    connect(picker, &RecordPicker::doubleClicked, this, &frmBrowse::cmdOk_Click);
}

void frmBrowse::loadWindow()
{
    const QString path = g.gMainDbPath;
    QList<RecordEntry> entries;
    try {
        database_ = OpenRecordDatabase(path);
        entries = ReadRecordList(database_);
    } catch (const db::DbError &e) {
        database_.close();
        TellRecordDatabaseFailure(path, e);
        unloadMe();
        return;
    }
    if (entries.isEmpty()) {
        Beep();
        return;
    }
    picker->fill(entries);
    cmdOk->setEnabled(true);
}

void frmBrowse::unloadWindow()
{
    database_.close();
}

void frmBrowse::cmdOk_Click()
{
    const std::optional<RecordEntry> chosen = picker->picked();
    if (!chosen) {
        List1->setFocus();
        return;
    }
    g.gSelDCLNO = chosen->dclno;
    // A successful load closes this window (and lifts its lock).
    OpenSavedRecord(chosen->dclno, kName);
}

void frmBrowse::cmdCancel_Click()
{
    database_.close();
    unloadMe();
}

} // namespace rz::files
