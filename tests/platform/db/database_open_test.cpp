// Opening and creating database files: the error numbers callers test, files
// whose names hold apostrophes, and connections closed cleanly.
#include "db_test_support.h"

#include "platform/db/file_maintenance.h"

#include <QSqlDatabase>
#include <optional>

namespace rz::db::testing {
namespace {

// How each case prepares the file before opening or creating it.
enum class Setup { Nothing, MissingFolder, TextFile, EmptyFile, ExistingDatabase };

struct OpenCase
{
    const char *label;
    Setup setup;
    bool create;         // Database::create instead of Database::open
    // The error number the call must throw.
    int expected;
};

std::ostream &operator<<(std::ostream &os, const OpenCase &c) { return os << c.label; }

class OpenErrors : public DbTest, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(OpenErrors, ReportsTheEngineNumber)
{
    const OpenCase &c = GetParam();
    // Setup::Nothing leaves this path absent; the other setups replace the path or fill the file.
    QString file = path("Main.Mdb");
    switch (c.setup) {
    case Setup::Nothing: break;
    // The folder is never made, so the path lies under a folder that does not exist.
    case Setup::MissingFolder: file = path("no such folder/Main.Mdb"); break;
    case Setup::TextFile: writeBytes(file, "This is a letter, not a database.\n"); break;
    // An empty file is refused as not a database, which is why a newly created file must never be
    // left empty.
    case Setup::EmptyFile: writeBytes(file, QByteArray()); break;
    // The database is closed at once, so the file exists but is not held.
    case Setup::ExistingDatabase: Database::create(file).close(); break;
    }
    EXPECT_DB_ERROR(c.expected, c.create ? Database::create(file) : Database::open(file));
    // A failed open must not leave a file behind.
    if (c.setup == Setup::Nothing) {
        EXPECT_FALSE(QFile::exists(file)) << "open must not create a missing file";
    }
}

// create refuses any existing file, even a text file that open calls not a database.
INSTANTIATE_TEST_SUITE_P(
    Database, OpenErrors,
    ::testing::Values(OpenCase{"open_missing_file", Setup::Nothing, false, kErrFileNotFound},
                      OpenCase{"open_missing_folder", Setup::MissingFolder, false, kErrPathNotFound},
                      OpenCase{"open_text_file", Setup::TextFile, false, kErrNotADatabase},
                      OpenCase{"open_empty_file", Setup::EmptyFile, false, kErrNotADatabase},
                      OpenCase{"create_existing", Setup::ExistingDatabase, true, kErrDatabaseExists},
                      OpenCase{"create_existing_text_file", Setup::TextFile, true, kErrDatabaseExists},
                      OpenCase{"create_in_missing_folder", Setup::MissingFolder, true, kErrPathNotFound}),
    [](const auto &info) { return std::string(info.param.label); });

using DatabaseOpen = DbTest;

TEST_F(DatabaseOpen, CreateOrOpenCreatesOnceThenOpensWhatIsThere)
{
    const QString file = path("SETTINGS.Mdb");
    {
        // This handle ends with its block, so the second createOrOpen finds an existing file and
        // opens it; reading back 7.5 proves the data is the first call's.
        Database db = Database::createOrOpen(file);
        db.createTable("Setup", {ColumnDef::boolean("In Use"), ColumnDef::dbl("Rate")});
        db.execute("INSERT INTO Setup (Rate) VALUES (?)", {7.5});
    }
    EXPECT_GT(QFileInfo(file).size(), 0);
    Database again = Database::createOrOpen(file);
    EXPECT_EQ(7.5, again.scalar("SELECT Rate FROM Setup").toDouble());
}

TEST_F(DatabaseOpen, ANewFileIsNeverEmptySoItReopens)
{
    const QString file = path("New.Mdb");
    // This pairs with open_empty_file: a file created and closed at once already has content, so
    // open does not refuse it.
    Database::create(file).close();
    EXPECT_GT(QFileInfo(file).size(), 0);
    EXPECT_NO_THROW(Database::open(file));
}

TEST_F(DatabaseOpen, ExclusiveLockElsewhereIsInUse)
{
    const QString file = path("Main.Mdb");
    Database::create(file).close();
    Database holder = Database::open(file);
    // While holder's exclusive transaction lasts, a second open fails with kErrInUse; after
    // ROLLBACK the same open succeeds.
    holder.execute("BEGIN EXCLUSIVE");
    EXPECT_DB_ERROR(kErrInUse, Database::open(file));
    holder.execute("ROLLBACK");
    EXPECT_NO_THROW(Database::open(file));
}

TEST_F(DatabaseOpen, WriteLockedElsewhereWritesReportInUse)
{
    const QString file = path("Main.Mdb");
    {
        Database db = Database::create(file);
        db.createTable("T", {ColumnDef::longInt("N")});
    }
    Database writer = Database::open(file);
    // The uncommitted insert keeps writer's transaction holding the file until t ends with the
    // test.
    Transaction t = writer.transaction();
    writer.execute("INSERT INTO T (N) VALUES (1)");

    Database other = Database::open(file);
    // Both a write and the start of a transaction on the other handle report the lock as
    // kErrInUse.
    EXPECT_DB_ERROR(kErrInUse, other.execute("INSERT INTO T (N) VALUES (2)"));
    EXPECT_DB_ERROR(kErrInUse, other.transaction());
}

TEST_F(DatabaseOpen, FileNamesAndValuesWithApostrophesAndQuotes)
{
    // The file name holds apostrophes, and the value holds quotes and SQL text; the value is bound
    // as a parameter and must read back unchanged.
    const QString file = path("O'Brien's.Mdb");
    const QString value = "O'Brien's \"best\" estate; DROP TABLE People; --";
    {
        Database db = Database::create(file);
        db.createTable("People", {ColumnDef::boolean("In Use"), ColumnDef::text("Surname", 60)});
        db.execute("INSERT INTO People (Surname) VALUES (?)", {value});
    }
    Database db = Database::open(file);
    EXPECT_EQ(value, db.scalar("SELECT Surname FROM People WHERE Surname = ?", {value}).toString());
    // Exactly one row proves the SQL text in the value was stored, not run.
    EXPECT_EQ(1, db.aggregate("Count", "*", "People").toInt());
}

TEST_F(DatabaseOpen, CloseRemovesTheConnectionAndInvalidatesCursors)
{
    // Each open handle adds one named Qt connection; close must remove it, leaving the list as it
    // was.
    const QStringList before = QSqlDatabase::connectionNames();
    const QString file = path("Main.Mdb");
    Database db = Database::create(file);
    db.createTable("T", {ColumnDef::longInt("N")});
    TableCursor t = db.openTable("T");
    EXPECT_EQ(before.size() + 1, QSqlDatabase::connectionNames().size());
    db.close();
    EXPECT_EQ(before, QSqlDatabase::connectionNames());
    EXPECT_FALSE(db.isOpen());
    // A cursor opened before close, and the handle itself, both throw kErrObjectClosed afterwards.
    EXPECT_DB_ERROR(kErrObjectClosed, t.addNew());
    EXPECT_DB_ERROR(kErrObjectClosed, db.execute("SELECT 1"));
}

TEST_F(DatabaseOpen, ClosingTheHandleFreesTheFileEvenWithCursorsLeft)
{
    const QString file = path("Main.Mdb");
    // db ends with its block while the cursor lives on in the optional; the file is still freed,
    // and the leftover cursor then throws.
    std::optional<TableCursor> t;
    {
        Database db = Database::create(file);
        db.createTable("T", {ColumnDef::longInt("N")});
        t.emplace(db.openTable("T"));
    }
    EXPECT_FALSE(IsInUse(file)) << "a file left open would travel badly when renamed or copied";
    EXPECT_DB_ERROR(kErrObjectClosed, t->moveFirst());
}

TEST_F(DatabaseOpen, EachHandleHasItsOwnConnection)
{
    const QString file = path("Main.Mdb");
    // Two handles on one file each have their own connection: the table a creates is seen by b,
    // and b keeps working after a closes.
    Database a = Database::create(file);
    Database b = Database::open(file);
    a.createTable("T", {ColumnDef::longInt("N")});
    b.execute("INSERT INTO T (N) VALUES (?)", {4});
    a.close();
    EXPECT_EQ(4, b.scalar("SELECT N FROM T").toInt());
}

} // namespace
} // namespace rz::db::testing
