// A file that stands under the name of a command's work file before the
// command starts (an earlier run left it, and the start could not clear
// it): Backup, Re-sort and Restore keep it under a name of their own and
// name it before they go on, or refuse, naming it and why; none removes it.
#include "shell/backup_restore.h"

#include "platform/application/program_folder.h"
#include "platform/common/work_file_register.h"
#include "platform/db/file_maintenance.h"
#include "shell/file_commands.h"
#include "shell_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <ostream>

namespace rz::testing {
namespace {

struct LeftUnderAWorkName {
    const char *name;
    const char *command;      // "backup", "resort" or "restore"
    const char *workFile;     // the name it stands under, in the program folder
    bool journal;             // a journal of a change cut short stands beside it
    bool onTheMedium = false; // beside Backup's target instead
};

std::ostream &operator<<(std::ostream &os, const LeftUnderAWorkName &l)
{
    return os << l.name;
}

class WorkNameLeftoverTest : public FileCommandTest, public ::testing::WithParamInterface<LeftUnderAWorkName> {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("media"));
        SetProgramFolder(programFile(""));
        g.gMainDbPath = programFile("ZNVadid2020.Mdb");
        CreateSmallMainDatabase(g.gMainDbPath, 3);
        CreateSmallMainDatabase(mediaFile("source.mdb"), 5);
        InstalledFileCommandHooks().clearTempItemise = nullptr;
        // 9 assessments, 6 of them in no other file.
        leftover = (GetParam().onTheMedium ? mediaFile(GetParam().workFile) : programFile(GetParam().workFile));
        CreateSmallMainDatabase(leftover, 9);
        leftoverBytes = BytesOf(leftover);
        if (GetParam().journal) {
            QFile j(leftover + "-journal");
            ASSERT_TRUE(j.open(QIODevice::WriteOnly));
            j.write(QByteArray(4096, 'j'));
        }
    }
    void TearDown() override
    {
        SetProgramFolder({});
        FileCommandTest::TearDown();
    }
    // Runs the command as the user would, answering its questions.
    void run()
    {
        const QByteArray command = GetParam().command;
        if (command == "backup") {
            dialogs.chooseFile(mediaFile("ZNVadid2020.mdb"));
            mnuBackup_Click();
        } else if (command == "resort") {
            ResortData_Click();
        } else {
            // The notice naming what was kept comes before the question.
            if (QFileInfo::exists(leftover)) dialogs.answer(MsgAnswer::Ok);
            dialogs.answer(MsgAnswer::Yes).chooseFile(mediaFile("source.mdb"));
            mnuRestore_Click();
        }
    }
    QString completed() const
    {
        const QByteArray command = GetParam().command;
        return command == "backup" ? kBackupCompletedMessage
               : command == "resort" ? kResortCompletedMessage
                                     : kRestoreCompletedMessage;
    }
    // Kept in the folder it was found in.
    QString keptFolder() const { return GetParam().onTheMedium ? mediaFile("") : programFile(""); }
    QStringList kept() const
    {
        return QDir(keptFolder()).entryList({"ZNVadid2020 work file kept *"}, QDir::Files, QDir::Name);
    }
    QString programFile(const QString &name) const { return dir.filePath("program/" + name); }
    QString mediaFile(const QString &name) const { return dir.filePath("media/" + name); }
    QString told() const { return dialogs.messageTexts().join("\n"); }

    QTemporaryDir dir;
    QString leftover;
    QByteArray leftoverBytes;
};

TEST_P(WorkNameLeftoverTest, IsKeptUnderANameOfItsOwnAndNamedBeforeTheCommandGoesOn)
{
    run();
    const QStringList texts = dialogs.messageTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(completed(), texts.last()) << told().toStdString();
    const QStringList keptNow = kept();
    ASSERT_EQ(GetParam().journal ? 2 : 1, keptNow.size()) << keptNow.join(", ").toStdString();
    const QString keptFile = QDir(keptFolder()).filePath(keptNow.first());
    EXPECT_EQ(leftoverBytes, BytesOf(keptFile));
    // The journal before the file is opened, which would play it back.
    if (GetParam().journal) {
        EXPECT_EQ(keptNow.first() + "-journal", keptNow.last());
        EXPECT_EQ(QByteArray(4096, 'j'), BytesOf(QDir(keptFolder()).filePath(keptNow.last())));
    } else {
        EXPECT_EQ(9, CountRows(keptFile, "Vadid2020"));
    }
    // Named, by its old name and its new one, before the command's own words.
    int naming = -1;
    for (int i = 0; i < texts.size() && naming < 0; ++i)
        if (texts[i].contains(QDir::toNativeSeparators(keptFile))) naming = i;
    ASSERT_GE(naming, 0) << told().toStdString();
    EXPECT_LT(naming, texts.size() - 1);
    EXPECT_TRUE(texts[naming].contains(QDir::toNativeSeparators(leftover))) << texts[naming].toStdString();
    EXPECT_FALSE(QFileInfo::exists(BesideProgram(kKeptFileRegisterName))) << "told, so no longer noted";
    EXPECT_EQ(QByteArray(GetParam().command) == "restore" ? 5 : 3, CountRows(g.gMainDbPath, "Vadid2020"));
    EXPECT_FALSE(QFileInfo::exists(leftover + "-journal"));
}

