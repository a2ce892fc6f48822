// Start-up's database road on a program folder of its own: a missing, an
// older, a column-short and an unreadable main database; the print and
// settings databases missing or incomplete.
#include "startup_fixture.h"

#include "platform/db/file_maintenance.h"
#include "printing/header_footer.h"

#include <QDirIterator>

namespace rz::testing {
namespace {

using StartupRoadTest = StartupFolderTest;

// Runs the two halves of a first start by hand. Setting the paths and opening the main database
// must create it with its options row at level 1, the default figures, and empty header and footer
// text. Reading that row and then upgrading must raise the stored level to 3. Both tables must
// still hold exactly one row, and no message may be shown.
TEST_F(StartupRoadTest, MissingMainDatabaseIsCreatedWithItsRowsAndRaisedToLevelThree)
{
    SetMainDatabasePaths();
    ASSERT_TRUE(OpenOrCreateMainDatabase());
    ASSERT_TRUE(QFile::exists(mainDb()));
    // As created, before the upgrade of the same start.
    EXPECT_EQ(1, firstRow(mainDb(), "DefInvOpt", "UpDateDB").toInt());
    EXPECT_EQ(3000.0, firstRow(mainDb(), "DefInvOpt", "LoanThreshold").toDouble());
    EXPECT_EQ(8.0, firstRow(mainDb(), "DefInvOpt", "OffIntRate").toDouble());
    EXPECT_EQ(0, firstRow(mainDb(), "DefInvOpt", "DisclaimerYesNo").toInt());
    EXPECT_EQ(120.0, firstRow(mainDb(), "DefInvOpt", "VerNum").toDouble());
    // Each of the four columns must be an empty string, not Null. The isNull check is needed
    // because a Null QVariant also turns into empty text, so the text comparison alone would pass
    // for Null.
    for (const char *c : {"HEADERV0", "HEADERV3", "footv0", "footv3"}) {
        const QVariant v = firstRow(mainDb(), "HeadFoot", c);
        EXPECT_FALSE(v.isNull()) << c;
        EXPECT_EQ(QString(""), v.toString()) << c;
    }

    SetPrintDatabasePaths();
    ASSERT_TRUE(ReadOptionsRow());
    // ReadOptionsRow runs before UpgradeMainDatabase. The global is then expected to hold the
    // level read (1), not the level the upgrade writes (3).
    ASSERT_TRUE(UpgradeMainDatabase());
    EXPECT_EQ(1, g.gUpdateDbLevel);
    EXPECT_EQ(0, gDisclaimerAccepted);
    EXPECT_EQ(120, gStoredVerNum);
    EXPECT_EQ(3, firstRow(mainDb(), "DefInvOpt", "UpDateDB").toInt());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    db::Database d = db::Database::open(mainDb());
    EXPECT_EQ(1, d.aggregate("Count", "*", "HeadFoot").toInt());
    EXPECT_EQ(1, d.aggregate("Count", "*", "DefInvOpt").toInt());
}

// The options row is set back to level 2, HeadFoot is emptied and a column is dropped from
// TempOtherDed. A second start must restore the row and the column and store level 3. The globals
// must keep what was read before the upgrade: 2, -1 and 110.
TEST_F(StartupRoadTest, OlderLevelIsUpgradedWhileTheVariableKeepsTheLevelFound)
{
    ASSERT_TRUE(RunStartupBeforeReset());
    run(mainDb(), "UPDATE DefInvOpt SET UpDateDB = 2, DisclaimerYesNo = -1, VerNum = 110");
    run(mainDb(), "DELETE FROM HeadFoot");
    run(mainDb(), "ALTER TABLE TempOtherDed DROP COLUMN Amount");

    ASSERT_TRUE(RunStartupBeforeReset());
    EXPECT_EQ(2, g.gUpdateDbLevel);
    EXPECT_EQ(-1, gDisclaimerAccepted);
    EXPECT_EQ(110, gStoredVerNum);
    EXPECT_EQ(3, firstRow(mainDb(), "DefInvOpt", "UpDateDB").toInt());
    db::Database d = db::Database::open(mainDb());
    EXPECT_EQ(1, d.aggregate("Count", "*", "HeadFoot").toInt());
    // column returns an optional, so has_value is true only when Amount exists again after the
    // upgrade.
    EXPECT_TRUE(d.column("TempOtherDed", "Amount").has_value());
}

// With VerNum dropped, the options read stops at that column. The row is rewritten with defaults:
// OffIntRate 15 instead of the 9 just set, DisclaimerYesNo 0 and VerNum 120. Level 1 is written,
// and the same start then upgrades it to 3.
TEST_F(StartupRoadTest, ColumnShortOptionsRowIsCompletedAndRewrittenWithFifteenPercent)
{
    ASSERT_TRUE(RunStartupBeforeReset());
    run(mainDb(), "UPDATE DefInvOpt SET UpDateDB = 3, DisclaimerYesNo = -1, OffIntRate = 9");
    run(mainDb(), "ALTER TABLE DefInvOpt DROP COLUMN VerNum");

    ASSERT_TRUE(RunStartupBeforeReset());
    EXPECT_EQ(15.0, firstRow(mainDb(), "DefInvOpt", "OffIntRate").toDouble());
    EXPECT_EQ(0, firstRow(mainDb(), "DefInvOpt", "DisclaimerYesNo").toInt());
    EXPECT_EQ(120.0, firstRow(mainDb(), "DefInvOpt", "VerNum").toDouble());
    // The reads before the missing column kept what they read.
    EXPECT_EQ(-1, gDisclaimerAccepted);
    // Level 1 was written, so the same start upgrades again.
    EXPECT_EQ(1, g.gUpdateDbLevel);
    EXPECT_EQ(3, firstRow(mainDb(), "DefInvOpt", "UpDateDB").toInt());
}

// gStoredVerNum is preset to 7 so a skipped read is visible: a Null VerNum must leave it at 7.
// DisclaimerYesNo is not Null, so it must still be read as -1.
TEST_F(StartupRoadTest, NullValuesInTheOptionsRowSkipOnlyTheirRead)
{
    ASSERT_TRUE(RunStartupBeforeReset());
    run(mainDb(), "UPDATE DefInvOpt SET UpDateDB = NULL, VerNum = NULL, DisclaimerYesNo = -1");
    gStoredVerNum = 7;
    ASSERT_TRUE(RunStartupBeforeReset());
    EXPECT_EQ(7, gStoredVerNum);
    EXPECT_EQ(-1, gDisclaimerAccepted);
    // A Null level counts as the oldest and is upgraded rather than fatal.
    EXPECT_EQ(0, g.gUpdateDbLevel);
    EXPECT_EQ(3, firstRow(mainDb(), "DefInvOpt", "UpDateDB").toInt());
}

// The main database file is overwritten with repeated plain text. Start-up must move it to exactly
// one file matching the pattern with its bytes unchanged, name that file in its single message and
// still build a new database at level 3.
TEST_F(StartupRoadTest, UnreadableMainDatabaseIsKeptAsideBeforeANewOneIsMade)
{
    {
        QFile f(mainDb());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("These are somebody's only figures, not a database.").repeated(200));
    }
    ASSERT_TRUE(RunStartupBeforeReset());

