#include "shell/unfinished_write_copy.h"

#include "platform/common/file_copy.h"
#include "platform/common/ordinary_file.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_maintenance.h"
#include "platform/db/unfinished_write.h"
#include "platform/dialogs/dialogs.h"
#include "shell/database_file_swap.h"
#include "shell/startup_road.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlRecord>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

namespace {

// A copy under way; renamed to its kept name once whole.
constexpr const char *kPartSuffix = ".part";
// The copy on which a side file is played and the result checked, beside
// the database, before the result takes the database's name.
constexpr const char *kScratchSuffix = ".playing";

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The room a file's data takes on the disk (a sparse file's holes take none).
QString dataSize(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return "?";
    return QLocale::c().formattedDataSize(qint64(st.st_blocks) * 512, 1, QLocale::DataSizeTraditionalFormat);
}

bool isSideFile(const QString &path)
{
    return path.endsWith("-journal") || path.endsWith("-wal");
}

QString copyError(int error, const QString &from)
{
    switch (error) {
    case kErrDiskFull:
        // The side file, not the database, may be what takes the room.
        if (isSideFile(from))
            return QString("the disk is full: there is no room for a copy of the file %1 beside it, which holds "
                           "%2 of data")
                .arg(shown(from), dataSize(from));
        return "the disk is full";
    case kErrPermissionDenied:
        return "the program's folder cannot be written to";
    case kErrPathNotFound:
        return "the folder or the file could not be found";
    default:
        return "the disk could not be read or written";
    }
}

// Copies, syncs and reads back one file; empty, else why not.
QString copyChecked(const QString &from, const QString &to)
{
    if (const int error = Files().copy(from, to); error != 0) {
        Files().remove(to);
        return copyError(error, from);
    }
    if (!Files().sync(to) || !SameBytes(from, to)) {
        Files().remove(to);
        return "the disk could not be read or written: the copy could not be read back whole";
    }
    return {};
}

// The as-found copies of the database beside it whose names end in `ending`.
QStringList asFoundCopies(const QString &databasePath, const QString &ending)
{
    const QFileInfo info(QFileInfo(databasePath).absoluteFilePath());
    QStringList found;
    for (QDirIterator it(info.absolutePath(), {info.completeBaseName() + " as found *" + ending}, QDir::Files);
         it.hasNext();)
        found << it.next();
    return found;
}

// The database's own ending (".Mdb"), for its copies to keep.
QString dottedSuffix(const QString &databasePath)
{
    const QString suffix = QFileInfo(databasePath).suffix();
    return suffix.isEmpty() ? QString() : "." + suffix;
}

// "<base> as found <stamp>[ (n)].<suffix>", free together with its side
// files' names.
QString freeCopyName(const QString &databasePath, const QStringList &sideFiles)
{
    const QFileInfo info(databasePath);
    const QString base = info.completeBaseName() + " as found " +
                         QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    const QString dot = dottedSuffix(databasePath);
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

// A pair kept by an earlier start of the same unfinished change: another
// start on the same files (a database that cannot be written, a start cut
// short) adds no second copy of them. Its side copies hold exactly these
// side files, and either its database copy holds the database (side copies
// that start had not made yet go to `toMake`) or every side copy is there:
// the database may then have had the change played into it by the start
// cut short, and the pair still holds it as found.
KeptCopies earlierCopies(const QString &databasePath, const QStringList &sides, QStringList &toMake)
{
    for (const QString &candidate : asFoundCopies(databasePath, dottedSuffix(databasePath))) {
        if (QFileInfo(candidate).isSymLink()) continue;
        KeptCopies kept{candidate, {}};
        QStringList missing;
        bool same = true;
        for (const QString &side : sides) {
            const QString keptSide = keptSideName(candidate, databasePath, side);
            const QFileInfo keptInfo(keptSide);
            if (!keptInfo.exists() && !keptInfo.isSymLink()) {
                missing << side;
                continue;
            }
            if (keptInfo.isSymLink() || !SameBytes(side, keptSide)) {
                same = false;
                break;
            }
            kept.sideFiles << keptSide;
        }
        if (!same) continue;
        if (missing.isEmpty()) return kept;
        if (!SameBytes(databasePath, candidate)) continue;
        toMake = missing;
        return kept;
    }
    toMake = sides;
    return {};
}

} // namespace

