/*
 * Picks names for files kept beside another. A name counts as taken when anything, even a link to
 * nowhere, stands under it or under one of its side-file names. FirstFreeName tries numbered
 * candidates until one is free, and FreeNameBeside builds those candidates from the path's folder,
 * base name, a reason and a time stamp.
 */
#include "platform/common/free_name.h"

#include "platform/common/ordinary_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace rz {

namespace {

// Anything under the name: a file, a link (even to nowhere), a folder.
bool present(const QString &path)
{
    struct stat st {};
    // lstat rather than stat, so a link to nowhere still counts as present.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

bool NameOrSideNamesTaken(const QString &name)
{
    if (present(name)) return true;
    for (const QString &side : SideFileEndings())
        if (present(name + side)) return true;
    return false;
}

QString FirstFreeName(const std::function<QString(int n)> &nameFor)
{
    QString name = nameFor(1);
    // There is no upper bound, so the loop ends only when a candidate is free.
    for (int n = 2; NameOrSideNamesTaken(name); ++n) name = nameFor(n);
    return name;
}

QString FreeNameBeside(const QString &path, const QString &why)
{
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    const QString base = info.completeBaseName() + " " + why + " " + stamp;
    return FirstFreeName([&](int n) {
        // For "data.db" with why "kept", the names are "data kept <stamp>.db", then "data kept
        // <stamp> (2).db", and so on.
        return info.dir().filePath(n == 1 ? QString("%1.%2").arg(base, info.suffix())
                                          : QString("%1 (%2).%3").arg(base).arg(n).arg(info.suffix()));
    });
}

} // namespace rz