    QStringList aside;
    // The pattern is matched only in the program folder. Exactly one match is required, so a
    // second kept copy or a differently named one fails the test.
    for (QDirIterator it(dir.path(), {"ZNVadid2020 unreadable *.Mdb"}); it.hasNext();) aside << it.next();
    ASSERT_EQ(1, aside.size());
    QFile kept(aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("These are somebody's only figures"));

    ASSERT_EQ(1, dialogs.messages.size());
    // The path is compared in native form, so on Windows the message must show it with
    // backslashes.
    EXPECT_TRUE(dialogs.messages.first().text.contains(QDir::toNativeSeparators(aside.first())))
        << dialogs.messages.first().text.toStdString();
    EXPECT_EQ(3, firstRow(mainDb(), "DefInvOpt", "UpDateDB").toInt());
}

// Deleting the print database after one good start must make the reset half return false, with one
// critical message naming CRYSPRIN.mdb.
TEST_F(StartupRoadTest, MissingPrintDatabaseEndsStartUpNamingTheFile)
{
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(QFile::remove(printDb()));
    EXPECT_FALSE(RunStartupAfterReset());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_EQ(MsgIcon::Critical, dialogs.messages.first().icon);
    EXPECT_TRUE(dialogs.messages.first().text.contains("CRYSPRIN.mdb"));
}

// With the print database's HeadFoot emptied, the reset half must add a row and copy the main
// database's columns into it. The text must also reach g.gHeaderLines and g.gFooterLines: HEADERV0
// goes to index 0 and footv3 to index 3. A message naming the print file must still be shown.
TEST_F(StartupRoadTest, HeaderFooterRowMissingFromThePrintDatabaseIsAddedAndTheLinesCopied)
{
    ASSERT_TRUE(RunStartupBeforeReset());
    run(mainDb(), "UPDATE HeadFoot SET HEADERV0 = 'Smith & Partners', footv3 = 'Page end'");
    run(printDb(), "DELETE FROM HeadFoot");
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_EQ(QString("Smith & Partners"), firstRow(printDb(), "HeadFoot", "HEADERV0").toString());
    EXPECT_EQ(QString("Page end"), firstRow(printDb(), "HeadFoot", "footv3").toString());
    EXPECT_EQ(QString("Smith & Partners"), g.gHeaderLines[0].toString());
    EXPECT_EQ(QString("Page end"), g.gFooterLines[3].toString());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages.first().text.contains("CRYSPRIN.mdb"));
}

