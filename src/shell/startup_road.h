#pragma once
// The database side of start-up, in the order the program runs it, without
// any window: the database paths, the main database opened, created,
// repaired or upgraded, the options row read, the header and footer lines
// copied into the print database, the settings database's unit-trust table,
// the default practitioner, the Temp tables emptied and the show-About
// setting. The frame runs these around its own steps (painting, the reset,
// the summary panel, the disclaimer and About windows).
//
// A step that cannot go on tells the user why, naming the file, through the
// message seam, and returns false: start-up then ends cleanly.
#include "platform/db/connection_reuse.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace rz {

inline constexpr const char *kPrintDbFile = "CRYSPRIN.mdb";
inline constexpr const char *kFormGenDbFile = "FormGen.mdb";
inline constexpr const char *kStartupFailureTitle = "Redozozav 2020 Cannot Start";
inline constexpr const char *kStartupNoticeTitle = "Redozozav 2020";
// The schema level a completed start-up leaves in DefInvOpt.UpDateDB.
inline constexpr std::int16_t kCurrentSchemaLevel = 3;

// The main and settings database paths beside the program (also the print
// pipeline's copy of the print path).
void SetMainDatabasePaths();
void SetPrintDatabasePaths();

// Opens the main database, each step before anything writes to it:
// refuses a name that is not an ordinary file (a pipe, a folder, a link to
// nowhere); keeps a copy of the file and of an unfinished write beside it
// (a hot journal, a WAL file with frames) before SQLite plays that write,
// and puts the file back as found when the write did not belong; when the
// file is missing, puts back what a repair cut short left (its finished
// work file, else its damaged copy), or offers back a complete copy found
// beside it (the backup or a work file), or creates it with its schema,
// header/footer row and options row; runs the full integrity check,
// rebuilds indexes that alone disagree with their tables and repairs any
// other damage (a file read-only for the user is never replaced); keeps aside
// a file that is not a database, or another program's database, and makes
// a new one; removes triggers and views after keeping the file as found;
// makes missing tables; tells a file that is read-only for the user. The
// user is told where every file kept aside is. Given shared, the last step
// (which neither renames nor replaces the file) puts a connection reuse of
// the file there, for the steps after it to share.
bool OpenOrCreateMainDatabase(std::optional<db::ConnectionReuse> *shared = nullptr);

// The settings and print databases through the full integrity check:
// indexes that alone disagree with their tables are rebuilt; any other
// damage is repaired (the damaged file kept whole, the user told where; a
// copy as found in asFound named as the best source of lost rows); a file
// of which nothing can be read is kept aside under a new name.
void CheckShippedDatabases(const QHash<QString, QString> &asFound = {});

// Reads the options row into gUpdateDbLevel, gDisclaimerAccepted and
// gStoredVerNum; a row lacking a column gets the schema completed and its
// values rewritten (OffIntRate 15); a table without its row gets the row.
bool ReadOptionsRow();

// Reads the level again and, below 3, completes the schema, the
// header/footer row and lines, and stores level 3 (gUpdateDbLevel keeps the
// level read).
bool UpgradeMainDatabase();

// The header and footer lines into memory and into the print database; a
// missing row in either database is added (the user is told); a missing
// print database ends start-up.
bool CopyHeaderFooterLines();

// The settings database's UnitTrusts table, created when missing. A missing
// settings file is told to the user and start-up goes on.
void EnsureSettingsDatabase();

// gDefPractNo, gDefPracTelNoDialCode, gDefPracTelNo ("" for Null).
void ReadDefaultPractitioner();

// Empties the Temp twins and clears the save bookkeeping.
void ClearStartupState();

// Steps before the reset and after it, each in its order; false ends
// start-up (the reason has been shown). The steps before the reset are the
// paths, then the checks; the checks only read, repair and write files and
// ask through the message seam, so they may run on a worker thread once the
// paths are set.
bool RunStartupBeforeReset();
void SetStartupDatabasePaths();
// Once the main database stands, the work files cut-short commands left are
// cleared (see leftover_work_files.h).
// Given shared, the connection the checks share to the main database is
// kept there after they end: no later step renames or replaces the file,
// so the steps after the reset may share it too.
bool RunStartupChecksBeforeReset(std::optional<db::ConnectionReuse> *shared = nullptr);
bool RunStartupAfterReset();

// The disclaimer is asked when it has never been accepted, or when the
// running version's number is above the one stored with the acceptance.
bool DisclaimerNeeded(double runningVersionNumber, std::int16_t storedVerNum, std::int16_t accepted);

// Stores the acceptance with the running version's number in the options
// row; an empty text, else why it failed.
QString StoreDisclaimerAcceptance(const QString &mainDbPath);

// The show-About setting: a small text file beside the program holding
// "True" or "False". No file yet gives True; another content, no value.
inline constexpr const char *kViewAboutFileName = "ViewAbout.txt";
std::optional<bool> ReadViewAboutSetting();
// False when it could not be written; `why` then says why.
bool WriteViewAboutSetting(bool show, QString *why = nullptr);

// Removes what writes of the small files beside the program (a remembered
// path, the work-file list, a setting) that were killed midway left.
void ClearUnfinishedSmallFileWritesBesideProgram();

} // namespace rz
