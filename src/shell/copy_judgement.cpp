/*
 * Decides whether the file at a path may be replaced by stamping it with stat and comparing it
 * with the database only when that stamp differs from the last one judged replaceable. The
 * remembered stamp is cleared whenever the path is empty or the answer is No, so a Yes never
 * carries over to another file.
 */
#include "shell/copy_judgement.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace rz {

bool operator==(const FileStamp &a, const FileStamp &b)
{
    // Nanoseconds count too, so a rewrite within the same second still gives a different stamp.
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}

std::optional<FileStamp> StampOf(const QString &path)
{
    struct stat st {};
    // stat follows links, so this stamps the file pointed to; any failure gives no stamp.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_ctim, st.st_mtim};
}

bool CopyJudgement::mayReplace(const QString &path, const QString &database, const MayReplaceCopy &ask,
                               CopyComparison *held)
{
    if (!QFileInfo::exists(path)) {
        judged_.reset();
        return true;
    }
    // Taken before the comparison: a change after it makes another stamp.
    const std::optional<FileStamp> stamp = StampOf(path);
    // A missing stamp never matches, so a file that cannot be stamped is always compared again.
    if (judged_ && stamp && *judged_ == *stamp) return true;
    const CopyComparison found = CompareCopyWithDatabase(path, database);
    // With no `ask`, a file that may hold more is always refused.
    if (!found.mayHoldMore() || (ask && ask(path, found))) {
        judged_ = stamp;
        return true;
    }
    judged_.reset();
    if (held) *held = found;
    return false;
}

} // namespace rz
