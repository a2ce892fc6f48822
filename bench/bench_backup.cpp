// Backup and Re-sort of a main database holding 30,000 assessments: repair
// check, compaction into the work file, its check, the swap and (Backup)
// the checked copy to the chosen target. Target: each under 3 seconds.
#include "engine/assessment_variables.h"
#include "platform/db/database.h"
#include "platform/dialogs/dialogs.h"
#include "shell/backup_restore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace rz::db;

constexpr int kAssessments = 30000;
constexpr int kAmountColumns = 90; // the assessment table is about a hundred columns wide

// The main database of a busy practice: the assessment table with its
// amounts and names, a business entry and a capital-gains asset per
// assessment, and a few itemised rows each.
QString BuildFixture(const QTemporaryDir &dir)
{
    const QString file = dir.filePath("fixture.Mdb");
    Database db = Database::create(file);
    QList<ColumnDef> columns{ColumnDef::boolean("In Use"), ColumnDef::dbl("DCLNO"), ColumnDef::text("PERS2", 20),
                             ColumnDef::text("PERS3", 50), ColumnDef::text("PERS4", 50), ColumnDef::date("PERS7")};
    QStringList names{"DCLNO", "PERS2", "PERS3", "PERS4", "PERS7"};
    for (int c = 0; c < kAmountColumns; ++c) {
        columns << ColumnDef::dbl(QString("AMT%1").arg(c));
        names << QString("AMT%1").arg(c);
    }
    db.createTable("Vadid2020", columns);
    db.createIndex("Vadid2020", {"DCLNOIndex", {"DCLNO"}});
    db.createIndex("Vadid2020", {"SurnameIndex", {"PERS3"}});
    const ColumnDef inUse = ColumnDef::boolean("In Use");
    db.createTable("Vadid2020Cont", {inUse, ColumnDef::dbl("DCLNO"), ColumnDef::memo("Notes")});
    db.createTable("PropRentDetails", {inUse, ColumnDef::dbl("DCLNO"), ColumnDef::text("Description", 50),
                                       ColumnDef::dbl("Turnover"), ColumnDef::dbl("Expenses")});
    db.createTable("CGTDetails", {inUse, ColumnDef::dbl("DCLNO"), ColumnDef::text("AssetDescription", 50),
                                  ColumnDef::dbl("Proceeds"), ColumnDef::dbl("BaseCost")});
    db.createTable("DefInvOpt", {inUse, ColumnDef::integer("UpDateDB")});
    db.createTable("InvestInterest", {inUse, ColumnDef::text("Code", 4), ColumnDef::text("Source", 50),
                                      ColumnDef::dbl("Amount"), ColumnDef::dbl("DCLNO")});
    db.createTable("TempInvestInterest", {inUse, ColumnDef::text("Code", 4), ColumnDef::text("Source", 50),
                                          ColumnDef::dbl("Amount"), ColumnDef::dbl("DCLNO")});

    QStringList marks;
    for (int i = 0; i < names.size(); ++i) marks << "?";
    QStringList quoted;
    for (const QString &n : names) quoted << '"' + n + '"';
    const QString insert = "INSERT INTO Vadid2020 (" + quoted.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    db.inTransaction([&] {
        db.execute("INSERT INTO DefInvOpt (UpDateDB) VALUES (3)");
        for (int n = 1; n <= kAssessments; ++n) {
            QVariantList values{n, "AB", QString("Surname %1").arg(n % 5000), "Estate Late", 40000 + n % 3000};
            for (int c = 0; c < kAmountColumns; ++c) values << (c % 7 == 0 ? 1000.0 * n + c : 0.0);
            db.execute(insert, values);
            db.execute("INSERT INTO Vadid2020Cont (DCLNO, Notes) VALUES (?, ?)", {n, "Continued"});
            db.execute("INSERT INTO PropRentDetails (DCLNO, Description, Turnover, Expenses) VALUES (?, ?, ?, ?)",
                       {n, "Flat in Durban", 120000.0, 35000.0});
            db.execute("INSERT INTO CGTDetails (DCLNO, AssetDescription, Proceeds, BaseCost) VALUES (?, ?, ?, ?)",
                       {n, "Shares", 250000.0, 100000.0});
            for (int r = 0; r < 3; ++r)
                db.execute("INSERT INTO InvestInterest (Code, Source, Amount, DCLNO) VALUES ('4201', ?, ?, ?)",
                           {QString("Bank %1").arg(r), 100.0 * r, n});
        }
    });
    db.close();
    return file;
}

const QString &Fixture()
{
    static QTemporaryDir dir;
    static const QString file = BuildFixture(dir);
    return file;
}

// A program folder holding a fresh copy of the fixture as its main database.
struct ProgramFolder {
    ProgramFolder()
    {
        QDir(dir.path()).mkdir("media");
        rz::g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        QFile::copy(Fixture(), rz::g.gMainDbPath);
        rz::g.gDataChanged = 0;
    }
    QTemporaryDir dir;
};

void BM_Backup30000(benchmark::State &state)
{
    Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        ProgramFolder folder;
        rz::ScriptedDialogs dialogs;
        dialogs.chooseFile(folder.dir.filePath("media/ZNVadid2020.mdb"));
        state.ResumeTiming();
        rz::mnuBackup_Click();
        state.PauseTiming();
        if (dialogs.messageTexts() != QStringList{rz::kBackupCompletedMessage}) state.SkipWithError("backup failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Backup30000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Resort30000(benchmark::State &state)
{
    Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        ProgramFolder folder;
        rz::ScriptedDialogs dialogs;
        state.ResumeTiming();
        rz::ResortData_Click();
        state.PauseTiming();
        if (dialogs.messageTexts() != QStringList{rz::kResortCompletedMessage}) state.SkipWithError("re-sort failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Resort30000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
