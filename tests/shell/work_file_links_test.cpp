// A link under the name of a file the program makes for its own work (a
// command's work database, the next backup, the part copy on the medium,
// the lists of work files and kept files): the command never writes
// through it, into a file of the user's or a new one where it points.
#include "shell/backup_restore.h"

#include "platform/application/program_folder.h"
#include "platform/common/work_file_register.h"
#include "shell/file_commands.h"
#include "shell_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <ostream>

namespace rz::testing {
namespace {

struct LinkAtAWorkName {
    const char *name;
    const char *command;  // "backup", "resort" or "restore"
    const char *linkName; // under the test's folder
    bool toNowhere;       // else to a file of the user's
};

std::ostream &operator<<(std::ostream &os, const LinkAtAWorkName &l)
{
    return os << l.name;
}

class WorkFileLinkTest : public FileCommandTest, public ::testing::WithParamInterface<LinkAtAWorkName> {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        for (const char *folder : {"program", "media", "home"}) ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        SetProgramFolder(dir.filePath("program"));
        g.gMainDbPath = dir.filePath("program/ZNVadid2020.Mdb");
        CreateSmallMainDatabase(g.gMainDbPath, 3);
        CreateSmallMainDatabase(dir.filePath("media/source.mdb"), 5);
        InstalledFileCommandHooks().clearTempItemise = nullptr;
    }
    void TearDown() override
    {
        SetProgramFolder({});
        FileCommandTest::TearDown();
    }

    QTemporaryDir dir;
};

TEST_P(WorkFileLinkTest, IsNeverWrittenThrough)
{
    const LinkAtAWorkName &c = GetParam();
    const QString mine = dir.filePath(c.toNowhere ? "home/made-here" : "home/letter.txt");
    // No line end of its own: a list written through the link adds one.
    const QByteArray letter = "Dear Sir";
    if (!c.toNowhere) {
        QFile f(mine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(letter);
    }
    ASSERT_TRUE(QFile::link(mine, dir.filePath(c.linkName)));

    const QByteArray command = c.command;
    // Every question answered by its default; Restore's by Yes.
    if (command == "backup") {
        dialogs.chooseFile(dir.filePath("media/ZNVadid2020.mdb"));
        mnuBackup_Click();
    } else if (command == "resort") {
        ResortData_Click();
    } else {
        dialogs.answer(MsgAnswer::Ok).answer(MsgAnswer::Yes).chooseFile(dir.filePath("media/source.mdb"));
        mnuRestore_Click();
    }

    if (c.toNowhere) {
        EXPECT_FALSE(QFileInfo::exists(mine)) << "a file made where the link points";
    } else {
        EXPECT_EQ(letter, BytesOf(mine)) << "written through the link";
    }
    EXPECT_EQ(QStringList({"ok"}), db::IntegrityCheck(g.gMainDbPath)) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_FALSE(IsBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Names, WorkFileLinkTest,
    ::testing::Values(LinkAtAWorkName{"BackupsWorkToAFile", "backup", "program/NEWZNVadid2020.Mdb", false},
                      LinkAtAWorkName{"BackupsWorkToNowhere", "backup", "program/NEWZNVadid2020.Mdb", true},
                      LinkAtAWorkName{"ResortsWorkToNowhere", "resort", "program/NEVadid2020.Mdb", true},
                      LinkAtAWorkName{"RestoresWorkToAFile", "restore", "program/RESTOREZNVadid2020.Mdb", false},
                      LinkAtAWorkName{"NextBackupToAFile", "resort", "program/ZNVadid2020.bak.new", false},
                      LinkAtAWorkName{"NextBackupToNowhere", "backup", "program/ZNVadid2020.bak.new", true},
                      LinkAtAWorkName{"PartCopyToAFile", "backup", "media/ZNVadid2020.mdb.part", false},
                      LinkAtAWorkName{"PartCopyToNowhere", "backup", "media/ZNVadid2020.mdb.part", true},
                      LinkAtAWorkName{"WorkFileListToAFile", "backup", "program/WorkFiles.lst", false},
                      LinkAtAWorkName{"WorkFileListToNowhere", "backup", "program/WorkFiles.lst", true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
