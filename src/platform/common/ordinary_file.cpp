#include "platform/common/ordinary_file.h"

#include "platform/common/file_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace rz {

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
    return QStringLiteral("a device");
}

} // namespace

QString OddFileKind(const QString &path)
{
    struct stat st {};
    // Missing, or not even looked at (a folder on the way refused): the
    // steps that open it say why.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return kindOf(st.st_mode);
}

QString OddNameKind(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a symbolic link to %1").arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget()));
    return kindOf(st.st_mode);
}

QString NotOrdinaryFileText(const QString &path)
{
    const QString kind = OddFileKind(path);
    if (kind.isEmpty()) return {};
    return QStringLiteral("The file %1 is not an ordinary file: it is %2.\r\nRedozozav 2020 cannot use it. Move it "
                          "away (or choose another file), then try again.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), kind);
}

const QStringList &SideFileEndings()
{
    static const QStringList endings{"-journal", "-wal", "-shm"};
    return endings;
}

QStringList SideFilesOf(const QString &databasePath)
{
    const QString live = LiveFileOf(databasePath);
    QStringList sides;
    for (const QString &ending : SideFileEndings()) sides << live + ending;
    return sides;
}

QString OddSideFileText(const QString &databasePath)
{
    for (const QString &side : SideFilesOf(databasePath)) {
        const QString kind = OddNameKind(side);
        if (kind.isEmpty()) continue;
        return QStringLiteral("The file %1 beside the database %2 is not an ordinary file: it is %3.\r\nA "
                              "database's unfinished changes are kept under that name, so Redozozav 2020 cannot use "
                              "the database while it stands there. Move it away, then try again.")
            .arg(QDir::toNativeSeparators(side), QDir::toNativeSeparators(QFileInfo(databasePath).absoluteFilePath()),
                 kind);
    }
    return {};
}

QString NotOrdinaryFileOrSideFileText(const QString &path)
{
    if (const QString odd = NotOrdinaryFileText(path); !odd.isEmpty()) return odd;
    return OddSideFileText(path);
}

} // namespace rz
