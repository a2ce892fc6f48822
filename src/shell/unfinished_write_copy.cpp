#include "shell/unfinished_write_copy.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_maintenance.h"
#include "platform/db/unfinished_write.h"
#include "platform/dialogs/dialogs.h"
#include "shell/database_file_swap.h"
#include "shell/startup_road.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace rz {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// True when both files hold the same bytes (read back from the disk).
bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    if (fa.size() != fb.size()) return false;
    constexpr qint64 chunk = 1 << 20;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(chunk), y = fb.read(chunk);
        if (x.isEmpty() || x != y) return false;
    }
    return fb.atEnd();
}

QString copyError(int error)
{
    switch (error) {
    case kErrDiskFull:
        return "the disk is full";
    case kErrPermissionDenied:
        return "the program's folder cannot be written to";
    case kErrPathNotFound:
        return "the folder or the file could not be found";
    default:
        return "the disk could not be written";
    }
}

// Copies, syncs and reads back one file; empty, else why not.
QString copyChecked(const QString &from, const QString &to)
{
    if (const int error = Files().copy(from, to); error != 0) {
        Files().remove(to);
        return copyError(error);
    }
    if (!Files().sync(to) || !sameBytes(from, to)) {
        Files().remove(to);
        return "the copy could not be written to the disk whole";
    }
    return {};
}

// "<base> as found <stamp>[ (n)].<suffix>", free together with its side
// files' names.
QString freeCopyName(const QString &databasePath, const QStringList &sideFiles)
{
    const QFileInfo info(databasePath);
    const QString base = info.completeBaseName() + " as found " +
                         QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    const QString dot = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    auto taken = [&](const QString &candidate) {
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink()) return true;
        for (const QString &side : sideFiles) {
            const QString kept = candidate + side.mid(databasePath.size()) + ".kept";
            if (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink()) return true;
        }
        return false;
    };
    QString candidate = info.dir().filePath(base + dot);
    for (int n = 2; taken(candidate); ++n)
        candidate = info.dir().filePath(QString("%1 (%2)%3").arg(base, QString::number(n), dot));
    return candidate;
}

// The name a side file's copy takes beside the database's copy.
QString keptSideName(const QString &keptDatabase, const QString &databasePath, const QString &side)
{
    return keptDatabase + side.mid(databasePath.size()) + ".kept";
}

// A pair kept by an earlier start that holds exactly these files: another
// start on the same files (a database that cannot be written, a start cut
// short) adds no second copy of them.
KeptCopies earlierCopies(const QString &databasePath, const QStringList &sides)
{
    const QFileInfo info(databasePath);
    const QString dot = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    for (QDirIterator it(info.absolutePath(), {info.completeBaseName() + " as found *" + dot}, QDir::Files);
         it.hasNext();) {
        const QString candidate = it.next();
        if (QFileInfo(candidate).isSymLink() || QFileInfo(candidate).size() != info.size()) continue;
        KeptCopies kept{candidate, {}};
        for (const QString &side : sides) {
            const QString keptSide = keptSideName(candidate, databasePath, side);
            if (QFileInfo(keptSide).isSymLink() || !sameBytes(side, keptSide)) break;
            kept.sideFiles << keptSide;
        }
        if (kept.sideFiles.size() == sides.size() && sameBytes(databasePath, candidate)) return kept;
    }
    return {};
}

} // namespace

KeptCopies KeepCopiesBeforeUndo(const QString &databasePath, QString &why)
{
    why.clear();
    const QString path = QFileInfo(databasePath).absoluteFilePath();
    const QStringList sides = db::UnfinishedWriteFiles(path);
    if (sides.isEmpty() || !QFileInfo(path).isFile()) return {};
    if (KeptCopies earlier = earlierCopies(path, sides); !earlier.database.isEmpty()) return earlier;
    KeptCopies kept;
    kept.database = freeCopyName(path, sides);
    auto undo = [&] {
        for (const QString &made : kept.sideFiles) Files().remove(made);
        Files().remove(kept.database);
        return KeptCopies{};
    };
    if (why = copyChecked(path, kept.database); !why.isEmpty()) {
        kept.database.clear();
        return {};
    }
    for (const QString &side : sides) {
        const QString to = keptSideName(kept.database, path, side);
        if (why = copyChecked(side, to); !why.isEmpty()) return undo();
        kept.sideFiles << to;
    }
    // The names as well as the data, before SQLite writes to the database.
    Files().sync(QFileInfo(path).absolutePath());
    return kept;
}

