// A helper program for the kill test: saves the same kind of assessment over
// and over into the database it is given, as new records ("insert") or over
// record 1 ("update"), until it is killed. Iteration N writes N into every
// row so that the test can tell a whole record from a mixed one. Prints
// "ready" once the first save is done.
#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "platform/db/database.h"
#include "records/record_identity.h"
#include "records/record_save.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void typeIteration(int n, bool update)
{
    auto &g = rz::g;
    const QString tag = QString::number(n);
    g.gSurname = "Loop";
    g.gNote = tag;
    g.gPassportNoSelf = tag;
    const int entries = 1 + n % 4;
    g.gPropMaxNum = static_cast<std::int16_t>(entries);
    rz::RedimPropArrays(entries, false);
    for (int i = 1; i <= entries; ++i) {
        g.gPropAddress[i] = tag + "-" + QString::number(i);
        g.gPropRentIncome[i] = n * 10.0 + i;
    }
    const int assets = n % 3;
    g.gCGTMaxNum = static_cast<std::int16_t>(assets);
    rz::RedimCGTArrays(assets, false);
    for (int k = 1; k <= assets; ++k) g.gCGTAssetDesc[k] = tag + "-" + QString::number(k);

    // The Temp rows of this iteration: keyed 999999 for a new record, 1 for
    // the saved one.
    const double key = update ? 1 : 999999;
    rz::db::Database db = rz::db::Database::open(g.gMainDbPath);
    db.inTransaction([&] {
        db.execute("DELETE FROM TempInvestInterest");
        for (int r = 0; r <= n % 3; ++r)
            db.execute("INSERT INTO TempInvestInterest (Code, Source, Amount, DCLNO) VALUES (4201, ?, ?, ?)",
                       {tag, double(r), key});
    });
    db.close();

    g.gAssessmentLoaded = update ? 1 : 0;
    g.gAssessmentSaved = 0;
    g.gDCLNO = update ? 1 : 0;
    g.gLoadedDCLNO = key;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    rz::g.gMainDbPath = QString::fromLocal8Bit(argv[1]);
    const bool update = QByteArray(argv[2]) == "update";
    int n = QByteArray(argv[3]).toInt();
    if (update) {
        // Record 1 as a load would have found it.
        rz::db::Database db = rz::db::Database::open(rz::g.gMainDbPath);
        rz::records::RememberLoadedRecord(1, rz::records::StoredIdentity(db, 1).value_or(rz::records::RecordIdentity{}));
    }
    // The loop says it is ready only once its first save stands whole, so a
    // slow machine cannot kill every trial before anything commits.
    for (bool first = true;; ++n, first = false) {
        typeIteration(n, update);
        if (update) rz::records::UpdateSavedAssessment();
        else rz::records::SAVESUB();
        if (first) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
