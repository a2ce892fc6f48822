#pragma once
// A small file the program rewrites whole (a remembered path, a list of
// work files, a setting): the new text goes into a file of its own beside
// it, which takes the old one's name by one rename once it is written and
// on the disk. Whatever step fails, the old file stays as it was.
#include <QByteArray>
#include <QString>

namespace rz {

// The write's own failure beside the errno values: the old file's group,
// which may do more with it than others, could not be given to the new one.
inline constexpr int kSmallFileGroupNotKept = -1;
// Neither an ordinary file nor nothing stands under the name (or where its
// link leads): a pipe, a socket, a device, a folder, a loop of links or a
// link to nowhere. It is left as it is.
inline constexpr int kSmallFileNameTaken = -2;
// No small file is larger.
inline constexpr qint64 kSmallFileMostBytes = 1 << 20;

// Writes `bytes` as the whole of `path` (through a link, to the file it
// points to), with the old file's group and permissions (and, where the
// system allows it, its owner); a file the user may not change is not
// replaced, nor anything but an ordinary file (kSmallFileNameTaken). 0, or
// the errno of the step that failed (or kSmallFileGroupNotKept); the old
// file is then untouched and no work file is left. When the new text took the name but the folder could not be
// synced after, 0 all the same, and folderSyncError (given) gets the errno.
int WriteSmallFile(const QString &path, const QByteArray &bytes, int *folderSyncError = nullptr);

// Removes the work files of writes above in `folder` that were killed
// before they ended (nothing else holds them: a write that ends removes or
// renames its own): only names bearing the program's mark (work_file_mark.h).
void ClearUnfinishedSmallFileWrites(const QString &folder);

// What stopped the write of `path`, in plain words: "the disk is full",
// "it is not an ordinary file: it is a named pipe", ...
QString SmallFileWriteFailure(int error, const QString &path = {});

} // namespace rz