namespace {

// What the check of a database found: nothing (it passes), damage, or only
// tables the program needs missing from an intact file.
struct CheckResult {
    QString problem;
    bool damaged = false;
    bool passes() const { return problem.isEmpty(); }
};

// The file as it stands on disk, side files ignored (none may be left
// beside a file checked here).
CheckResult checkDatabase(const QString &file, const QStringList &neededTables)
{
    try {
        db::Database d = db::Database::openImmutable(file);
        QStringList problems;
        for (const QSqlRecord &r : d.select("PRAGMA integrity_check")) problems << r.value(0).toString();
        if (problems != QStringList{"ok"}) return {problems.value(0, "it cannot be read"), true};
        const QStringList present = d.tables();
        QStringList missing;
        for (const QString &table : neededTables)
            if (!present.contains(table, Qt::CaseInsensitive)) missing << table;
        if (!missing.isEmpty()) return {"it lacks the tables " + missing.join(", "), false};
        return {};
    } catch (const db::DbError &e) {
        return {e.text, true};
    }
}

// Removes what is left beside the database of its side files once their
// content is kept and settled: a played WAL's index, a journal or WAL no
// longer live. False when one cannot be removed.
bool removeSideFiles(const QString &path)
{
    bool removed = true;
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString side = path + suffix;
        if (QFileInfo::exists(side) || QFileInfo(side).isSymLink()) removed = Files().remove(side) && removed;
    }
    return removed;
}

bool writable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// The files as the user is told them, one after another.
QString shownAll(const QStringList &paths, const QString &separator)
{
    QStringList names;
    for (const QString &path : paths) names << shown(path);
    return names.join(separator);
}

QString listed(const QString &database, const QStringList &sides)
{
    return shownAll(QStringList{database} + sides, "\n");
}

// Waits while another program's write is under way; false when the user
// chose to close instead. The side files are read again after each wait.
bool waitWhileInUse(const QString &path, QStringList &sides)
{
    while (!sides.isEmpty() && db::SideFilesInUse(path)) {
        const QString sideNames = shownAll(sides, " and ");
        const MsgAnswer answer =
            MsgBox(QString("The database %1 is in use by another program, which is changing it right now (its "
                           "unfinished change is in the file %2 beside it).\nRedozozav 2020 has not touched the "
                           "database or that file. Let the other program finish, or close it, then choose Retry. "
                           "Cancel closes Redozozav 2020.")
                       .arg(shown(path), sideNames),
                   MsgButtons::RetryCancel, MsgIcon::Exclamation, kStartupNoticeTitle, 2);
        if (answer != MsgAnswer::Retry) return false;
        sides = db::UnfinishedWriteFiles(path);
    }
    return true;
}

} // namespace

