// The itemised-row store on a small main database: clear, load, save and
// save as over the twenty pairs, the two flags, and saves that fail midway.
#include "engine/itemised_row_store.h"
#include "engine/schema/itemise_pairs.h"
#include "engine/schema/make_new_db.h"
#include "engine/schema/schema_spec.h"
#include "engine/support/sqlite_probe.h"
#include "engine_test_support.h"
#include "support/qt_printers.h"

#include <QTemporaryDir>

#include <map>

namespace {

using rz::schema::ItemisePair;
using rz::testing::SqliteProbe;

// Searches the main and the extended table specs by table name and reports whether the column's
// declared type is text or memo. An unknown table or column gives false, so addRows then fills a
// number.
bool IsTextColumn(const char *table, const QString &column)
{
    // MainTables is copied into a vector so the extended tables can be appended and both sets
    // searched in one loop.
    auto all = rz::schema::MainTables();
    std::vector<rz::schema::TableSpec> tables(all.begin(), all.end());
    for (const auto &t : rz::schema::MainExtendedTables())
        tables.push_back(t);
    for (const auto &t : tables)
        if (QString(t.name) == table)
            for (const auto &f : t.fields)
                if (column == f.name)
                    return f.type == rz::schema::kText || f.type == rz::schema::kMemo;
    return false;
}

// Double quotes make a name with spaces or punctuation parse as one SQL identifier.
QString Quoted(const QString &name) { return '"' + name + '"'; }

class ItemisedRowStoreTest : public EngineTest {
protected:
    // Each test gets its own temporary directory, removed with the fixture, so every test starts
    // from a newly made database.
    QTemporaryDir dir;

    void SetUp() override
    {
        EngineTest::SetUp();
        // A zero return from MAKENEWDB is taken as success. The engine is then pointed at this
        // file through the global state before any store call.
        ASSERT_EQ(rz::MAKENEWDB(path()), 0);
        rz::g.gMainDbPath = path();
    }
    QString path() const { return dir.filePath("ZNVadid2020.Mdb"); }

    // Adds `count` rows numbered `dclno` to a table of the pair, every
    // carried column filled with a value that names the row.
    void addRows(SqliteProbe &db, const ItemisePair &p, bool temp, double dclno, int count, int tag = 0)
    {
        // The temp flag picks the twin table, otherwise the stored one; the carried columns are
        // the same for both.
        const char *table = temp ? p.temp : p.stored;
        for (int k = 0; k < count; ++k) {
            QStringList cols;
            QStringList marks;
            QVariantList values;
            for (const char *c : p.columns) {
                cols << Quoted(c);
                marks << "?";
                // DCLNO gets the record number. Text columns get "column tag/row". Other columns
                // get tag*1000 + k*10 + position; for tag 1, row 2 and the third column that is
                // 1000 + 20 + 3 = 1023, so rows of different tags never match.
                if (QString(c) == "DCLNO")
                    values << dclno;
                else if (IsTextColumn(p.stored, c))
                    values << QString("%1 %2/%3").arg(c).arg(tag).arg(k);
                else
                    values << double(tag * 1000 + k * 10 + cols.size());
            }
            // Values are bound as parameters. On failure the table name is streamed, and the
            // ASSERT ends only this helper, not the calling test.
            ASSERT_TRUE(db.exec(QString("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(Quoted(table), cols.join(", "), marks.join(", ")),
                                values))
                << table;
        }
    }

    // The carried columns of the rows numbered dclno, in row order.
    QStringList rowsOf(SqliteProbe &db, const ItemisePair &p, bool temp, double dclno)
    {
        QStringList cols;
        for (const char *c : p.columns)
            cols << Quoted(c);
        QStringList out;
        QSqlQuery q(db.db());
        // The record number is bound as a parameter. Ordering by rowid keeps insertion order, so a
        // stored list and a twin list compare equal only when rows were copied in the same order.
        q.prepare(QString("SELECT %1 FROM %2 WHERE DCLNO = ? ORDER BY rowid")
                      .arg(cols.join(", "), Quoted(temp ? p.temp : p.stored)));
        q.addBindValue(dclno);
        q.exec();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < cols.size(); ++i)
                cells << (q.isNull(i) ? QString("<null>") : q.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }

    // Everything the forty tables hold, for before/after comparisons.
    std::map<QString, QStringList> dump(SqliteProbe &db)
    {
        std::map<QString, QStringList> all;
        // Keyed by table name, so comparing two dumps covers both the stored table and the twin of
        // every pair.
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            all[p.stored] = db.rows(p.stored);
            all[p.temp] = db.rows(p.temp);
        }
        return all;
    }
};

TEST_F(ItemisedRowStoreTest, ClearEmptiesEveryTwinAndLeavesStoredRows)
{
    // With no rows anywhere, the clear still returns 0.
    EXPECT_EQ(Calculations::ClearTempItemise(), 0); // already empty
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            // Twin rows carry 999999, the number these tests give to rows not yet saved. Stored
            // rows use record 4 and must survive the clear.
            addRows(db, p, true, 999999, 2);
            addRows(db, p, false, 4, 1);
        }
    }
    EXPECT_EQ(Calculations::ClearTempItemise(), 0);
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs()) {
        EXPECT_EQ(db.count(p.temp), 0) << p.temp;
        EXPECT_EQ(db.count(p.stored), 1) << p.stored;
    }
}