KeptCopies KeepCopiesBeforeUndo(const QString &databasePath, QString &why)
{
    why.clear();
    const QString path = QFileInfo(databasePath).absoluteFilePath();
    const QStringList sides = db::UnfinishedWriteFiles(path);
    if (sides.isEmpty() || !QFileInfo(path).isFile()) return {};
    QStringList toMake;
    KeptCopies kept = earlierCopies(path, sides, toMake);
    if (!kept.database.isEmpty() && toMake.isEmpty()) return kept;
    // A pair an earlier start began is completed rather than made twice.
    const bool resumed = !kept.database.isEmpty();
    if (!resumed) kept.database = freeCopyName(path, sides);
    QStringList made;
    auto undo = [&] {
        for (const QString &copy : made) Files().remove(copy);
        if (!resumed) Files().remove(kept.database);
        return KeptCopies{};
    };
    // Each copy is made under a work name and renamed once whole: a start
    // cut short never leaves a part copy under a kept name.
    auto keep = [&](const QString &from, const QString &to) {
        const QString part = to + kPartSuffix;
        // One left by a start cut short is never a whole copy.
        if (QFileInfo::exists(part)) Files().remove(part);
        if (why = copyChecked(from, part); !why.isEmpty()) return false;
        if (!Files().rename(part, to)) {
            Files().remove(part);
            why = "the copy could not be given its name";
            return false;
        }
        return true;
    };
    if (!resumed && !keep(path, kept.database)) return {};
    for (const QString &side : toMake) {
        const QString to = keptSideName(kept.database, path, side);
        if (!keep(side, to)) return undo();
        made << to;
    }
    kept.sideFiles.clear();
    for (const QString &side : sides) kept.sideFiles << keptSideName(kept.database, path, side);
    // The names as well as the data, before anything else is done.
    Files().sync(QFileInfo(path).absolutePath());
    return kept;
}

QString NewestAsFoundCopy(const QString &databasePath)
{
    QStringList found = asFoundCopies(databasePath, dottedSuffix(databasePath));
    // The names carry their date stamp, so the last in order is the newest.
    std::sort(found.begin(), found.end());
    return found.isEmpty() ? QString() : found.last();
}

namespace {

// What the check of a database found: nothing (it passes), damage, or only
// tables the program needs missing from an intact file.
struct CheckResult {
    QString problem;
    bool damaged = false;
    // The disk could not be read: the file may be sound, nothing is judged.
    bool unreadable = false;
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
        // An open that fails on a file just copied is the disk's fault too.
        return {e.text, true, e.number == db::kErrDiskIO || e.number == db::kErrCannotOpen};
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

// The side files another program's write may be using right now: those
// with an unfinished write, and a journal whose header is not written yet.
QStringList liveSideFiles(const QString &path)
{
    QStringList found = db::UnfinishedWriteFiles(path);
    const QFileInfo journal(path + "-journal");
    if (journal.isFile() && journal.size() > 0 && !found.contains(journal.filePath())) found << journal.filePath();
    return found;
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
        sides = liveSideFiles(path);
    }
    return true;
}

// A side file that is not an ordinary readable file (a folder, a link, a
// device, a pipe, one the user may not read): SQLite would stop at it with
// an error that blames the database. Empty, else what it is.
QString oddSideFile(const QString &side)
{
    const QByteArray name = QFile::encodeName(side);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode))
        return QString("is not an ordinary file: it is a link to %1").arg(shown(QFileInfo(side).symLinkTarget()));
    if (const QString kind = OddNameKind(side); !kind.isEmpty()) return "is not an ordinary file: it is " + kind;
    if (::access(name.constData(), R_OK) != 0) return "cannot be read (it is not readable for you)";
    return {};
}

