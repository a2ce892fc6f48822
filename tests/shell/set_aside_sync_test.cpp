// A file found under a command's work name is kept under a name of its own
// before the command goes on; a sync of that step refused by the disk is
// told as what it is, with the system's cause and the remedy for that
// cause (never "make room" for a disk fault), the last sync too; the file
// stands whole under one of its two names whatever sync was refused.
#include "platform/application/program_folder.h"
#include "shell/database_file_swap.h"
#include "shell/work_names_freed.h"
#include "shell_test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>

namespace rz::testing {
namespace {

// The real file steps, with the nth sync refused.
class SyncRefused : public FileOperations {
public:
    int refuseAt = 0;
    int error = EIO;
    int syncs = 0;
    bool sync(const QString &path) override
    {
        if (++syncs == refuseAt) {
            errno = error;
            return false;
        }
        return FileOperations::sync(path);
    }
};

struct RefusedSync {
    const char *name;
    int error;
    const char *cause;  // as the message words it
    const char *remedy; // what the user is told to do, when the command cannot go on
};

std::ostream &operator<<(std::ostream &os, const RefusedSync &r)
{
    return os << r.name;
}

class SetAsideSyncTest : public ::testing::TestWithParam<RefusedSync> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path());
        main = dir.filePath("ZNVadid2020.Mdb");
        work = dir.filePath("NEWZNVadid2020.Mdb");
        CreateSmallMainDatabase(main, 3);
    }
    void TearDown() override
    {
        SetFileOperations(nullptr);
        SetProgramFolder({});
    }
    QStringList kept() const { return QDir(dir.path()).entryList({"ZNVadid2020 work file kept *"}, QDir::Files); }

    QTemporaryDir dir;
    QString main, work;
};

TEST_P(SetAsideSyncTest, IsToldWithItsCauseAndTheFileStaysWhole)
{
    SyncRefused counted;
    counted.refuseAt = -1;
    CreateSmallMainDatabase(work, 9);
    const QByteArray bytes = BytesOf(work);
    SetFileOperations(&counted);
    ASSERT_TRUE(FreeWorkNames(main, {work}, "backup").ok());
    const int syncs = counted.syncs;
    ASSERT_GT(syncs, 1);
    for (const QString &name : kept()) ASSERT_TRUE(QFile::remove(dir.filePath(name)));

    for (int n = 1; n <= syncs; ++n) {
        const std::string when = "sync #" + std::to_string(n) + " of " + std::to_string(syncs);
        QFile::remove(work);
        CreateSmallMainDatabase(work, 9);
        SyncRefused refused;
        refused.refuseAt = n;
        refused.error = GetParam().error;
        SetFileOperations(&refused);
        const WorkNamesFreed freed = FreeWorkNames(main, {work}, "backup");
        SetFileOperations(nullptr);
        const QString said = freed.refused + freed.told;
        EXPECT_TRUE(said.contains(GetParam().cause)) << when << ": " << said.toStdString();
        if (!freed.ok()) {
            EXPECT_TRUE(freed.refused.contains(QString(GetParam().remedy) + ", then backup again"))
                << when << ": " << freed.refused.toStdString();
            EXPECT_EQ(bytes, BytesOf(work)) << when;
        } else {
            EXPECT_TRUE(freed.told.contains("may not be safely on the disk")) << when << ": " << said.toStdString();
            ASSERT_EQ(1, kept().size()) << when;
            EXPECT_EQ(bytes, BytesOf(dir.filePath(kept().first()))) << when;
        }
        if (GetParam().error != ENOSPC) {
            EXPECT_FALSE(said.contains("Make room")) << when << ": " << said.toStdString();
            EXPECT_FALSE(said.contains("may be full")) << when << ": " << said.toStdString();
        }
        ForgetKeptWorkFiles(freed);
        for (const QString &name : kept()) QFile::remove(dir.filePath(name));
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, SetAsideSyncTest,
                         ::testing::Values(RefusedSync{"DiskFault", EIO, "the disk could not be written",
                                                       "Check the disk (or the network connection to it)"},
                                           RefusedSync{"FullDisk", ENOSPC, "the disk is full", "Make room on the disk"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
