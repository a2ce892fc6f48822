#include "platform/common/work_file_register.h"

#include "platform/application/program_folder.h"
#include "platform/common/file_steps.h"
#include "platform/common/small_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>


namespace rz {

namespace {

QString registerPath()
{
    return BesideProgram(kWorkFileRegisterName);
}

QStringList noted()
{
    QFile f(registerPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) out << QString::fromUtf8(line);
    return out;
}

bool write(const QStringList &targets)
{
    if (targets.isEmpty()) return !QFileInfo::exists(registerPath()) || QFile::remove(registerPath());
    QByteArray text;
    for (const QString &t : targets) text += t.toUtf8() + '\n';
    return WriteSmallFile(registerPath(), text) == 0;
}

QString absolute(const QString &target)
{
    return QDir::cleanPath(QFileInfo(target).absoluteFilePath());
}

} // namespace

void NoteWorkFilesFor(const QString &target)
{
    QStringList targets = noted();
    const QString path = absolute(target);
    if (targets.contains(path)) return;
    targets << path;
    write(targets);
}

void ForgetWorkFilesFor(const QString &target)
{
    QStringList targets = noted();
    if (targets.removeAll(absolute(target)) > 0) write(targets);
}

QStringList ClearNotedWorkFiles()
{
    QStringList removed, kept;
    for (const QString &target : noted()) {
        const QFileInfo info(target);
        QDir folder = info.absoluteDir();
        // A medium not in place now: its work files wait for a later start.
        if (!folder.exists()) {
            kept << target;
            continue;
        }
        const QRegularExpression hidden("^\\." + QRegularExpression::escape(info.fileName()) + "\\.[A-Za-z0-9]{6}$");
        QStringList files{target + ".part"};
        for (const QString &name : folder.entryList({"." + info.fileName() + ".*"}, QDir::Files | QDir::Hidden))
            if (hidden.match(name).hasMatch()) files << folder.filePath(name);
        bool cleared = true;
        for (const QString &file : files) {
            if (!IsOrdinaryFile(file)) continue;
            if (QFile::remove(file)) removed << file;
            else cleared = false;
        }
        if (!cleared) kept << target;
    }
    write(kept);
    return removed;
}

} // namespace rz