// Tells the user of an odd side file beside the database, which is left
// untouched; false when there is one.
bool refuseOddSideFiles(const QString &path)
{
    for (const QString &suffix : SideFileEndings()) {
        const QString side = path + suffix;
        const QString kind = oddSideFile(side);
        if (kind.isEmpty()) continue;
        MsgBox(QString("Beside the database %1 lies %2, which %3. A database's unfinished change is kept "
                       "under that name, and this one cannot be used, so the database cannot be opened.\nThe "
                       "database has not been opened or changed. Move %2 out of the program's folder (or, when it "
                       "is yours, give it another name), then start Redozozav 2020 again.\n\nRedozozav 2020 will "
                       "now close.")
                   .arg(shown(path), shown(side), kind),
               MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
        return false;
    }
    return true;
}

QString scratchOf(const QString &path)
{
    return path + kScratchSuffix;
}

// Part copies as found, left by a start cut short: never whole.
void removeLeftoverParts(const QString &path)
{
    for (const QString &part : asFoundCopies(path, kPartSuffix)) Files().remove(part);
}

// The scratch copy and anything beside it (left by a start cut short).
void removeScratch(const QString &path)
{
    const QString scratch = scratchOf(path);
    removeSideFiles(scratch);
    if (QFileInfo::exists(scratch) || QFileInfo(scratch).isSymLink()) Files().remove(scratch);
}

// A journal SQLite would not play (its header never completed), left by a
// write that stopped at once: nothing of it reached the database, so it is
// removed without a word; another program's is left to it.
void removeJournalNotHot(const QString &path)
{
    const QString journal = path + "-journal";
    if (!QFileInfo(journal).isFile() || db::IsHotJournal(journal) || db::SideFilesInUse(path)) return;
    Files().remove(journal);
}

// The database and the side files to play, copied together to the scratch
// name; empty, else why not.
QString copyToScratch(const QString &path, const QStringList &sides)
{
    removeScratch(path);
    const QString scratch = scratchOf(path);
    QString why = copyChecked(path, scratch);
    for (const QString &side : sides)
        if (why.isEmpty()) why = copyChecked(side, scratch + side.mid(path.size()));
    if (!why.isEmpty()) removeScratch(path);
    return why;
}

// The checked scratch copy takes the database's name in one rename; only
// then are the side files beside the database removed (played again on the
// result, they change nothing). Empty, else why the result could not take
// the name: the database and its side files are then as they were.
QString putScratchInPlace(const QString &path)
{
    const QString scratch = scratchOf(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!Files().sync(scratch)) {
        removeScratch(path);
        return "the disk could not be read or written";
    }
    if (!Files().replace(scratch, path)) {
        removeScratch(path);
        return "the program's folder could not be written to";
    }
    Files().sync(folder);
    removeSideFiles(path);
    removeScratch(path);
    Files().sync(folder);
    return {};
}

// Plays the side files on the scratch copy through one open for writing.
// 0 when played, else the error number (kErrDiskIO when something was left
// unplayed).
int playScratch(const QString &path)
{
    const QString scratch = scratchOf(path);
    const int err = db::ErrorNumberOf([&] { db::PlaySideFiles(scratch); });
    if (err != 0) return err;
    return db::UnfinishedWriteFiles(scratch).isEmpty() ? 0 : db::kErrDiskIO;
}

QString playError(int error)
{
    switch (error) {
    case db::kErrDiskFull:
        return "the disk is full";
    case db::kErrNotADatabase:
        return "the database or that file is not readable as a database";
    default:
        return "the disk could not be read or written";
    }
}

// The checked result could not take the database's name: nothing changed.
bool cannotPutInPlace(const QString &path, const QString &sideNames, const QString &keptNames, const QString &why)
{
    MsgBox(QString("The database %1 has an unfinished change in the file %2 beside it, and the database could not be "
                   "replaced by its checked, mended copy (%4).\nThe database and that file are as they were, and "
                   "copies of both were kept:\n%3\nCheck the disk and make sure the program's folder can be written "
                   "to, then start Redozozav 2020 again.\n\nRedozozav 2020 will now close.")
               .arg(shown(path), sideNames, keptNames, why),
           MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
    return false;
}

// A side file that did not belong could not be removed: the user is told
// what is kept where and how to go on. Always false.
bool cannotRemoveForeign(const QString &path, const QString &sideNames, const QString &keptNames)
{
    MsgBox(QString("Beside the database %1 lies the file %2, which does not belong to it, and it could not be "
                   "removed.\nThe database and that file are kept exactly as they were found:\n%3\nMove that "
                   "file out of the program's folder, then start Redozozav 2020 again.\n\nRedozozav 2020 will "
                   "now close.")
               .arg(shown(path), sideNames, keptNames),
           MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
    return false;
}

// True when the side files beside the database can be taken away (its
// folder may be written to).
bool sideFilesRemovable(const QString &path)
{
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK | X_OK) == 0;
}

// Tells the user why the side files go and where they are kept, then takes
// them away: a start stopped in between finds them again and tells again,
// so a side file never goes untold. False (the user told) when one cannot
// be removed; the database is as it was found either way.
bool tellThenRemove(const QString &path, const QString &sideNames, const QString &keptNames, const QString &told)
{
    if (!sideFilesRemovable(path)) return cannotRemoveForeign(path, sideNames, keptNames);
    MsgBox(told, MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
    if (!removeSideFiles(path)) return cannotRemoveForeign(path, sideNames, keptNames);
    Files().sync(QFileInfo(path).absolutePath());
    return true;
}

// Tells `why` the side files go, and where they and the database as found
// were kept, then removes them. False (the user told) when one cannot be
// removed.
bool setAside(const QString &path, const QString &sideNames, const KeptCopies &kept, const QString &why)
{
    return tellThenRemove(path, sideNames, listed(kept.database, kept.sideFiles),
                          why + QString(", with every saved assessment in it, and that file is taken away. It is kept "
                                        "as:\n%1\nThe database as it was found was also kept, as %2.")
                                    .arg(shownAll(kept.sideFiles, "\n"), shown(kept.database)));
}

// The side files did not belong: they go (they are kept), and the database
// stays exactly as it was found.
bool setAsideForeign(const QString &path, const QString &sideNames, const KeptCopies &kept)
{
    return setAside(path, sideNames, kept,
                    QString("Beside the database %1 lay the file %2, which did not belong to it: it was left there by "
                            "another database or another program, and its changes would have damaged the database.\n"
                            "The database has been kept exactly as it was found")
                        .arg(shown(path), sideNames));
}

// The side files held nothing SQLite plays: they go (they are kept), and
// nothing in the database changed.
bool setAsideIgnored(const QString &path, const QString &sideNames, const KeptCopies &kept)
{
    return setAside(path, sideNames, kept,
                    QString("Beside the database %1 lay the file %2, which changes nothing in the database: played "
                            "on a working copy, it left the database exactly as it was found (it holds no change the "
                            "database can read, or its change never reached the database). Nothing has been undone or "
                            "changed.\nThe database is used as it was found")
                        .arg(shown(path), sideNames));
}

// The side files could not be played (or their result not read) for a
// fault of the disk: the database and its side files stay exactly as they
// were, and start-up ends. Always false.
bool cannotPlay(const QString &path, const QString &sideNames, const QString &keptNames, int error)
{
    const QString what = error == db::kErrDiskFull
                             ? QString("the disk is too full to play it on a working copy.\nMake room on the disk")
                             : QString("the disk could not be read or written while it was played on a working "
                                       "copy.\nCheck the disk (or the network connection to it)");
    MsgBox(QString("The database %1 has an unfinished change in the file %2 beside it, and %3, then start "
                   "Redozozav 2020 again: the change will be played then.\nThe database has not been opened and "
                   "nothing in it or in that file has been changed. Copies of both were kept:\n%4\n\nRedozozav "
                   "2020 will now close.")
               .arg(shown(path), sideNames, what, keptNames),
           MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
    return false;
}

} // namespace

bool KeepUnfinishedWritesBeforeOpening(const QStringList &databasePaths, const QStringList &neededTables,
                                       AsFoundCopies *damagedBothWays)
{
    for (const QString &path : databasePaths) {
        // Also beside a database still to be made: SQLite would stop at it.
        if (!refuseOddSideFiles(path)) return false;
        if (!QFileInfo(path).isFile()) continue;
        // Left by a start cut short; never the database.
        removeScratch(path);
        removeLeftoverParts(path);
        QStringList live = liveSideFiles(path);
        if (!waitWhileInUse(path, live)) return false;
        QStringList sides = db::UnfinishedWriteFiles(path);
        if (sides.isEmpty()) {
            removeJournalNotHot(path);
            continue;
        }
        const QString sideNames = shownAll(sides, " and ");
        ShowProgress(QString("Checking the unfinished change in %1 beside the database %2...").arg(sideNames, shown(path)));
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
                           "been changed. Make room on the disk, make the program's folder writable, or check the "
                           "disk, then start Redozozav 2020 again.\n\nRedozozav 2020 will now close.")
                       .arg(shown(path), sideNames, why),
                   MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
            return false;
        }
        const QString keptNames = listed(kept.database, kept.sideFiles);

        // The program's files keep their unfinished changes in a rollback
        // journal: a WAL file beside one was written by another database
        // (perhaps an older copy of this one) and is never played.
        const QString wal = path + "-wal";
        if (sides.contains(wal) && db::HeaderSaysRollbackJournal(path)) {
            sides.removeAll(wal);
            const QString keptWal = keptSideName(kept.database, path, wal);
            if (!sideFilesRemovable(path)) return cannotRemoveForeign(path, shown(wal), keptNames);
            // Told before it goes, so that a start stopped in between tells again.
            MsgBox(QString("Beside the database %1 lay the file %2, which did not belong to it: the database keeps "
                           "its unfinished changes in a journal, never in such a file, so it was left there by "
                           "another database or another program (perhaps an older copy of this database), and its "
                           "changes could have undone saved work.\nIt has not been played: the database has been "
                           "kept exactly as it was found, with every saved assessment in it, and that file is taken "
                           "away. It is kept as:\n%3\nThe database as it was found was also kept, as %4.")
                       .arg(shown(path), shown(wal), shown(keptWal), shown(kept.database)),
                   MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
            if (!Files().remove(wal) || !Files().remove(path + "-shm"))
                return cannotRemoveForeign(path, shown(wal), keptNames);
            Files().sync(QFileInfo(path).absolutePath());
            if (sides.isEmpty()) continue;
        }
        const bool journal = sides.first().endsWith("-journal");

        // A journal whose header plainly names another file (its page size,
        // its pages, its copy of the first page) is not played at all.
        if (journal && !db::JournalMatches(path)) {
            if (!setAsideForeign(path, sideNames, kept)) return false;
            continue;
        }
        // Anything else is played on a scratch copy (the database and its
        // side files copied together), and the result is judged there: only
        // a side file whose result fails is foreign. The database and its
        // side files stay as they are until a result takes the database's
        // name in one rename: a start cut short at any point finds them as
        // they were and simply starts again.
        if (const QString copyWhy = copyToScratch(path, sides); !copyWhy.isEmpty()) {
            MsgBox(QString("The database %1 has an unfinished change in the file %2 beside it. Redozozav 2020 "
                           "plays such a change on a working copy first, but that copy could not be made (%3)."
                           "\nThe database has not been opened and nothing in it has been changed. Make room "
                           "on the disk, or check the disk, then start Redozozav 2020 again.\n\nRedozozav 2020 will now close.")
                       .arg(shown(path), sideNames, copyWhy),
                   MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
            return false;
        }
        if (const int err = playScratch(path); err != 0) {
            removeScratch(path);
            // A change that may be the database's own is never thrown away
            // for a fault of the disk: everything stays as found, and the
            // next start plays it again.
            if (err != db::kErrNotADatabase) return cannotPlay(path, sideNames, keptNames, err);
            // Not judged foreign: it may be the database's own. It stays
            // with the copies, and the database is used as it was found.
            if (!removeSideFiles(path)) {
                MsgBox(QString("The database %1 has an unfinished change in the file %2 beside it, which could "
                               "not be played (%3) and could not be moved away.\nThe database and that file are "
                               "kept exactly as they were found:\n%4\nKeep these copies and ask for help."
                               "\n\nRedozozav 2020 will now close.")
                           .arg(shown(path), sideNames, playError(err), keptNames),
                       MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
                return false;
            }
            Files().sync(QFileInfo(path).absolutePath());
            MsgBox(QString("The database %1 had an unfinished change in the file %2 beside it, and that change "
                           "could not be played (%3): nothing of it has been finished or undone.\nThe database "
                           "is used as it was found. It and that file were kept exactly as they were found:\n%4"
                           "\nIf saved assessments look wrong after this start, keep these copies and ask for "
                           "help before you save anything.")
                       .arg(shown(path), sideNames, playError(err), keptNames),
                   MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
            continue;
        }
        const CheckResult result = checkDatabase(scratchOf(path), neededTables);
        if (result.unreadable) {
            removeScratch(path);
            return cannotPlay(path, sideNames, keptNames, db::kErrDiskIO);
        }
        // SQLite ignores a side file it cannot read as one (rubbish, records
        // never completed, the database's own bytes): nothing was played.
        if (SameBytes(kept.database, scratchOf(path))) {
            removeScratch(path);
            if (!setAsideIgnored(path, sideNames, kept)) return false;
            continue;
        }
        if (result.passes() || !result.damaged) {
            // It belonged (or the file is sound and the steps after this
            // one deal with what it lacks).
            if (const QString why = putScratchInPlace(path); !why.isEmpty())
                return cannotPutInPlace(path, sideNames, keptNames, why);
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
        // The database as found, never played into.
        const CheckResult asFound = checkDatabase(kept.database, neededTables);
        if (asFound.unreadable) {
            removeScratch(path);
            return cannotPlay(path, sideNames, keptNames, db::kErrDiskIO);
        }
        if (asFound.passes()) {
            removeScratch(path);
            if (!setAsideForeign(path, sideNames, kept)) return false;
            continue;
        }
        // Damaged with the side file and without it: the played result takes
        // the database's place, the steps after this one mend it, and the
        // copy as found is named as the best source of what they cannot.
        if (const QString why = putScratchInPlace(path); !why.isEmpty())
            return cannotPutInPlace(path, sideNames, keptNames, why);
        if (damagedBothWays) damagedBothWays->insert(path, kept.database);
        MsgBox(QString("The database %1 was found with the file %2 beside it, and it is damaged both with the "
                       "changes in that file and without them. It will now be mended.\nThe database and that file "
                       "were kept exactly as they were found:\n%3\nThe copy %4 is the best source of anything the "
                       "mending cannot read: keep it, and ask for help before you save anything.")
                   .arg(shown(path), sideNames, keptNames, shown(kept.database)),
               MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
    }
    return true;
}

} // namespace rz
