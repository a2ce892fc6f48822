#include "platform/common/file_set_aside.h"

#include "platform/common/work_file_register.h"

#include <QDateTime>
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

QString journalOf(const QString &file)
{
    return file + "-journal";
}

QString folderOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

SetAsideResult failed(SetAsideResult result, SetAsideFailure failure, const QString &name, int error)
{
    result.failure = failure;
    result.failedName = name;
    result.error = error;
    return result;
}

// Where the system forbids the user a link to the file (another user's,
// with protected links): renamed instead, the journal first, so that a kill
// between never leaves a journal alone under a name a new file may take.
SetAsideResult renamedAside(SetAsideResult result, const QString &file, const QString &aside, FileSteps &steps)
{
    const QString folder = folderOf(aside);
    if (result.journal) {
        errno = 0;
        if (!steps.replace(journalOf(file), journalOf(aside)))
            return failed(result, SetAsideFailure::NotLinked, journalOf(file), errno);
    }
    if (result.file) {
        errno = 0;
        if (!steps.replace(file, aside)) {
            const int error = errno;
            if (result.journal) steps.replace(journalOf(aside), journalOf(file));
            steps.sync(folder);
            return failed(result, SetAsideFailure::NotLinked, file, error);
        }
    }
    steps.sync(folder);
    return result;
}

} // namespace

QString FreeNameBeside(const QString &path, const QString &why)
{
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    const QString base = info.completeBaseName() + " " + why + " " + stamp;
    auto taken = [](const QString &candidate) { return present(candidate) || present(journalOf(candidate)); };
    QString candidate = info.dir().filePath(QString("%1.%2").arg(base, info.suffix()));
    for (int n = 2; taken(candidate); ++n)
        candidate = info.dir().filePath(QString("%1 (%2).%3").arg(base).arg(n).arg(info.suffix()));
    return candidate;
}

SetAsideResult SetFileAside(const QString &file, const QString &aside, FileSteps &steps)
{
    SetAsideResult result;
    const QString journal = journalOf(file), asideJournal = journalOf(aside);
    result.file = present(file);
    result.journal = present(journal);
    if (!result.file && !result.journal) return result;
    const QString first = result.file ? file : journal;
    if (present(aside) || present(asideJournal)) return failed(result, SetAsideFailure::NameTaken, first, EEXIST);
    // Noted before any new name stands: a run stopped after this names it.
    int noteError = 0;
    if (!NoteKeptFile(result.file ? aside : asideJournal, &noteError))
        return failed(result, SetAsideFailure::NotNoted, first, noteError);

    if ((result.file && anotherUsers(file)) || (result.journal && anotherUsers(journal)))
        return renamedAside(result, file, aside, steps);
    const QString folder = folderOf(aside);
    QList<std::pair<QString, QString>> moves;
    if (result.file) moves.append({file, aside});
    if (result.journal) moves.append({journal, asideJournal});
    QStringList made;
    auto undo = [&] {
        for (auto it = made.crbegin(); it != made.crend(); ++it) steps.remove(*it);
        if (!made.isEmpty()) steps.sync(folder);
    };
    for (const auto &[from, to] : moves) {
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
    // The old names go, the journal's first: a kill between leaves the old
    // file as a second name of the kept one, never a journal alone.
    if (result.journal) {
        errno = 0;
        if (!steps.remove(journal)) {
            const int error = errno;
            undo();
            return failed(result, SetAsideFailure::OldNotRemoved, journal, error);
        }
    }
    if (result.file) {
        errno = 0;
        if (!steps.remove(file)) {
            const int error = errno;
            // As it was, when the journal can take its old name again; else
            // the kept pair stays whole and the old name is settled later.
            if (!result.journal || steps.link(asideJournal, journal)) undo();
            return failed(result, SetAsideFailure::OldNotRemoved, file, error);
        }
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

bool SettleSetAsideCutShort(const QString &file, FileSteps &steps)
{
    const QString journal = journalOf(file);
    const QString folder = folderOf(file);
    for (const QString &noted : KeptFilesNotTold()) {
        const QString aside = noted.endsWith("-journal") ? noted.chopped(8) : noted;
        if (aside == QDir::cleanPath(QFileInfo(file).absoluteFilePath())) continue;
        const QString asideJournal = journalOf(aside);
        const bool fileLinked = IsSecondName(file, aside);
        const bool journalLinked = IsSecondName(journal, asideJournal);
        if (fileLinked && present(journal) && !present(asideJournal)) {
            // Stopped before the journal had its new name: undone, so the
            // file is never kept without it.
            steps.remove(aside);
        } else if (fileLinked || journalLinked) {
            bool oldJournalGone = !present(journal);
            if (journalLinked) oldJournalGone = steps.remove(journal);
            if (fileLinked && oldJournalGone) steps.remove(file);
        } else if (noted == aside && folderOf(aside) == folder && !present(aside) && present(asideJournal) &&
                   present(file) && !present(journal)) {
            // Renamed (no link allowed), stopped between the journal and
            // the file: the file follows its journal.
            steps.replace(file, aside);
        } else {
            continue;
        }
        steps.sync(folder);
        if (folderOf(aside) != folder) steps.sync(folderOf(aside));
        return true;
    }
    return false;
}

} // namespace rz
