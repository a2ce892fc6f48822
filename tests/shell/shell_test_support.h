#pragma once
// Shared start for the file-command tests: a fresh assessment, scripted
// dialogs, hooks that record what the commands asked of the windows and the
// save routines, and a small main database in a temporary folder.
#include "support/qt_printers.h"

#include "engine/redozozav_engine.h"
#include "engine/schema/make_new_db.h"
#include "platform/db/database.h"
#include "platform/db/file_maintenance.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/window_hooks.h"
#include "shell/database_file_swap.h"
#include "shell/shell_variables.h"
#include "shell/file_command_hooks.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace rz::testing {

// Windows as the core sees them: which are loaded, and what was unloaded.
class RecordingWindows : public WindowHooks {
public:
    bool isLoaded(const QString &name) const override { return loaded.contains(name); }
    void unload(const QString &name) override
    {
        if (loaded.remove(name)) unloaded << name;
    }
    void setBusy(bool) override {}
    void processEvents() override { ++eventPumps; }

    QSet<QString> loaded;
    QStringList unloaded;
    int eventPumps = 0;
};

// A main database with the program's full schema, `assessments` saved
// records and two Temp rows of an unsaved assessment.
inline void CreateSmallMainDatabase(const QString &path, int assessments = 3)
{
    ASSERT_EQ(MAKENEWDB(path), 0);
    db::Database main = db::Database::open(path);
    main.inTransaction([&] {
        for (int n = 1; n <= assessments; ++n)
            main.execute("INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3, INC1) VALUES (?, ?, ?, ?)",
                         {n, "AB", QString("Surname %1").arg(n), 1000.0 * n});
        main.execute("INSERT INTO DefInvOpt (UpDateDB) VALUES (3)");
        main.execute("INSERT INTO TempInvestInterest (Code, Source, Amount, DCLNO) VALUES ('4201', 'Bank', 10, 999999)");
        main.execute("INSERT INTO TempInvestInterest (Code, Source, Amount, DCLNO) VALUES ('4201', 'Bank', 20, 999999)");
    });
    main.close();
}

inline int CountRows(const QString &path, const QString &table)
{
    db::Database file = db::Database::open(path);
    const int n = file.aggregate("Count", "*", table).toInt();
    file.close();
    return n;
}

// How many rows of the table a repair of the damaged file keeps, found by
// one on a copy elsewhere, so the file itself stays as it is; -1 when the
// copy could not be made or the file did not read as damaged.
inline int RowsACleanRepairKeeps(const QString &path, const QString &table)
{
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QFileInfo(path).fileName());
    if (!QFile::copy(path, copy) || !db::RepairFile(copy).wasDamaged) return -1;
    return CountRows(copy, table);
}

// Overwrites one leaf page of the table's rows with rubbish, as a failing
// disk would; returns the page number (0 when the table has no leaf page).
inline int DamageLeafPageOf(const QString &path, const QString &table)
{
    int page = 0, pageSize = 0;
    {
        db::Database d = db::Database::open(path);
        page = d.scalar("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 "
                        "OFFSET 1",
                        {table})
                   .toInt();
        pageSize = d.scalar("PRAGMA page_size").toInt();
    }
    if (page == 0) return 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return 0;
    f.seek(qint64(page - 1) * pageSize + 8);
    f.write(QByteArray(pageSize - 8, char(0xA5)));
    return page;
}

// A message about a fault of the disk or of a permission blames no damage:
// none of the words a damaged or foreign file is told by, nor `alsoWrong`.
inline void ExpectBlamesNoDamage(const QString &said, const std::string &when,
                                 std::initializer_list<const char *> alsoWrong = {})
{
    for (const char *wrong : {"not a database", "damaged", "malformed"})
        EXPECT_FALSE(said.contains(wrong)) << when << ": " << said.toStdString();
    for (const char *wrong : alsoWrong) EXPECT_FALSE(said.contains(wrong)) << when << ": " << said.toStdString();
}

