#include "shell/replaced_copy_kept.h"

#include "platform/common/file_set_aside.h"
#include "platform/common/ordinary_file.h"
#include "platform/common/work_file_register.h"
#include "shell/database_file_swap.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstring>

namespace rz {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

ReplacedCopyKept KeepReplacedCopyWithSideFiles(const QString &copy)
{
    ReplacedCopyKept result;
    const QString live = LiveFileOf(copy);
    QStringList standing;
    for (const QString &side : SideFilesOf(live))
        if (QFileInfo::exists(side) || QFileInfo(side).isSymLink()) standing << shown(side);
    if (standing.isEmpty()) return result;
    const QString aside = FreeNameBeside(live, "kept");
    const SetAsideResult kept = SetFileAside(live, aside, Files());
    if (!kept.ok()) {
        const QString cause = kept.failure == SetAsideFailure::NotNoted
                                  ? "its new name could not be noted in the list of kept files"
                                  : "it could not be renamed " + shown(aside) +
                                        (kept.error != 0 ? " (" + QString::fromLocal8Bit(std::strerror(kept.error)) + ")"
                                                         : QString());
        if (!kept.noted.isEmpty()) ForgetKeptFiles({kept.noted});
        result.refused = QString("The file %1 stands beside %2: the unfinished change of a write to it that was cut "
                                 "short, which would be played into the new file and damage it. The copy and that "
                                 "file could not be kept together under a name of their own: %3. Nothing was "
                                 "replaced.")
                             .arg(standing.join(" and "), shown(live), cause);
        return result;
    }
    result.noted = kept.noted;
    if (kept.file) result.file = aside;
    QStringList names;
    if (kept.file) names << shown(aside);
    for (const QString &side : kept.sides) names << shown(aside + side);
    result.told = QString("The file %1 stood beside %2: the unfinished change of a write to it that was cut short, "
                          "which would have been played into the new file and damaged it. So %2 was not replaced "
                          "with that file beside it: it was kept with it, as they were, as:\n%3\nKeep them, and ask "
                          "for help before you delete them.")
                      .arg(standing.join(" and "), shown(live), names.join("\n"));
    return result;
}

void ReplacedCopyTold(const ReplacedCopyKept &kept)
{
    if (!kept.noted.isEmpty()) ForgetKeptFiles({kept.noted});
}

} // namespace rz
