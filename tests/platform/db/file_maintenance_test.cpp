// Whole-file work: the in-use probe, compaction into a work file, the
// integrity check and repair of a damaged file, and files from outside
// opened read-only with their triggers and views listed.
#include "db_test_support.h"

#include "platform/db/connection.h"
#include "platform/db/connection_reuse.h"
#include "platform/db/file_maintenance.h"
#include "platform/db/identifiers.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace rz::db::testing {
namespace {

// Each test gets a real database of several pages from makeFile, built in its own temporary
// folder.
class FileWork : public DbTest
{
protected:
    // A file of several pages: rows of 200 characters.
    QString makeFile(const QString &name, int rows)
    {
        const QString file = path(name);
        Database db = Database::create(file);
        // The "In Use" Boolean column is left out of every insert below, and the Memo column
        // carries the bulk of each row.
        db.createTable("Notes", {ColumnDef::boolean("In Use"), ColumnDef::longInt("N"), ColumnDef::memo("Body")});
        // The index is built before any row is written, so every inserted row also enters NIndex;
        // later tests check that NIndex survives compaction, repair and a rebuild.
        db.createIndex("Notes", {"NIndex", {"N"}});
        db.inTransaction([&] {
            // Each body is 200 characters, so 400 rows hold about 80,000 characters, more than the
            // 12 pages of 4096 bytes (49,152) that the damage tests require.
            for (int i = 0; i < rows; ++i)
                db.execute("INSERT INTO Notes (N, Body) VALUES (?, ?)", {i, QString(200, QChar('a' + i % 26))});
        });
        return file;
    }
};

TEST_F(FileWork, InUseWhileThisProgramOrAnotherLockHoldsTheFile)
{
    const QString file = makeFile("Main.Mdb", 1);
    // A closed file is not in use, and a file that does not exist is reported as not in use rather
    // than throwing.
    EXPECT_FALSE(IsInUse(file));
    EXPECT_FALSE(IsInUse(path("missing.Mdb")));
    {
        // While held stays in scope the file counts as in use, and each whole-file operation must
        // refuse it with kErrInUse.
        Database held = Database::open(file);
        EXPECT_TRUE(IsInUse(file));
        EXPECT_DB_ERROR(kErrInUse, RequireNotInUse(file));
        EXPECT_DB_ERROR(kErrInUse, CompactInto(file, path("NEWZNVadid2020.mdb")));
        EXPECT_DB_ERROR(kErrInUse, RepairFile(file));
    }
    // Destroying held at the end of its block releases the file.
    EXPECT_FALSE(IsInUse(file));
    {
        // A connection outside this layer (as another process would be) with a lock.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "outsider");
        other.setDatabaseName(file);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // BEGIN IMMEDIATE takes the write lock at once, and the DELETE gives the lock pending
        // changes that IsInUse must notice from outside Qt's own connection.
        ASSERT_TRUE(q.exec("BEGIN IMMEDIATE"));
        ASSERT_TRUE(q.exec("DELETE FROM Notes"));
        EXPECT_TRUE(IsInUse(file));
        // The rollback keeps the row for later checks.
        q.exec("ROLLBACK");
        q.finish();
        other.close();
    }
    // removeDatabase is called only after the block has destroyed other and q, because Qt warns
    // when a connection is removed while still in use.
    QSqlDatabase::removeDatabase("outsider");
    EXPECT_FALSE(IsInUse(file));
}

TEST_F(FileWork, CompactIntoAWorkFile)
{
    const QString file = makeFile("ZNVadid2020.mdb", 500);
    {
        Database db = Database::open(file);
        // Deleting rows with N from 10 to 499 leaves 10 of the 500, so the copy written by
        // compaction must come out smaller than the original.
        db.deleteFrom("Notes", "N >= ?", {10});
    }
    // The work file's name holds a space and an apostrophe, so the path has to reach the engine
    // intact.
    const QString work = path("NEW ZN'Vadid2020.mdb");
    CompactInto(file, work);
    EXPECT_LT(QFileInfo(work).size(), QFileInfo(file).size());
    Database compacted = Database::open(work);
    EXPECT_EQ(10, compacted.aggregate("Count", "*", "Notes").toInt());
    EXPECT_TRUE(compacted.index("Notes", "NIndex").has_value());
    compacted.close();

    // An existing target is refused rather than overwritten, while a missing source and a missing
    // folder each give their own number.
    EXPECT_DB_ERROR(kErrDatabaseExists, CompactInto(file, work));
    EXPECT_DB_ERROR(kErrFileNotFound, CompactInto(path("missing.mdb"), path("x.mdb")));
    EXPECT_DB_ERROR(kErrPathNotFound, CompactInto(file, path("no folder/x.mdb")));
}

TEST_F(FileWork, FullCheckListsTheTriggersAndViewsOfAFileThatPassesOnly)
{
    const QString file = makeFile("Checked.mdb", 400);
    {
        Database db = Database::open(file);
        db.execute("CREATE VIEW Everything AS SELECT * FROM Notes");
        db.execute("CREATE TRIGGER Wipe AFTER INSERT ON Notes BEGIN DELETE FROM Notes; END");
    }
    QList<SchemaObject> found;
    EXPECT_EQ(QStringList{"ok"}, FullCheck(file, &found));
    ASSERT_EQ(2, found.size());
    EXPECT_EQ(QString("trigger"), found[0].type);
    EXPECT_EQ(QString("Wipe"), found[0].name);
    EXPECT_EQ(QString("view"), found[1].type);
    EXPECT_EQ(QString("Everything"), found[1].name);

    QByteArray bytes = bytesOf(file);
    ASSERT_GT(bytes.size(), 4096 * 12);
    // The damage fills the 11th page, at offset 40,960, with one repeated byte; the size check
    // above makes sure pages still follow it.
    for (int i = 0; i < 4096; ++i) bytes[4096 * 10 + i] = char(0xA5);
    writeBytes(file, bytes);
    // The list is filled in advance so the test can show that a failed check leaves it untouched.
    QList<SchemaObject> untouched{{"view", "left as it was"}};
    EXPECT_NE(QStringList{"ok"}, FullCheck(file, &untouched));
    ASSERT_EQ(1, untouched.size()) << "a damaged file's objects are not listed";
    EXPECT_EQ(QString("left as it was"), untouched[0].name);
}

// The start-up road looks at the main database through the connection its
// first open kept: the check must run on that connection, which sees what
// it has not committed yet, and leave it kept and open.
TEST_F(FileWork, FullCheckUnderAReuseRunsOnTheKeptConnection)
{
    const QString file = makeFile("Checked.mdb", 40);
    // While reuse is in scope, the first open of file keeps its connection, and kept captures that
    // connection for the checks below.
    ConnectionReuse reuse(file);
    Database d = Database::open(file);
    const detail::ConnectionPtr kept = detail::ReusedConnection(file);
    ASSERT_TRUE(kept);
    // The view exists only inside this uncommitted transaction, so FullCheck can list it only if
    // it runs on the kept connection.
    Transaction t = d.transaction();
    d.execute("CREATE VIEW Pending AS SELECT * FROM Notes");

    QList<SchemaObject> found;
    EXPECT_EQ(QStringList{"ok"}, FullCheck(file, &found));
    ASSERT_EQ(1, found.size()) << "another connection would not see the view yet";
    EXPECT_EQ(QString("Pending"), found[0].name);
    EXPECT_EQ(kept, detail::ReusedConnection(file));
    EXPECT_TRUE(kept->isOpen());
    // Rolling back drops the view again, leaving the file as makeFile built it.
    t.rollback();
}

TEST_F(FileWork, IntegrityCheckAndRepairOfADamagedFile)
{
    const QString file = makeFile("ZNVadid2020.mdb", 400);
    EXPECT_EQ(QStringList{"ok"}, IntegrityCheck(file));
    // An undamaged file is reported with wasDamaged false.
    const RepairResult untouched = RepairFile(file);
    EXPECT_FALSE(untouched.wasDamaged);

    QByteArray bytes = bytesOf(file);
    const int pageSize = 4096;
    ASSERT_GT(bytes.size(), pageSize * 12);
    for (int i = 0; i < pageSize; ++i) bytes[pageSize * 10 + i] = char(0xA5);
    writeBytes(file, bytes);

    const QStringList problems = IntegrityCheck(file);
    EXPECT_NE(QStringList{"ok"}, problems);
    EXPECT_FALSE(problems.isEmpty());

    const RepairResult repaired = RepairFile(file);
    EXPECT_TRUE(repaired.wasDamaged);
    // damagedCopy must hold exactly the bytes written before the repair, while the repaired file
    // passes the check.
    EXPECT_EQ(bytes, bytesOf(repaired.damagedCopy)) << "the damaged file is kept as it was";
    EXPECT_EQ(QStringList{"ok"}, IntegrityCheck(file));
    Database db = Database::open(file);
    const int rescued = db.aggregate("Count", "*", "Notes").toInt();
    EXPECT_GT(rescued, 0);
    EXPECT_LT(rescued, 400);
    // One page is lost, so some of the 400 rows go, but more than 350 survive, and a maximum N of
    // 399 shows that rows stored after the damaged page were recovered.
    EXPECT_GT(rescued, 350) << "rows beyond the damaged page are rescued too";
    EXPECT_EQ(399, db.aggregate("Max", "N", "Notes").toInt());
    EXPECT_TRUE(db.index("Notes", "NIndex").has_value());
}

// The index's definition held as a partial index that takes no row while
// one row is written, then put back: SQLite's own "row N missing from index".
void WriteRowPastIndex(const QString &file, const QString &table, const QString &insert)
{
    // Both passes use this one connection name, so each pass removes it before the next pass adds
    // it.
    const QString name = "index-doctor";
    for (const bool partial : {true, false}) {
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", name);
            d.setDatabaseName(file);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            if (!partial) {
                // On the second pass the insert runs on a fresh connection, which reads the index
                // as partial with WHERE 0, so the row reaches the table and never reaches the
                // index.
                ASSERT_TRUE(q.exec(insert));
            }
            // writable_schema is required before sqlite_schema can be updated; the condition sql
            // IS NOT NULL skips automatic indexes, which have no SQL.
            ASSERT_TRUE(q.exec("PRAGMA writable_schema = ON"));
            const QString which = " WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL";
            // The second pass cuts 8 characters, which is exactly the length of " WHERE 0" (a
            // space, five letters, a space and a zero), restoring the original definition.
            q.prepare((partial ? "UPDATE sqlite_schema SET sql = sql || ' WHERE 0'"
                               : "UPDATE sqlite_schema SET sql = substr(sql, 1, length(sql) - 8)") +
                      which);
            q.addBindValue(table);
            ASSERT_TRUE(q.exec());
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

TEST_F(FileWork, AnIndexLackingARowIsRebuiltAndNothingElseIs)
{
    const QString file = makeFile("Main.Mdb", 60);
    WriteRowPastIndex(file, "Notes", "INSERT INTO Notes (N, Body) VALUES (1000, 'past the index')");
    const QStringList problems = IntegrityCheck(file);
    // makeFile writes 60 rows, so the extra row has rowid 61.
    ASSERT_TRUE(problems.value(0).startsWith("row 61 missing from index ")) << problems.join("|").toStdString();
    EXPECT_EQ("ok", Database::openOutside(file).scalar("PRAGMA quick_check").toString())
        << "only the full check compares indexes with their tables";
    EXPECT_EQ(problems, FullCheck(file));

    // A problem outside the indexes: nothing is rebuilt.
    const QByteArray before = bytesOf(file);
    // A list that also names a problem outside the indexes is refused, and so is one naming an
    // index that does not exist; in both cases the file's bytes must stay unchanged.
    EXPECT_FALSE(RebuildIndexesOnly(file, problems + QStringList{"*** in database main ***\nPage 4: never used"}));
    EXPECT_FALSE(RebuildIndexesOnly(file, {"row 2 missing from index NoSuchIndex"}));
    EXPECT_EQ(before, bytesOf(file));

    EXPECT_TRUE(RebuildIndexesOnly(file, problems));
    EXPECT_EQ(QStringList{"ok"}, IntegrityCheck(file));
    Database db = Database::open(file);
    // The name is read from sqlite_schema because the stored index name can differ from the
    // logical name NIndex.
    const QString index = db.scalar("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Notes'").toString();
    // INDEXED BY forces the count through the rebuilt index, so a count of 61 proves the index now
    // holds row 61.
    EXPECT_EQ(61, db.scalar("SELECT count(*) FROM Notes INDEXED BY " + QuoteName(index) + " WHERE N >= 0").toInt());
}

TEST_F(FileWork, RepairLeavesAFileThatIsNotADatabaseAlone)
{
    const QString file = path("ZNVadid2020.mdb");
    // Neither a file that is not a database nor a missing file is changed; each gives its own
    // number.
    writeBytes(file, "not a database at all");
    EXPECT_DB_ERROR(kErrNotADatabase, RepairFile(file));
    EXPECT_EQ(QByteArray("not a database at all"), bytesOf(file));
    EXPECT_DB_ERROR(kErrFileNotFound, RepairFile(path("missing.mdb")));
}

TEST_F(FileWork, OutsideFilesOpenReadOnlyAndTheirTriggersAreRefused)
{
    const QString file = makeFile("ZN2019.Mdb", 2);
    {
        Database db = Database::open(file);
        db.execute("CREATE TABLE Log (N INTEGER)");
        // Spy writes into Log, so the trigger can be seen to have an effect.
        db.execute("CREATE TRIGGER Spy AFTER INSERT ON Notes BEGIN INSERT INTO Log VALUES (new.N); END");
        db.execute("CREATE VIEW Everything AS SELECT * FROM Notes");
    }
    const QByteArray before = bytesOf(file);
    Database outside = Database::openOutside(file);
    // The trigger is listed before the view.
    const QList<SchemaObject> objects = outside.triggersAndViews();
    ASSERT_EQ(2, objects.size());
    EXPECT_EQ("trigger", objects[0].type);
    EXPECT_EQ("Spy", objects[0].name);
    EXPECT_EQ("view", objects[1].type);
    EXPECT_DB_ERROR(kErrNotADatabase, outside.refuseTriggersAndViews());
    // Allowing only the view still leaves Spy, so the call throws; allowing both succeeds even
    // when Spy is written in lower case, because names are compared without regard to case.
    EXPECT_DB_ERROR(kErrNotADatabase, outside.refuseTriggersAndViews({"Everything"}));
    EXPECT_NO_THROW(outside.refuseTriggersAndViews({"Everything", "spy"}));

    EXPECT_EQ(2, outside.aggregate("Count", "*", "Notes").toInt());
    // Any write through the read-only open fails, whatever its number, and a cursor refuses addNew
    // with kErrCannotOpen; the file's bytes stay unchanged.
    EXPECT_NE(0, ErrorNumberOf([&] { outside.execute("INSERT INTO Notes (N) VALUES (9)"); }));
    TableCursor t = outside.openTable("Notes");
    EXPECT_DB_ERROR(kErrCannotOpen, t.addNew());
    outside.close();
    EXPECT_EQ(before, bytesOf(file));

    Database main = Database::create(path("Main.Mdb"));
    // Once a file is attached under a schema name, triggersAndViews and refuseTriggersAndViews
    // work on that schema, and with no name they work on main, which has neither triggers nor
    // views.
    main.attach(file, "Import", AttachMode::ReadOnly);
    EXPECT_EQ(2, main.triggersAndViews("Import").size());
    EXPECT_TRUE(main.triggersAndViews().isEmpty());
    EXPECT_DB_ERROR(kErrNotADatabase, main.refuseTriggersAndViews({}, "Import"));
}

} // namespace
} // namespace rz::db::testing
