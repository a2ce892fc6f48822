// A part copy an earlier Backup left on the medium beside its target is
// kept by the next Backup under a name of its own, noted before it takes
// that name. A Backup killed while its message naming the file is up
// leaves the note: the next start names the file where the note says it
// is, on the medium, and strikes the note; a medium not in place keeps its
// note until a start finds it.
#include "startup_fixture.h"

#include "platform/common/work_file_mark.h"
#include "platform/common/work_file_register.h"
#include "shell_test_support.h"
#include "support/injected_faults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace rz::testing {
namespace {

using test::CallsLogged;
using test::FirstCallHolding;
using test::HelperRun;
using test::RunHelper;
using test::StraceMissing;

class MediumPartKeptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        main = dir.filePath("program/ZNVadid2020.Mdb");
        target = dir.filePath("media/ZNVadid2020.mdb");
    }
    // The program's folder with its database of 3 assessments, and on the
    // medium a part copy of 9 that an earlier Backup left.
    void lay()
    {
        for (const char *folder : {"program", "media"}) {
            QDir(dir.filePath(folder)).removeRecursively();
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        }
        for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath("program/") + name));
        CreateSmallMainDatabase(main, 3);
        CreateSmallMainDatabase(target + ".part", 9);
        partBytes = BytesOf(target + ".part");
    }
    QStringList keptOnTheMedium() const
    {
        return QDir(dir.filePath("media")).entryList({"ZNVadid2020 work file kept *"}, QDir::Files);
    }
    QStringList noted() const
    {
        const QByteArray list = BytesOf(dir.filePath("program/") + kKeptFileRegisterName);
        // Each kept name, without the old name noted after it.
        QStringList names;
        for (const QString &line : QString::fromUtf8(list).split('\n', Qt::SkipEmptyParts))
            names << line.section('\t', 0, 0);
        return names;
    }

    QTemporaryDir dir;
    QString main, target;
    QByteArray partBytes;
};

TEST_F(MediumPartKeptTest, KilledWhileItsNameIsUpTheNextStartNamesIt)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QStringList backup{"backupclick", main, target};
    lay();
    const int n = FirstCallHolding(CallsLogged({}, "write", backup), "Work files left by");
    ASSERT_GT(n, 0) << "the Backup names the part copy it keeps";
    lay();
    QTemporaryDir logs;
    const HelperRun run = RunHelper(backup, {"strace", "-f", "-qq", "-o", logs.filePath("log"), "-e", "trace=write",
                                             "-e", QString("inject=write:signal=KILL:when=%1").arg(n)});
    ASSERT_EQ(-1, run.outcome) << run.said().toStdString();
    EXPECT_FALSE(run.said().contains("Work files left by")) << "killed before it was named: " << run.said().toStdString();
    const QStringList kept = keptOnTheMedium();
    ASSERT_EQ(1, kept.size());
    const QString keptFile = dir.filePath("media/" + kept.first());
    EXPECT_EQ(partBytes, BytesOf(keptFile));
    EXPECT_FALSE(QFileInfo::exists(target + ".part"));
    EXPECT_EQ(QStringList{keptFile}, noted());

    // The medium taken out: nothing to name yet, and the note stays.
    ASSERT_TRUE(QDir(dir.path()).rename("media", "media out"));
    QStringList told;
    ASSERT_EQ(0, StartInAProgramOfItsOwn(main, 0, &told)) << told.join("\n").toStdString();
    EXPECT_FALSE(told.join("\n").contains("work file kept")) << told.join("\n").toStdString();
    EXPECT_EQ(QStringList{keptFile}, noted());

    // Put back: named once, where it is.
    ASSERT_TRUE(QDir(dir.path()).rename("media out", "media"));
    ASSERT_EQ(0, StartInAProgramOfItsOwn(main, 0, &told)) << told.join("\n").toStdString();
    EXPECT_TRUE(told.join("\n").contains(QDir::toNativeSeparators(keptFile))) << told.join("\n").toStdString();
    EXPECT_EQ(QStringList{}, noted());
    EXPECT_EQ(partBytes, BytesOf(keptFile));
    ASSERT_EQ(0, StartInAProgramOfItsOwn(main, 0, &told)) << told.join("\n").toStdString();
    EXPECT_FALSE(told.join("\n").contains("work file kept")) << told.join("\n").toStdString();
}

// A Backup killed at any sync of its copy leaves on the medium no part copy
// but one bearing the program's mark, beside a target that is whole or
// untouched; the next start removes it without a word.
TEST_F(MediumPartKeptTest, KilledWhileItCopiesItLeavesOnlyAMarkedPartTheNextStartClears)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QStringList backup{"backupclick", main, target};
    auto layWithoutPart = [&] {
        lay();
        QFile::remove(target + ".part");
    };
    layWithoutPart();
    const int syncs = int(CallsLogged({}, "fsync", backup).size());
    ASSERT_GT(syncs, 2);
    int marked = 0;
    for (int n = 1; n <= syncs; ++n) {
        const std::string when = "fsync #" + std::to_string(n) + " of " + std::to_string(syncs);
        layWithoutPart();
        QTemporaryDir logs;
        const HelperRun run = RunHelper(backup, {"strace", "-f", "-qq", "-o", logs.filePath("log"), "-e",
                                                 "trace=fsync", "-e", QString("inject=fsync:signal=KILL:when=%1").arg(n)});
        ASSERT_EQ(-1, run.outcome) << when << ": " << run.said().toStdString();
        QStringList left = QDir(dir.filePath("media")).entryList(QDir::Files | QDir::Hidden);
        left.removeAll("ZNVadid2020.mdb");
        for (const QString &name : left) EXPECT_TRUE(IsMarkedWorkFileName(name, "ZNVadid2020.mdb")) << when << ": " << name.toStdString();
        marked += int(left.size());
        if (QFileInfo::exists(target)) {
            EXPECT_EQ(3, CountRows(target, "Vadid2020")) << when;
        }
        QStringList told;
        ASSERT_EQ(0, StartInAProgramOfItsOwn(main, 0, &told)) << when << ": " << told.join("\n").toStdString();
        EXPECT_FALSE(told.join("\n").contains("part cop")) << when << ": " << told.join("\n").toStdString();
        left = QDir(dir.filePath("media")).entryList(QDir::Files | QDir::Hidden);
        left.removeAll("ZNVadid2020.mdb");
        EXPECT_EQ(QStringList{}, left) << when;
        if (HasFailure()) return;
    }
    EXPECT_GT(marked, 0) << "no kill fell while the part copy stood";
}

} // namespace
} // namespace rz::testing
