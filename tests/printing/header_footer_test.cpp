// The three copies of the header and footer lines: the main database's row,
// the print database's row and the arrays, as start-up brings them together.
#include "printing/header_footer.h"
#include "support/sqlite_rows.h"

#include "support/print_fixture.h"
#include "support/qt_printers.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace rz {
namespace {

// A new, empty main database file, as the schema code would leave it.
QString NewMainDatabase(const test::PrintFolder &folder)
{
    // The file is created inside the fixture's folder, so each test starts from its own fresh main
    // database.
    const QString path = folder.path("ZNVadid2020.Mdb");
    {
        // The connection is opened under its own name inside a block, so the QSqlDatabase handle
        // is gone before removeDatabase releases the connection, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newmain");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        // Only an unrelated table is created and HeadFoot is left out, so the first test shows
        // that EnsureHeaderFooterRow creates both the table and its row.
        QSqlQuery(db).exec("CREATE TABLE Other (x INTEGER)");
    }
    QSqlDatabase::removeDatabase("newmain");
    return path;
}

// Each slot gets its own text, for example Lines("Saved").header[2] is "Saved header 3", so a
// swapped or shifted line fails the comparison.
HeadFootLines Lines(const QString &prefix)
{
    HeadFootLines l;
    for (int i = 0; i < 4; ++i) {
        l.header[i] = QString("%1 header %2").arg(prefix).arg(i + 1);
        l.footer[i] = QString("%1 footer %2").arg(prefix).arg(i + 1);
    }
    return l;
}

class HeaderFooterLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = NewMainDatabase(folder);
        // The arrays that HeadFootArrays reads are emptied, so lines left by an earlier test
        // cannot satisfy this test's checks.
        SetHeadFootArrays({});
    }
    test::PrintFolder folder;
    QString main;
};

TEST_F(HeaderFooterLines, NewMainDatabaseStartsWithOneRowOfEmptyLines)
{
    ASSERT_EQ(EnsureHeaderFooterRow(main), "");
    // The row count below shows that the second call found the existing row and inserted no second
    // one.
    ASSERT_EQ(EnsureHeaderFooterRow(main), ""); // a second start-up adds nothing
    const auto rows = Rows(main, "SELECT HEADERV0, HEADERV1, HEADERV2, HEADERV3, footv0, footv1, footv2, footv3, "
                                 "typeof(HEADERV0), \"In Use\" FROM HeadFoot");
    ASSERT_EQ(rows.size(), 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rows[0][i].toString(), "");
    // SQLite's typeof gives "text" for '' and "null" for NULL, which tells the two apart where
    // toString gives "" for both.
    EXPECT_EQ(rows[0][8].toString(), "text"); // zero-length text, not Null
    EXPECT_EQ(rows[0][9].toInt(), 0);
}

TEST_F(HeaderFooterLines, StartUpCopiesTheSavedLinesToThePrintDatabaseAndTheArrays)
{
    ASSERT_EQ(EnsureHeaderFooterRow(main), "");
    HeadFootLines saved = Lines("Saved");
    saved.header[1] = ""; // an emptied line travels as empty text
    ASSERT_EQ(WriteHeadFoot(main, saved), "");
    // The print database first gets different "Stale" lines, so the checks below show the load
    // replaced them with the main database's lines.
    ASSERT_EQ(WriteHeadFoot(folder.printDb(), Lines("Stale")), "");

    // One load fills both the print database's row and the arrays from the main database's row.
    ASSERT_EQ(LoadHeaderFooter(main, folder.printDb()), "");
    EXPECT_EQ(HeadFootArrays(), saved);
    HeadFootLines printed;
    ASSERT_EQ(ReadHeadFoot(folder.printDb(), &printed), "");
    EXPECT_EQ(printed, saved);
    // HEADERV1 was set to "" in the main database and must arrive as text, not as Null.
    EXPECT_EQ(Rows(folder.printDb(), "SELECT typeof(HEADERV1) FROM HeadFoot")[0][0].toString(), "text");
    // A single row shows that the load overwrote the existing row rather than adding one.
    EXPECT_EQ(Rows(folder.printDb(), "SELECT count(*) FROM HeadFoot")[0][0].toInt(), 1);
}

