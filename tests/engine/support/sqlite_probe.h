#pragma once
// Reads a database file the way a test wants to see it: tables in creation
// order, columns with declared type, default and required mark, indexes with
// their columns, rows. A connection of its own, closed on destruction.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <stdexcept>

namespace rz::testing {

struct ProbeColumn {
    QString name;
    QString declared;
    bool notNull = false;
    QVariant defaultValue;
};

struct ProbeIndex {
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
};

class SqliteProbe {
public:
    explicit SqliteProbe(const QString &path)
    {
        static std::atomic<int> counter{0};
        name_ = QStringLiteral("rz_test_probe_%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~SqliteProbe()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    SqliteProbe(const SqliteProbe &) = delete;
    SqliteProbe &operator=(const SqliteProbe &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

    QStringList tables() const
    {
        return strings("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    }

    QList<ProbeColumn> columns(const QString &table) const
    {
        QList<ProbeColumn> out;
        QSqlQuery q(db());
        q.exec("PRAGMA table_info(\"" + table + "\")");
        while (q.next()) {
            ProbeColumn c;
            c.name = q.value(1).toString();
            c.declared = q.value(2).toString();
            c.notNull = q.value(3).toInt() != 0;
            c.defaultValue = q.value(4);
            out << c;
        }
        return out;
    }

    QStringList columnNames(const QString &table) const
    {
        QStringList names;
        for (const ProbeColumn &c : columns(table))
            names << c.name;
        return names;
    }

    QList<ProbeIndex> indexes() const
    {
        QList<ProbeIndex> out;
        QSqlQuery q(db());
        q.exec("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid");
        while (q.next()) {
            ProbeIndex ix;
            ix.name = q.value(0).toString();
            ix.table = q.value(1).toString();
            QSqlQuery info(db());
            info.exec("PRAGMA index_info(\"" + ix.name + "\")");
            while (info.next())
                ix.columns << info.value(2).toString();
            QSqlQuery list(db());
            list.exec("PRAGMA index_list(\"" + ix.table + "\")");
            while (list.next())
                if (list.value(1).toString() == ix.name)
                    ix.unique = list.value(2).toInt() != 0;
            out << ix;
        }
        return out;
    }

    // Runs a statement; false when the database refuses it.
    bool exec(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        return q.exec();
    }

    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }

    QStringList strings(const QString &sql) const
    {
        QStringList out;
        QSqlQuery q(db());
        q.exec(sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // Every row of a table as text, columns joined by "|", in row order.
    QStringList rows(const QString &table, const QString &orderBy = "rowid") const
    {
        QStringList out;
        QSqlQuery q(db());
        q.exec("SELECT * FROM \"" + table + "\" ORDER BY " + orderBy);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }

    int count(const QString &table) const { return scalar("SELECT count(*) FROM \"" + table + "\"").toInt(); }

private:
    QString name_;
};

} // namespace rz::testing
