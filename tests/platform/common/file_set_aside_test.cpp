// A file set aside with its side files: they move as one, a run stopped at
// any step is settled to the old names or to the new ones (never a file
// beside another's journal), and a cut-short move is settled only for the
// file whose own old name was noted with the new one.
#include "platform/application/program_folder.h"
#include "platform/common/file_set_aside.h"
#include "platform/common/work_file_register.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace rz::testing {
namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(bytes.size(), f.write(bytes));
}

// Stops the run (as a kill would) when its nth step is due; given
// noLinks, refuses every link as a system does for another user's file.
class StoppingSteps : public FileSteps {
public:
    struct Stopped {};
    StoppingSteps(int stopAt, bool noLinks) : stopAt_(stopAt), noLinks_(noLinks) {}
    bool remove(const QString &path) override { return step([&] { return FileSteps::remove(path); }); }
    bool replace(const QString &from, const QString &to) override
    {
        return step([&] { return FileSteps::replace(from, to); });
    }
    bool link(const QString &from, const QString &to) override
    {
        return step([&] {
            if (!noLinks_) return FileSteps::link(from, to);
            errno = EPERM;
            return false;
        });
    }
    bool sync(const QString &path) override { return step([&] { return FileSteps::sync(path); }); }
    int steps = 0;

private:
    template <class F>
    bool step(F &&f)
    {
        if (++steps == stopAt_) throw Stopped{};
        return f();
    }
    int stopAt_;
    bool noLinks_;
};

struct SideSet {
    const char *name;
    QStringList sides;
    bool noLinks;
};

std::ostream &operator<<(std::ostream &os, const SideSet &s)
{
    return os << s.name;
}

class FileSetAside : public ::testing::TestWithParam<SideSet> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path());
        work = dir.filePath("NEWZNVadid2020.Mdb");
        aside = dir.filePath("ZNVadid2020 work file kept 1.Mdb");
        other = dir.filePath("ZNVadid2020.bak");
    }
    void TearDown() override { SetProgramFolder({}); }

    // The work file and its side files, each with bytes of its own, and
    // another file beside them without any.
    void standAll()
    {
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(name));
        write(work, "work file");
        for (const QString &side : GetParam().sides) write(work + side, "its own " + side.toUtf8());
        write(other, "another file");
    }
    // Every name of the set stands under the old names or under the new
    // ones, whole, and the other file is as it was.
    void wholeUnderOneName(const std::string &when)
    {
        const bool moved = !QFileInfo::exists(work);
        const QString at = moved ? aside : work;
        EXPECT_EQ("work file", bytesOf(at)) << when;
        for (const QString &side : GetParam().sides) {
            EXPECT_EQ("its own " + side.toUtf8(), bytesOf(at + side)) << when << " " << side.toStdString();
            EXPECT_FALSE(QFileInfo::exists((moved ? work : aside) + side)) << when << " " << side.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(moved ? work : aside)) << when;
        EXPECT_EQ("another file", bytesOf(other)) << when;
        for (const char *side : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(other + side)) << when << ": beside another file";
    }

    QTemporaryDir dir;
    QString work, aside, other;
};

TEST_P(FileSetAside, MovesWithItsSideFilesAsOneNotedWithItsOldName)
{
    standAll();
    const SetAsideResult kept = SetFileAside(work, aside, RealFileSteps());
    ASSERT_TRUE(kept.ok());
    EXPECT_TRUE(kept.file);
    EXPECT_EQ(GetParam().sides, kept.sides);
    EXPECT_FALSE(QFileInfo::exists(work));
    wholeUnderOneName("moved");
    ASSERT_EQ(1, KeptFilesNotToldFrom().size());
    EXPECT_EQ(aside, KeptFilesNotToldFrom().first().first);
    EXPECT_EQ(work, KeptFilesNotToldFrom().first().second);
    EXPECT_EQ(QStringList{aside}, KeptFilesNotTold());
}

TEST_P(FileSetAside, StoppedAtAnyStepIsSettledToOneWholeSetAndNeverBesideAnotherFile)
{
    int n = 1;
    for (; n < 60; ++n) {
        const std::string when = "stopped at step " + std::to_string(n);
        standAll();
        QFile::remove(BesideProgram(kKeptFileRegisterName));
        StoppingSteps steps(n, GetParam().noLinks);
        bool stopped = false;
        try {
            ASSERT_TRUE(SetFileAside(work, aside, steps).ok()) << when;
        } catch (const StoppingSteps::Stopped &) {
            stopped = true;
        }
        // The next run settles every name it may take, the other file first.
        for (const QString &file : {other, work}) SettleSetAsideCutShort(file, RealFileSteps());
        wholeUnderOneName(when);
        if (HasFailure() || !stopped) break;
    }
    EXPECT_GT(n, 3);
    EXPECT_LT(n, 60);
}

TEST_P(FileSetAside, ANoteWithoutItsOldNameOrWithAnotherIsNeverSettledOntoThisFile)
{
    standAll();
    // Stopped on the rename road after the side files moved: only the file
    // noted with them may follow.
    for (const QString &side : GetParam().sides) ASSERT_TRUE(QFile::rename(work + side, aside + side));
    ASSERT_TRUE(NoteKeptFile(aside, work));
    EXPECT_FALSE(SettleSetAsideCutShort(other, RealFileSteps()).done);
    EXPECT_EQ("another file", bytesOf(other));
    EXPECT_FALSE(QFileInfo::exists(aside));

    ForgetKeptFiles({aside});
    ASSERT_TRUE(NoteKeptFile(aside));
    EXPECT_FALSE(SettleSetAsideCutShort(work, RealFileSteps()).done);
    EXPECT_EQ("work file", bytesOf(work));

    ForgetKeptFiles({aside});
    ASSERT_TRUE(NoteKeptFile(aside, work));
    const SetAsideSettled settled = SettleSetAsideCutShort(work, RealFileSteps());
    EXPECT_TRUE(settled.done);
    EXPECT_EQ(aside, settled.kept);
    wholeUnderOneName("settled");
}

INSTANTIATE_TEST_SUITE_P(
    Sides, FileSetAside,
    ::testing::Values(SideSet{"Journal", {"-journal"}, false}, SideSet{"WalAndIndex", {"-wal", "-shm"}, false},
                      SideSet{"AllThree", {"-journal", "-wal", "-shm"}, false},
                      SideSet{"JournalRenamedNoLinks", {"-journal"}, true},
                      SideSet{"AllThreeRenamedNoLinks", {"-journal", "-wal", "-shm"}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
