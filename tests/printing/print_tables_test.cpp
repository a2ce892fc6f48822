// Filling print tables: a single-row table keeps its one row, a multi-row
// table holds exactly the last printout's lines, a failed fill changes nothing.
#include "printing/print_tables.h"
#include "support/sqlite_rows.h"

#include "support/full_disk.h"
#include "support/print_fixture.h"
#include "support/qt_printers.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace rz {
namespace {

class PrintTables : public ::testing::Test {
protected:
    test::PrintFolder folder;
};

TEST_F(PrintTables, SingleRowTableHoldsOneRowAfterAnyNumberOfPrintouts)
{
    // Table and column are given in lower case here and read back as SampleTitle and Title,
    // because SQLite identifiers match without regard to case.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(EditSingleRowTable(folder.printDb(), "sampletitle", {{"title", QString("Run %1").arg(i)},
                                                                      {"ShowNote", true}}),
                  "");
    const auto rows = Rows(folder.printDb(), "SELECT Title, ShowNote FROM SampleTitle");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), "Run 2");
    // A true value is stored as -1, the Jet form, not as 1.
    EXPECT_EQ(rows[0][1].toInt(), -1); // True as Jet stores it
}

TEST_F(PrintTables, MultiRowTableHoldsExactlyTheLastPrintoutsLines)
{
    ASSERT_EQ(RefillPrintTable(folder.printDb(), "SampleLines",
                               {{{"Caption", "a"}}, {{"Caption", "b"}}, {{"Caption", "c"}}}),
              "");
    // The second refill replaces all three earlier rows, and its second row leaves Amount out.
    ASSERT_EQ(RefillPrintTable(folder.printDb(), "SampleLines", {{{"Caption", "z"}, {"Amount", 2.5}}, {{"Caption", "y"}}}),
              "");
    const auto rows = Rows(folder.printDb(), "SELECT Caption, Amount FROM SampleLines ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), "z");
    EXPECT_EQ(rows[0][1].toDouble(), 2.5);
    EXPECT_EQ(rows[1][0].toString(), "y");
    // A column left out of a row takes its default, which here reads back as 0.
    EXPECT_EQ(rows[1][1].toDouble(), 0); // left out: the column's default
    // An empty table is filled as usual.
    ASSERT_EQ(RefillPrintTable(folder.printDb(), "SampleLines", {}), "");
    ASSERT_EQ(RefillPrintTable(folder.printDb(), "SampleLines", {{{"Caption", "only"}}}), "");
    EXPECT_EQ(Rows(folder.printDb(), "SELECT count(*) FROM SampleLines")[0][0].toInt(), 1);
}

TEST_F(PrintTables, FailedRefillLeavesTheTableAsItWas)
{
    ASSERT_EQ(RefillPrintTable(folder.printDb(), "SampleLines", {{{"Caption", "kept"}}}), "");
    // Because the second row names an unknown column, the first row, which was valid, is not
    // written either.
    const QString why =
        RefillPrintTable(folder.printDb(), "SampleLines", {{{"Caption", "new"}}, {{"NoSuchColumn", 1}}});
    EXPECT_EQ(why, "The print table \"SampleLines\" has no column \"NoSuchColumn\".");
    const auto rows = Rows(folder.printDb(), "SELECT Caption FROM SampleLines");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), "kept");
}

TEST_F(PrintTables, MissingTableRowOrDatabaseIsReported)
{
    EXPECT_EQ(EditSingleRowTable(folder.printDb(), "NoSuchSheet", {{"Surname", "X"}}),
              "The print table \"NoSuchSheet\" is missing from \"CRYSPRIN.mdb\".");
    // A name containing a quote is reported verbatim as a missing table rather than being pasted
    // into SQL.
    EXPECT_EQ(RefillPrintTable(folder.printDb(), "Sample\"Lines", {}),
              "The print table \"Sample\"Lines\" is missing from \"CRYSPRIN.mdb\".");
    // Refilling a single-row table with no rows removes its one row, which the next
    // EditSingleRowTable then reports as lost.
    ASSERT_EQ(RefillPrintTable(folder.printDb(), "SampleTitle", {}), ""); // a single-row table emptied by mistake
    EXPECT_EQ(EditSingleRowTable(folder.printDb(), "SampleTitle", {{"Title", "X"}}),
              "The print table \"SampleTitle\" has lost its row.");
    EXPECT_EQ(RefillPrintTable(folder.path("gone.mdb"), "SampleLines", {}),
              "The database \"gone.mdb\" was not found in the program folder.");
    // Asking for a missing database must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(folder.path("gone.mdb")));
}

// ---- a print database that cannot take the printout's rows ----

// Many long lines: more than the print database's file can grow by.
QList<PrintRow> manyLines()
{
    QList<PrintRow> rows;
    // 3000 rows of 200 characters, with letters cycling from a to z, come to about 600,000
    // characters, more than a 256k file system can hold.
    for (int i = 0; i < 3000; ++i) rows << PrintRow{{"Caption", QString(200, QChar(u'a' + i % 26))}};
    return rows;
}

void expectKept(const QString &db)
{
    const auto rows = Rows(db, "SELECT Caption FROM SampleLines");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), "kept");
}

TEST_F(PrintTables, AFullDiskIsToldInSQLitesWords)
{
    // Making the small file system needs root, so the test is skipped elsewhere.
    test::SmallFileSystem disk("256k");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system can be made only by root";
    const QString db = disk.file("CRYSPRIN.mdb");
    ASSERT_TRUE(QFile::copy(folder.printDb(), db));
    ASSERT_EQ(RefillPrintTable(db, "SampleLines", {{{"Caption", "kept"}}}), "");
    // The disk is filled only after "kept" is written, so the refill and the edit below are the
    // writes that fail.
    disk.fill();
    EXPECT_EQ(RefillPrintTable(db, "SampleLines", manyLines()),
              "The print table \"SampleLines\" could not be filled: database or disk is full.");
    EXPECT_EQ(EditSingleRowTable(db, "SampleTitle", {{"Title", QString(4000, 'x')}}),
              "The print table \"SampleTitle\" could not be filled: database or disk is full.");
    // After both failures the table still holds only "kept".
    expectKept(db);
}

TEST_F(PrintTables, AWriteRefusedByTheSystemIsToldInSQLitesWords)
{
    ASSERT_EQ(RefillPrintTable(folder.printDb(), "SampleLines", {{{"Caption", "kept"}}}), "");
    QString why;
    {
        // The limit is set to the file's current size, so any growth of the file fails, and it
        // applies only inside this block.
        test::FileSizeLimit limit(QFileInfo(folder.printDb()).size());
        why = RefillPrintTable(folder.printDb(), "SampleLines", manyLines());
    }
    // This failure is reported as the print tables not being saved, with SQLite's "disk I/O error"
    // text.
    EXPECT_EQ(why, "The print tables could not be saved: disk I/O error.");
    expectKept(folder.printDb());
}

TEST_F(PrintTables, ValuesAreBoundNotPasted)
{
    const QString nasty = "x'); DROP TABLE SampleLines; --";
    ASSERT_EQ(RefillPrintTable(folder.printDb(), "SampleLines", {{{"Caption", nasty}}}), "");
    const auto rows = Rows(folder.printDb(), "SELECT Caption FROM SampleLines");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), nasty);
}

} // namespace
} // namespace rz
