// Deleting a saved assessment: every row with its number goes, in one
// transaction; other records, the Temp twins and memory stay.
#include "files/files_test_support.h"

#include "files/record_delete.h"
#include "engine/schema/itemise_pairs.h"
#include "platform/db/db_error.h"
#include "shell/file_commands.h"

#include <QFile>

#include <stdexcept>

namespace rz::testing {
namespace {

using files::DeleteSavedAssessment;

// The 24 tables that hold a record's rows.
QStringList recordTables()
{
    QStringList t{"Vadid2020"};
    t << files::RecordChildTables() << files::ItemisedTables();
    return t;
}
QStringList tempTables()
{
    QStringList t;
    for (const auto &p : schema::ItemisePairs()) t << QString::fromLatin1(p.temp);
    return t;
}

class DeleteTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        // Two records with rows in every table, and working rows of both
        // numbers in every Temp twin, written in one go.
        db::Database d = db::Database::open(path());
        d.inTransaction([&] {
            for (double n : {5.0, 6.0}) {
                d.execute("INSERT INTO Vadid2020 (DCLNO, Surname) VALUES (?, ?)", {n, QString("Rec %1").arg(n)});
                for (const QString &t : recordTables().mid(1))
                    for (int copy = 0; copy < 2; ++copy) d.execute("INSERT INTO " + t + " (DCLNO) VALUES (?)", {n});
                for (const QString &t : tempTables()) d.execute("INSERT INTO " + t + " (DCLNO) VALUES (?)", {n});
            }
        });
    }
    void TearDown() override
    {
        files::SetDeleteStepProbe({});
        FilesTest::TearDown();
    }
    // Deletes record n as the list shows it now.
    void deleteRecord(double n)
    {
        db::Database d = files::OpenRecordDatabase(path());
        DeleteSavedAssessment(d, n, records::StoredIdentity(d, n).value_or(records::RecordIdentity{}));
    }
};

TEST_F(DeleteTest, TheTwentyFourTablesAreCounted)
{
    EXPECT_EQ(recordTables().size(), 24);
    EXPECT_EQ(files::ItemisedTables().front(), "InvestInterest");
    EXPECT_EQ(files::ItemisedTables().back(), "CGTTrustOther");
}

class DeleteByTable : public DeleteTest, public ::testing::WithParamInterface<int> {};

TEST_P(DeleteByTable, OnlyThePickedRecordsRowsGo)
{
    const QString table = recordTables().at(GetParam());
    deleteRecord(5);
    EXPECT_EQ(count(table, 5), 0) << table.toStdString();
    EXPECT_EQ(count(table, 6), table == "Vadid2020" ? 1 : 2) << table.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tables, DeleteByTable, ::testing::Range(0, 24));

TEST_F(DeleteTest, TempTwinsAndMemoryAreUntouchedForAnotherRecord)
{
    g.gDCLNO = 6;
    g.gLoadedDCLNO = 6;
    g.gAssessmentLoaded = 1;
    g.gDataChanged = 0;
    deleteRecord(5);
    for (const QString &t : tempTables()) {
        EXPECT_EQ(count(t, 5), 1) << t.toStdString();
        EXPECT_EQ(count(t, 6), 1) << t.toStdString();
    }
    EXPECT_EQ(g.gDCLNO, 6);
    EXPECT_EQ(g.gLoadedDCLNO, 6);
    EXPECT_EQ(g.gAssessmentLoaded, 1);
    EXPECT_EQ(g.gDataChanged, 0);
}

class DeleteFailsAt : public DeleteTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(DeleteFailsAt, AFailureChangesNothing)
{
    g.gDCLNO = 5;
    g.gLoadedDCLNO = 5;
    g.gAssessmentLoaded = 1;
    const QStringList before = snapshot();
    files::SetDeleteStepProbe([step = QString::fromLatin1(GetParam())](const QString &table) {
        if (table == step) throw db::DbError(db::kErrGeneral, "disk full");
    });
    EXPECT_THROW(deleteRecord(5), db::DbError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(g.gDCLNO, 5);
    EXPECT_EQ(g.gLoadedDCLNO, 5);
    EXPECT_EQ(g.gAssessmentLoaded, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, DeleteFailsAt,
                         ::testing::Values("Vadid2020", "CGTDetails", "TaxFreeDivs", "CGTTrustOther", "Temp"));

TEST_F(DeleteTest, ARecordNoLongerThereIsRefused)
{
    const QStringList before = snapshot();
    try {
        deleteRecord(8);
        FAIL() << "deleted";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number, db::kErrNoCurrentRecord);
    }
    EXPECT_EQ(snapshot(), before);
}

// The delete window keeps its connection and the list it read; another
// program then changes who record 5 is.
class DeleteOfAChangedRecord : public DeleteTest, public ::testing::WithParamInterface<const char *> {
protected:
    files::RecordEntry listed(db::Database &d, double n)
    {
        for (const files::RecordEntry &e : files::ReadRecordList(d))
            if (e.dclno == n) return e;
        ADD_FAILURE() << "not listed";
        return {};
    }
    void expectRefused(db::Database &d, const files::RecordEntry &entry, const QString &whoNow)
    {
        const QStringList before = snapshot();
        try {
            DeleteSavedAssessment(d, entry.dclno, entry.identity());
            ADD_FAILURE() << "deleted";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.number, db::kErrWriteConflict) << e.text.toStdString();
            EXPECT_TRUE(e.text.startsWith("Record 5 is no longer the assessment listed (Rec 5): the database now "
                                          "holds " + whoNow + " under that number."))
                << e.text.toStdString();
            EXPECT_TRUE(e.text.endsWith("nothing was deleted.")) << e.text.toStdString();
        }
        EXPECT_EQ(snapshot(), before);
    }
};

