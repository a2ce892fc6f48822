#pragma once
// One running copy per program folder: a lock file beside the program. The
// lock is the system's lock on the open file, which ends with the process
// that holds it, so a copy that crashed does not lock the program out: the
// next start finds the file unlocked and takes it. The file names the
// holding process for whoever looks at it. Where the system has no such
// lock, the file's named process decides (Qt's lock file).
#include <QString>
#include <memory>

class QLockFile;

namespace rz {

inline constexpr const char *kLockFileName = "Redozozav2020.lock";

inline constexpr const char *kAlreadyRunningTitle = "Redozozav 2020 Currently Loaded!!!!!";
// The four lines, joined by CR LF.
QString AlreadyRunningText();

class ProgramLock {
public:
    // The lock file beside the program, or at the given path.
    explicit ProgramLock(const QString &lockPath = QString());
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    // True when this copy now holds the lock; false when another running
    // copy holds it (or the lock file cannot be written: see error()).
    bool tryLock();
    bool isLocked() const;
    // True when tryLock failed only because another copy holds the lock.
    bool heldByAnotherCopy() const { return heldByOther_; }
    // True when tryLock failed because the disk is full.
    bool diskFull() const;
    // Why tryLock failed (not held by another copy), for the user.
    QString failureText() const;
    QString path() const { return path_; }

private:
    enum class Native { Locked, HeldByOther, Unsupported, Failed };
    Native tryNativeLock();

    QString path_;
    int fd_ = -1;                        // the locked file, while held
    std::unique_ptr<QLockFile> fallback_; // where the system has no file locks
    bool heldByOther_ = false;
    int failure_ = 0; // errno of the step that failed
};

} // namespace rz
