#include "shell/unfinished_write_copy.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/unfinished_write.h"
#include "platform/dialogs/dialogs.h"
#include "shell/database_file_swap.h"
#include "shell/startup_road.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace

KeptCopies KeepCopiesBeforeUndo(const QString &databasePath, QString &why)
{
    why.clear();
    const QString path = QFileInfo(databasePath).absoluteFilePath();
    const QStringList sides = db::UnfinishedWriteFiles(path);
    if (sides.isEmpty() || !QFileInfo(path).isFile()) return {};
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
        const QString to = kept.database + side.mid(path.size()) + ".kept";
        if (why = copyChecked(side, to); !why.isEmpty()) return undo();
        kept.sideFiles << to;
    }
    // The names as well as the data, before SQLite writes to the database.
    Files().sync(QFileInfo(path).absolutePath());
    return kept;
}

bool KeepUnfinishedWritesBeforeOpening(const QStringList &databasePaths)
{
    for (const QString &path : databasePaths) {
        if (!QFileInfo(path).isFile()) continue;
        const QStringList sides = db::UnfinishedWriteFiles(path);
        if (sides.isEmpty()) continue;
        QStringList sideNames;
        for (const QString &side : sides) sideNames << shown(side);
        QString why;
        const KeptCopies kept = KeepCopiesBeforeUndo(path, why);
        if (kept.database.isEmpty()) {
            MsgBox(QString("The database %1 has an unfinished change in the file %2 beside it.\nBefore that change "
                           "is finished or undone, Redozozav 2020 keeps a copy of the database exactly as it is, but "
                           "the copy could not be made (%3).\nThe database has not been opened and nothing in it has "
                           "been changed. Make room on the disk, or make the program's folder writable, then start "
                           "Redozozav 2020 again.\n\nRedozozav 2020 will now close.")
                       .arg(shown(path), sideNames.join(" and "), why),
                   MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
            return false;
        }
        QStringList keptNames{shown(kept.database)};
        for (const QString &side : kept.sideFiles) keptNames << shown(side);
        const bool journal = sides.first().endsWith("-journal");
        const QString what =
            journal ? QString("The last change to the database %1 was not finished: Redozozav 2020 or the computer may "
                              "have stopped while it was being saved, or the file %2 beside it was left there by "
                              "another copy of the database. That change will now be undone.")
                    : QString("The database %1 has changes waiting in the file %2 beside it that were never written "
                              "into it: Redozozav 2020 or the computer may have stopped, or that file was left there "
                              "by another copy of the database. Those changes will now be written into the database.");
        MsgBox(what.arg(shown(path), sideNames.join(" and ")) +
                   QString("\nBefore that, the database and that file have been kept exactly as they were:\n%1\nIf "
                           "saved assessments look wrong after this start, keep these copies and ask for help before "
                           "you save anything.")
                       .arg(keptNames.join("\n")),
               MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
        // Now SQLite may finish or undo it: the first open for writing plays
        // the side file, before a read-only check would stop at it. A file that
        // cannot be opened is left to the steps that open it next.
        db::ErrorNumberOf([&] { db::Database::open(path).close(); });
    }
    return true;
}

} // namespace rz