TEST_F(HeaderFooterLines, APrintDatabaseAlreadyHoldingTheLinesIsNotWrittenAgain)
{
    ASSERT_EQ(EnsureHeaderFooterRow(main), "");
    ASSERT_EQ(WriteHeadFoot(main, Lines("Saved")), "");
    ASSERT_EQ(LoadHeaderFooter(main, folder.printDb()), "");
    QFile print(folder.printDb());
    ASSERT_TRUE(print.open(QIODevice::ReadOnly));
    // The print database's bytes are snapshotted after the first load, so the second load can be
    // compared byte for byte.
    const QByteArray before = print.readAll();
    print.close();

    // The arrays are emptied, so the second load has to fill them from the main database even
    // though the print database needs no write.
    SetHeadFootArrays({});
    ASSERT_EQ(LoadHeaderFooter(main, folder.printDb()), "");
    EXPECT_EQ(HeadFootArrays(), Lines("Saved")) << "the arrays are filled all the same";
    ASSERT_TRUE(print.open(QIODevice::ReadOnly));
    EXPECT_TRUE(print.readAll() == before) << "not one byte of the print database may change";
}

TEST_F(HeaderFooterLines, ANullLineInThePrintDatabaseIsStillWrittenAsEmptyText)
{
    ASSERT_EQ(EnsureHeaderFooterRow(main), "");
    ASSERT_EQ(LoadHeaderFooter(main, folder.printDb()), "");
    {
        // The footer line is set to Null directly, without going through the header and footer
        // code.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "nullline");
        db.setDatabaseName(folder.printDb());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("UPDATE HeadFoot SET footv2 = NULL"));
    }
    QSqlDatabase::removeDatabase("nullline");
    // The print row now differs from the main row (Null against ''), so this load writes it again,
    // and it writes zero-length text.
    ASSERT_EQ(LoadHeaderFooter(main, folder.printDb()), "");
    EXPECT_EQ(Rows(folder.printDb(), "SELECT typeof(footv2) FROM HeadFoot")[0][0].toString(), "text");
    // The array slot must be an empty QString that is not null, the same value as the database's
    // ''.
    EXPECT_FALSE(HeadFootArrays().footer[2].isNull());
}

TEST_F(HeaderFooterLines, MissingPrintDatabaseIsReported)
{
    ASSERT_EQ(EnsureHeaderFooterRow(main), "");
    QFile::remove(folder.printDb());
    const QString why = LoadHeaderFooter(main, folder.printDb());
    EXPECT_TRUE(why.contains("\"CRYSPRIN.mdb\" was not found")) << why.toStdString();
    // Opening a missing SQLite file would normally create an empty one, so this checks that the
    // load reports the missing file instead of creating it.
    EXPECT_FALSE(QFile::exists(folder.printDb())); // and no empty file was made in its place
}

TEST_F(HeaderFooterLines, TableWithoutItsRowIsReportedAndNotWritten)
{
    ASSERT_EQ(EnsureHeaderFooterRow(main), "");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "spoil");
        db.setDatabaseName(folder.printDb());
        ASSERT_TRUE(db.open());
        // The HeadFoot table stays, but its only row is deleted.
        QSqlQuery(db).exec("DELETE FROM HeadFoot");
    }
    QSqlDatabase::removeDatabase("spoil");
    // WriteHeadFoot must refuse rather than insert a replacement row, and the count of 0 below
    // confirms that nothing was inserted.
    EXPECT_TRUE(WriteHeadFoot(folder.printDb(), Lines("X")).contains("lost their row"));
    HeadFootLines read;
    EXPECT_TRUE(ReadHeadFoot(folder.printDb(), &read).contains("lost their row"));
    EXPECT_EQ(Rows(folder.printDb(), "SELECT count(*) FROM HeadFoot")[0][0].toInt(), 0);
}

TEST_F(HeaderFooterLines, LinesAreStoredAsGivenIncludingQuotesAndEightyCharacters)
{
    ASSERT_EQ(EnsureHeaderFooterRow(main), "");
    HeadFootLines odd;
    // Quotes, a semicolon and a comment marker come back unchanged only if the values are bound
    // rather than pasted into the SQL.
    odd.header[0] = "O'Brien \"& Sons\"; DROP TABLE HeadFoot; --";
    // An 80-character line and a line with leading and trailing spaces must come back neither cut
    // nor trimmed.
    odd.header[1] = QString(80, 'x');
    odd.footer[3] = "  spaced  ";
    ASSERT_EQ(WriteHeadFoot(main, odd), "");
    HeadFootLines back;
    ASSERT_EQ(ReadHeadFoot(main, &back), "");
    EXPECT_EQ(back, odd);
}

} // namespace
} // namespace rz
