#include "platform/common/work_file_register.h"

#include "platform/application/program_folder.h"
#include "platform/common/file_steps.h"
#include "platform/common/ordinary_file.h"
#include "platform/common/small_file.h"
#include "platform/common/work_file_mark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>


namespace rz {

namespace {

QString registerPath()
{
    return BesideProgram(kWorkFileRegisterName);
}

// ok: false when the list stands but could not be read whole. A list is
// the program's own file: a link, a pipe or a folder under its name is none
// (read through, a pipe would hold the program; written through, a link
// would overwrite a file of the user's).
QStringList noted(const QString &list = registerPath(), bool *ok = nullptr, int *error = nullptr)
{
    const OrdinaryFileRead read = ReadOrdinaryFile(list, kSmallFileMostBytes, false);
    const bool whole = read.read() || read.outcome == OrdinaryFileRead::Outcome::Missing;
    if (ok) *ok = whole;
    if (error && !whole)
        *error = read.outcome == OrdinaryFileRead::Outcome::NotOrdinary ? kSmallFileNameTaken : read.error;
    QStringList out;
    for (const QByteArray &line : read.bytes.split('\n'))
        if (!line.trimmed().isEmpty()) out << QString::fromUtf8(line);
    return out;
}

bool write(const QStringList &targets, const QString &list = registerPath(), QString *notOnDisk = nullptr,
           int *error = nullptr)
{
    if (!OddNameKind(list).isEmpty()) {
        if (error) *error = kSmallFileNameTaken;
        return false;
    }
    auto told = [&](const QString &why, int cause = 0) {
        if (error) *error = cause;
        if (notOnDisk)
            *notOnDisk = "the list of work files " + QDir::toNativeSeparators(QFileInfo(list).absoluteFilePath()) +
                         " may not be safely on the disk: " + why;
        return false;
    };
    if (targets.isEmpty()) {
        if (!QFileInfo::exists(list)) return true;
        const QString folder = QFileInfo(LiveFileOf(list)).absolutePath();
        errno = 0;
        if (!QFile::remove(list)) return told("it could not be removed", errno);
        errno = 0;
        if (!RealFileSteps().sync(folder)) {
            const int cause = errno ? errno : EIO;
            return told("its folder could not be written to the disk (" + SmallFileWriteFailure(cause) + ")", cause);
        }
        return true;
    }
    QByteArray text;
    for (const QString &t : targets) text += t.toUtf8() + '\n';
    int folderNotSynced = 0;
    if (const int failure = WriteSmallFile(list, text, &folderNotSynced); failure != 0)
        return told("it could not be written (" + SmallFileWriteFailure(failure, list) + ")", failure);
    if (folderNotSynced != 0)
        return told("its folder could not be written to the disk (" + SmallFileWriteFailure(folderNotSynced) + ")",
                    folderNotSynced);
    return true;
}

QString absolute(const QString &target)
{
    return QDir::cleanPath(QFileInfo(target).absoluteFilePath());
}

} // namespace

QString NoteWorkFilesFor(const QString &target)
{
    QStringList targets = noted();
    const QString path = absolute(target);
    if (targets.contains(path)) return {};
    targets << path;
    QString notOnDisk;
    write(targets, registerPath(), &notOnDisk);
    return notOnDisk;
}

QString ForgetWorkFilesFor(const QString &target)
{
    QStringList targets = noted();
    QString notOnDisk;
    if (targets.removeAll(absolute(target)) > 0) write(targets, registerPath(), &notOnDisk);
    return notOnDisk;
}

QStringList ClearNotedWorkFiles(QStringList *partCopies)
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
        // The hidden work files bearing the program's mark: a hidden file
        // of the user's beside it stays, and so does a part copy under the
        // name an older Backup or another program gives one (it may be the
        // only copy of what it holds).
        const QString part = target + ".part";
        if (partCopies && (QFileInfo::exists(part) || QFileInfo(part).isSymLink())) *partCopies << part;
        QStringList files;
        for (const QString &name : folder.entryList({"." + info.fileName() + ".*"}, QDir::Files | QDir::Hidden))
            if (IsMarkedWorkFileName(name, info.fileName())) files << folder.filePath(name);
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

namespace {

// A kept file's line: its name, then a tab and its old name when noted.
constexpr char kOldNameMark = '\t';

QString keptName(const QString &line)
{
    return line.section(kOldNameMark, 0, 0);
}

} // namespace

bool NoteKeptFile(const QString &file, const QString &from, int *error)
{
    const QString list = BesideProgram(kKeptFileRegisterName);
    bool read = false;
    QStringList lines = noted(list, &read, error);
    const QString path = absolute(file);
    // A list that could not be read is not written over.
    if (!read) return false;
    const QString line = from.isEmpty() ? path : path + kOldNameMark + absolute(from);
    if (lines.contains(line)) return true;
    lines.removeIf([&](const QString &other) { return keptName(other) == path; });
    return write(lines << line, list, nullptr, error);
}

QStringList KeptFilesNotTold()
{
    QStringList files;
    for (const QString &line : noted(BesideProgram(kKeptFileRegisterName))) files << keptName(line);
    return files;
}

QList<std::pair<QString, QString>> KeptFilesNotToldFrom()
{
    QList<std::pair<QString, QString>> files;
    for (const QString &line : noted(BesideProgram(kKeptFileRegisterName)))
        files.append({keptName(line), line.section(kOldNameMark, 1)});
    return files;
}

void ForgetKeptFiles(const QStringList &files)
{
    const QString list = BesideProgram(kKeptFileRegisterName);
    bool read = false;
    QStringList left = noted(list, &read);
    if (!read) return;
    QStringList paths;
    for (const QString &file : files) paths << absolute(file);
    if (left.removeIf([&](const QString &line) { return paths.contains(keptName(line)); }) > 0) write(left, list);
}

} // namespace rz