TEST_F(ItemisedRowStoreTest, LoadCopiesTheRecordsRowsOnlyKeepingItsNumber)
{
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            // Records 7 and 8 are written with different tags, so every cell differs, and copying
            // the wrong record would show in the comparison. The 999999 twin row must be gone
            // after the load.
            addRows(db, p, false, 7, 2, 1);
            addRows(db, p, false, 8, 1, 2);
            addRows(db, p, true, 999999, 1, 3); // left from the last assessment
        }
    }
    rz::g.gDCLNO = 7;
    Calculations::LoadItemiseToTemp();
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs()) {
        SCOPED_TRACE(p.temp);
        // Two rows per twin means the leftover row was removed and record 8 was not copied.
        EXPECT_EQ(db.count(p.temp), 2);
        EXPECT_EQ(rowsOf(db, p, true, 7), rowsOf(db, p, false, 7));
    }
}

TEST_F(ItemisedRowStoreTest, LoadOfRecordWithoutRowsLeavesTwinsEmptyAndFlagsAsTheyWere)
{
    // No stored table has rows for record 3. The flags are preset to opposite values to show the
    // load leaves both untouched when there is nothing to count.
    rz::g.gDCLNO = 3;
    rz::g.gItemiseForTaxCredit = 1;
    rz::g.gItemiseForInvDivInc = 0;
    Calculations::LoadItemiseToTemp();
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs())
        EXPECT_EQ(db.count(p.temp), 0) << p.temp;
    EXPECT_EQ(rz::g.gItemiseForTaxCredit, 1);
    EXPECT_EQ(rz::g.gItemiseForInvDivInc, 0);
}

TEST_F(ItemisedRowStoreTest, LoadSetsFlagsFromRowsWithAnAmount)
{
    {
        SqliteProbe db(path());
        // Three tax-credit rows, one without an Amount: counts 2.
        ASSERT_TRUE(db.exec("INSERT INTO ForTaxCredits (DCLNO, Code, Source, Amount) VALUES "
                            "(5, 4111, 'a', 10), (5, 4112, 'b', NULL), (5, 4113, 'c', 0)"));
        // Interest and dividend rows whose Amounts are all empty: counts 0.
        ASSERT_TRUE(db.exec("INSERT INTO ForIntDiv (DCLNO, Source, Amount) VALUES (5, 'x', NULL), (5, 'y', NULL)"));
    }
    rz::g.gDCLNO = 5;
    rz::g.gItemiseForTaxCredit = 0;
    rz::g.gItemiseForInvDivInc = 0;
    Calculations::LoadItemiseToTemp();
    // The tax-credit flag becomes 1 because at least one row has a non-null Amount, and a zero
    // counts. The interest and dividend flag stays 0 because both Amounts are NULL, yet every row
    // is still copied.
    EXPECT_EQ(rz::g.gItemiseForTaxCredit, 1);
    EXPECT_EQ(rz::g.gItemiseForInvDivInc, 0);
    SqliteProbe db(path());
    EXPECT_EQ(db.count("TempForTaxCredits"), 3);
    EXPECT_EQ(db.count("TempForIntDiv"), 2);
    // The inserts gave no Code, so 4216, the Code default of ForIntDiv, reaches the twin rows
    // through the copy.
    EXPECT_EQ(db.scalar("SELECT min(Code) FROM TempForIntDiv").toInt(), 4216);
}

TEST_F(ItemisedRowStoreTest, LoadSkipsWhatFailsAndGoesOn)
{
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs())
            addRows(db, p, false, 9, 1);
        // One missing stored table and one missing twin make two pairs fail; the load must carry
        // on with the rest.
        ASSERT_TRUE(db.exec("DROP TABLE REITS"));
        ASSERT_TRUE(db.exec("DROP TABLE TempDonation"));
    }
    rz::g.gDCLNO = 9;
    Calculations::LoadItemiseToTemp();
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs()) {
        // REITS has no stored rows left to copy, so its twin stays empty. Donation's twin no
        // longer exists, so it is not counted.
        if (QString(p.stored) == "REITS") {
            EXPECT_EQ(db.count(p.temp), 0);
        } else if (QString(p.stored) != "Donation") {
            EXPECT_EQ(db.count(p.temp), 1) << p.temp;
        }
    }
    // The flag is still set, so counting ran despite the two failures.
    EXPECT_EQ(rz::g.gItemiseForTaxCredit, 1);
}

