#include "import/import_source.h"

#include "platform/db/db_error.h"
#include "platform/db/file_bytes.h"
#include "platform/common/ordinary_file.h"
#include "platform/db/immutable_open.h"
#include "platform/db/general_sort_order.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace rz::import {
namespace {

QString Quote(const QString &name)
{
    QString q = name;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

QString TextOf(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

bool HasColumn(db::Database &db, const QString &table, const QString &column)
{
    for (const db::ColumnInfo &c : db.columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A count column of the first row: the number, or empty when it is Null,
// not a whole number or cannot be read.
std::optional<qint64> CountOf(const QSqlRecord &first, const char *column)
{
    const int i = first.indexOf(QLatin1String(column));
    if (i < 0) return std::nullopt;
    const QVariant v = first.value(i);
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d < 0 ? 0 : static_cast<qint64>(std::min(d, 1e15));
}

// The record's rows of an item table in the given order, at most as many as
// the first row's count says. A count that is Null or not a number takes
// every row found, or none at all where the table's rule says so (the
// asset count); countUnreadable tells which happened.
enum class UnreadableCount { TakeEveryRow, TakeNoRow };
QList<QSqlRecord> ItemRows(db::Database &db, const QString &table, const char *countColumn,
                           const QString &order, double dclno, UnreadableCount rule, bool *countUnreadable = nullptr)
{
    QList<QSqlRecord> rows =
        db.select("SELECT * FROM " + Quote(table) + " WHERE DCLNO = ? ORDER BY " + order, {dclno});
    if (rows.isEmpty()) return rows;
    const auto n = CountOf(rows.first(), countColumn);
    if (!n) {
        if (countUnreadable) *countUnreadable = true;
        return rule == UnreadableCount::TakeNoRow ? QList<QSqlRecord>() : rows;
    }
    if (*n < rows.size()) rows = rows.mid(0, *n);
    return rows;
}

// The opening's failure in the user's words.
QString WhyNotOpened(const QString &path, const db::DbError &e)
{
    switch (e.number) {
    case db::kErrNotADatabase:
        return db::HasSqliteHeader(path) ? QStringLiteral("the file is damaged") : QStringLiteral("it is not a database");
    case db::kErrCannotOpen:
        return QStringLiteral("it may not be read (no permission)");
    case db::kErrDiskIO:
        return QStringLiteral("the disk could not read it");
    default:
        return e.text; // 3196 names the journal or log beside it
    }
}

} // namespace

const SourceLayout &LayoutOf(SourceKind kind)
{
    static const SourceLayout lastYear{"Vadid2019", "Vadid2019Cont", false, false};
    static const SourceLayout sister{"Vadid2020", "Vadid2020Cont", true, true};
    return kind == SourceKind::Sister ? sister : lastYear;
}

const QList<CostTable> &CostTables()
{
    static const QList<CostTable> tables{
        {"CGTAcqCost", "Acquisition costs Details", "TempCGTAcqCost"},
        {"CGTImproveMade", "Improvements made Details", "TempCGTImproveMade"},
        {"CGTSaleCost", "Sale costs Details", "TempCGTSaleCost"},
        {"CGTImproveMadeBefore", "Improvements made Details", "TempCGTImproveMadeBefore"},
    };
    return tables;
}

OpenOutcome ImportSource::open(const QString &path, SourceKind kind, ImportSource &out, QString *reason)
{
    auto refuse = [&](OpenOutcome outcome, const QString &why) {
        if (reason) *reason = why;
        return outcome;
    };
    auto unreadable = [&](const QString &why) { return refuse(OpenOutcome::Unreadable, why); };
    if (path.isEmpty()) return OpenOutcome::NotFound;
    const QFileInfo info(path);
    if (!info.dir().exists() || !info.exists()) return OpenOutcome::NotFound;
    // A named pipe would hold the opening until something wrote to it.
    if (const QString odd = OddFileKind(path); !odd.isEmpty())
        return unreadable(QStringLiteral("it is not an ordinary file: it is %1").arg(odd));
    if (info.isFile() && info.size() == 0) return unreadable(QStringLiteral("it is empty (0 bytes)"));

    const SourceLayout &layout = LayoutOf(kind);
    db::Database db;
    try {
        db = db::Database::openImmutable(path);
    } catch (const db::DbError &e) {
        return unreadable(WhyNotOpened(path, e));
    }
    try {
        if (const QList<db::SchemaObject> code = db.triggersAndViews(); !code.isEmpty())
            return unreadable(QStringLiteral("it holds a %1 (%2), which no database of this kind has")
                                  .arg(code.first().type, code.first().name));
        const QStringList ic = db.integrityCheck();
        if (ic.size() != 1 || ic.first().compare("ok", Qt::CaseInsensitive) != 0)
            return unreadable(QStringLiteral("the file is damaged"));
        for (const QString &table : {layout.mainTable, layout.contTable})
            if (!db.tableExists(table))
                return refuse(OpenOutcome::MissingTable, QStringLiteral("it has no table %1").arg(table));
        for (const QString &table : {layout.mainTable, layout.contTable})
            if (!HasColumn(db, table, "DCLNO"))
                return unreadable(QStringLiteral("its table %1 has no column DCLNO").arg(table));
        if (!HasColumn(db, layout.mainTable, "Surname"))
            return unreadable(QStringLiteral("its table %1 has no column Surname").arg(layout.mainTable));
    } catch (const db::DbError &e) {
        return unreadable(e.number == db::kErrNotADatabase ? QStringLiteral("the file is damaged") : e.text);
    }
    out.db_ = std::move(db);
    out.kind_ = kind;
    out.openedModified_ = info.lastModified();
    out.openedSize_ = info.size();
    return OpenOutcome::Opened;
}

QString ImportSource::changedSinceOpened() const
{
    if (!db_.isOpen()) return {};
    const QString path = db_.path();
    const QFileInfo now(path);
    if (!now.exists() || now.size() != openedSize_ || now.lastModified() != openedModified_)
        return QStringLiteral("it has changed since its records were listed");
    return db::PendingChangesBeside(path);
}

bool ImportSource::versionPasses()
{
    try {
        if (!db_.tableExists("DefInvOpt") || !HasColumn(db_, "DefInvOpt", "UpDateDB")) return false;
        const QList<QSqlRecord> rows = db_.select("SELECT UpDateDB FROM DefInvOpt ORDER BY rowid LIMIT 1");
        if (rows.isEmpty()) return false;
        const QVariant v = rows.first().value(0);
        if (v.isNull()) return true;
        bool ok = false;
        const double level = v.toString().trimmed().toDouble(&ok);
        return ok && level >= 1;
    } catch (const db::DbError &) {
        return false;
    }
}

std::optional<qint64> ImportSource::mainRowCount()
{
    try {
        return db_.scalar("SELECT Count(*) FROM " + Quote(LayoutOf(kind_).mainTable)).toLongLong();
    } catch (const db::DbError &) {
        return std::nullopt;
    }
}

QList<ListEntry> ImportSource::list()
{
    const SourceLayout &layout = LayoutOf(kind_);
    const bool hasDeceased = layout.deceasedOnly && HasColumn(db_, layout.mainTable, "MPERSDECEASED");
    QStringList cols{"DCLNO", "Surname"};
    for (const char *c : {"PERS2", "PERS3", "DESC"})
        cols << (HasColumn(db_, layout.mainTable, c) ? Quote(c) : QStringLiteral("NULL AS %1").arg(c));
    QString sql = "SELECT " + cols.join(", ") + " FROM " + Quote(layout.mainTable);
    if (layout.deceasedOnly) sql += hasDeceased ? " WHERE MPERSDECEASED = 1" : " WHERE 0";
    sql += " ORDER BY rowid";
    QList<ListEntry> out;
    QSqlQuery q(db_.qtConnection());
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw db::DbError(db::kErrGeneral, q.lastError().text());
    while (q.next()) {
        ListEntry e;
        e.dclno = q.value(0).toDouble();
        e.surname = q.value(1).isNull() ? QString() : q.value(1).toString();
        e.initials = q.value(2).isNull() ? QString() : q.value(2).toString();
        e.reference = q.value(3).isNull() ? QString() : q.value(3).toString();
        e.description = q.value(4).isNull() ? QString() : q.value(4).toString();
        out << e;
    }
    // The databases' general sort order (the collation the connection
    // sorts by); equal surnames keep their stored order.
    std::stable_sort(out.begin(), out.end(), [](const ListEntry &a, const ListEntry &b) {
        return db::CompareGeneral(a.surname, b.surname) < 0;
    });
    return out;
}

std::optional<ListEntry> ImportSource::firstInOrder(bool *deceased)
{
    const SourceLayout &layout = LayoutOf(kind_);
    try {
        const QList<QSqlRecord> rows =
            db_.select("SELECT * FROM " + Quote(layout.mainTable) + " ORDER BY Surname COLLATE " +
                       db::kGeneralSortOrder + ", rowid LIMIT 1");
        if (rows.isEmpty()) return std::nullopt;
        const QSqlRecord &r = rows.first();
        if (deceased) *deceased = r.indexOf("MPERSDECEASED") >= 0 && r.value("MPERSDECEASED").toString() == "1";
        return ListEntry{r.value("DCLNO").toDouble(), TextOf(r, "Surname"), TextOf(r, "PERS2"), TextOf(r, "PERS3"),
                         TextOf(r, "DESC")};
    } catch (const db::DbError &) {
        return std::nullopt;
    }
}

std::optional<StagedRecord> ImportSource::readRecord(double dclno)
{
    const SourceLayout &layout = LayoutOf(kind_);
    StagedRecord s;
    s.dclno = dclno;
    std::optional<StagedRecord> result;
    [&] {
        const QList<QSqlRecord> main =
            db_.select("SELECT * FROM " + Quote(layout.mainTable) + " WHERE DCLNO = ? ORDER BY rowid LIMIT 1", {dclno});
        if (main.isEmpty()) return;
        s.main = main.first();
        const QList<QSqlRecord> cont =
            db_.select("SELECT * FROM " + Quote(layout.contTable) + " WHERE DCLNO = ? ORDER BY rowid LIMIT 1", {dclno});
        if (!cont.isEmpty()) s.continuation = cont.first();

        if (db_.tableExists("PropRentDetails"))
            s.entries = ItemRows(db_, "PropRentDetails", "MaxNum", "rowid", dclno, UnreadableCount::TakeEveryRow);
        else
            s.missingTables << "PropRentDetails";

        if (db_.tableExists("CGTDetails")) {
            const QString order = HasColumn(db_, "CGTDetails", "CGTAssetNum") ? "CGTAssetNum, rowid" : "rowid";
            s.assets = ItemRows(db_, "CGTDetails", "CGTMaxNum", order, dclno, UnreadableCount::TakeNoRow,
                                &s.assetCountUnreadable);
        } else {
            s.missingTables << "CGTDetails";
        }

        for (const CostTable &t : CostTables()) {
            QList<CostRow> rows;
            if (!db_.tableExists(t.source)) {
                s.missingTables << t.source;
            } else {
                for (const QSqlRecord &r :
                     db_.select(QStringLiteral("SELECT %1, Cost, \"CGTAsset Number\" FROM %2 WHERE DCLNO = ? ORDER BY rowid")
                                    .arg(Quote(t.details), Quote(t.source)),
                                {dclno}))
                    rows << CostRow{r.value(0), r.value(1), r.value(2)};
            }
            s.costs << rows;
        }

        if (layout.hasTrustRows) {
            if (db_.tableExists("CGTTrustOther"))
                s.trustRows = db_.select("SELECT * FROM CGTTrustOther WHERE DCLNO = ? ORDER BY rowid", {dclno});
            else
                s.missingTables << "CGTTrustOther";
        }
        result = std::move(s);
    }();
    return result;
}

} // namespace rz::import