TEST_P(DeleteOfAChangedRecord, IsRefusedWithNothingDeleted)
{
    db::Database d = files::OpenRecordDatabase(path());
    const files::RecordEntry entry = listed(d, 5);
    exec(QString("UPDATE Vadid2020 SET \"%1\" = 'X' WHERE DCLNO = 5").arg(GetParam()));
    const QString column = GetParam();
    const QString whoNow = column == "Surname"   ? "X"
                           : column == "PERS2"   ? "Rec 5 X"
                           : column == "PERS3"   ? "Rec 5, reference X"
                           : column == "DESC"    ? "Rec 5, \"X\""
                           : column == "FNameSelf" ? "Rec 5 (X)"
                                                 : "Rec 5, ID number X";
    expectRefused(d, entry, whoNow);
}

INSTANTIATE_TEST_SUITE_P(Columns, DeleteOfAChangedRecord,
                         ::testing::Values("Surname", "PERS2", "PERS3", "DESC", "FNameSelf", "IDNumSelf"));

TEST_F(DeleteOfAChangedRecord, ADatabaseCopiedOverTheOpenOneKeepsItsRecord)
{
    db::Database d = files::OpenRecordDatabase(path());
    const files::RecordEntry entry = listed(d, 5);
    const QString other = dir.filePath("Other.Mdb");
    ASSERT_EQ(MAKENEWDB(other), 0);
    {
        // Written to in its own way (SQLite tells files apart by their
        // change counters).
        db::Database o = db::Database::open(other);
        for (int n = 1; n <= 5; ++n)
            o.execute("INSERT INTO Vadid2020 (DCLNO, Surname) VALUES (?, 'Someone Else')", {n});
    }
    // Copied over as a copy command does: the same file, new contents.
    QFile source(other);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile target(path());
    ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(target.write(source.readAll()), 0);
    target.close();
    expectRefused(d, entry, "Someone Else");
    EXPECT_EQ(count("Vadid2020", 5), 1);
}

TEST_F(DeleteTest, TheOpenRecordStaysOpenAsANewAssessmentAndSaveInsertsIt)
{
    // Record 6 is open with its working rows under 6; 5 is deleted first so
    // that the next free number differs from 6.
    exec("DELETE FROM Vadid2020 WHERE DCLNO = 5");
    g.gSurname = "Open";
    g.gDCLNO = 6;
    g.gLoadedDCLNO = 6;
    g.gAssessmentLoaded = 1;
    g.gAssessmentSaved = 1;
    g.gSaveAsNew = 1;
    g.gDataChanged = 0;
    deleteRecord(6);
    EXPECT_EQ(g.gDCLNO, 0);
    EXPECT_EQ(g.gAssessmentLoaded, 0);
    EXPECT_EQ(g.gAssessmentSaved, 0);
    EXPECT_EQ(g.gSaveAsNew, 0);
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(g.gLoadedDCLNO, 999999);
    for (const QString &t : tempTables()) {
        EXPECT_EQ(count(t, 6), 0) << t.toStdString();
        EXPECT_EQ(count(t, 999999), 1) << t.toStdString();
    }
    EXPECT_EQ(count("Vadid2020"), 0);

    // The next Save inserts it as record 1 with its itemised rows.
    ASSERT_TRUE(rz::SaveAssessment());
    EXPECT_EQ(g.gDCLNO, 1);
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 1"), "Open");
    for (const QString &t : files::ItemisedTables()) EXPECT_EQ(count(t, 1), 1) << t.toStdString();
}

TEST_F(DeleteTest, ANumberUsedAgainStartsWithNoneOfTheDeletedRows)
{
    deleteRecord(6);
    // A new assessment: its Temp tables start empty.
    for (const QString &t : tempTables()) exec("DELETE FROM " + t);
    g.gSurname = "Later";
    ASSERT_TRUE(rz::SaveAssessment());
    ASSERT_EQ(g.gDCLNO, 6);
    for (const QString &t : files::ItemisedTables()) EXPECT_EQ(count(t, 6), 0) << t.toStdString();
    EXPECT_EQ(count("PropRentDetails", 6), 0);
    EXPECT_EQ(count("CGTDetails", 6), 0);
    EXPECT_EQ(count("Vadid2020Cont", 6), 1);
}

} // namespace
} // namespace rz::testing
