#include "shell/interrupted_repair.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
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

// A file that starts as a database does (a copy of something else, or an
// empty one, is no database to put back).
bool startsAsADatabase(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The assessments a file holds as far as they can be counted; -1 when
// they cannot.
qint64 assessmentsIn(const QString &path)
{
    qint64 n = -1;
    db::ErrorNumberOf([&] { n = db::Database::openOutside(path).scalar("SELECT count(*) FROM Vadid2020").toLongLong(); });
    return n;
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
    // work file whose build never committed holds nothing.
    QList<Candidate> found;
    for (const QString &work : db::RepairWorkFiles(main))
        if (IsOrdinaryFile(work) && QFileInfo(work + "-journal").size() == 0 && CheckProgramDatabase(work).isEmpty())
            found << Candidate{work, assessmentsIn(work), true};
    const QStringList damaged = db::DamagedCopies(main);
    if (found.isEmpty() && !damaged.isEmpty() && IsOrdinaryFile(damaged.last()) && startsAsADatabase(damaged.last()))
        found << Candidate{damaged.last(), assessmentsIn(damaged.last())};
    if (found.isEmpty()) return std::nullopt;
    const Candidate best = *std::max_element(found.begin(), found.end(), [](const Candidate &a, const Candidate &b) {
        return a.assessments < b.assessments;
    });
    // A copy of the whole database beside it that holds more (a newer
    // backup than an old damaged copy) is offered instead, by the next step.
    for (const QString &copy : MainDatabaseFiles::beside(main).companions())
        if (IsOrdinaryFile(copy) && assessmentsIn(copy) > best.assessments && CheckProgramDatabase(copy).isEmpty())
            return std::nullopt;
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

} // namespace rz
