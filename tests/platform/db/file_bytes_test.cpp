// Reading a database file whole reads only what holds data: a sparse file
// of gigabytes costs its few pages, and is judged by its header and length
// as a file of zeros between them would be.
#include "platform/db/file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rz::db {
namespace {

constexpr qint64 kGigabyte = qint64(1) << 30;
constexpr int kPageSize = 4096;

// A header of a database of `pages` pages of 4096 bytes, its count valid.
QByteArray Header(quint32 pages)
{
    QByteArray page(kPageSize, '\0');
    page.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    page[16] = char(kPageSize >> 8);
    page[17] = char(kPageSize & 0xff);
    auto put = [&](int at, quint32 value) {
        for (int i = 0; i < 4; ++i) page[at + i] = char(value >> (8 * (3 - i)));
    };
    put(24, 7); // change counter
    put(92, 7); // the count's own counter, matching
    put(28, pages);
    return page;
}

// Bytes read by this process so far (the system's count).
qint64 BytesRead()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

struct Sparse {
    const char *name;
    qint64 dataAt;    // where the header page stands
    quint32 pages;    // what the header says
    qint64 length;    // the file's length (holes past the data)
    FileBytes judged;
};

std::ostream &operator<<(std::ostream &os, const Sparse &s)
{
    return os << s.name;
}

class SparseFileReadWhole : public ::testing::TestWithParam<Sparse> {
protected:
    QTemporaryDir dir;
};

TEST_P(SparseFileReadWhole, ReadsOnlyItsDataAndJudgesItAsZerosBetween)
{
    const Sparse s = GetParam();
    const QString path = dir.filePath("NEWZNVadid2020.Mdb");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.seek(s.dataAt));
        ASSERT_EQ(kPageSize, f.write(Header(s.pages)));
        ASSERT_TRUE(f.resize(s.length));
    }
    const qint64 before = BytesRead();
    if (before < 0) GTEST_SKIP() << "the system does not count bytes read";
    QString why;
    EXPECT_EQ(s.judged, ReadFileWhole(path, &why)) << why.toStdString();
    EXPECT_LT(BytesRead() - before, 4 << 20) << "only the data is read, not " << s.length << " bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SparseFileReadWhole,
    ::testing::Values(
        // A leftover whose length ran on past its pages.
        Sparse{"EightGigabytesPastItsPages", 0, 2, 8 * kGigabyte, FileBytes::Whole},
        // Every page there, the later ones never written (zeros).
        Sparse{"PagesThatAreHoles", 0, quint32(8 * kGigabyte / kPageSize), 8 * kGigabyte, FileBytes::Whole},
        Sparse{"ShorterThanItsHeaderSays", 0, quint32(8 * kGigabyte / kPageSize) + 1, 8 * kGigabyte,
               FileBytes::CutShort},
        // Zeros where the header should be.
        Sparse{"AHoleWhereTheHeaderBelongs", 4 * kGigabyte, 1, 8 * kGigabyte, FileBytes::NotADatabase}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::db