bool KeepUnfinishedWritesBeforeOpening(const QStringList &databasePaths, const QStringList &neededTables,
                                       AsFoundCopies *damagedBothWays)
{
    for (const QString &path : databasePaths) {
        if (!QFileInfo(path).isFile()) continue;
        QStringList sides = db::UnfinishedWriteFiles(path);
        if (!waitWhileInUse(path, sides)) return false;
        if (sides.isEmpty()) continue;
        const QString sideNames = shownAll(sides, " and ");
        QString why;
        const KeptCopies kept = KeepCopiesBeforeUndo(path, why);
        if (!writable(path)) {
            MsgBox(QString("The database %1 has an unfinished change in the file %2 beside it, but the database "
                           "cannot be written to (it is read-only for you). So that change cannot be undone and the "
                           "database cannot be mended or opened.%3\nMake the database writable for you, or ask for "
                           "help, then start Redozozav 2020 again.\n\nRedozozav 2020 will now close.")
                       .arg(shown(path), sideNames,
                            kept.database.isEmpty() ? QString()
                                                    : "\nThe database and that file are kept exactly as they were:\n" +
                                                          listed(kept.database, kept.sideFiles)),
                   MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
            return false;
        }
        if (kept.database.isEmpty()) {
            MsgBox(QString("The database %1 has an unfinished change in the file %2 beside it.\nBefore that change "
                           "is finished or undone, Redozozav 2020 keeps a copy of the database exactly as it is, but "
                           "the copy could not be made (%3).\nThe database has not been opened and nothing in it has "
                           "been changed. Make room on the disk, or make the program's folder writable, then start "
                           "Redozozav 2020 again.\n\nRedozozav 2020 will now close.")
                       .arg(shown(path), sideNames, why),
                   MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
            return false;
        }
        const QString keptNames = listed(kept.database, kept.sideFiles);
        const bool journal = sides.first().endsWith("-journal");

        // A journal whose header plainly names another file is not played at
        // all; anything else is, and the result is judged.
        const bool play = !journal || db::JournalMatches(path);
        bool played = false;
        if (play) {
            // The first open for writing plays the side file, before a
            // read-only check would stop at it.
            played = db::ErrorNumberOf([&] { db::Database::open(path).close(); }) == 0 &&
                     db::UnfinishedWriteFiles(path).isEmpty();
        }
        const CheckResult result = played ? checkDatabase(path, neededTables)
                                          : CheckResult{play ? "it could not be played" : "it is not this file's", true};
        if (result.passes() || (played && !result.damaged)) {
            // It belonged (or the file is sound and the steps after this
            // one deal with what it lacks).
            removeSideFiles(path);
            const QString what =
                journal ? QString("The last change to the database %1 was not finished: Redozozav 2020 or the "
                                  "computer may have stopped while it was being saved, or the file %2 beside it was "
                                  "left there by another copy of the database. That change has been undone.")
                        : QString("The database %1 had changes waiting in the file %2 beside it that had never been "
                                  "written into it: Redozozav 2020 or the computer may have stopped, or that file was "
                                  "left there by another copy of the database. Those changes have been written into "
                                  "the database.");
            MsgBox(what.arg(shown(path), sideNames) +
                       QString("\nBefore that, the database and that file were kept exactly as they were:\n%1\nIf "
                               "saved assessments look wrong after this start, keep these copies and ask for help "
                               "before you save anything.")
                           .arg(keptNames),
                   MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
            continue;
        }
        // Unplayed, the database is still the copy as found; the steps after
        // this one check it as they check every database.
        const CheckResult asFound = play ? checkDatabase(kept.database, neededTables) : CheckResult{};
        if (asFound.passes()) {
            // The side file did not belong: the database as found becomes the
            // database again (unchanged when the file was never played).
            if (!removeSideFiles(path)) {
                MsgBox(QString("Beside the database %1 lies the file %2, which does not belong to it, and it could "
                               "not be removed.\nThe database and that file are kept exactly as they were found:\n%3"
                               "\nMove that file out of the program's folder, then start Redozozav 2020 again."
                               "\n\nRedozozav 2020 will now close.")
                           .arg(shown(path), sideNames, keptNames),
                       MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
                return false;
            }
            if (play) {
                if (const FileStepResult back = CopyDatabaseChecked(kept.database, path); !back.ok()) {
                    MsgBox(QString("Beside the database %1 lay the file %2, which did not belong to it, and the "
                                   "database could not be put back as it was found: %3\nThe database as found and "
                                   "that file are kept exactly as they were:\n%4\nKeep these copies and ask for "
                                   "help.\n\nRedozozav 2020 will now close.")
                               .arg(shown(path), sideNames, back.why, keptNames),
                           MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
                    return false;
                }
            }
            MsgBox(QString("Beside the database %1 lay the file %2, which did not belong to it: it was left there by "
                           "another database or another program, and its changes would have damaged the database."
                           "\nThe database has been kept exactly as it was found, with every saved assessment in it, "
                           "and that file has been taken away. It was kept as:\n%3\nThe database as it was found "
                           "was also kept, as %4.")
                       .arg(shown(path), sideNames, shownAll(kept.sideFiles, "\n"), shown(kept.database)),
                   MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
            continue;
        }
        // Damaged with the side file and without it: the steps after this
        // one repair the database as it now stands, and the copy as found
        // is named as the best source of whatever the repair cannot read.
        removeSideFiles(path);
        if (damagedBothWays) damagedBothWays->insert(path, kept.database);
        MsgBox(QString("The database %1 was found with the file %2 beside it, and it is damaged both with the "
                       "changes in that file and without them. It will now be repaired.\nThe database and that file "
                       "were kept exactly as they were found:\n%3\nThe copy %4 is the best source of anything the "
                       "repair cannot read: keep it, and ask for help before you save anything.")
                   .arg(shown(path), sideNames, keptNames, shown(kept.database)),
               MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
    }
    return true;
}

} // namespace rz
