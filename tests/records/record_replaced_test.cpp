// A save writes only over the record that was loaded: a database replaced or
// changed outside the program while an assessment is open never has another
// person's record overwritten under the same number.
#include "records/records_test_support.h"

#include "platform/db/db_error.h"
#include "records/record_load.h"
#include "shell/file_commands.h"

#include <QFile>

namespace rz::testing {
namespace {

class RecordReplacedTest : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // Three saved assessments; the third is loaded.
        for (const char *surname : {"Smith", "Jones", "Brown"}) {
            typeAssessment(surname, 1, 0);
            g.gFNameSelf = QString(surname) + " First";
            g.gIDNumSelf = "5001015009087";
            ASSERT_TRUE(records::SAVESUB());
            g.gAssessmentLoaded = g.gAssessmentSaved = 0;
            g.gDCLNO = 0;
        }
        ASSERT_TRUE(records::LoadSavedAssessment(3));
        ASSERT_EQ(g.gSurname, "Brown");
        // Another practice's database with three other people under the
        // same numbers.
        ASSERT_EQ(MAKENEWDB(otherPath()), 0);
        db::Database other = db::Database::open(otherPath());
        for (int n = 1; n <= 3; ++n)
            other.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2, INC4A) VALUES (?, ?, 'Mrs K', 77)",
                          {n, QString("Other %1").arg(n)});
        other.close();
    }
    QString otherPath() const { return dir.filePath("Other.Mdb"); }

    // Copies a file over the main database as a copy command does: the same
    // file, new contents.
    void copyOver(const QString &from)
    {
        QFile source(from);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QFile target(path());
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(target.write(bytes), bytes.size());
    }
    QByteArray mainBytes()
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A save through the Save command; the refusal is told by the command.
    void expectSaveRefused(const char *whoNow)
    {
        const QStringList before = snapshot();
        g.gINC4A = 123456;
        g.gDataChanged = 1;
        EXPECT_FALSE(rz::SaveAssessment());
        EXPECT_EQ(snapshot(), before);
        ASSERT_EQ(dialogs.messages.size(), 1);
        const QString text = dialogs.messages[0].text;
        EXPECT_TRUE(text.contains("Record 3 of the database is no longer the assessment that was loaded: it was "
                                  "Brown (Brown First), ID number 5001015009087, and the database now holds " +
                                  QString(whoNow) + " under that number."))
            << text.toStdString();
        EXPECT_TRUE(text.contains("nothing was written over that record")) << text.toStdString();
        EXPECT_EQ(g.gDataChanged, 1);
        EXPECT_EQ(g.gDCLNO, 3);
        EXPECT_EQ(g.gSurname, "Brown");
    }
};

TEST_F(RecordReplacedTest, ADatabaseCopiedOverTheOpenOneKeepsItsRecord)
{
    copyOver(otherPath());
    const QByteArray copied = mainBytes();
    expectSaveRefused("Other 3 Mrs K");
    EXPECT_EQ(mainBytes(), copied);
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 3"), "Other 3");
    EXPECT_EQ(scalar("SELECT INC4A FROM Vadid2020 WHERE DCLNO = 3"), 77.0);
}

TEST_F(RecordReplacedTest, ThePutBackDatabaseIsSavedIntoAgain)
{
    const QString kept = dir.filePath("Kept.Mdb");
    ASSERT_TRUE(QFile::copy(path(), kept));
    copyOver(otherPath());
    expectSaveRefused("Other 3 Mrs K");
    copyOver(kept);
    EXPECT_TRUE(rz::SaveAssessment());
    EXPECT_EQ(scalar("SELECT INC4A FROM Vadid2020 WHERE DCLNO = 3"), 123456.0);
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 3"), "Brown");
}

// Each column that names the person, changed by another program.
struct ChangedColumn {
    const char *column;
    const char *whoNow;
};

class RecordChangedOutside : public RecordReplacedTest, public ::testing::WithParamInterface<ChangedColumn> {};

TEST_P(RecordChangedOutside, TheSaveIsRefused)
{
    exec(QString("UPDATE Vadid2020 SET \"%1\" = 'X' WHERE DCLNO = 3").arg(GetParam().column));
    expectSaveRefused(GetParam().whoNow);
}

INSTANTIATE_TEST_SUITE_P(Columns, RecordChangedOutside,
                         ::testing::Values(ChangedColumn{"Surname", "X (Brown First), ID number 5001015009087"},
                                           ChangedColumn{"PERS2", "Brown X (Brown First), ID number 5001015009087"},
                                           ChangedColumn{"PERS3", "Brown (Brown First), reference X, ID number 5001015009087"},
                                           ChangedColumn{"DESC", "Brown (Brown First), ID number 5001015009087, \"X\""},
                                           ChangedColumn{"FNameSelf", "Brown (X), ID number 5001015009087"},
                                           ChangedColumn{"IDNumSelf", "Brown (Brown First), ID number X"}),
                         [](const auto &info) { return std::string(info.param.column); });

TEST_F(RecordReplacedTest, AFigureChangedOutsideDoesNotStopTheSave)
{
    exec("UPDATE Vadid2020 SET Note = 'seen by another program', INC4A = 5 WHERE DCLNO = 3");
    g.gINC4A = 4000;
    EXPECT_TRUE(rz::SaveAssessment());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(scalar("SELECT INC4A FROM Vadid2020 WHERE DCLNO = 3"), 4000.0);
}

TEST_F(RecordReplacedTest, TheUserMayRenameThePersonBetweenSaves)
{
    // Compared with the record as loaded, then as last saved, never with
    // what is typed now.
    for (const char *surname : {"Browne", "Brown-Smith"}) {
        g.gSurname = surname;
        g.gFNameSelf = QString(surname) + " First";
        g.gIDNumSelf = "6001015009086";
        g.gPERS2 = "Dr";
        g.gDataChanged = 1;
        ASSERT_TRUE(rz::SaveAssessment()) << surname;
        EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 3"), surname);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(count("Vadid2020"), 3);
}

TEST_F(RecordReplacedTest, SaveAsDoesNotTakeTheWorkingRowsOfWhoeverNowHoldsTheNumber)
{
    copyOver(otherPath());
    addTempInterest(3, 2); // the other database's working rows under 3
    const QStringList before = snapshot();
    g.gSaveAsNew = 1;
    try {
        records::SAVESUB();
        FAIL() << "saved";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number, db::kErrWriteConflict);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(g.gDCLNO, 3);
}

TEST_F(RecordReplacedTest, ARecordThatCannotBeConfirmedIsNotWrittenOver)
{
    records::ForgetLoadedRecord();
    const QStringList before = snapshot();
    EXPECT_THROW(records::UpdateSavedAssessment(), db::DbError);
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace rz::testing
