#include "platform/common/file_set_aside.h"

#include "platform/common/ordinary_file.h"
#include "platform/common/work_file_register.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

namespace {

// Anything under the name: a file, a link (even to nowhere), a folder.
bool present(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Another user's file, which the system may forbid this user to link (and
// a copy in its place would lose its owner).
bool anotherUsers(const QString &path)
{
    struct stat st {};
    return ::geteuid() != 0 && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid != ::geteuid();
}

QString folderOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

SetAsideResult failed(SetAsideResult result, SetAsideFailure failure, const QString &name, int error)
{
    result.failure = failure;
    result.failedName = name;
    result.error = error;
    return result;
}

// The file and its side files, old name to new, the side files first or
// last.
QList<std::pair<QString, QString>> movesOf(const SetAsideResult &result, const QString &file, const QString &aside,
                                           bool sidesFirst)
{
    QList<std::pair<QString, QString>> moves;
    for (const QString &side : result.sides) moves.append({file + side, aside + side});
    if (result.file) {
        if (sidesFirst) moves.append({file, aside});
        else moves.prepend({file, aside});
    }
    return moves;
}

// Where the system forbids the user a link to the file (another user's,
// with protected links): renamed instead, the side files first, so that a
// kill between never leaves a journal under a name a new file may take.
SetAsideResult renamedAside(SetAsideResult result, const QString &file, const QString &aside, FileSteps &steps)
{
    const QString folder = folderOf(aside);
    QList<std::pair<QString, QString>> done;
    for (const auto &[from, to] : movesOf(result, file, aside, true)) {
        errno = 0;
        if (steps.replace(from, to)) {
            done.append({from, to});
            continue;
        }
        const int error = errno;
        for (auto it = done.crbegin(); it != done.crend(); ++it) steps.replace(it->second, it->first);
        steps.sync(folder);
        return failed(result, SetAsideFailure::NotRenamed, from, error);
    }
    steps.sync(folder);
    return result;
}

} // namespace

SetAsideResult SetFileAside(const QString &file, const QString &aside, FileSteps &steps)
{
    SetAsideResult result;
    result.file = present(file);
    for (const QString &side : SideFileEndings())
        if (present(file + side)) result.sides << side;
    if (!result.file && result.sides.isEmpty()) return result;
    const QString first = result.file ? file : file + result.sides.first();
    if (NameOrSideNamesTaken(aside)) return failed(result, SetAsideFailure::NameTaken, first, EEXIST);
    // Noted with the old name before any new name stands: a run stopped
    // after this names it, and settles only this file's move.
    const QString noted = result.file ? aside : aside + result.sides.first();
    int noteError = 0;
    if (!NoteKeptFile(noted, file, &noteError)) return failed(result, SetAsideFailure::NotNoted, first, noteError);
    result.noted = noted;

    // Linked file first: a kill before its side files have their new names
    // leaves the kept file alone, which the settling undoes, never a
    // journal alone under the kept name. Their old names go side files
    // first: a kill between leaves the old file a second name of the kept
    // one, never a journal alone under the old name.
    const QList<std::pair<QString, QString>> links = movesOf(result, file, aside, false);
    const QList<std::pair<QString, QString>> removals = movesOf(result, file, aside, true);
    for (const auto &[from, to] : links)
        if (anotherUsers(from)) return renamedAside(result, file, aside, steps);
    const QString folder = folderOf(aside);
    QStringList made;
    auto undo = [&] {
        for (auto it = made.crbegin(); it != made.crend(); ++it) steps.remove(*it);
        if (!made.isEmpty()) steps.sync(folder);
    };
    for (const auto &[from, to] : links) {
        errno = 0;
        if (steps.link(from, to)) {
            made << to;
            continue;
        }
        const int error = errno;
        // A copy made where the disk has no links may stand cut short.
        if (present(to)) steps.remove(to);
        if ((error == EPERM || error == EACCES) && made.isEmpty()) return renamedAside(result, file, aside, steps);
        undo();
        return failed(result, SetAsideFailure::NotLinked, from, error);
    }
    errno = 0;
    if (!steps.sync(folder)) {
        const int error = errno;
        undo();
        return failed(result, SetAsideFailure::NotSynced, first, error != 0 ? error : EIO);
    }
    QList<std::pair<QString, QString>> removed;
    for (const auto &[from, to] : removals) {
        errno = 0;
        if (steps.remove(from)) {
            removed.append({from, to});
            continue;
        }
        const int error = errno;
        // As it was, when the old names can be made again; else the kept
        // set stays whole and the old name is settled later.
        bool back = true;
        for (const auto &[gone, kept] : removed) back = back && steps.link(kept, gone);
        if (back) undo();
        return failed(result, SetAsideFailure::OldNotRemoved, from, error);
    }
    // Done: a sync refused now leaves the new names standing, but maybe
    // not yet on the disk, which the caller tells.
    QStringList folders{folder};
    if (folderOf(file) != folder) folders << folderOf(file);
    for (const QString &synced : folders) {
        errno = 0;
        if (!steps.sync(synced) && result.notSynced == 0) result.notSynced = errno != 0 ? errno : EIO;
    }
    return result;
}

SetAsideSettled SettleSetAsideCutShort(const QString &file, FileSteps &steps)
{
    const QString own = cleanAbsolute(file);
    const QString folder = folderOf(file);
    for (const auto &[noted, from] : KeptFilesNotToldFrom()) {
        // Only a move noted with this very file's old name is this file's.
        if (from.isEmpty() || cleanAbsolute(from) != own || cleanAbsolute(noted) == own) continue;
        // The side file's new name, when only side files were noted.
        QString aside = noted;
        for (const QString &side : SideFileEndings())
            if (noted.endsWith(side)) aside = noted.chopped(side.size());
        const bool fileLinked = IsSecondName(file, aside);
        QStringList linked, oldOnly, newOnly;
        for (const QString &side : SideFileEndings()) {
            if (IsSecondName(file + side, aside + side)) linked << side;
            else if (present(file + side) && !present(aside + side)) oldOnly << side;
            else if (!present(file + side) && present(aside + side)) newOnly << side;
        }
        SetAsideSettled settled;
        if (fileLinked || !linked.isEmpty()) {
            if (!oldOnly.isEmpty() || (!fileLinked && present(file))) {
                // Stopped before every name had its new one: undone, so the
                // file is never kept without its journal, nor apart from it.
                for (const QString &side : linked) steps.remove(aside + side);
                if (fileLinked) steps.remove(aside);
            } else {
                bool oldSidesGone = true;
                for (const QString &side : linked) oldSidesGone = steps.remove(file + side) && oldSidesGone;
                if (fileLinked && oldSidesGone) steps.remove(file);
                settled.kept = noted;
            }
        } else if (!present(aside) && present(file) && !newOnly.isEmpty()) {
            // Renamed (no link allowed), stopped between its side files and
            // the file: the rest follow them.
            for (const QString &side : oldOnly) steps.replace(file + side, aside + side);
            steps.replace(file, aside);
            settled.kept = noted;
        } else {
            continue;
        }
        settled.done = true;
        steps.sync(folder);
        if (folderOf(aside) != folder) steps.sync(folderOf(aside));
        return settled;
    }
    return {};
}

} // namespace rz
