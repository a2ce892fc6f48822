// A copy keeps the file's bytes, its length and its holes, whatever lies
// where: a sparse file's copy costs its data on the disk, not its length.
// The comparison of two files reads only what is data in either.
#include "platform/common/file_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace rz {
namespace {

// Where data stands in a file of a given length; the rest are holes.
struct Extent {
    // Offset from the file's start where this run of data begins, and its length in bytes.
    qint64 at;
    qint64 size;
};

// One shape of source file: a test name, the file's length, and the extents written into it; every
// byte outside the extents is never written, so the file system may leave it as a hole.
struct SparseShape {
    const char *name;
    qint64 length;
    QList<Extent> data;
};

std::ostream &operator<<(std::ostream &os, const SparseShape &s)
{
    return os << s.name;
}

// Bytes the file takes on the disk, from st_blocks, which counts 512-byte units; -1 when stat
// fails.
qint64 Allocated(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_blocks) * 512 : -1;
}

class FileCopyTest : public ::testing::TestWithParam<SparseShape> {
protected:
    QTemporaryDir dir;
};

TEST_P(FileCopyTest, KeepsBytesLengthAndHoles)
{
    const QString from = dir.filePath("from"), to = dir.filePath("to");
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each byte is a letter chosen by its absolute offset, (at + i) % 26, so offset 27 holds
        // 'b'; data copied to the wrong offset would then compare unequal.
        for (const Extent &e : GetParam().data) {
            ASSERT_TRUE(f.seek(e.at));
            QByteArray bytes(int(e.size), '\0');
            for (qint64 i = 0; i < e.size; ++i) bytes[int(i)] = char('a' + (e.at + i) % 26);
            ASSERT_EQ(e.size, f.write(bytes));
        }
        // Resizing after the writes extends the file without writing, so a trailing hole
        // (HoleAtTheEnd) stays a hole; Empty writes nothing and keeps length 0.
        ASSERT_TRUE(f.resize(GetParam().length));
    }
    // The source is left readable only, so the check at the end sees which permission bits the
    // copy carried over and which it added.
    ASSERT_TRUE(QFile::setPermissions(from, QFile::ReadOwner | QFile::ReadGroup));

    ASSERT_EQ(0, CopyFileKeepingHoles(from, to));
    EXPECT_EQ(GetParam().length, QFileInfo(to).size());
    // The 64 KiB allowance covers block rounding; a copy that wrote the holes out as zeros would
    // take the whole length, a gigabyte for the last shape.
    EXPECT_LE(Allocated(to), Allocated(from) + 64 * 1024) << "the holes are kept";
    QFile a(from), b(to);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    for (const Extent &e : GetParam().data) {
        ASSERT_TRUE(a.seek(e.at));
        ASSERT_TRUE(b.seek(e.at));
        EXPECT_EQ(a.read(e.size), b.read(e.size)) << "data at " << e.at;
    }
    // Whole-file reads only up to 16 MiB (1 << 24), so the one-gigabyte shape is never read into
    // memory; it is checked by its extents and SameBytes.
    if (GetParam().length <= (1 << 24)) {
        a.seek(0);
        b.seek(0);
        EXPECT_EQ(a.readAll(), b.readAll());
    }
    EXPECT_TRUE(SameBytes(from, to));
    if (GetParam().length > 0) {
        // One byte changed, in data or in a hole, is seen.
        for (const qint64 at : {qint64(0), GetParam().length / 2, GetParam().length - 1}) {
            QFile changed(to);
            ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
            ASSERT_TRUE(changed.seek(at));
            const char was = changed.read(1).at(0);
            changed.seek(at);
            // XOR with a nonzero constant always gives a different byte, a letter or a hole's zero
            // alike; flush puts it in the file before SameBytes reads.
            changed.putChar(char(was ^ 0x5a));
            changed.flush();
            EXPECT_FALSE(SameBytes(from, to)) << "changed at " << at;
            changed.seek(at);
            // Put back so the next offset is tested against a copy otherwise equal.
            changed.putChar(was);
            changed.flush();
            EXPECT_TRUE(SameBytes(from, to)) << "put back at " << at;
        }
    }
    // Of the six bits checked, exactly owner read and write and group read: the source's read bits
    // kept, owner write added, no other write or other read.
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup,
              QFile::permissions(to) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther |
                                        QFile::WriteGroup | QFile::WriteOther))
        << "the source's permissions, and the owner may write";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FileCopyTest,
    ::testing::Values(SparseShape{"Empty", 0, {}},
                      SparseShape{"AllData", 300000, {{0, 300000}}},
                      SparseShape{"HoleFirst", 1 << 20, {{(1 << 20) - 5000, 5000}}},
                      SparseShape{"HoleBetween", 3 << 20, {{0, 4096}, {(3 << 20) - 4096, 4096}}},
                      SparseShape{"HoleAtTheEnd", 1 << 20, {{0, 10000}}},
                      SparseShape{"OneGigabyteHoldingFourKilobytes", qint64(1) << 30, {{0, 4096}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileCopy, NeverWritesOverAFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString from = dir.filePath("from"), to = dir.filePath("to");
    for (const QString &path : {from, to}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(path.toUtf8());
    }
    // CopyFileKeepingHoles returns an errno value, 0 on success: EEXIST when the target exists,
    // ENOENT when the source is missing.
    EXPECT_EQ(EEXIST, CopyFileKeepingHoles(from, to));
    EXPECT_EQ(to.toUtf8(), [&] {
        QFile f(to);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }()) << "the file there is left as it was";
    EXPECT_EQ(ENOENT, CopyFileKeepingHoles(dir.filePath("missing"), dir.filePath("copy")));
    EXPECT_FALSE(QFile::exists(dir.filePath("copy")));
}

} // namespace
} // namespace rz
