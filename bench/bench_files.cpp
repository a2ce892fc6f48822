// File-window timings on a main database of 30,000 saved assessments:
// the Browse fill (the one read and the list filled) under 100 ms, the
// delete of a record with 200 itemised rows under 100 ms, and a Retrieve
// Search with 100 Next steps under 50 ms.
#include "bench_support.h"
#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "engine/schema/make_new_db.h"
#include "files/record_delete.h"
#include "files/record_list.h"
#include "files/record_search.h"
#include "files/ui/record_picker.h"
#include "platform/db/database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

using rz::g;

constexpr int kRecords = 30000;

class BenchDatabase {
public:
    BenchDatabase()
    {
        g = rz::AssessmentVariables();
        Calculations::ResetAssessment();
        path_ = dir_.filePath("ZNVadid2020.Mdb");
        rz::MAKENEWDB(path_);
        g.gMainDbPath = path_;
        rz::db::Database db = rz::db::Database::open(path_);
        db.inTransaction([&] {
            for (int n = 1; n <= kRecords; ++n) {
                // Surnames in no stored order, some equal.
                const QString surname = QStringLiteral("Surname%1").arg((n * 7919) % 9973, 4, 10, QLatin1Char('0'));
                db.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2, PERS3, \"DESC\") VALUES (?, ?, ?, ?, ?)",
                           {n, surname, "Mr A", "0123456789", QStringLiteral("Estate number %1").arg(n)});
                db.execute("INSERT INTO Vadid2020Cont (DCLNO) VALUES (?)", {n});
                db.execute("INSERT INTO InvestInterest (Code, Source, Amount, DCLNO) VALUES (4201, 'Bank', 10, ?)",
                           {n});
            }
        });
    }
    // 200 itemised rows of record n, ten in each of the twenty tables.
    void addItemised(double n)
    {
        rz::db::Database db = rz::db::Database::open(path_);
        db.inTransaction([&] {
            db.execute("INSERT INTO Vadid2020 (DCLNO, Surname) VALUES (?, 'Doomed')", {n});
            for (const QString &t : rz::files::ItemisedTables())
                for (int r = 0; r < 10; ++r) db.execute("INSERT INTO " + t + " (DCLNO) VALUES (?)", {n});
        });
    }
    const QString &path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

void BM_BrowseFill(benchmark::State &state)
{
    BenchDatabase data;
    QWidget window;
    rz::files::RecordPicker picker(&window, 2295);
    rz::db::Database db = rz::files::OpenRecordDatabase(data.path());
    for (auto _ : state) {
        picker.fill(rz::files::ReadRecordList(db));
        benchmark::DoNotOptimize(picker.count());
    }
}
BENCHMARK(BM_BrowseFill)->Unit(benchmark::kMillisecond);

// The read alone, without the list.
void BM_BrowseRead(benchmark::State &state)
{
    BenchDatabase data;
    rz::db::Database db = rz::files::OpenRecordDatabase(data.path());
    for (auto _ : state) benchmark::DoNotOptimize(rz::files::ReadRecordList(db).size());
}
BENCHMARK(BM_BrowseRead)->Unit(benchmark::kMillisecond);

void BM_DeleteRecord(benchmark::State &state)
{
    BenchDatabase data;
    rz::db::Database db = rz::files::OpenRecordDatabase(data.path());
    double n = kRecords + 1;
    // Who the record was when the list showed it.
    rz::records::RecordIdentity doomed;
    doomed.surname = "Doomed";
    for (auto _ : state) {
        state.PauseTiming();
        data.addItemised(n);
        state.ResumeTiming();
        rz::files::DeleteSavedAssessment(db, n, doomed);
        ++n;
    }
}
BENCHMARK(BM_DeleteRecord)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SearchAndHundredNext(benchmark::State &state)
{
    BenchDatabase data;
    rz::files::RecordSearch search;
    for (auto _ : state) {
        search.search(data.path(), "surname5");
        for (int i = 0; i < 100; ++i) search.next();
        benchmark::DoNotOptimize(search.shown().dclno);
    }
}
BENCHMARK(BM_SearchAndHundredNext)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return rz::bench::RunBenchmarks(&argc, argv);
}
