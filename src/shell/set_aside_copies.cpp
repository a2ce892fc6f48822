#include "shell/set_aside_copies.h"

#include "platform/application/program_folder.h"
#include "platform/common/file_set_aside.h"
#include "platform/common/work_file_register.h"
#include "platform/dialogs/dialogs.h"
#include "shell/database_file_swap.h"
#include "shell/set_aside_words.h"
#include "shell/startup_road.h"

#include <QDir>
#include <QFileInfo>

namespace rz {

QString SetCopyAside(const QString &copy, const QString &aside, QStringList *notOnDisk)
{
    // With its journal, under a name noted first; the new name on the disk
    // before the user hears of it.
    const SetAsideResult kept = SetFileAside(copy, aside, Files());
    if (const QString unsure = SetAsideNotOnDisk(kept, aside); notOnDisk && !unsure.isEmpty()) *notOnDisk << unsure;
    if (kept.ok()) return {};
    if (kept.failure != SetAsideFailure::NotNoted) CopiesSetAsideTold({aside});
    return WhyNotSetAside(kept, copy, aside);
}

void SettleCopiesSetAsideCutShort(const QString &mainDbPath)
{
    for (const QString &copy : MainDatabaseFiles::beside(mainDbPath).companions()) SettleSetAsideCutShort(copy, Files());
}

QStringList CopiesSetAsideNotTold(const QString &mainDbPath)
{
    // The names FreeNameBeside gives each copy start-up may keep.
    QStringList prefixes;
    for (const QString &copy : MainDatabaseFiles::beside(mainDbPath).companions()) {
        const QFileInfo info(copy);
        prefixes << QDir::cleanPath(info.absoluteDir().filePath(info.completeBaseName() + " kept "));
    }
    QStringList found;
    for (const QString &file : KeptFilesNotTold())
        for (const QString &prefix : prefixes)
            if (file.startsWith(prefix)) {
                found << file;
                break;
            }
    return found;
}

QStringList ShownWhileTheyStand(const QStringList &copies)
{
    QStringList shown;
    for (const QString &copy : copies)
        if (IsOrdinaryFile(copy)) shown << QDir::toNativeSeparators(copy);
    return shown;
}

void CopiesSetAsideTold(const QStringList &copies)
{
    if (!copies.isEmpty()) ForgetKeptFiles(copies);
}

void TellCopiesSetAsideEarlier(const QString &mainDbPath)
{
    const QStringList noted = CopiesSetAsideNotTold(mainDbPath);
    const QStringList shown = ShownWhileTheyStand(noted);
    if (!shown.isEmpty())
        MsgBox(QString("An earlier start of Redozozav 2020 found the database %1 missing and kept these copies of it "
                       "under names of their own, as they may hold saved assessments, and was stopped before it "
                       "could tell you:\n%2\nKeep them, and ask for help before you delete them.")
                   .arg(QDir::toNativeSeparators(mainDbPath), shown.join("\n")),
               MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
    CopiesSetAsideTold(noted);
}

} // namespace rz
