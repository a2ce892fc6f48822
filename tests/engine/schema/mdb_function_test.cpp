// The general schema routines one call at a time: reuse, append, drop,
// rebuild, silent failures and the one message.
#include "platform/db/column_types.h"
#include "engine/schema/mdb_function.h"
#include "platform/db/identifiers.h"
#include "engine/support/sqlite_probe.h"
#include "support/qt_printers.h"
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

namespace M = rz::MDBFunction;
using rz::testing::SqliteProbe;

class MDBFunctionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    rz::ScriptedDialogs dialogs;
    QString path() const { return dir.filePath("work.mdb"); }
    void TearDown() override { M::CloseWorkspace(); }
};

TEST_F(MDBFunctionTest, NewTableBeginsWithInUseAndIndexesAreRebuilt)
{
    ASSERT_EQ(M::CreateOrOpenDatabase(path()), 0);
    M::CreateTable("Things");
    M::AddField("Name", 10, 30, 0);
    M::AddField("Fund/Organisation", 10, 60, 0);
    M::AddField("Code", 7, 0, 17);
    M::CreateIndex("NameIndex", "Name", false, false);
    M::CreateIndex("NameIndex", "Code", false, false); // same name: replaced
    M::CloseWorkspace();

    SqliteProbe probe(path());
    EXPECT_EQ(probe.columnNames("Things"), (QStringList{"In Use", "Name", "Fund/Organisation", "Code"}));
    EXPECT_EQ(rz::db::ParseDeclaredType(probe.columns("Things").at(0).declared).type, rz::db::JetType::Boolean);
    ASSERT_EQ(probe.indexes().size(), 1);
    EXPECT_EQ(probe.indexes().at(0).columns, QStringList{"Code"});
    ASSERT_TRUE(probe.exec("INSERT INTO Things (Name, \"Fund/Organisation\") VALUES ('', 'x')"));
    EXPECT_EQ(probe.rows("Things"), QStringList{"0||x|4216"});
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MDBFunctionTest, ExistingTableIsReusedAndGainsOnlyMissingColumns)
{
    {
        SqliteProbe old(path());
        ASSERT_TRUE(old.exec("CREATE TABLE things (Name VARCHAR(5), Amount VARCHAR(9))"));
        ASSERT_TRUE(old.exec("INSERT INTO things VALUES ('a', 'b')"));
    }
    ASSERT_EQ(M::CreateOrOpenDatabase(path()), 0);
    M::CreateTable("Things"); // names compare without case
    M::AddField("Amount", 7, 0, 11); // exists with another type: kept
    M::AddField("NAME", 10, 30, 0);
    M::AddField("Extra", 3, 0, 0);
    M::AddField("Later", 7, 0, 11);
    M::CloseWorkspace();

    SqliteProbe probe(path());
    const auto cols = probe.columns("things");
    EXPECT_EQ(probe.columnNames("things"), (QStringList{"Name", "Amount", "Extra", "Later"}));
    EXPECT_EQ(rz::db::ParseDeclaredType(cols.at(1).declared).type, rz::db::JetType::Text);
    EXPECT_EQ(rz::db::ParseDeclaredType(cols.at(0).declared).size, 5);
    EXPECT_EQ(probe.rows("things"), QStringList{"a|b|<null>|0"});
}

TEST_F(MDBFunctionTest, DropFlagRemovesTheColumnWithItsDataOrDoesNothing)
{
    ASSERT_EQ(M::CreateOrOpenDatabase(path()), 0);
    M::CreateTable("T");
    M::AddField("Keep", 7, 0, 0);
    M::AddField("Old", 7, 0, 0);
    M::CloseWorkspace();
    {
        SqliteProbe probe(path());
        ASSERT_TRUE(probe.exec("INSERT INTO T (Keep, Old) VALUES (1, 2)"));
    }
    ASSERT_EQ(M::CreateOrOpenDatabase(path()), 0);
    M::CreateTable("T");
    M::AddField("Old", 7, 0, 44);
    M::AddField("Never", 7, 0, 44);
    M::CloseWorkspace();
    SqliteProbe probe(path());
    EXPECT_EQ(probe.columnNames("T"), (QStringList{"In Use", "Keep"}));
    EXPECT_EQ(probe.rows("T"), QStringList{"0|1"});
}

TEST_F(MDBFunctionTest, IndexOnMissingColumnIsNotMadeAndNothingIsShown)
{
    ASSERT_EQ(M::CreateOrOpenDatabase(path()), 0);
    M::CreateTable("T");
    M::AddField("A", 7, 0, 0);
    M::CreateIndex("Bad", "Nope", false, false);
    M::CreateIndex("Pair", "A,In Use", false, true);
    M::CreateIndex("Spaced", "A, In Use", false, false); // pieces are not trimmed
    M::CloseWorkspace();
    SqliteProbe probe(path());
    ASSERT_EQ(probe.indexes().size(), 1);
    EXPECT_EQ(probe.indexes().at(0).columns, (QStringList{"A", "In Use"}));
    EXPECT_TRUE(probe.indexes().at(0).unique);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MDBFunctionTest, SameIndexNameOnTwoTablesGivesTwoIndexes)
{
    ASSERT_EQ(M::CreateOrOpenDatabase(path()), 0);
    for (const char *t : {"A", "B"}) {
        M::CreateTable(t);
        M::AddField("DCLNO", 7, 0, 0);
        M::CreateIndex("DCLNOIndex", "DCLNO", false, false);
    }
    M::CloseWorkspace();
    SqliteProbe probe(path());
    EXPECT_EQ(probe.indexes().size(), 2);
}