TEST_F(ItemisedRowStoreTest, FirstSaveRenumbersAndStoresEveryPair)
{
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            addRows(db, p, true, 999999, 2);
            // A count of zero inserts nothing, so every stored table starts empty.
            addRows(db, p, false, 0, 0);
        }
    }
    // With gDCLNO 0, the save takes gLoadedDCLNO, 15, as the record number. It renumbers the
    // 999999 twin rows to 15 and copies them to the stored table.
    rz::g.gDCLNO = 0;
    rz::g.gLoadedDCLNO = 15;
    ASSERT_EQ(Calculations::SaveTempItemise(), 0);
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs()) {
        SCOPED_TRACE(p.stored);
        EXPECT_EQ(db.count(p.temp), 2);
        EXPECT_EQ(rowsOf(db, p, true, 15).size(), 2);
        EXPECT_EQ(rowsOf(db, p, false, 15), rowsOf(db, p, true, 15));
        EXPECT_EQ(db.count(p.stored), 2);
    }
}

TEST_F(ItemisedRowStoreTest, SavingALoadedRecordTwiceKeepsOneCopyAndOthersAlone)
{
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            addRows(db, p, false, 12, 2, 1);
            addRows(db, p, false, 13, 1, 2);
        }
    }
    rz::g.gDCLNO = 12;
    Calculations::LoadItemiseToTemp();
    // The save reads the record number from gLoadedDCLNO, so it is set here to the loaded record.
    rz::g.gLoadedDCLNO = 12;
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            addRows(db, p, true, 999999, 1, 5); // added in the editor since the load
            addRows(db, p, true, 77, 1, 6);     // a stray number: never stored
        }
    }
    // A second save replaces record 12's stored rows rather than appending. Two loaded rows plus
    // one new row gives 3, not 6.
    ASSERT_EQ(Calculations::SaveTempItemise(), 0);
    ASSERT_EQ(Calculations::SaveTempItemise(), 0);
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs()) {
        SCOPED_TRACE(p.stored);
        EXPECT_EQ(rowsOf(db, p, false, 12).size(), 3);
        EXPECT_EQ(rowsOf(db, p, false, 12), rowsOf(db, p, true, 12));
        EXPECT_EQ(rowsOf(db, p, false, 13).size(), 1);
        // A twin row with any other number, here 77, is neither stored nor removed.
        EXPECT_TRUE(rowsOf(db, p, false, 77).isEmpty());
        EXPECT_EQ(rowsOf(db, p, true, 77).size(), 1);
    }
}

TEST_F(ItemisedRowStoreTest, SaveAsCopiesUnderTheNewNumberAndKeepsTheOld)
{
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs())
            addRows(db, p, false, 12, 2, 1);
    }
    rz::g.gDCLNO = 12;
    Calculations::LoadItemiseToTemp();
    // Record 12's stored rows are captured after the load, so the save as can be shown to leave
    // them alone. The new number is 40.
    std::map<QString, QStringList> before;
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs())
            before[p.stored] = rowsOf(db, p, false, 12);
    }
    rz::g.gLoadedDCLNO = 40;
    ASSERT_EQ(Calculations::SaveTempItemiseAsNew(), 0);
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs()) {
        SCOPED_TRACE(p.stored);
        EXPECT_EQ(rowsOf(db, p, false, 12), before[p.stored]);
        // The twins are renumbered from 12 to 40, and the stored tables now hold both records, two
        // rows each.
        EXPECT_TRUE(rowsOf(db, p, true, 12).isEmpty());
        EXPECT_EQ(rowsOf(db, p, true, 40).size(), 2);
        EXPECT_EQ(rowsOf(db, p, false, 40), rowsOf(db, p, true, 40));
    }
}

TEST_F(ItemisedRowStoreTest, SaveAsOfAnUnsavedAssessmentStoresItsRows)
{
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs())
            addRows(db, p, true, 999999, 1);
    }
    // An unsaved assessment: twin rows carry 999999, and the save as stores them under 3.
    rz::g.gDCLNO = 999999;
    rz::g.gLoadedDCLNO = 3;
    ASSERT_EQ(Calculations::SaveTempItemiseAsNew(), 0);
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs()) {
        EXPECT_EQ(rowsOf(db, p, false, 3), rowsOf(db, p, true, 3)) << p.stored;
        // One stored row per table means nothing beyond the twin's row was written.
        EXPECT_EQ(db.count(p.stored), 1) << p.stored;
    }
}

