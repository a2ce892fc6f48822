#pragma once
// Two ways to make a write fail as on a full disk: a file-size limit on this
// process (anyone; writes past it fail with "File too large"), and a small
// file system of its own (root only; a real "No space left on device").
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace rz::test {

// Writes past `bytes` fail in this process while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// A tmpfs of `size` mounted on a temporary folder; mounted() is false where
// only root may mount.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const char *size = "256k")
    {
        const QByteArray options = QByteArray("size=") + size;
        mounted_ = folder_.isValid() && ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                                                options.constData()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return mounted_; }
    // Remounted larger, or read-only, in place.
    bool grow(const char *size = "8m")
    {
        const QByteArray options = QByteArray("size=") + size;
        return ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_REMOUNT,
                       options.constData()) == 0;
    }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }
    QString file(const QString &name) const { return folder_.filePath(name); }
    QString path() const { return folder_.path(); }
    // Fills what is left with one file, to the last byte.
    void fill()
    {
        QFile filler(file("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace rz::test
