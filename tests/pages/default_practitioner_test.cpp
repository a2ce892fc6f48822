#include "pages/default_practitioner.h"

#include "engine/assessment_variables.h"
#include "engine/schema/make_new_db.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rz;
using namespace rz::pages;
using rz::db::ColumnDef;
using rz::db::Database;

namespace {

// A main database holding the options table as the schema builds it.
class DefaultPractitionerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath("ZNVadid2020.Mdb");
        Database db = Database::create(path);
        db.createTable("DefInvOpt", {ColumnDef::boolean("In Use"), ColumnDef::integer("UpDateDB"),
                                     ColumnDef::dbl("LoanThreshold"), ColumnDef::dbl("OffIntRate"),
                                     ColumnDef::boolean("DisclaimerYesNo"), ColumnDef::dbl("VerNum"),
                                     ColumnDef::text("PractNo", 7), ColumnDef::text("PracTelNoDialCode", 4),
                                     ColumnDef::text("txtPracTelNo", 7), ColumnDef::text("SurnameShift", 3)});
    }

    void addOptionsRow()
    {
        Database db = Database::open(path);
        db.execute("INSERT INTO DefInvOpt (UpDateDB, LoanThreshold, OffIntRate, DisclaimerYesNo, VerNum, PractNo) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {3, 3000.0, 8.0, -1, 120.0, "1111111"});
    }

    QVariant column(const QString &name)
    {
        Database db = Database::open(path);
        return db.scalar("SELECT \"" + name + "\" FROM DefInvOpt");
    }

    int rows()
    {
        Database db = Database::open(path);
        return db.scalar("SELECT COUNT(*) FROM DefInvOpt").toInt();
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(DefaultPractitionerTest, SaveWritesTheThreeColumnsAndKeepsTheOthers)
{
    addOptionsRow();
    const SaveOutcome outcome = SaveDefaultPractitioner(path, {"7654321", "021", "5551234"});
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(column("PractNo").toString(), "7654321");
    EXPECT_EQ(column("PracTelNoDialCode").toString(), "021");
    EXPECT_EQ(column("txtPracTelNo").toString(), "5551234");
    EXPECT_EQ(column("UpDateDB").toInt(), 3);
    EXPECT_EQ(column("LoanThreshold").toDouble(), 3000.0);
    EXPECT_EQ(column("OffIntRate").toDouble(), 8.0);
    EXPECT_EQ(column("DisclaimerYesNo").toInt(), -1);
    EXPECT_EQ(column("VerNum").toDouble(), 120.0);

    const DefaultPractitioner read = ReadDefaultPractitioner(path);
    EXPECT_EQ(read.practNo, "7654321");
    EXPECT_EQ(read.dialCode, "021");
    EXPECT_EQ(read.telNo, "5551234");
}

TEST_F(DefaultPractitionerTest, MissingRowIsAdded)
{
    ASSERT_EQ(rows(), 0);
    ASSERT_TRUE(SaveDefaultPractitioner(path, {"1234567", "012", "7654321"}).ok);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(column("PractNo").toString(), "1234567");
    ASSERT_TRUE(SaveDefaultPractitioner(path, {"", "", ""}).ok);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(column("PractNo").toString(), "");
}

TEST_F(DefaultPractitionerTest, EmptyColumnsReadAsEmptyText)
{
    Database db = Database::open(path);
    db.execute("INSERT INTO DefInvOpt (UpDateDB) VALUES (1)");
    db.close();
    const DefaultPractitioner read = ReadDefaultPractitioner(path);
    EXPECT_EQ(read.practNo, "");
    EXPECT_EQ(read.dialCode, "");
    EXPECT_EQ(read.telNo, "");
}

TEST_F(DefaultPractitionerTest, AFailedWriteLeavesTheRowAsItWasAndSaysWhy)
{
    addOptionsRow();
    // Longer than the column's seven characters.
    const SaveOutcome outcome = SaveDefaultPractitioner(path, {"9999999", "021", "12345678"});
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_EQ(column("PractNo").toString(), "1111111");
    EXPECT_TRUE(column("PracTelNoDialCode").isNull());
}

TEST_F(DefaultPractitionerTest, MissingDatabaseOrTableIsReportedNotCreated)
{
    const QString missing = dir.filePath("nothing.Mdb");
    const SaveOutcome noFile = SaveDefaultPractitioner(missing, {"1", "2", "3"});
    EXPECT_FALSE(noFile.ok);
    EXPECT_TRUE(noFile.error.contains("3024"));
    EXPECT_FALSE(QFile::exists(missing));

    {
        Database db = Database::open(path);
        db.dropTable("DefInvOpt");
    }
    const SaveOutcome noTable = SaveDefaultPractitioner(path, {"1", "2", "3"});
    EXPECT_FALSE(noTable.ok);
    EXPECT_TRUE(noTable.error.contains("3011"));
}

TEST(DefaultPractitionerSchema, SavedIntoTheOptionsRowOfANewMainDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZNVadid2020.Mdb");
    ASSERT_EQ(MAKENEWDB(path), 0);
    {
        Database db = Database::open(path);
        db.execute("INSERT INTO DefInvOpt (UpDateDB, LoanThreshold, OffIntRate, VerNum) VALUES (1, 3000, 8, 120)");
    }
    ASSERT_TRUE(SaveDefaultPractitioner(path, {"5550001", "031", "2223333"}).ok);
    const DefaultPractitioner read = ReadDefaultPractitioner(path);
    EXPECT_EQ(read.practNo, "5550001");
    EXPECT_EQ(read.dialCode, "031");
    EXPECT_EQ(read.telNo, "2223333");
    Database db = Database::open(path);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DefInvOpt").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT LoanThreshold FROM DefInvOpt").toDouble(), 3000.0);
}

TEST_F(DefaultPractitionerTest, SaveFromVariablesUsesTheMainDatabasePath)
{
    addOptionsRow();
    g.gMainDbPath = path;
    g.gDefPractNo = "2222222";
    g.gDefPracTelNoDialCode = "011";
    g.gDefPracTelNo = "3333333";
    ASSERT_TRUE(SaveDefaultPractitionerFromVariables().ok);
    EXPECT_EQ(column("PractNo").toString(), "2222222");
    g.gMainDbPath.clear();
}

} // namespace
