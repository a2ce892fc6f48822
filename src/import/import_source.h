#pragma once
// The source database of an import: last year's assessments file of this
// program, or the sister product's file. Both are SQLite files in this
// program's table layout (the sister's main table names the executor's
// physical address ResAdd1 .. ResAdd4, its continuation table ResAdd3Half).
//
// A source is outside input: it is opened read-only and immutable (no
// journal or log is created or read beside it), a file with triggers
// or views is refused, the tables and key columns the import needs are
// checked before anything is listed, and every row is read by bound SQL in
// stored order, never through the source's own indexes.
#include "platform/db/database.h"

#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

namespace rz::import {

enum class SourceKind { LastYear, Sister };

struct SourceLayout {
    QString mainTable;   // "Vadid2019" / "Vadid2020"
    QString contTable;   // "Vadid2019Cont" / "Vadid2020Cont"
    bool deceasedOnly;   // the sister's list holds deceased persons only
    bool hasTrustRows;   // the sister's CGTTrustOther rows come along
};
const SourceLayout &LayoutOf(SourceKind kind);

// The four itemised cost tables of an asset, with their details column and
// the Temp twin of the main database.
struct CostTable {
    const char *source;
    const char *details;
    const char *temp;
};
const QList<CostTable> &CostTables();

enum class OpenOutcome {
    Opened,
    NotFound,     // empty path, folder or file missing
    MissingTable, // a database without the main or continuation table
    Unreadable,   // not a database, damaged, changes pending beside it,
                  // triggers or views, key columns missing
};

// One entry of the source's list.
struct ListEntry {
    double dclno = 0;
    QString surname;
    QString initials;   // PERS2
    QString reference;  // PERS3
    QString description;
    QString name() const { return initials + ' ' + surname; }
    QString rowText() const { return surname + ' ' + initials + ' ' + reference + ' ' + description; }
};

// A cost row of one asset, as read.
struct CostRow {
    QVariant details;
    QVariant cost;
    QVariant assetNumber;
};

// Everything the import reads of one record, before anything in memory or
// in the main database changes.
struct StagedRecord {
    double dclno = 0;
    QSqlRecord main;
    std::optional<QSqlRecord> continuation;
    QList<QSqlRecord> entries;              // PropRentDetails rows, stored order
    QList<QSqlRecord> assets;               // CGTDetails rows, by CGTAssetNum, then stored order
    bool assetCountUnreadable = false;      // CGTMaxNum Null or not a number: no asset taken
    QList<QList<CostRow>> costs;            // per CostTables() entry
    QList<QSqlRecord> trustRows;            // sister only
    QStringList missingTables;              // optional tables the source lacks
};

class ImportSource {
public:
    ImportSource() = default;
    ImportSource(ImportSource &&) = default;
    ImportSource &operator=(ImportSource &&) = default;

    // Opens and checks the file, read-only and immutable: nothing is
    // created or changed beside it. Unless Opened, `reason` says why in
    // words for the user ("it has no table Vadid2019Cont").
    static OpenOutcome open(const QString &path, SourceKind kind, ImportSource &out, QString *reason = nullptr);

    bool isOpen() const { return db_.isOpen(); }
    QString path() const { return db_.isOpen() ? db_.path() : QString(); }
    SourceKind kind() const { return kind_; }
    void close() { db_.close(); }

    // The version check: UpDateDB of DefInvOpt's first row is at least 1 or
    // Null; no table, no row, no column or text that is not a number fail.
    bool versionPasses();
    // Number of rows of the main table; empty when it cannot be read.
    std::optional<qint64> mainRowCount();
    // The list in surname order (without regard to case; equal surnames
    // keep their stored order); Null texts are empty. The sister's list
    // holds only records whose MPERSDECEASED is 1.
    QList<ListEntry> list();
    // The first record in surname order, deceased or not.
    std::optional<ListEntry> firstInOrder(bool *deceased = nullptr);

    // Reads the record whole. Empty when the record is not there (deleted
    // since the list was filled); a table that cannot be read throws
    // db::DbError.
    std::optional<StagedRecord> readRecord(double dclno);

    // The file is read as it stood when it was opened: why it can no longer
    // be (it changed on disk, or changes are pending beside it); empty when
    // it still stands as it did.
    QString changedSinceOpened() const;

private:
    db::Database db_;
    SourceKind kind_ = SourceKind::LastYear;
    QDateTime openedModified_;
    qint64 openedSize_ = -1;
};

} // namespace rz::import
