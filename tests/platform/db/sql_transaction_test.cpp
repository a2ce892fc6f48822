// SQL with bound parameters, the statement helpers, transactions that leave
// the file byte-for-byte as it was, and a second file attached by path.
#include "db_test_support.h"

namespace rz::db::testing {
namespace {

// Fixture: each test starts from a new file holding two tables of the same shape, with the
// temporary one seeded with three rows.
class Sql : public DbTest
{
protected:
    void SetUp() override
    {
        file = path("ZNVadid2020.Mdb");
        Database db = Database::create(file);
        // Both tables get the same five columns and an index on DCLNO, so insertSelect can copy
        // the columns by name from one to the other.
        for (const QString t : {"InvestInterest", "TempInvestInterest"}) {
            db.createTable(t, {ColumnDef::boolean("In Use"), ColumnDef::text("Code", 4), ColumnDef::text("Source", 50),
                               ColumnDef::dbl("Amount"), ColumnDef::dbl("DCLNO")});
            db.createIndex(t, {"DCLNOIndex", {"DCLNO"}});
        }
        // Seeds three rows that share Code "4201" and DCLNO 999999, with Amount 100, 200 and 300.
        // The apostrophe in each Source checks that bound text needs no quoting. "In Use" is left
        // unset.
        for (int i = 0; i < 3; ++i)
            db.execute("INSERT INTO TempInvestInterest (Code, Source, Amount, DCLNO) VALUES (?, ?, ?, ?)",
                       {"4201", QString("Bank %1's").arg(i), 100.0 * (i + 1), 999999});
    }