// Rows written while the file's schema held the table's first index as a
// partial index that takes no row, then the index's definition put back:
// SQLite's own "row N missing from index", once per row. insert: one row's
// INSERT, with %1 for a number of its own.
inline void RowsMissingFromIndex(const QString &path, const QString &table, int rows, const QString &insert)
{
    const QString name = "index-doctor";
    QString index, sql;
    auto withConnection = [&](const std::function<void(QSqlQuery &)> &f) {
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", name);
            d.setDatabaseName(path);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            f(q);
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    withConnection([&](QSqlQuery &q) {
        ASSERT_TRUE(q.exec(QString("SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = '%1' "
                                   "AND sql IS NOT NULL LIMIT 1")
                               .arg(table)));
        ASSERT_TRUE(q.next()) << "the table has an index";
        index = q.value(0).toString();
        sql = q.value(1).toString();
        ASSERT_TRUE(q.exec("PRAGMA writable_schema = ON"));
        q.prepare("UPDATE sqlite_schema SET sql = ? WHERE name = ?");
        q.addBindValue(sql + " WHERE 0");
        q.addBindValue(index);
        ASSERT_TRUE(q.exec());
    });
    withConnection([&](QSqlQuery &q) {
        for (int n = 0; n < rows; ++n) ASSERT_TRUE(q.exec(insert.arg(9001 + n))) << insert.toStdString();
        ASSERT_TRUE(q.exec("PRAGMA writable_schema = ON"));
        q.prepare("UPDATE sqlite_schema SET sql = ? WHERE name = ?");
        q.addBindValue(sql);
        q.addBindValue(index);
        ASSERT_TRUE(q.exec());
    });
}

inline void RowMissingFromIndex(const QString &path, const QString &table)
{
    RowsMissingFromIndex(path, table, 1,
                         QString("INSERT INTO \"%1\" (DCLNO, PERS2, PERS3) VALUES (%2, 'ZZ', 'Unindexed')").arg(table, "%1"));
}

inline QByteArray BytesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Hooks that record every call; the saves answer from saveSucceeds.
class FileCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWindowHooks(&windows);
        SetAssessmentDisplayHooks({});
        Calculations::ResetAssessment();
        gExitNoPrompt = 0;
        gRestoreRunning = 0;
        FileCommandHooks h;
        h.commitItemise = [this] {
            calls << "commitItemise";
            g.gItemiseOpen = 0;
        };
        h.commitCapitalGains = [this] {
            calls << "commitCapitalGains";
            g.gCGTWindowOpen = 0;
        };
        h.saveNew = [this] { return fakeSave("saveNew"); };
        h.updateSaved = [this] { return fakeSave("updateSaved"); };
        h.clearTempItemise = [this] { calls << "clearTempItemise"; };
        h.showWindow = [this](const QString &name, int left, int top) {
            calls << QString("show %1 %2 %3").arg(name).arg(left).arg(top);
        };
        h.openImportWindow = [this](const QString &name) { calls << "import " + name; };
        h.showIntermediarySetup = [this] { calls << "showIntermediarySetup"; };
        h.hideResultPanels = [this] { calls << "hideResultPanels"; };
        h.closeHelpWindow = [this] { calls << "closeHelpWindow"; };
        SetFileCommandHooks(std::move(h));
    }
    void TearDown() override
    {
        SetFileCommandHooks({});
        SetWindowHooks(nullptr);
        SetFileOperations(nullptr);
        gExitNoPrompt = 0;
        gRestoreRunning = 0;
    }

    bool fakeSave(const QString &which)
    {
        calls << which;
        if (!saveSucceeds) return false;
        g.gDataChanged = 0;
        g.gSaveDone = 1;
        if (which == "saveNew") g.gAssessmentLoaded = g.gAssessmentSaved = 1;
        return true;
    }

    bool called(const QString &what) const { return calls.contains(what); }

    RecordingWindows windows;
    ScriptedDialogs dialogs;
    QStringList calls;
    bool saveSucceeds = true;
};

} // namespace rz::testing
