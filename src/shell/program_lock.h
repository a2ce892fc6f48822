#pragma once
// One running copy per program folder: a lock file beside the program. The
// lock is the system's lock on the open file, which ends with the process
// that holds it, so a copy that crashed does not lock the program out: the
// next start finds the file unlocked and takes it, another user's too (the
// file is opened for reading where it may not be written: the lock holds
// on it all the same). The file names the
// holding process for whoever looks at it. Where the system has no such
// lock, the file's named process decides (Qt's lock file).
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace rz {

inline constexpr const char *kLockFileName = "Redozozav2020.lock";

inline constexpr const char *kAlreadyRunningTitle = "Redozozav 2020 Currently Loaded!!!!!";
// The four lines, joined by CR LF.
QString AlreadyRunningText();

// The lock file beside the file the main database stands for when that is a
// link to a file in another folder, so that two program folders using one
// database exclude each other; empty when the database lies in its own
// folder (the program's lock covers it).
QString LockBesideLinkedDatabase(const QString &mainDbPath);
// The database a copy started from another folder holds.
QString LinkedDatabaseInUseText(const QString &mainDbPath);

class ProgramLock {
public:
    // The lock file beside the program, or at the given path; databaseShown
    // names the database a lock beside a linked database guards (for the
    // messages).
    explicit ProgramLock(const QString &lockPath = QString(), const QString &databaseShown = QString());
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    // True when this copy now holds the lock; false when another running
    // copy holds it (or the lock could not be taken: see failureText()).
    bool tryLock();
    bool isLocked() const;
    // True when tryLock failed only because another copy holds the lock.
    bool heldByAnotherCopy() const { return heldByOther_; }
    // True when tryLock failed because the disk is full.
    bool diskFull() const;
    // Why tryLock failed (not held by another copy), for the user.
    QString failureText() const;
    // True when tryLock failed because there is no lock file and the folder
    // may not be written to (not when a lock file is there, whoever's it is).
    bool folderReadOnly() const;
    QString path() const { return path_; }

private:
    enum class Native { Locked, HeldByOther, Unsupported, Failed };
    Native tryNativeLock();
    // A lock file found under the name and now locked by this copy: its
    // holder has ended. Nothing when it was removed, to be made anew.
    std::optional<Native> takeOverLeftLock(int fd, const QByteArray &name);

    QString path_;
    int fd_ = -1;                        // the locked file, while held
    std::unique_ptr<QLockFile> fallback_; // where the system has no file locks
    QString databaseShown_;
    bool heldByOther_ = false;
    bool noLockFile_ = false; // no lock file, and the folder may not take one
    bool unreadable_ = false; // a lock file the user may not even read
    QString oddName_;         // what stands under the lock's name, when no ordinary file
    int otherNames_ = 0;      // the names the file under the lock's name has besides it
    bool notALock_ = false;   // an ordinary file there that holds no lock's text
    int failure_ = 0;         // errno of the step that failed
};

// The locks a running copy takes: the program's own, and the one beside the
// file of a database linked from another folder, so that two program
// folders using one database exclude each other. Where that folder may not
// be written to and holds no lock file, no copy can save into the database,
// and its lock is not needed.
class ProgramLocks {
public:
    // programLock: the program's lock file (beside the program when empty).
    explicit ProgramLocks(const QString &mainDbPath, const QString &programLock = QString());

    // True when this copy now holds every lock it needs.
    bool tryLock();
    bool heldByAnotherCopy() const { return heldByOther_; }
    // What the user is told when another copy holds a lock, or when a lock
    // could not be taken.
    QString heldText() const;
    QString failureText() const;

private:
    QString mainDbPath_;
    ProgramLock program_;
    std::unique_ptr<ProgramLock> database_;
    bool heldByOther_ = false;
    bool databaseHeld_ = false;
    QString failure_;
};

} // namespace rz
