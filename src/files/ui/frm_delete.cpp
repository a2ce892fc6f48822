#include "files/ui/frm_delete.h"

#include "engine/assessment_variables.h"
#include "files/record_delete.h"
#include "files/record_list.h"
#include "files/ui/record_picker.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/windows/window_hooks.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace rz::files {

frmDelete::frmDelete(QWidget *parent)
    : FileWindow(parent)
{
    minimiseButton_ = true;
    setWindowTitle("Delete A File");
    setFixedSize(TwipsSize(8235, 3990));
    picker = new RecordPicker(this, 2055);
    List1 = picker->List1;
    Text1 = picker->Text1;
    Text2 = picker->Text2;
    Text3 = picker->Text3;
    cmdOk = button("cmdOk", "&OK", 1920, 3480, 1095, 375);
    cmdDelete = button("cmdDelete", "&Delete", 4440, 3480, 1215, 375);
    cmdDelete->setEnabled(false);
    setTabOrder(List1, cmdOk);
    setTabOrder(cmdOk, cmdDelete);
    // OK is the window's only way out: Escape presses it.
    setCancelButton(cmdOk);

    connect(cmdOk, &QPushButton::clicked, this, &frmDelete::cmdOk_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDelete::cmdDelete_Click);
    connect(picker, &RecordPicker::doubleClicked, this, &frmDelete::cmdDelete_Click);
}

bool frmDelete::FillFileList()
{
    const QString path = g.gMainDbPath;
    QList<RecordEntry> entries;
    database_.close();
    try {
        database_ = OpenRecordDatabase(path);
        entries = ReadRecordList(database_);
    } catch (const db::DbError &e) {
        database_.close();
        TellRecordDatabaseFailure(path, e);
        unloadMe();
        return false;
    }
    if (entries.isEmpty()) {
        Beep();
        return true;
    }
    picker->fill(entries);
    g.gSelDCLNO = entries.front().dclno;
    return true;
}

void frmDelete::loadWindow()
{
    picker->mEntrySelected = 0;
    if (!FillFileList()) return;
    if (picker->count() > 0) cmdDelete->setEnabled(true);
}

void frmDelete::unloadWindow()
{
    database_.close();
}

void frmDelete::cmdDelete_Click()
{
    const std::optional<RecordEntry> chosen = picker->picked();
    if (!chosen) {
        List1->setFocus();
        return;
    }
    g.gSelDCLNO = chosen->dclno;
    // The window may close while its question or message is up (the
    // program ending): then nothing is deleted and nothing of it touched.
    const QPointer<frmDelete> self(this);
    const MsgAnswer answer = MsgBox(kDeleteQuestion, MsgButtons::YesNo, MsgIcon::None, kDeleteQuestionTitle, 1);
    if (!self) return;
    if (answer != MsgAnswer::Yes) {
        List1->setFocus();
        return;
    }
    SetBusy(true);
    try {
        DeleteSavedAssessment(database_, chosen->dclno, chosen->identity());
    } catch (const db::DbError &e) {
        SetBusy(false);
        MsgBox(QString::fromLatin1(kDeleteFailedText) + "\r\n" + e.text, MsgButtons::Ok, MsgIcon::Critical,
               kDeleteFailedTitle);
        if (!self) return;
        // The list no longer shows the database as it is: read it again.
        if (e.number == db::kErrWriteConflict) {
            picker->clear();
            if (!FillFileList()) return;
            picker->mEntrySelected = 0;
        }
        List1->setFocus();
        return;
    }
    SetBusy(false);
    picker->clear();
    if (FillFileList()) picker->mEntrySelected = 0;
}

void frmDelete::cmdOk_Click()
{
    unloadMe();
}

} // namespace rz::files
