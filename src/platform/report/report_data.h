#pragma once
// The rows a report reads, taken in one go from its database and closed
// again before layout: nothing keeps the database open while a report is
// shown or printed. Read-only; table and column names are checked against
// the file's own lists and quoted, never taken as SQL.
#include "platform/report/report_template.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace rz::report {

struct TableData {
    QString name;
    QStringList columns;
    QList<QVariantList> rows; // stored order
    int columnIndex(const QString &column) const; // without regard to case; -1 when absent
};

class ReportData {
public:
    void addTable(TableData table);
    const TableData *table(const QString &name) const; // without regard to case
private:
    QHash<QString, TableData> tables_; // keyed by lower-case name
};

struct DataResult {
    ReportData data;
    QString error; // in words for the user; empty on success
};

// Reads every table the template names (and HeadFoot when it prints the
// header or footer lines) from the database file at databasePath. Fails on a
// missing file, table or column, and on a single-row table without its row.
DataResult LoadReportData(const Template &tmpl, const QString &databasePath);

} // namespace rz::report
