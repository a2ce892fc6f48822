#include "shell/work_names_freed.h"

#include "platform/application/program_folder.h"
#include "platform/common/work_file_register.h"
#include "shell/database_file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace rz {

namespace {

// Anything under the name: a file, a link (even to nowhere), a folder.
bool present(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString nameOf(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Renames without ever copying (both names lie in one folder); why not, or
// empty when done.
QString moved(const QString &from, const QString &to)
{
    errno = 0;
    if (Files().replace(from, to)) return {};
    const int error = errno;
    return "it could not be renamed to " + nameOf(to) +
           (error != 0 ? " (" + QString::fromLocal8Bit(std::strerror(error)) + ")" : QString());
}

QString refusal(const QString &file, const QString &why, const QString &command)
{
    return QString("The file %1 was left by an earlier run of Redozozav 2020 under the name the %2 uses for its own "
                   "work file, and it may hold saved assessments that the database does not hold. It could not be "
                   "kept under a name of its own: %3. Nothing was removed.\r\nMake room on the disk, or ask for "
                   "help, then %2 again.")
        .arg(nameOf(file), command, why);
}

} // namespace

WorkNamesFreed FreeWorkNames(const QString &mainDbPath, const QStringList &workFiles, const QString &command)
{
    WorkNamesFreed freed;
    QStringList lines, folders;
    const QString database = QFileInfo(mainDbPath).fileName();
    for (const QString &work : workFiles) {
        const QString journal = work + "-journal";
        const bool file = present(work), withJournal = present(journal);
        if (!file && !withJournal) continue;
        const QString folder = QFileInfo(work).absolutePath();
        const QString aside = FreeAsideName(QDir(folder).filePath(database), "work file kept");
        // Noted before the rename: a run stopped after it names it at the
        // next start.
        const QString noted = file ? aside : aside + "-journal";
        if (!NoteKeptFile(noted)) {
            freed.refused = refusal(file ? work : journal,
                                    "the list of kept files " + nameOf(BesideProgram(kKeptFileRegisterName)) +
                                        " could not be written (the disk may be full, or read-only for you)",
                                    command);
            break;
        }
        freed.kept << noted;
        if (file) {
            if (const QString why = moved(work, aside); !why.isEmpty()) {
                freed.refused = refusal(work, why, command);
                break;
            }
            lines << nameOf(work) + " is kept as " + nameOf(aside);
        }
        // The journal of a change cut short goes with its file.
        if (withJournal) {
            if (const QString why = moved(journal, aside + "-journal"); !why.isEmpty()) {
                freed.refused = refusal(journal, why, command);
                break;
            }
            lines << nameOf(journal) + " is kept as " + nameOf(aside + "-journal");
        }
        if (!folders.contains(folder)) folders << folder;
    }
    for (const QString &folder : folders) Files().sync(folder);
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
