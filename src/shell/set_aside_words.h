#pragma once
// How a file's setting aside under a name of its own (file_set_aside.h)
// that failed, or whose last sync failed, is told: with the cause the
// system gave, and what the user can do about that cause.
#include "platform/common/file_set_aside.h"

#include <QString>

namespace rz {

// Why `file` could not be set aside as `aside` ("the list of kept files
// ... could not be written (the disk is full)", "its new name ... could
// not be written to the disk (input/output error)", ...).
QString WhyNotSetAside(const SetAsideResult &kept, const QString &file, const QString &aside);

// "The new name <aside> may not be safely on the disk: ..." when the set-aside
// was done but its last sync failed; else empty.
QString SetAsideNotOnDisk(const SetAsideResult &kept, const QString &aside);

// What the user can do about a step refused with `error` (an errno or a
// small file's own failure): "Make room on the disk" for a full disk,
// "Check the disk (or the network connection to it)" for a fault, ...
QString RemedyFor(int error);

} // namespace rz