    QString file;
};

TEST_F(Sql, StatementHelpersBindEveryValue)
{
    Database db = Database::open(file);
    // update returns the number of rows it changed, and all three seeded rows match 999999.
    EXPECT_EQ(3, db.update("TempInvestInterest", {{"DCLNO", 15}}, "DCLNO = ?", {999999}));
    const QStringList cols{"Code", "Source", "Amount", "DCLNO"};
    // Only the listed columns are copied. The Sum check below relies on 100 + 200 + 300 = 600.
    EXPECT_EQ(3, db.insertSelect("InvestInterest", cols, "TempInvestInterest", "DCLNO = ?", {15}));
    EXPECT_EQ(600.0, db.aggregate("Sum", "Amount", "InvestInterest", "DCLNO = ?", {15}).toDouble());
    EXPECT_EQ(3, db.aggregate("Count", "Amount", "InvestInterest").toInt());
    // The bound "BANK 1'S" matches the stored "Bank 1's" and no other row.
    EXPECT_EQ(1, db.scalar("SELECT count(*) FROM InvestInterest WHERE Source = ?", {"BANK 1'S"}).toInt())
        << "text compares without regard to case";
    EXPECT_EQ(3, db.deleteFrom("TempInvestInterest"));
    // A filter that matches nothing returns 0 instead of raising an error.
    EXPECT_EQ(0, db.deleteFrom("InvestInterest", "DCLNO = ?", {7}));
    EXPECT_TRUE(db.scalar("SELECT Amount FROM TempInvestInterest").isNull()) << "no row reads as Null";
    // The aggregate name must be a plain function name. Text carrying more SQL is refused with
    // kErrInvalidArgument.
    EXPECT_DB_ERROR(kErrInvalidArgument, db.aggregate("Sum(Amount)); DROP TABLE X; --", "Amount", "InvestInterest"));
    const QList<QSqlRecord> rows = db.select("SELECT Source FROM InvestInterest ORDER BY Amount DESC");
    ASSERT_EQ(3, rows.size());
    // Descending Amount puts the 300 row, from i = 2, first.
    EXPECT_EQ("Bank 2's", rows.front().value("Source").toString());
}

TEST_F(Sql, AFailingStatementRollsTheWholeOperationBackByteForByte)
{
    // The raw bytes are taken before the file is opened, so the comparison at the end covers
    // everything the failed transaction touched.
    const QByteArray before = bytesOf(file);
    ASSERT_FALSE(before.isEmpty());
    {
        // The inner scope closes the connection before the bytes are compared and the side files
        // are checked.
        Database db = Database::open(file);
        // ErrorNumberOf yields the number of the error that the lambda raises, and the test
        // compares that number below.
        const int number = ErrorNumberOf([&] {
            // The first three steps succeed and only the fourth fails, so the whole body must be
            // undone, not just the last statement.
            db.inTransaction([&] {
                db.update("TempInvestInterest", {{"DCLNO", 15}}, "DCLNO = ?", {999999});
                db.insertSelect("InvestInterest", {"Code", "Source", "Amount", "DCLNO"}, "TempInvestInterest");
                db.deleteFrom("TempInvestInterest");
                db.deleteFrom("TempDonation");  // no such table: the save fails here
            });
        });
        EXPECT_EQ(kErrObjectNotFound, number);
        // All three rows still carry the original DCLNO, so the update, the copy and the delete
        // were all undone.
        EXPECT_EQ(3, db.aggregate("Count", "*", "TempInvestInterest", "DCLNO = ?", {999999}).toInt());
    }
    EXPECT_EQ(before, bytesOf(file));
    // No journal and no write-ahead file may be left beside the database after the rollback and
    // the close.
    EXPECT_FALSE(QFile::exists(file + "-journal"));
    EXPECT_FALSE(QFile::exists(file + "-wal"));
}

TEST_F(Sql, GuardCommitsOnlyWhenToldAndNestsAsSavepoints)
{
    Database db = Database::open(file);
    {
        // The Transaction guard commits only when commit() is called, and leaving its scope
        // without that call rolls it back. A guard opened while another is live nests as a
        // savepoint.
        Transaction outer = db.transaction();
        // Removes the Amount 100 row, leaving two.
        db.deleteFrom("TempInvestInterest", "Amount = ?", {100.0});
        {
            Transaction inner = db.transaction();
            db.deleteFrom("TempInvestInterest");
        }  // inner rolled back
        // Rolling back the inner savepoint undoes only its own delete and keeps the outer one, so
        // 3 - 1 = 2.
        EXPECT_EQ(2, db.aggregate("Count", "*", "TempInvestInterest").toInt());
        outer.commit();
    }
    // The outer commit made its single delete permanent.
    EXPECT_EQ(2, db.aggregate("Count", "*", "TempInvestInterest").toInt());
    {
        Transaction t = db.transaction();
        // This guard is never committed, so the delete is rolled back at the closing brace.
        db.deleteFrom("TempInvestInterest");
    }
    EXPECT_EQ(2, db.aggregate("Count", "*", "TempInvestInterest").toInt());
}

TEST_F(Sql, AttachAFileWhosePathHoldsAnApostrophe)
{
    // The apostrophe in the file name checks that attach passes the path so that a quote cannot
    // break its statement.
    const QString other = path("Last Year's Copy.Mdb");
    {
        // The inner scope closes the new file before the main database attaches it.
        Database target = Database::create(other);
        target.createTable("InvestInterest", {ColumnDef::boolean("In Use"), ColumnDef::text("Code", 4),
                                              ColumnDef::text("Source", 50), ColumnDef::dbl("Amount"),
                                              ColumnDef::dbl("DCLNO")});
    }
    Database db = Database::open(file);
    db.attach(other, "Other");
    // A table name qualified by the attach alias reaches the attached file.
    EXPECT_EQ(3, db.insertSelect("Other.InvestInterest", {"Code", "Source", "Amount", "DCLNO"}, "TempInvestInterest"));
    db.detach("Other");
    // Detaching the same alias a second time fails with kErrItemNotFound.
    EXPECT_DB_ERROR(kErrItemNotFound, db.detach("Other"));
    EXPECT_DB_ERROR(kErrFileNotFound, db.attach(path("Nowhere's.Mdb"), "Gone"));
    EXPECT_FALSE(QFile::exists(path("Nowhere's.Mdb"))) << "attach must not create a missing file";

    // A ReadOnly attach allows reads, but a write through its alias fails with a nonzero error
    // number.
    db.attach(other, "Source", AttachMode::ReadOnly);
    EXPECT_EQ(3, db.aggregate("Count", "*", "Source.InvestInterest").toInt());
    EXPECT_NE(0, ErrorNumberOf([&] { db.deleteFrom("Source.InvestInterest"); }));
    db.detach("Source");
    // Opening the file directly shows that the three copied rows survived both the refused delete
    // and the detach.
    EXPECT_EQ(3, Database::open(other).aggregate("Count", "*", "InvestInterest").toInt());
}

} // namespace
} // namespace rz::db::testing