TEST_F(MDBFunctionTest, UnsafeOrUnknownNamesAndTypesChangeNothing)
{
    ASSERT_EQ(M::CreateOrOpenDatabase(path()), 0);
    M::CreateTable("T\"; DROP TABLE x; --");
    M::AddField("A", 7, 0, 0);
    M::CreateTable("T");
    M::AddField("B]", 7, 0, 0);
    M::AddField("C", 99, 0, 0);
    M::AddField("", 7, 0, 0);
    M::CloseWorkspace();
    SqliteProbe probe(path());
    EXPECT_EQ(probe.tables(), QStringList{"T"});
    EXPECT_EQ(probe.columnNames("T"), QStringList{"In Use"});
}

TEST_F(MDBFunctionTest, CallsWithoutAnOpenDatabaseDoNothing)
{
    const QString p = dir.filePath("missing/folder/x.mdb");
    EXPECT_EQ(M::CreateOrOpenDatabase(p), 0);
    EXPECT_FALSE(M::HasCurrentDatabase());
    M::CreateTable("T");
    M::AddField("A", 7, 0, 0);
    M::CreateIndex("I", "A", false, false);
    M::CloseWorkspace();
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MDBFunctionTest, EngineNotReadyShowsTheMessage)
{
    M::SetEngineAvailableForTesting(false);
    EXPECT_EQ(M::CreateOrOpenDatabase(path()), 0);
    M::SetEngineAvailableForTesting(true);
    EXPECT_FALSE(M::HasCurrentDatabase());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Cannot Update " + path() + " at this stage.Please try again later");
    EXPECT_EQ(dialogs.messages[0].title, "Operation Unsuccessful");
    EXPECT_EQ(dialogs.messages[0].icon, rz::MsgIcon::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, rz::MsgButtons::Ok);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(MDBFunctionTest, FileHeldExclusivelyElsewhereReportsInUse)
{
    {
        SqliteProbe make(path());
        ASSERT_TRUE(make.exec("CREATE TABLE T (A DOUBLE)"));
    }
    SqliteProbe holder(path());
    ASSERT_TRUE(holder.exec("PRAGMA locking_mode = EXCLUSIVE"));
    ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
    EXPECT_EQ(M::CreateOrOpenDatabase(path()), 3196);
    EXPECT_FALSE(M::HasCurrentDatabase());
    holder.exec("ROLLBACK");
}

TEST_F(MDBFunctionTest, BatchedNewTableMatchesUnbatchedOne)
{
    const QString other = dir.filePath("other.mdb");
    auto build = [](const QString &p, bool batch) {
        ASSERT_EQ(M::CreateOrOpenDatabase(p), 0);
        if (batch)
            M::BeginBatch();
        M::CreateTable("T");
        M::AddField("In Use", 1, 0, 0);
        M::AddField("Gone", 7, 0, 0);
        M::AddField("Name", 10, 20, 0);
        M::AddField("Gone", 7, 0, 44);
        M::AddField("Name", 7, 0, 0);
        M::CreateIndex("I", "Name", false, false);
        M::AddField("After", 12, 2000, 0);
        if (batch)
            M::EndBatch();
        M::CloseWorkspace();
    };
    build(path(), false);
    build(other, true);
    SqliteProbe a(path()), b(other);
    EXPECT_EQ(a.columnNames("T"), (QStringList{"In Use", "Name", "After"}));
    EXPECT_EQ(a.columnNames("T"), b.columnNames("T"));
    EXPECT_EQ(a.indexes().size(), 1);
    EXPECT_EQ(b.indexes().size(), 1);
}

} // namespace

namespace {

struct FlagCase {
    int flag;
    int expectedDefault;
};
std::ostream &operator<<(std::ostream &os, const FlagCase &c) { return os << "flag" << c.flag; }

class MDBFunctionFlagTest : public ::testing::TestWithParam<FlagCase> {};

// Every flag the schemas use: the default a new row takes, and whether an
// empty value is refused.
TEST_P(MDBFunctionFlagTest, FlagGivesDefaultAndRequiredMark)
{
    QTemporaryDir dir;
    rz::ScriptedDialogs dialogs;
    const QString p = dir.filePath("flags.mdb");
    ASSERT_EQ(rz::MDBFunction::CreateOrOpenDatabase(p), 0);
    rz::MDBFunction::CreateTable("T");
    rz::MDBFunction::AddField("Tag", 10, 5, 0);
    rz::MDBFunction::AddField("Code", 7, 0, GetParam().flag);
    rz::MDBFunction::CloseWorkspace();
    rz::testing::SqliteProbe probe(p);
    ASSERT_TRUE(probe.exec("INSERT INTO T (Tag) VALUES ('a')"));
    if (GetParam().expectedDefault < 0) {
        EXPECT_TRUE(probe.scalar("SELECT Code IS NULL FROM T").toBool());
        EXPECT_TRUE(probe.exec("INSERT INTO T (Tag, Code) VALUES ('b', NULL)"));
    } else {
        EXPECT_EQ(probe.scalar("SELECT Code FROM T").toInt(), GetParam().expectedDefault);
        EXPECT_FALSE(probe.exec("INSERT INTO T (Tag, Code) VALUES ('b', NULL)"));
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, MDBFunctionFlagTest,
                         ::testing::Values(FlagCase{0, -1}, FlagCase{11, 0}, FlagCase{13, 3902}, FlagCase{17, 4216},
                                           FlagCase{20, 4222}, FlagCase{21, 192}, FlagCase{22, 4228},
                                           FlagCase{23, 4113}, FlagCase{5, -1}));

} // namespace
