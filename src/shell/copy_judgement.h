#pragma once
// A command's judgement of the file it would replace at a name (a backup,
// the medium's copy): a Yes holds only for the very file it was given for,
// so the file is looked at again just before it is replaced, and any other
// file found at the name then is judged anew.
#include "shell/copy_comparison.h"

#include <QString>

#include <optional>
#include <sys/types.h>
#include <time.h>

namespace rz {

// What tells one file from another at a path: a file changed, replaced or
// on another medium since has another stamp.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{}, modified{};
    friend bool operator==(const FileStamp &a, const FileStamp &b);
};

// The file a path names (through a link); none when it cannot be told.
std::optional<FileStamp> StampOf(const QString &path);

class CopyJudgement {
public:
    // True when the file at `path` may be replaced now: none stands there,
    // it is the very file last found replaceable and unchanged since, it
    // holds nothing `database` lacks, or `ask` said Yes for it (never
    // without `ask`). When false, `held` gets what it may hold.
    bool mayReplace(const QString &path, const QString &database, const MayReplaceCopy &ask,
                    CopyComparison *held = nullptr);

private:
    std::optional<FileStamp> judged_;
};

} // namespace rz
