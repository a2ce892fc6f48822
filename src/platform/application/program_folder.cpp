#include "platform/application/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace rz {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty()) return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

QString BesideProgram(const QString &fileName)
{
    return QDir(ProgramFolder()).filePath(fileName);
}

bool CanWriteProgramFolder(QString *why)
{
    const QString folder = ProgramFolder();
    QByteArray probe = QFile::encodeName(QDir(folder).filePath("write-test-XXXXXX"));
    const int fd = ::mkstemp(probe.data());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }
    const int error = errno;
    if (why) {
        const QString shown = QDir::toNativeSeparators(folder);
        const QString elsewhere = "\n\nRedozozav 2020 keeps its databases in its own folder. Copy the program "
                                  "folder to a place you can write to and start it there.";
        if (!QFileInfo(folder).exists())
            *why = QString("The program's folder %1 does not exist.").arg(shown) + elsewhere;
        else if (error == ENOSPC || error == EDQUOT)
            *why = QString("The disk that holds the program's folder %1 is full.\nMake room on the disk, then start "
                           "Redozozav 2020 again.")
                       .arg(shown);
        else if (error == EACCES || error == EPERM || error == EROFS)
            *why = QString("The program's folder %1 cannot be written to.").arg(shown) + elsewhere;
        else if (error == EIO)
            // A fault, not a setting: the same folder works once the disk does.
            *why = QString("The program's folder %1 could not be used: the disk could not be read or written (a fault "
                           "of the disk or the network).\nCheck the disk, then start Redozozav 2020 again.")
                       .arg(shown);
        else
            *why = QString("The program's folder %1 could not be used: %2.")
                       .arg(shown, QString::fromLocal8Bit(std::strerror(error)).toLower());
    }
    return false;
}

} // namespace rz
