#pragma once
// A small file the program rewrites whole (a remembered path, a list of
// work files, a setting): the new text goes into a file of its own beside
// it, which takes the old one's name by one rename once it is written and
// on the disk. Whatever step fails, the old file stays as it was.
#include <QByteArray>
#include <QString>

namespace rz {

// Writes `bytes` as the whole of `path` (through a link, to the file it
// points to), with the old file's permissions (and, where the system allows
// it, its owner). 0, or the errno of the step that failed; the old file is
// then untouched and no work file is left.
int WriteSmallFile(const QString &path, const QByteArray &bytes);

// What stopped the write, in plain words: "the disk is full", ...
QString SmallFileWriteFailure(int error);

} // namespace rz
