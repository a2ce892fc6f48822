#include "engine/itemised_row_store.h"

#include "engine/assessment_variables.h"
#include "engine/schema/itemise_pairs.h"
#include "engine/schema/sql_names.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>

namespace Calculations {
namespace {

constexpr double kUnsavedDCLNO = 999999;

constexpr int kErrGeneral = 3000;
constexpr int kErrObjectNotFound = 3011;
constexpr int kErrFileNotFound = 3024;
constexpr int kErrInUse = 3196;
constexpr int kErrNotADatabase = 3343;

using rz::schema::ItemisePair;
using rz::sqlnames::Quote;

int ErrorNumber(const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    if (code == "5" || code == "6")
        return kErrInUse;
    if (code == "26")
        return kErrNotADatabase;
    if (e.databaseText().contains("no such table", Qt::CaseInsensitive))
        return kErrObjectNotFound;
    return kErrGeneral;
}

// One connection to the main database for the length of a routine.
class MainDb {
public:
    MainDb()
    {
        static std::atomic<int> counter{0};
        name_ = QStringLiteral("rz_itemise_store_%1").arg(++counter);
        const QString path = rz::g.gMainDbPath;
        if (!QFileInfo(path).isFile()) {
            error_ = kErrFileNotFound;
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=1000");
        if (!db.open()) {
            error_ = ErrorNumber(db.lastError());
            return;
        }
        QSqlQuery probe(db);
        if (!probe.exec("SELECT count(*) FROM sqlite_master"))
            error_ = ErrorNumber(probe.lastError());
    }
    ~MainDb()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    MainDb(const MainDb &) = delete;
    MainDb &operator=(const MainDb &) = delete;

    int openError() const { return error_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

    // Runs one statement with its values bound; 0 or the error number.
    int run(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery q(db());
        if (!q.prepare(sql))
            return ErrorNumber(q.lastError());
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec() ? 0 : ErrorNumber(q.lastError());
    }

    // Runs the statements of a routine as one transaction: all of them, or
    // (at the first failure) none.
    int inTransaction(const std::function<int()> &statements) const
    {
        if (error_)
            return error_;
        QSqlDatabase d = db();
        if (!d.transaction())
            return ErrorNumber(d.lastError());
        const int err = statements();
        if (err) {
            d.rollback();
            return err;
        }
        if (!d.commit()) {
            const int commitErr = ErrorNumber(d.lastError());
            d.rollback();
            return commitErr;
        }
        return 0;
    }

private:
    QString name_;
    int error_ = 0;
};

QString ColumnList(const ItemisePair &p)
{
    QStringList cols;
    for (const char *c : p.columns)
        cols << Quote(c);
    return cols.join(", ");
}

QString EmptyTwin(const ItemisePair &p)
{
    return "DELETE FROM " + Quote(p.temp);
}

QString DeleteStored(const ItemisePair &p)
{
    return "DELETE FROM " + Quote(p.stored) + " WHERE DCLNO = ?";
}

QString Renumber(const ItemisePair &p)
{
    return "UPDATE " + Quote(p.temp) + " SET DCLNO = ? WHERE DCLNO = ?";
}

// Copies the rows of one record number from one table of the pair to the
// other, column by column of the same name.
QString Copy(const QString &from, const QString &to, const ItemisePair &p)
{
    const QString cols = ColumnList(p);
    return "INSERT INTO " + Quote(to) + " (" + cols + ") SELECT " + cols + " FROM " + Quote(from) +
           " WHERE DCLNO = ?";
}

// The flag is set only when rows with an Amount were copied; a count that
// cannot be read leaves it as it was.
void SetFlagFromCount(const MainDb &main, const char *twin, double record, std::int16_t &flag)
{
    QSqlQuery q(main.db());
    if (!q.prepare("SELECT Count(Amount) AS TOTAL FROM " + Quote(twin) + " WHERE DCLNO = ?"))
        return;
    q.addBindValue(record);
    if (!q.exec() || !q.next())
        return;
    bool ok = false;
    const qlonglong total = q.value(0).toLongLong(&ok);
    if (ok && total != 0)
        flag = 1;
}

} // namespace

int ClearTempItemise()
{
    MainDb main;
    return main.inTransaction([&] {
        for (const ItemisePair &p : rz::schema::ItemisePairs())
            if (const int err = main.run(EmptyTwin(p)))
                return err;
        return 0;
    });
}

void LoadItemiseToTemp()
{
    MainDb main;
    if (main.openError())
        return;
    const double record = rz::g.gDCLNO;
    // One transaction for speed only: a failing statement is skipped and
    // what the others did is kept.
    QSqlDatabase d = main.db();
    const bool grouped = d.transaction();
    for (const ItemisePair &p : rz::schema::ItemisePairs())
        main.run(EmptyTwin(p));
    for (const ItemisePair &p : rz::schema::ItemisePairs())
        main.run(Copy(p.stored, p.temp, p), {record});
    SetFlagFromCount(main, "TempForTaxCredits", record, rz::g.gItemiseForTaxCredit);
    SetFlagFromCount(main, "TempForIntDiv", record, rz::g.gItemiseForInvDivInc);
    if (grouped && !d.commit())
        d.rollback();
}

int SaveTempItemise()
{
    MainDb main;
    const double replaced = rz::g.gDCLNO;
    const double record = rz::g.gLoadedDCLNO;
    return main.inTransaction([&] {
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            if (const int err = main.run(DeleteStored(p), {replaced}))
                return err;
            if (const int err = main.run(Renumber(p), {record, kUnsavedDCLNO}))
                return err;
            if (const int err = main.run(Copy(p.temp, p.stored, p), {record}))
                return err;
        }
        return 0;
    });
}

int SaveTempItemiseAsNew()
{
    MainDb main;
    const double from = rz::g.gDCLNO;
    const double record = rz::g.gLoadedDCLNO;
    return main.inTransaction([&] {
        for (const ItemisePair &p : rz::schema::ItemisePairs()) {
            if (const int err = main.run(Renumber(p), {record, from}))
                return err;
            if (const int err = main.run(Copy(p.temp, p.stored, p), {record}))
                return err;
        }
        return 0;
    });
}

} // namespace Calculations
