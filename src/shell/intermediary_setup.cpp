/*
 * Keeps the intermediary's details in three variables, reads them from the main database's
 * intermediary table and writes them back. Loading reads the first row. Storing edits the last
 * row, or adds one to an empty table, inside one transaction. At start-up the user is prompted and
 * the setup window opened when no row exists. Both entry points open the window only through the
 * installed file-command hook, so nothing is shown when that hook is empty.
 */
#include "shell/intermediary_setup.h"

#include "engine/assessment_variables.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/window_hooks.h"
#include "shell/file_command_hooks.h"

namespace rz {

QString gIntermediaryInitials;
QString gIntermediarySurname;
QString gIntermediaryCode;

namespace {
void showSetupWindow()
{
    if (InstalledFileCommandHooks().showIntermediarySetup) InstalledFileCommandHooks().showIntermediarySetup();
}
} // namespace

StoredIntermediary LoadIntermediaryDetails(QString *why)
{
    try {
        db::Database main = db::Database::open(g.gMainDbPath);
        db::TableCursor table = main.openTable(kIntermediaryTable);
        if (table.recordCount() == 0) return StoredIntermediary::None;
        table.moveFirst();
        gIntermediaryInitials = table.textOrEmpty(kIntermediaryInitialsColumn);
        gIntermediarySurname = table.textOrEmpty(kIntermediarySurnameColumn);
        gIntermediaryCode = table.textOrEmpty(kIntermediaryCodeColumn);
        return StoredIntermediary::Loaded;
    } catch (const db::DbError &e) {
        // Only a failure with a non-null pointer writes to why; a successful load or an empty
        // table leaves it as the caller set it.
        if (why) *why = e.text;
        return StoredIntermediary::Unreadable;
    }
}

QString StoreIntermediaryDetails()
{
    try {
        db::Database main = db::Database::open(g.gMainDbPath);
        main.inTransaction([&] {
            db::TableCursor table = main.openTable(kIntermediaryTable);
            if (table.recordCount() == 0) {
                table.addNew();
            } else {
                // Edits the last row while loading reads the first; with the single row the table
                // keeps, these are the same row.
                table.moveLast();
                table.edit();
            }
            // Each value is cut to its column size: a surname of 60 characters is stored as its
            // first 50, and the variable itself keeps all 60.
            table.setValue(kIntermediaryInitialsColumn, gIntermediaryInitials.left(kIntermediaryInitialsSize));
            table.setValue(kIntermediarySurnameColumn, gIntermediarySurname.left(kIntermediarySurnameSize));
            table.setValue(kIntermediaryCodeColumn, gIntermediaryCode.left(kIntermediaryCodeSize));
            table.update();
        });
        return {};
    } catch (const db::DbError &e) {
        return e.text;
    }
}

void VH_Intermediary_Setup()
{
    QString why;
    switch (LoadIntermediaryDetails(&why)) {
    case StoredIntermediary::Loaded:
        return;
    case StoredIntermediary::None:
        MsgBox(kIntermediaryPrompt);
        showSetupWindow();
        return;
    case StoredIntermediary::Unreadable:
        // The details are for archiving only: start-up goes on without them.
        MsgBox("The intermediary details could not be read.\r\n" + why, MsgButtons::Ok, MsgIcon::Exclamation,
               kIntermediaryFailedTitle);
        return;
    }
}

void VHIntermediarySetup_Click()
{
    SetBusy(true);
    showSetupWindow();
    SetBusy(false);
}

} // namespace rz