// The kept name cannot be noted (the list of kept files cannot be written):
// the command does not go on, names the file and why, and the file stays.
TEST_P(WorkNameLeftoverTest, IsNeverRemovedWhenItCannotBeNoted)
{
    ASSERT_TRUE(QDir(programFile("")).mkdir(kKeptFileRegisterName));
    const QByteArray mainBefore = BytesOf(g.gMainDbPath);
    run();
    EXPECT_EQ(leftoverBytes, BytesOf(leftover));
    EXPECT_EQ(QStringList{}, kept());
    // (Backup compacts the database before it asks for its target.)
    if (!GetParam().onTheMedium) {
        EXPECT_EQ(mainBefore, BytesOf(g.gMainDbPath));
    }
    EXPECT_FALSE(QFileInfo::exists(mediaFile("ZNVadid2020.mdb"))) << "no copy made";
    EXPECT_FALSE(told().contains(completed())) << told().toStdString();
    EXPECT_TRUE(told().contains(QDir::toNativeSeparators(leftover))) << told().toStdString();
    EXPECT_TRUE(told().contains("could not be written")) << told().toStdString();
    // One message, before anything else is asked (Restore's question too).
    EXPECT_EQ(1, dialogs.messages.size()) << told().toStdString();
}

// The list of kept files is a link to a file of the user's: the list is
// neither read nor written through it, so the kept name cannot be noted and
// the command stops as above; the user's file and the link stay as they were.
TEST_P(WorkNameLeftoverTest, IsNeverRemovedWhenTheListIsALinkAndNothingIsWrittenThroughIt)
{
    const QString mine = dir.filePath("notes.txt");
    QFile notes(mine);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("the user's own notes\n");
    notes.close();
    ASSERT_TRUE(QFile::link(mine, BesideProgram(kKeptFileRegisterName)));
    run();
    EXPECT_EQ(leftoverBytes, BytesOf(leftover));
    EXPECT_EQ(QStringList{}, kept());
    EXPECT_EQ(QByteArray("the user's own notes\n"), BytesOf(mine));
    EXPECT_EQ(mine, QFileInfo(BesideProgram(kKeptFileRegisterName)).symLinkTarget());
    EXPECT_FALSE(told().contains(completed())) << told().toStdString();
    EXPECT_TRUE(told().contains(QDir::toNativeSeparators(leftover))) << told().toStdString();
    EXPECT_TRUE(told().contains("could not be written")) << told().toStdString();
    EXPECT_EQ(1, dialogs.messages.size()) << told().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, WorkNameLeftoverTest,
    ::testing::Values(LeftUnderAWorkName{"BackupWork", "backup", "NEWZNVadid2020.Mdb", false},
                      LeftUnderAWorkName{"BackupWorkMidChange", "backup", "NEWZNVadid2020.Mdb", true},
                      LeftUnderAWorkName{"BackupsNextBackup", "backup", "ZNVadid2020.bak.new", false},
                      LeftUnderAWorkName{"ResortWork", "resort", "NEVadid2020.Mdb", false},
                      LeftUnderAWorkName{"ResortWorkMidChange", "resort", "NEVadid2020.Mdb", true},
                      LeftUnderAWorkName{"ResortsNextBackup", "resort", "ZNVadid2020.bak.new", false},
                      LeftUnderAWorkName{"RestoreWork", "restore", "RESTOREZNVadid2020.Mdb", false},
                      LeftUnderAWorkName{"RestoreWorkMidChange", "restore", "RESTOREZNVadid2020.Mdb", true},
                      LeftUnderAWorkName{"RestoresNextBackup", "restore", "ZNVadid2020.bak.new", false},
                      // An earlier Backup's part copy beside its target.
                      LeftUnderAWorkName{"BackupsPartOnTheMedium", "backup", "ZNVadid2020.mdb.part", false, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
