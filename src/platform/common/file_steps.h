#pragma once
// The file steps that put a checked file in the place of another (a second
// name for the old file, one rename over it, a sync), replaceable so tests
// can stop a repair or a swap at any one of them.
#include <QString>

namespace rz {

class FileSteps {
public:
    virtual ~FileSteps() = default;
    // True when the file is gone afterwards (also when it never existed).
    virtual bool remove(const QString &path);
    // Moves `from` over `to`, replacing it in one step (rename(2)).
    virtual bool replace(const QString &from, const QString &to);
    // Makes `to` (which must not exist) a second name of `from`: a hard
    // link, or a synced copy where the file system has no links.
    virtual bool link(const QString &from, const QString &to);
    // Writes the file's or folder's data and names to the disk.
    virtual bool sync(const QString &path);
};

// The steps on the real file system.
FileSteps &RealFileSteps();

// True when the user may not change the file: the system refuses this user
// writes to it, or its owner took every write permission away (which an
// administrator's account would not otherwise notice). A missing file is
// not read-only.
bool ReadOnlyForTheUser(const QString &path);

// True when the name is an ordinary file itself: not a link, a folder, a
// pipe or a device.
bool IsOrdinaryFile(const QString &path);

// Gives `onto` the permissions of `of` and, where the system allows it, its
// owner and group, so a file put in another's place is used as that one was.
void KeepOwnerAndMode(const QString &of, const QString &onto);

} // namespace rz
