#pragma once
// Whether a folder takes a new file: one page written and synced there, as
// a new database's first page would be. The page goes into a file without
// a name where the system has those (a stop at any moment leaves nothing
// behind), else into a hidden file bearing the program's work-file mark
// (work_file_mark.h), never under the name of a file the program keeps, and
// is removed after.
#include <QString>

namespace rz {

// 0 when a page could be written and synced in `folder`; else the errno of
// the step that was refused (ENOSPC the disk is full, EIO a fault, ...).
int NewPageRefusedIn(const QString &folder);

} // namespace rz
