#pragma once
// Shared start for the record tests: a fresh assessment, a main database
// built by the schema procedure in a temporary folder, scripted dialogs, no
// record hooks, and helpers that fill the assessment and read the file.
#include "engine/engine_test_support.h"
#include "engine/schema/make_new_db.h"
#include "engine/support/sqlite_probe.h"
#include "platform/db/database.h"
#include "platform/dialogs/dialogs.h"
#include "records/record_columns.h"
#include "records/record_hooks.h"
#include "records/record_identity.h"
#include "records/record_save.h"

#include <QHash>
#include <QTemporaryDir>

namespace rz::testing {

// Texts of exactly `width` characters holding an apostrophe, a double quote
// and a trailing blank, distinct per seed.
inline QString TextOfWidth(int width, int seed)
{
    QString s = QStringLiteral("O'B\"%1 ").arg(seed);
    while (s.size() < width) s.prepend(QChar(static_cast<char16_t>(u'a' + (s.size() + seed) % 26)));
    return s.right(width);
}

class RecordsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(MAKENEWDB(path()), 0);
        g.gMainDbPath = path();
        records::SetRecordHooks({});
        records::SetSaveStepProbe({});
        records::ForgetLoadedRecord();
    }
    void TearDown() override
    {
        records::SetRecordHooks({});
        records::SetSaveStepProbe({});
        records::ForgetLoadedRecord();
        g = AssessmentVariables();
        EngineTest::TearDown();
    }

    QString path() const { return dir.filePath("ZNVadid2020.Mdb"); }

    // Runs statements on the main database.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        db::Database d = db::Database::open(path());
        d.execute(sql, params);
        d.close();
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        db::Database d = db::Database::open(path());
        const QVariant v = d.scalar(sql, params);
        d.close();
        return v;
    }
    int count(const QString &table, double dclno)
    {
        return scalar("SELECT Count(*) FROM " + table + " WHERE DCLNO = ?", {dclno}).toInt();
    }
    int count(const QString &table) { return scalar("SELECT Count(*) FROM " + table).toInt(); }

    // The assessment in memory stands for stored record n, as a load of it
    // leaves the record state (its fields are the test's to type).
    void markLoaded(double n)
    {
        g.gAssessmentLoaded = 1;
        g.gDCLNO = n;
        g.gLoadedDCLNO = n;
        db::Database d = db::Database::open(path());
        records::RememberLoadedRecord(n, records::StoredIdentity(d, n).value_or(records::RecordIdentity{}));
    }

    // Every row of the record tables, the stored itemised tables and their
    // Temp twins, as text: the whole state a save may touch.
    QStringList snapshot()
    {
        SqliteProbe probe(path());
        QStringList out;
        for (const QString &t : probe.tables())
            if (t != "DefInvOpt") out << t << probe.rows(t);
        return out;
    }

    // A record with a main row, a continuation row and `entries` / `assets`
    // item rows, written by plain SQL as another program would.
    void addRecordBySql(double dclno, int entries = 0, int assets = 0)
    {
        exec("INSERT INTO Vadid2020 (DCLNO, Surname) VALUES (?, ?)", {dclno, QString("Rec %1").arg(dclno)});
        exec("INSERT INTO Vadid2020Cont (DCLNO) VALUES (?)", {dclno});
        for (int i = 1; i <= entries; ++i)
            exec("INSERT INTO PropRentDetails (DCLNO, MaxNum, Address) VALUES (?, ?, ?)",
                 {dclno, entries, QString("Entry %1").arg(i)});
        for (int k = 1; k <= assets; ++k)
            exec("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, AssetDesc) VALUES (?, ?, ?, ?)",
                 {dclno, assets, k, QString("Asset %1").arg(k)});
    }

    // An assessment with a surname, `entries` business entries and `assets`
    // assets, and `itemised` Temp rows of interest keyed 999999.
    void typeAssessment(const QString &surname, int entries, int assets, int itemised = 0)
    {
        g.gSurname = surname;
        g.gINC4A = 1000;
        g.gPropMaxNum = static_cast<std::int16_t>(entries);
        RedimPropArrays(entries, false);
        for (int i = 1; i <= entries; ++i) {
            g.gPropAddress[i] = QString("Shop %1").arg(i);
            g.gPropRentIncome[i] = 10000.0 * i;
            for (auto *answer : {&g.gPropCOPSplit, &g.gPropExpDiscSciTechYesNo, &g.gPropDevDesCompProgYesNo,
                                 &g.gPropCapExpYesNo, &g.gPropRecGovGrantRDYesNo, &g.gPropSubQuestSciTechYesNo,
                                 &g.gPropClaimDeds12nYesNo})
                (*answer)[i] = "No";
        }
        g.gCGTMaxNum = static_cast<std::int16_t>(assets);
        RedimCGTArrays(assets, false);
        for (int k = 1; k <= assets; ++k) {
            g.gCGTAsset[k] = "OA";
            g.gCGTAssetDesc[k] = QString("Asset %1").arg(k);
            g.gCGTSellPrice[k] = 5000.0 * k;
            g.gCGTLocForeign[k] = 1;
            g.gCGTDateAquired[k] = 40000.0;
            g.gCGTDateSale[k] = 43600.0;
            g.gCGTSBFiveDed[k] = "No";
        }
        addTempInterest(999999, itemised);
    }

    void addTempInterest(double dclno, int rows, double amount = 10)
    {
        if (rows <= 0) return;
        db::Database d = db::Database::open(path());
        d.inTransaction([&] {
            for (int r = 0; r < rows; ++r)
                d.execute("INSERT INTO TempInvestInterest (Code, Source, Amount, DCLNO) VALUES (4201, ?, ?, ?)",
                          {QString("Bank %1").arg(r), amount + r, dclno});
        });
        d.close();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

template <typename Param>
class RecordsTestP : public RecordsTest, public ::testing::WithParamInterface<Param> {};

} // namespace rz::testing
