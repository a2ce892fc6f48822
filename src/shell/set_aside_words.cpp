/*
 * Turns the result of setting a file aside into sentences for the user: why the step failed, a
 * warning when it succeeded but its folder's last sync did not, and a remedy for an error number.
 * Each file is named by its absolute path with native separators, and each cause is the system's
 * text, or a fixed phrase when that is empty.
 */
#include "shell/set_aside_words.h"

#include "platform/application/program_folder.h"
#include "platform/common/small_file.h"
#include "platform/common/work_file_register.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace rz {

namespace {

QString nameOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString causeOf(int error)
{
    const QString cause = SmallFileWriteFailure(error);
    // SmallFileWriteFailure may give no text for an error, so a sentence never ends in empty
    // brackets.
    return cause.isEmpty() ? QStringLiteral("the system gave no reason") : cause;
}

} // namespace

// The failed name's suffix after `file` is kept on `aside`: with file a.db, aside b.db and
// failedName a.db-journal, the journal's new name b.db-journal is named.
QString WhyNotSetAside(const SetAsideResult &kept, const QString &file, const QString &aside)
{
    // The new name of the file or of the side file the step was on.
    const QString to = aside + kept.failedName.mid(file.size());
    switch (kept.failure) {
    case SetAsideFailure::None:
        return {};
    case SetAsideFailure::NotNoted:
        return "the list of kept files " + nameOf(BesideProgram(kKeptFileRegisterName)) + " could not be written (" +
               causeOf(kept.error) + ")";
    case SetAsideFailure::NotSynced:
        return "its new name " + nameOf(to) + " could not be written to the disk (" + causeOf(kept.error) + ")";
    case SetAsideFailure::NameTaken:
        return "the name " + nameOf(to) + " is taken";
    case SetAsideFailure::NotLinked:
    // These three failures share the rename sentence after the switch.
    case SetAsideFailure::NotRenamed:
    case SetAsideFailure::OldNotRemoved:
        break;
    }
    return "it could not be renamed to " + nameOf(to) + " (" + causeOf(kept.error) + ")";
}

QString SetAsideNotOnDisk(const SetAsideResult &kept, const QString &aside)
{
    // Empty when the set-aside failed, since WhyNotSetAside tells that, or when the folder sync
    // gave no error.
    if (!kept.ok() || kept.notSynced == 0) return {};
    return "The new name " + nameOf(aside) + " may not be safely on the disk: its folder could not be written to the "
           "disk (" + causeOf(kept.notSynced) + ").";
}

QString RemedyFor(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Make room on the disk");
    case EIO:
        return QStringLiteral("Check the disk (or the network connection to it)");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Ask for permission to write there");
    default:
        return QStringLiteral("Ask for help");
    }
}

} // namespace rz
