/*
 * Moves work files left by an earlier run off the names a command needs, keeping each under a free
 * name beside the database, and builds the messages for the user. For each work file, a set-aside
 * that an earlier run cut short is settled first, then the file and its side files are set aside.
 * The first failure ends the loop with a refusal. Every name that is noted or kept collects in the
 * result's kept list, which ForgetKeptWorkFiles passes to ForgetKeptFiles.
 */
#include "shell/work_names_freed.h"

#include "platform/application/program_folder.h"
#include "platform/common/file_set_aside.h"
#include "platform/common/work_file_register.h"
#include "shell/database_file_swap.h"
#include "shell/set_aside_words.h"

#include <QDir>
#include <QFileInfo>

namespace rz {

namespace {

QString nameOf(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString refusal(const QString &file, const QString &why, int error, const QString &command)
{
    return QString("The file %1 was left by an earlier run of Redozozav 2020 under the name the %2 uses for its own "
                   "work file, and it may hold saved assessments that the database does not hold. It could not be "
                   "kept under a name of its own: %3. Nothing was removed.\r\n%4, then %2 again.")
        .arg(nameOf(file), command, why, RemedyFor(error));
}

} // namespace

WorkNamesFreed FreeWorkNames(const QString &mainDbPath, const QStringList &workFiles, const QString &command)
{
    WorkNamesFreed freed;
    QStringList lines;
    const QString database = QFileInfo(mainDbPath).fileName();
    for (const QString &work : workFiles) {
        // An earlier run stopped while it kept what stood here: finished
        // (or undone) first, so the file is not kept twice, and named.
        if (const SetAsideSettled settled = SettleSetAsideCutShort(work, Files()); !settled.kept.isEmpty()) {
            freed.kept << settled.kept;
            lines << nameOf(work) + " was kept as " + nameOf(settled.kept);
        }
        const QString folder = QFileInfo(work).absolutePath();
        // The kept name is built from the database's file name, not the work file's, but placed in
        // the work file's folder. For example, work file C:/a/x.tmp with database D:/b/main.db
        // gives C:/a/main.db as the base for FreeNameBeside.
        const QString aside = FreeNameBeside(QDir(folder).filePath(database), "work file kept");
        // The file and the journal of a change cut short go as one, under
        // a name noted before it is taken: a run stopped after it names it
        // at the next start.
        const SetAsideResult kept = SetFileAside(work, aside, Files());
        // The noted name is recorded before the ok check, so a failed set-aside still lists the
        // name it may have used.
        if (!kept.noted.isEmpty()) freed.kept << kept.noted;
        if (!kept.ok()) {
            freed.refused = refusal(kept.failedName, WhyNotSetAside(kept, work, aside), kept.error, command);
            // Work files after the failing one are left where they stand.
            break;
        }
        if (kept.file) lines << nameOf(work) + " is kept as " + nameOf(aside);
        for (const QString &side : kept.sides) lines << nameOf(work + side) + " is kept as " + nameOf(aside + side);
        if (const QString unsure = SetAsideNotOnDisk(kept, aside); !unsure.isEmpty()) lines << unsure;
    }
    // Only a failure that comes after earlier successes adds this list, so the refusal names what
    // was already moved.
    if (!freed.ok() && !lines.isEmpty())
        freed.refused += "\r\nThese were kept under names of their own before that:\r\n" + lines.join("\r\n");
    if (!lines.isEmpty())
        freed.told = QString("Work files left by an earlier run of Redozozav 2020 stood under the names the %1 uses "
                             "for its own. They may hold saved assessments that the database %2 does not hold, so "
                             "they have been kept under names of their own:\r\n%3\r\nCompare them with the database, "
                             "and ask for help before you delete them.")
                         .arg(command, nameOf(QFileInfo(mainDbPath).absoluteFilePath()), lines.join("\r\n"));
    return freed;
}

void ForgetKeptWorkFiles(const WorkNamesFreed &freed)
{
    ForgetKeptFiles(freed.kept);
}

} // namespace rz
