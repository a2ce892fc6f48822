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
    // Writes the file's or folder's data and names to the disk; when it
    // fails, errno says why.
    virtual bool sync(const QString &path);
    // Copies `from` to `to` (which must not exist), holes kept: 0, or the
    // number of what failed.
    virtual int copy(const QString &from, const QString &to);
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
// False when the permissions, or a group that may do more than the rest,
// could not be given: those who used the file would lose it.
bool KeepOwnerAndMode(const QString &of, const QString &onto);

// Moves the file `from` to the free name `to` (nothing of that name, not
// even a link): one rename on one disk; onto another disk a copy (holes
// kept) with the old file's owner, group and mode, synced with its folder
// before the old file is removed. False when it was not moved: `from` is
// then as it was and `to` still free.
bool MoveFile(const QString &from, const QString &to);

// The file a name stands for: the end of a link (a link stays a link: work
// is done on the file it points to, in that file's folder), else the name.
// Absolute either way.
QString LiveFileOf(const QString &path);

// True when both names are one file (hard links of one another).
bool IsSecondName(const QString &name, const QString &of);

// Why a checked file could not be put in another's place; nothing of the
// file in place has then changed, but for FolderNotSynced.
enum class PutFailure {
    None,
    ReadOnly,     // the user may not change the file in place
    OwnerNotKept, // the new file could not be given its owner, group and mode
    NotWritten,   // the new file could not be written to the disk
    OldNotKept,   // the file in place could not be kept under keepOldAs
    NotRenamed,   // the new file could not take the name
    // The new file took the name, but the folder could not be synced after
    // the rename: the new name may not be safely on the disk yet.
    FolderNotSynced,
};

// "the file <file> may not be safely on the disk: its folder <folder>
// could not be written to the disk (<why>)", for a FolderNotSynced.
QString NotSafelyOnDisk(const QString &file, int syncError);
// The <why> above: the system's words for a failed sync's errno, lower case
// ("input/output error"); "the system gave no reason" for 0.
QString SyncFailureCause(int syncError);

// Puts the checked file `fresh`, which lies in the folder of the file
// `live` stands for (LiveFileOf), in that file's place: a link stays and
// the file it points to is replaced. A file the user may not change is
// never replaced. The new file gets the old one's owner, group and mode and
// is synced; the old file is first kept as `keepOldAs` when given (a second
// name, or a synced copy on another disk; a file of that name is replaced
// only by a complete one); then one rename puts the new file in place and
// the folder is synced. The name holds a whole database at every instant.
// When the rename fails, a file kept under a name that was free is removed
// again, unless `keptWhateverHappens` (a backup worth having either way):
// it then stays, as a copy of its own. `fresh` stays for the caller to
// remove when this fails. Given syncError, the errno of a sync that failed
// (0 when the system gave none).
PutFailure PutCheckedFileOver(const QString &fresh, const QString &live, FileSteps &steps,
                              const QString &keepOldAs = {}, bool keptWhateverHappens = false,
                              int *syncError = nullptr);

} // namespace rz
