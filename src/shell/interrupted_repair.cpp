#include "shell/interrupted_repair.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_bytes.h"
#include "platform/db/file_maintenance.h"
#include "platform/dialogs/dialogs.h"
#include "shell/database_file_swap.h"
#include "shell/startup_road.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace rz {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The assessments a file holds as far as they can be counted; -1 when
// they cannot. `diskError` is set when the disk refused a read.
qint64 assessmentsIn(const QString &path, bool *diskError = nullptr)
{
    qint64 n = -1;
    const int err = db::ErrorNumberOf(
        [&] { n = db::Database::openOutside(path).scalar("SELECT count(*) FROM Vadid2020").toLongLong(); });
    if (diskError && err == db::kErrDiskIO) *diskError = true;
    return n;
}

// The files that could take the missing main database's place.
QStringList copiesOf(const QString &main)
{
    QStringList copies;
    for (const QString &work : db::RepairWorkFiles(main))
        // A build that never committed holds nothing.
        if (QFileInfo(work + "-journal").size() == 0) copies << work;
    return copies + db::DamagedCopies(main) + MainDatabaseFiles::beside(main).companions();
}

struct Candidate {
    QString path;
    qint64 assessments = -1;
    bool repaired = false; // the repair's finished work file, else a damaged copy
};

} // namespace

std::optional<bool> PutBackInterruptedRepair(const QString &mainDbPath)
{
    const QString main = QFileInfo(mainDbPath).absoluteFilePath();
    if (QFileInfo::exists(main) || QFileInfo(main).isSymLink()) return std::nullopt;
    // The repair's finished work file (the one holding the most
    // assessments, when it left several); without one, the newest damaged
    // copy, the file the repair was cut short on, to be repaired again. A
    // work file whose build never committed holds nothing. A finished one
    // read whole that fails its check now (damaged since, or a read failed
    // during the check) stands in for a damaged copy when there is none:
    // it is repaired like any damaged database, never passed over for a
    // new, empty one.
    QList<Candidate> found;
    QString failingWork;
    bool diskError = false;
    QString why;
    for (const QString &work : db::RepairWorkFiles(main)) {
        if (!IsOrdinaryFile(work) || QFileInfo(work + "-journal").size() != 0) continue;
        const db::FileBytes bytes = db::ReadFileWhole(work, &why);
        if (bytes == db::FileBytes::Unread) return TellCopyUnreadable(main, work, why);
        if (bytes != db::FileBytes::Whole) continue;
        int failed = 0;
        if (const QString problem = CheckProgramDatabase(work, &failed); !problem.isEmpty()) {
            if (failed == db::kErrDiskIO) return TellCopyUnreadable(main, work, "the disk refused a read");
            if (!CheckJudgedTheFile(failed)) return TellCopyNotChecked(main, work, problem);
            failingWork = work;
            continue;
        }
        found << Candidate{work, assessmentsIn(work, &diskError), true};
        if (diskError) return TellCopyUnreadable(main, work, "the disk refused a read");
    }
    // The newest damaged copy, when it is a database at all (a copy of
    // something else, or an empty one, is none to put back).
    const QStringList damaged = db::DamagedCopies(main);
    QString damagedCopy = failingWork;
    if (!damaged.isEmpty() && IsOrdinaryFile(damaged.last())) {
        const db::FileBytes bytes = db::ReadFileWhole(damaged.last(), &why);
        if (bytes == db::FileBytes::Unread) return TellCopyUnreadable(main, damaged.last(), why);
        if (bytes != db::FileBytes::NotADatabase) damagedCopy = damaged.last();
    }
    if (found.isEmpty() && !damagedCopy.isEmpty()) {
        found << Candidate{damagedCopy, assessmentsIn(damagedCopy, &diskError)};
        if (diskError) return TellCopyUnreadable(main, damagedCopy, "the disk refused a read");
    }
    if (found.isEmpty()) return std::nullopt;
    const Candidate best = *std::max_element(found.begin(), found.end(), [](const Candidate &a, const Candidate &b) {
        return a.assessments < b.assessments;
    });
    // A copy of the whole database beside it that holds more (a newer
    // backup than an old damaged copy) is offered instead, by the next step.
    for (const QString &copy : MainDatabaseFiles::beside(main).companions()) {
        if (!IsOrdinaryFile(copy)) continue;
        const qint64 held = assessmentsIn(copy, &diskError);
        if (diskError) return TellCopyUnreadable(main, copy, "the disk refused a read");
        if (held <= best.assessments) continue;
        int failed = 0;
        const QString problem = CheckProgramDatabase(copy, &failed);
        if (problem.isEmpty()) return std::nullopt;
        if (failed == db::kErrDiskIO) return TellCopyUnreadable(main, copy, "the disk refused a read");
        if (!CheckJudgedTheFile(failed)) return TellCopyNotChecked(main, copy, problem);
    }
    if (!Files().rename(best.path, main) || !Files().sync(QFileInfo(main).absolutePath())) {
        MsgBox(QString("The database %1 is missing from the program's folder: a repair of it was cut short. The file "
                       "that repair left, %2, could not be put back in its place.\nNothing has been changed. Make "
                       "sure the program's folder can be written to, then start Redozozav 2020 again.\n\nRedozozav "
                       "2020 will now close.")
                   .arg(shown(main), shown(best.path)),
               MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
        return false;
    }
    const QString count = best.assessments >= 0 ? QString(" (%1 assessments)").arg(best.assessments) : QString();
    MsgBox(QString("The database %1 was missing from the program's folder: a repair of it was cut short.\n%2%3, the "
                   "most complete of the files that repair left, has been put back in its place.%4")
               .arg(shown(main), best.repaired ? "The repaired database " + shown(best.path)
                                               : "The damaged database, kept as " + shown(best.path),
                    count,
                    best.repaired ? QString() : QString(" It will now be repaired again.")),
           MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
    return true;
}

bool CopiesOfMissingDatabaseReadable(const QString &mainDbPath)
{
    const QString main = QFileInfo(mainDbPath).absoluteFilePath();
    for (const QString &copy : copiesOf(main)) {
        if (!IsOrdinaryFile(copy)) continue;
        QString why;
        if (db::ReadFileWhole(copy, &why) == db::FileBytes::Unread) return TellCopyUnreadable(main, copy, why);
    }
    return true;
}

bool TellCopyUnreadable(const QString &mainDbPath, const QString &copy, const QString &why)
{
    MsgBox(QString("The database %1 is missing from the program's folder, and the disk could not be read: %2, which "
                   "may hold the saved assessments, could not be read (%3).\nNothing has been changed, and no new "
                   "database has been made. Check the disk (or the network connection to it), then start "
                   "Redozozav 2020 again.\n\nRedozozav 2020 will now close.")
               .arg(shown(mainDbPath), shown(copy), why),
           MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
    return false;
}

bool TellCopyNotChecked(const QString &mainDbPath, const QString &copy, const QString &why)
{
    MsgBox(QString("The database %1 is missing from the program's folder, and the copy %2, which may hold the saved "
                   "assessments, could not be checked:\n%3\nNothing has been changed, and no new database has been "
                   "made: the next start offers the copy again.\n\nRedozozav 2020 will now close.")
               .arg(shown(mainDbPath), shown(copy), why),
           MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
    return false;
}

} // namespace rz
