#pragma once
// What the file commands need of other parts of the program that are not
// reachable from the core: the schedule windows' OK routines, the record
// save routines, the windows the commands open and the frame's own panels.
// The program installs them when its windows exist; tests install their own.
// An empty hook does nothing, except the two save hooks: without them the
// records' own save routines run.
#include <QString>

#include <functional>

namespace rz {

struct FileCommandHooks {
    // The itemise window's OK routine: takes its entries and closes it
    // (gItemiseOpen becomes 0).
    std::function<void()> commitItemise;
    // The capital-gains window's OK routine (gCGTWindowOpen becomes 0).
    std::function<void()> commitCapitalGains;

    // Insert the assessment as a new record / write it over its stored
    // record, with their own no-surname message; true when the record was
    // written. A database failure may also be thrown as rz::db::DbError.
    std::function<bool()> saveNew;
    std::function<bool()> updateSaved;

    // Empties the Temp itemise tables of the main database (default: the
    // itemised-row store).
    std::function<void()> clearTempItemise;

    // Shows a window of the frame (created on first use) at a position in
    // twips, or only beeps when it is minimised.
    std::function<void(const QString &name, int leftTwips, int topTwips)> showWindow;
    // Opens an import window: creates it (its load may give up and close
    // it again) and, when it is still open, shows it at (0, 0).
    std::function<void(const QString &name)> openImportWindow;
    // Places the intermediary setup window in the frame and shows it.
    std::function<void()> showIntermediarySetup;

    // The frame: hide the status bar's result panels; close the help window.
    std::function<void()> hideResultPanels;
    std::function<void()> closeHelpWindow;
};

// Empties the Temp itemise tables: the hook when one is installed, else the
// itemised-row store's own routine. 0, or the database error number that
// stopped it.
int RunClearTempItemise();

// Replaces every hook (empty members: nothing happens).
void SetFileCommandHooks(FileCommandHooks hooks);
// The installed hooks, for filling in one member at a time.
FileCommandHooks &InstalledFileCommandHooks();

} // namespace rz