// A missing UnitTrusts table is recreated with no message. A missing settings file is not
// recreated: it gives one message naming SETTINGS.Mdb, yet start-up still succeeds.
TEST_F(StartupRoadTest, SettingsDatabaseGetsItsUnitTrustTableOrAMessageWhenMissing)
{
    ASSERT_TRUE(RunStartupBeforeReset());
    run(settingsDb(), "DROP TABLE IF EXISTS UnitTrusts");
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_TRUE(db::Database::open(settingsDb()).tableExists("UnitTrusts"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    ASSERT_TRUE(QFile::remove(settingsDb()));
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_FALSE(QFile::exists(settingsDb()));
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages.first().text.contains("SETTINGS.Mdb"));
}

// The reset half must clear stale practitioner text, the three flags and the row added to
// TempDonation. After the practitioner columns are filled, ReadDefaultPractitioner on its own must
// load all three values.
TEST_F(StartupRoadTest, DefaultPractitionerReadsNullsAsEmptyTextAndEmptiesTheTempTables)
{
    ASSERT_TRUE(RunStartupBeforeReset());
    g.gDefPractNo = "stale";
    g.gSaveDone = g.gNewDCLNO = g.gAssessmentSaved = 1;
    run(mainDb(), "INSERT INTO TempDonation (DCLNO) VALUES (999999)");
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_EQ(QString(""), g.gDefPractNo);
    EXPECT_EQ(QString(""), g.gDefPracTelNo);
    // Each flag was set to 1, so any flag left set makes the sum at least 1.
    EXPECT_EQ(0, g.gSaveDone + g.gNewDCLNO + g.gAssessmentSaved);
    EXPECT_EQ(0, db::Database::open(mainDb()).aggregate("Count", "*", "TempDonation").toInt());

    run(mainDb(), "UPDATE DefInvOpt SET PractNo = '1234567', PracTelNoDialCode = '011', txtPracTelNo = '5551234'");
    ReadDefaultPractitioner();
    EXPECT_EQ(QString("1234567"), g.gDefPractNo);
    EXPECT_EQ(QString("011"), g.gDefPracTelNoDialCode);
    EXPECT_EQ(QString("5551234"), g.gDefPracTelNo);
}

// The steps share one connection to the main database; none may stay open
// after start-up, or a later Backup, Restore or Re-sort would find the file
// in use.
TEST_F(StartupRoadTest, NoDatabaseIsLeftOpenAfterEitherHalfOfTheRoad)
{
    // The first pass runs on a fresh database. The second lowers the level to 2 so the upgrade
    // path also runs. After each half, none of the three files may still be held.
    for (bool olderLevel : {false, true}) {
        if (olderLevel) run(mainDb(), "UPDATE DefInvOpt SET UpDateDB = 2");
        ASSERT_TRUE(RunStartupBeforeReset());
        for (const QString &file : {mainDb(), g.gPrintDbPath, g.gSettingsDbPath})
            EXPECT_FALSE(db::IsHeldByThisProgram(file)) << file.toStdString() << " older level " << olderLevel;
        ASSERT_TRUE(RunStartupAfterReset());
        for (const QString &file : {mainDb(), g.gPrintDbPath, g.gSettingsDbPath})
            EXPECT_FALSE(db::IsHeldByThisProgram(file)) << file.toStdString() << " older level " << olderLevel;
    }
}

// An empty returned string means success, and success must leave -1 and VerNum 120 in the row. A
// path to a file that does not exist must return error text.
TEST_F(StartupRoadTest, DisclaimerAcceptanceIsStoredWithTheVersionNumber)
{
    ASSERT_TRUE(RunStartupBeforeReset());
    EXPECT_EQ(QString(), StoreDisclaimerAcceptance(mainDb()));
    EXPECT_EQ(-1, firstRow(mainDb(), "DefInvOpt", "DisclaimerYesNo").toInt());
    EXPECT_EQ(120.0, firstRow(mainDb(), "DefInvOpt", "VerNum").toDouble());
    EXPECT_FALSE(StoreDisclaimerAcceptance(dir.filePath("gone.Mdb")).isEmpty());
}

// In a fresh folder the setting reads true, and each written value reads back. A file holding
// other text, here "maybe", reads as nullopt rather than any default.
TEST_F(StartupRoadTest, ViewAboutSettingStartsTrueAndKeepsTheUsersChoice)
{
    EXPECT_EQ(std::optional<bool>(true), ReadViewAboutSetting());
    ASSERT_TRUE(WriteViewAboutSetting(false));
    EXPECT_EQ(std::optional<bool>(false), ReadViewAboutSetting());
    ASSERT_TRUE(WriteViewAboutSetting(true));
    EXPECT_EQ(std::optional<bool>(true), ReadViewAboutSetting());
    {
        QFile f(dir.filePath(kViewAboutFileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("maybe");
    }
    EXPECT_EQ(std::nullopt, ReadViewAboutSetting());
}

// One disclaimer case: the running version, the version stored with the last acceptance, the
// accepted flag (-1 accepted, 0 not) and whether the disclaimer is expected.
struct DisclaimerCase {
    const char *name;
    double running;
    std::int16_t stored;
    std::int16_t accepted;
    bool shown;
};

// Printing only the name keeps failure output readable instead of showing the struct's raw bytes.
std::ostream &operator<<(std::ostream &os, const DisclaimerCase &c)
{
    return os << c.name;
}

class DisclaimerDecision : public ::testing::TestWithParam<DisclaimerCase> {};

TEST_P(DisclaimerDecision, ShownWhenNeverAcceptedOrAcceptedByAnOlderVersion)
{
    const DisclaimerCase &c = GetParam();
    EXPECT_EQ(c.shown, DisclaimerNeeded(c.running, c.stored, c.accepted));
}

// The cases fit one rule: the disclaimer is shown when accepted is 0 or when running is greater
// than stored. The versions compare as numbers, so 1100 is greater than 120 and the disclaimer is
// shown. The lambda names each instance from its name field.
INSTANTIATE_TEST_SUITE_P(Cases, DisclaimerDecision,
                         ::testing::Values(DisclaimerCase{"NeverAccepted", 120, 0, 0, true},
                                           DisclaimerCase{"NotAcceptedSameVersion", 120, 120, 0, true},
                                           DisclaimerCase{"AcceptedSameVersion", 120, 120, -1, false},
                                           DisclaimerCase{"AcceptedByOlder", 121, 120, -1, true},
                                           DisclaimerCase{"AcceptedByNewer", 119, 120, -1, false},
                                           DisclaimerCase{"JoinedDigitsCompareAsOneNumber", 1100, 120, -1, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