// A save that fails part-way leaves the stored tables and the twins as they
// were, and says why.
struct FailureCase {
    // Suffix of the generated test name, and the label printed for the case.
    const char *name;
    // SQL run before the save that makes one of its steps fail.
    const char *sabotage;
    // True runs SaveTempItemiseAsNew, false runs SaveTempItemise.
    bool saveAs;
    // Return code the save must give.
    int error;
};
// GoogleTest uses this to print the case by name instead of as raw bytes.
std::ostream &operator<<(std::ostream &os, const FailureCase &c) { return os << c.name; }

class ItemisedRowStoreFailureTest : public ItemisedRowStoreTest,
                                    public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ItemisedRowStoreFailureTest, FailedSaveChangesNothing)
{
    std::map<QString, QStringList> before;
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            addRows(db, p, false, 12, 2, 1);
            // The twins hold both record-12 rows and an unsaved row, so any partial renumbering,
            // delete or copy would change the dump.
            addRows(db, p, true, 12, 1, 2);
            addRows(db, p, true, 999999, 1, 3);
        }
        ASSERT_TRUE(db.exec(GetParam().sabotage));
        // The snapshot is taken after the sabotage, so only the save's own effect is compared.
        before = dump(db);
    }
    rz::g.gDCLNO = 12;
    // Save as needs a different number, 20; a plain save reuses 12.
    rz::g.gLoadedDCLNO = GetParam().saveAs ? 20 : 12;
    const int err = GetParam().saveAs ? Calculations::SaveTempItemiseAsNew() : Calculations::SaveTempItemise();
    EXPECT_EQ(err, GetParam().error);
    SqliteProbe db(path());
    // Equal dumps require every stored table and every twin to hold exactly the rows they held
    // before the call.
    EXPECT_EQ(dump(db), before);
}

// Triggers abort an insert into CGTSaleCost or a delete from CGTTrustOther, and the tests expect
// 3000 for these. A dropped stored table or twin is expected to give 3011, in either save mode.
INSTANTIATE_TEST_SUITE_P(
    MidSave, ItemisedRowStoreFailureTest,
    ::testing::Values(
        FailureCase{"SaleCostsRefused",
                    "CREATE TRIGGER refuse AFTER INSERT ON CGTSaleCost BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                    false, 3000},
        FailureCase{"SaleCostsRefusedOnSaveAs",
                    "CREATE TRIGGER refuse AFTER INSERT ON CGTSaleCost BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                    true, 3000},
        FailureCase{"LastPairRefused",
                    "CREATE TRIGGER refuse AFTER DELETE ON CGTTrustOther BEGIN SELECT RAISE(ABORT, 'x'); END", false,
                    3000},
        FailureCase{"StoredTableMissing", "DROP TABLE REITS", false, 3011},
        FailureCase{"TwinMissingOnSaveAs", "DROP TABLE TempCGTImproveMadeBefore", true, 3011}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ItemisedRowStoreTest, MissingDatabaseIsReportedAndNotCreated)
{
    // Nothing exists at this path. Both saves and the clear must return 3024, the load has no
    // return to check, and none of the four calls may create the file.
    rz::g.gMainDbPath = dir.filePath("gone.Mdb");
    EXPECT_EQ(Calculations::SaveTempItemise(), 3024);
    EXPECT_EQ(Calculations::SaveTempItemiseAsNew(), 3024);
    EXPECT_EQ(Calculations::ClearTempItemise(), 3024);
    Calculations::LoadItemiseToTemp();
    EXPECT_FALSE(QFile::exists(rz::g.gMainDbPath));
}

// No stale rows may survive into the next assessment, even when one twin
// is missing; the failure is still reported.
TEST_F(ItemisedRowStoreTest, ClearEmptiesEveryTwinItCanAndReportsTheMissingOne)
{
    {
        SqliteProbe db(path());
        for (const ItemisePair &p : rz::schema::ItemisePairs())
            addRows(db, p, true, 999999, 1);
        // The clear carries on past the missing twin and empties the others, then still reports
        // 3011.
        ASSERT_TRUE(db.exec("DROP TABLE TempCGTSaleCost"));
    }
    EXPECT_EQ(Calculations::ClearTempItemise(), 3011);
    SqliteProbe db(path());
    for (const ItemisePair &p : rz::schema::ItemisePairs()) {
        if (QString(p.temp) != "TempCGTSaleCost") {
            EXPECT_EQ(db.count(p.temp), 0) << p.temp;
        }
    }
}

} // namespace
