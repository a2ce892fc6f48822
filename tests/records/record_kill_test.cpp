// A save killed at any moment leaves the old record or the new one, never a
// mix: a helper program saves in a loop and is killed (SIGKILL) at random
// moments; after each kill every stored record must be whole.
#include "records/records_test_support.h"
#include "shell/database_file_swap.h"
#include "shell/unfinished_write_copy.h"

#include <QDir>
#include <QProcess>
#include <QThread>

#include <random>

namespace rz::testing {
namespace {

class RecordKillTest : public RecordsTest {
protected:
    // Records that are not whole: iteration N wrote N into the main row's
    // note, the continuation row, every entry and asset description and
    // every itemised row, with 1 + N % 4 entries, N % 3 assets and
    // N % 3 + 1 itemised rows.
    int halfSavedRecords()
    {
        return scalar(R"(
            SELECT count(*) FROM Vadid2020 v WHERE
              (SELECT count(*) FROM Vadid2020Cont c WHERE c.DCLNO = v.DCLNO) != 1
              OR (SELECT count(*) FROM Vadid2020Cont c WHERE c.DCLNO = v.DCLNO AND c.PassportNoSelf = v.Note) != 1
              OR (SELECT count(*) FROM PropRentDetails p WHERE p.DCLNO = v.DCLNO) != 1 + CAST(v.Note AS INTEGER) % 4
              OR (SELECT count(*) FROM PropRentDetails p WHERE p.DCLNO = v.DCLNO
                    AND p.MaxNum = 1 + CAST(v.Note AS INTEGER) % 4 AND p.Address LIKE v.Note || '-%')
                 != 1 + CAST(v.Note AS INTEGER) % 4
              OR (SELECT count(*) FROM CGTDetails a WHERE a.DCLNO = v.DCLNO) != CAST(v.Note AS INTEGER) % 3
              OR (SELECT count(*) FROM CGTDetails a WHERE a.DCLNO = v.DCLNO AND a.AssetDesc LIKE v.Note || '-%')
                 != CAST(v.Note AS INTEGER) % 3
              OR (SELECT count(*) FROM InvestInterest t WHERE t.DCLNO = v.DCLNO) != CAST(v.Note AS INTEGER) % 3 + 1
              OR (SELECT count(*) FROM InvestInterest t WHERE t.DCLNO = v.DCLNO AND t.Source = v.Note)
                 != CAST(v.Note AS INTEGER) % 3 + 1)")
            .toInt();
    }
    // Rows of a record that has no main row, and numbers stored twice.
    int strayRows()
    {
        int n = 0;
        for (const char *t : {"PropRentDetails", "CGTDetails", "Vadid2020Cont", "InvestInterest"})
            n += scalar(QString("SELECT count(*) FROM %1 WHERE DCLNO NOT IN (SELECT DCLNO FROM Vadid2020)").arg(t))
                     .toInt();
        n += scalar("SELECT count(*) FROM (SELECT DCLNO FROM Vadid2020 GROUP BY DCLNO HAVING count(*) > 1)").toInt();
        return n;
    }

    // Start-up's judgement of what the kill left beside the file: the
    // program's own unfinished save is never called foreign.
    void startsAsTheProgramWould(const QString &mode, int trial)
    {
        ScriptedDialogs startup;
        ASSERT_TRUE(KeepUnfinishedWritesBeforeOpening({path()}, ExpectedMainTables())) << trial;
        for (const QString &told : startup.messageTexts())
            EXPECT_FALSE(told.contains("did not belong")) << mode.toStdString() << " trial " << trial << ": "
                                                          << told.toStdString();
        for (const QString &copy : QDir(dir.path()).entryList({"* as found *"}, QDir::Files))
            QFile::remove(dir.filePath(copy));
    }

    void runTrials(const QString &mode, int trials, std::mt19937 &random)
    {
        std::uniform_int_distribution<int> delayMicros(0, 40000);
        int iteration = 1;
        for (int t = 0; t < trials; ++t) {
            QProcess child;
            child.start(RECORD_SAVE_LOOP, {path(), mode, QString::number(iteration)});
            ASSERT_TRUE(child.waitForStarted(5000));
            ASSERT_TRUE(child.waitForReadyRead(30000)) << "trial " << t;
            QThread::usleep(static_cast<unsigned long>(delayMicros(random)));
            child.kill();
            ASSERT_TRUE(child.waitForFinished(5000));
            ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the helper ended by itself";
            startsAsTheProgramWould(mode, t);
            ASSERT_EQ(halfSavedRecords(), 0) << mode.toStdString() << " trial " << t;
            ASSERT_EQ(strayRows(), 0) << mode.toStdString() << " trial " << t;
            iteration += 1000; // each child numbers its saves afresh
        }
    }
};

TEST_F(RecordKillTest, KilledSavesLeaveNoHalfSavedRecord)
{
    std::mt19937 random(20200229);
    runTrials("insert", 100, random);
    EXPECT_GT(count("Vadid2020"), 0);

    // The updates go over record 1, which holds a whole first save.
    exec("DELETE FROM Vadid2020");
    for (const char *t : {"PropRentDetails", "CGTDetails", "Vadid2020Cont", "InvestInterest"})
        exec(QString("DELETE FROM %1").arg(t));
    runTrials("update", 100, random);
    EXPECT_EQ(count("Vadid2020"), 1);
    EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace rz::testing
