// The table cursor: index order with case-insensitive text and ties in
// insertion order, Seek, moves, AddNew/Edit/Update/Delete, and the values
// as the original engine stored them (Booleans -1, dates as day serials).
#include "db_test_support.h"

#include "platform/common/number_rules.h"

#include <QDate>

namespace rz::db::testing {
namespace {

// Fixture: a table with each column type the cursor converts, plus three indexes: one numeric, one
// on text, and one on text then integer.
class Cursor : public DbTest
{
protected:
    void SetUp() override
    {
        db = Database::create(path("ZNVadid2020.Mdb"));
        // Code has the default 4216 and is required. A new row that never sets Code still gets a
        // value, but an explicit Null is refused.
        db.createTable("Vadid2020", {ColumnDef::boolean("In Use"), ColumnDef::dbl("DCLNO"), ColumnDef::text("SURNAME", 40),
                                    ColumnDef::text("PERS2", 5), ColumnDef::date("DateOfDeath"),
                                    ColumnDef::integer("Code").withDefault(4216).withRequired(),
                                    ColumnDef::boolean("Married")});
        db.createIndex("Vadid2020", {"DCLNOIndex", {"DCLNO"}});
        db.createIndex("Vadid2020", {"SurnameIndex", {"SURNAME"}});
        db.createIndex("Vadid2020", {"SurnameCode", {"SURNAME", "Code"}});
    }

    // Inserts one row through a fresh cursor, setting only DCLNO, SURNAME and Code. Every other
    // column takes its default or stays Null.
    void add(double dclno, const QString &surname, int code = 4216)
    {
        TableCursor t = db.openTable("Vadid2020");
        t.addNew();
        t.setValue("DCLNO", dclno);
        t.setValue("SURNAME", surname);
        t.setValue("Code", code);
        t.update();
    }

    // Walks from moveFirst to eof under whatever index is set, collecting DCLNO. The recordCount
    // guard is needed because moveFirst on an empty table raises kErrNoCurrentRecord.
    static QList<double> numbersInOrder(TableCursor &t)
    {
        QList<double> out;
        if (t.recordCount() == 0) return out;
        for (t.moveFirst(); !t.eof(); t.moveNext()) out << t.number("DCLNO");
        return out;
    }

    Database db;
};

TEST_F(Cursor, TextOrderIgnoresCaseAndKeepsTiesInInsertionOrder)
{
    // Three spellings of smith, inserted as DCLNO 1, 3 and 4, check that case is ignored and that
    // ties keep their insertion order.
    add(1, "smith");
    add(2, "Adams");
    add(3, "SMITH");
    add(4, "Smith");
    add(5, "brown");
    TableCursor t = db.openTable("Vadid2020");
    t.setIndex("SurnameIndex");
    // Adams (2) and brown (5) come first, then the three smiths in insertion order: 1, 3, 4.
    EXPECT_EQ((QList<double>{2, 5, 1, 3, 4}), numbersInOrder(t));

    // An "=" seek lands on the first of the tied rows in index order, and moveNext then walks the
    // rest of them.
    ASSERT_TRUE(t.seek("=", {"Smith"}));
    EXPECT_EQ(1, t.number("DCLNO")) << "the first of the equal surnames, as inserted";
    t.moveNext();
    EXPECT_EQ(3, t.number("DCLNO"));
    t.moveNext();
    EXPECT_EQ(4, t.number("DCLNO"));
    t.moveNext();
    EXPECT_TRUE(t.eof());

    ASSERT_TRUE(t.seek(">=", {"B"}));
    EXPECT_EQ("brown", t.text("SURNAME"));
    // Nothing sorts above SMITH, so the seek returns false, sets noMatch and leaves no current
    // record. Reads, edit and deleteCurrent then raise kErrNoCurrentRecord.
    EXPECT_FALSE(t.seek(">", {"SMITH"}));
    EXPECT_TRUE(t.noMatch());
    EXPECT_FALSE(t.hasCurrent());
    EXPECT_DB_ERROR(kErrNoCurrentRecord, t.value("SURNAME"));
    EXPECT_DB_ERROR(kErrNoCurrentRecord, t.edit());
    EXPECT_DB_ERROR(kErrNoCurrentRecord, t.deleteCurrent());

    // "<=" searches backwards, so among the tied rows it lands on the last one inserted, DCLNO 4.
    ASSERT_TRUE(t.seek("<=", {"smith"}));
    EXPECT_EQ(4, t.number("DCLNO")) << "searching backwards finds the last of the ties";
    // "<" passes over every smith and lands on the nearest row below them, brown.
    ASSERT_TRUE(t.seek("<", {"Smith"}));
    EXPECT_EQ("brown", t.text("SURNAME"));
}

TEST_F(Cursor, SeekOnSeveralKeysAndOnALeadingPart)
{
    // The two smiths differ only in Code, so the second key column decides their order: 4216
    // (DCLNO 2) comes before 4218 (DCLNO 1).
    add(1, "Smith", 4218);
    add(2, "smith", 4216);
    add(3, "Jones", 4216);
    TableCursor t = db.openTable("Vadid2020");
    // Index names are matched without regard to case, so "surnamecode" selects SurnameCode.
    t.setIndex("surnamecode");
    ASSERT_TRUE(t.seek("=", {"SMITH", 4218}));
    EXPECT_EQ(1, t.number("DCLNO"));
    // A seek on only the leading key compares just that part and lands on the first row in full
    // key order.
    ASSERT_TRUE(t.seek("=", {"SMITH"}));
    EXPECT_EQ(2, t.number("DCLNO")) << "code 4216 sorts before 4218";
    // Smith/4217 falls between the two codes, so ">=" moves on to 4218, which is DCLNO 1.
    ASSERT_TRUE(t.seek(">=", {"Smith", 4217}));
    EXPECT_EQ(1, t.number("DCLNO"));
    EXPECT_FALSE(t.seek("=", {"Smith", 1}));
    // A seek with more keys than the index has columns, or with an operator that is not a
    // comparison, raises kErrInvalidArgument.
    EXPECT_DB_ERROR(kErrInvalidArgument, t.seek("=", {"Smith", 4216, 7}));
    EXPECT_DB_ERROR(kErrInvalidArgument, t.seek("LIKE", {"Smith"}));
}

TEST_F(Cursor, SeekNeedsAnIndexThatExists)
{
    TableCursor t = db.openTable("Vadid2020");
    // Before any setIndex there is no index to seek on, so the seek raises kErrNoCurrentIndex. An
    // unknown index name raises kErrNotAnIndex.
    EXPECT_DB_ERROR(kErrNoCurrentIndex, t.seek("=", {1}));
    EXPECT_DB_ERROR(kErrNotAnIndex, t.setIndex("NoSuchIndex"));
    t.setIndex("DCLNOIndex");
    EXPECT_EQ("DCLNOIndex", t.index());
    // On the empty table, a seek on a valid index simply returns false.
    EXPECT_FALSE(t.seek("=", {1}));
}

TEST_F(Cursor, MovesBofEofAndRecordCount)
{
    // On an empty table both bof and eof hold, and every move and every read raises
    // kErrNoCurrentRecord.
    TableCursor empty = db.openTable("Vadid2020");
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(0, empty.recordCount());
    EXPECT_DB_ERROR(kErrNoCurrentRecord, empty.moveFirst());
    EXPECT_DB_ERROR(kErrNoCurrentRecord, empty.moveLast());
    EXPECT_DB_ERROR(kErrNoCurrentRecord, empty.moveNext());
    EXPECT_DB_ERROR(kErrNoCurrentRecord, empty.value("DCLNO"));

    add(7, "A");
    add(3, "B");
    add(5, "C");
    TableCursor t = db.openTable("Vadid2020");
    EXPECT_EQ(3, t.recordCount());
    // Without an index, rows come back in insertion order: 7, 3, 5.
    EXPECT_EQ((QList<double>{7, 3, 5}), numbersInOrder(t)) << "without an index: insertion order";
    t.setIndex("DCLNOIndex");
    EXPECT_EQ((QList<double>{3, 5, 7}), numbersInOrder(t));
    // numbersInOrder leaves the cursor at eof, so one more moveNext raises an error.
    EXPECT_DB_ERROR(kErrNoCurrentRecord, t.moveNext());
    t.moveLast();
    EXPECT_EQ(7, t.number("DCLNO"));
    t.movePrevious();
    t.movePrevious();
    EXPECT_EQ(3, t.number("DCLNO"));
    // Stepping back from the first row sets bof but not eof. One more step back raises an error,
    // and moveNext from bof returns to the first row.
    t.movePrevious();
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    EXPECT_DB_ERROR(kErrNoCurrentRecord, t.movePrevious());
    t.moveNext();
    EXPECT_EQ(3, t.number("DCLNO"));
    // The bookmark taken here brings the cursor back to the same row after it has moved away.
    const qint64 mark = t.bookmark();
    t.moveLast();
    t.moveToBookmark(mark);
    EXPECT_EQ(3, t.number("DCLNO"));
}

TEST_F(Cursor, AMissingColumnIsNotANullValue)
{
    add(1, "Smith");
    TableCursor t = db.openTable("Vadid2020");
    // An unset column reads as a null QVariant, while a column that does not exist raises
    // kErrItemNotFound, so the two cases stay distinct.
    EXPECT_TRUE(t.value("PERS2").isNull());
    EXPECT_TRUE(t.isNull("pers2")) << "column names ignore case";
    EXPECT_DB_ERROR(kErrItemNotFound, t.value("LoanThreshold"));
    // The typed reader text refuses Null with kErrInvalidUseOfNull. textOrEmpty and numberOrZero
    // map Null to an empty string and to 0.
    EXPECT_DB_ERROR(kErrInvalidUseOfNull, t.text("PERS2"));
    EXPECT_EQ(QString(), t.textOrEmpty("PERS2"));
    EXPECT_EQ(0.0, t.numberOrZero("DateOfDeath"));
    EXPECT_FALSE(t.hasColumn("LoanThreshold"));
}

TEST_F(Cursor, AddNewLeavesUnsetColumnsToTheirDefaults)
{
    TableCursor t = db.openTable("Vadid2020");
    t.addNew();
    t.setValue("DCLNO", 1);
    t.update();
    // After requery, the stored row shows that Code took its default 4216 and that the unset
    // Boolean Married reads as kFalse.
    t.requery();
    EXPECT_EQ(4216, t.value("Code").toInt());
    EXPECT_EQ(kFalse, t.value("Married").toInt());

    t.addNew();
    // An addNew with nothing set still inserts a row, and Code takes its default there too, so
    // both rows match 4216.
    t.update();  // nothing set at all
    EXPECT_EQ(2, t.recordCount());
    EXPECT_EQ(2, db.aggregate("Count", "*", "Vadid2020", "Code = ?", {4216}).toInt());

    t.addNew();
    // An explicit Null overrides the default, so the required Code column makes update fail with
    // kErrNotNull.
    t.setValue("Code", QVariant());
    EXPECT_DB_ERROR(kErrNotNull, t.update());
    EXPECT_EQ(EditMode::AddNew, t.editMode()) << "a refused update keeps the pending row";
    // cancelUpdate drops the pending row that the refused update kept, so the count stays at 2.
    t.cancelUpdate();
    EXPECT_EQ(2, t.recordCount());
}

TEST_F(Cursor, UpdateAfterAddNewKeepsTheRecordThatWasCurrent)
{
    add(5, "Middle");
    TableCursor t = db.openTable("Vadid2020");
    t.setIndex("DCLNOIndex");
    // The record that is current before addNew is DCLNO 5.
    t.moveFirst();
    t.addNew();
    t.setValue("DCLNO", 1);
    EXPECT_EQ(1, t.number("DCLNO")) << "reads see the pending value";
    // After update, the cursor returns to the record that was current before addNew. lastModified
    // gives a bookmark to the new row.
    t.update();
    EXPECT_EQ(5, t.number("DCLNO"));
    t.moveToBookmark(t.lastModified());
    EXPECT_EQ(1, t.number("DCLNO"));
    // Under DCLNOIndex the new row, DCLNO 1, sorts before 5.
    t.moveFirst();
    EXPECT_EQ(1, t.number("DCLNO"));
}

TEST_F(Cursor, EditUpdateCancelAndDelete)
{
    add(1, "One");
    add(2, "Two");
    add(3, "Three");
    TableCursor t = db.openTable("Vadid2020");
    t.setIndex("DCLNOIndex");
    // update and setValue both need a pending edit or addNew first; otherwise they raise
    // kErrUpdateWithoutEdit.
    EXPECT_DB_ERROR(kErrUpdateWithoutEdit, t.update());
    EXPECT_DB_ERROR(kErrUpdateWithoutEdit, t.setValue("SURNAME", "x"));

    ASSERT_TRUE(t.seek("=", {2}));
    t.edit();
    t.setValue("SURNAME", "Changed");
    // cancelUpdate discards the pending change, so the stored value is still "Two".
    t.cancelUpdate();
    EXPECT_EQ("Two", t.text("SURNAME"));

    t.edit();
    // Changing the indexed column moves the row in index order: 2 becomes 10 and now sorts last.
    t.setValue("DCLNO", 10);
    t.update();
    EXPECT_EQ(10, t.number("DCLNO")) << "the edited record stays current in its new place";
    EXPECT_EQ((QList<double>{1, 3, 10}), numbersInOrder(t));

    ASSERT_TRUE(t.seek("=", {1}));
    // After deleteCurrent the row is gone but the position remains. Reads raise kErrRecordDeleted,
    // and moveNext goes on to the row that followed.
    t.deleteCurrent();
    EXPECT_DB_ERROR(kErrRecordDeleted, t.value("DCLNO"));
    EXPECT_EQ(2, t.recordCount());
    t.moveNext();
    EXPECT_EQ(3, t.number("DCLNO")) << "MoveNext after Delete reaches the record that followed";

    // Deleting the last row and then moving next reaches eof, and one of the three rows remains.
    t.moveLast();
    t.deleteCurrent();
    t.moveNext();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(1, db.aggregate("Count", "*", "Vadid2020").toInt());
}

TEST_F(Cursor, BooleansAreStoredAsMinusOne)
{
    TableCursor t = db.openTable("Vadid2020");
    t.addNew();
    t.setValue("DCLNO", 1);
    // A bool true and the text "False" are both converted for a Boolean column and are stored as
    // -1 and 0.
    t.setValue("Married", true);
    t.update();
    t.addNew();
    t.setValue("DCLNO", 2);
    t.setValue("Married", "False");
    t.update();
    EXPECT_EQ(-1, db.scalar("SELECT Married FROM Vadid2020 WHERE DCLNO = 1").toInt());
    EXPECT_EQ(0, db.scalar("SELECT Married FROM Vadid2020 WHERE DCLNO = 2").toInt());
    // A bound true inside a filter is also converted to -1, so it matches only DCLNO 1.
    EXPECT_EQ(1, db.aggregate("Count", "*", "Vadid2020", "Married = ?", {true}).toInt()) << "a bound true is -1";
    t.moveFirst();
    // Reading the column back gives kTrue, and as a bool it converts to true.
    EXPECT_EQ(kTrue, t.value("Married").toInt());
    EXPECT_TRUE(t.value("Married").toBool());
}

TEST_F(Cursor, ValuesAreConvertedAsTheColumnTypeWants)
{
    TableCursor t = db.openTable("Vadid2020");
    t.addNew();
    // PERS2 holds 5 characters, so 6 raise kErrFieldTooSmall. On the integer Code column, 32768
    // raises kErrNumericOverflow.
    EXPECT_DB_ERROR(kErrFieldTooSmall, t.setValue("PERS2", "ABCDEF"));
    EXPECT_DB_ERROR(kErrNumericOverflow, t.setValue("Code", 32768));
    t.setValue("Code", 4216.5);
    EXPECT_EQ(4216, t.value("Code").toInt()) << "halves go to the even neighbour";
    // Both kinds of quote survive the round trip through update and back.
    t.setValue("SURNAME", "O'Neil \"Jr\"");
    t.update();
    t.moveFirst();
    EXPECT_EQ("O'Neil \"Jr\"", t.text("SURNAME"));
}

// One date serial per test case. operator<< prints the serial as the case's name in test output.
struct SerialCase
{
    double serial;
};
std::ostream &operator<<(std::ostream &os, const SerialCase &c) { return os << c.serial; }

class DateSerials : public Cursor, public ::testing::WithParamInterface<SerialCase>
{
};

// A serial written to a date column reads back exactly, is stored with the SQLite type real, and
// compares numerically: only the one row is less than its own serial plus 1.
TEST_P(DateSerials, RoundTripExactlyAsReals)
{
    TableCursor t = db.openTable("Vadid2020");
    t.addNew();
    t.setValue("DCLNO", 1);
    t.setValue("DateOfDeath", GetParam().serial);
    t.update();
    t.moveFirst();
    EXPECT_EQ(GetParam().serial, t.number("DateOfDeath"));
    EXPECT_EQ("real", db.scalar("SELECT typeof(DateOfDeath) FROM Vadid2020").toString());
    EXPECT_EQ(1, db.aggregate("Count", "*", "Vadid2020", "DateOfDeath < ?", {GetParam().serial + 1}).toInt())
        << "dates compare as numbers";
}

// Covers the two empty-date constants, zero, whole serials, and a serial with a fraction of .75.
INSTANTIATE_TEST_SUITE_P(Database, DateSerials,
                         ::testing::Values(SerialCase{kEmptyDateSerial}, SerialCase{kEmptyPersonalDate}, SerialCase{0},
                                           SerialCase{43525}, SerialCase{43890}, SerialCase{43600.75}));

TEST_F(Cursor, DatesGoInAsDaySerials)
{
    TableCursor t = db.openTable("Vadid2020");
    t.addNew();
    t.setValue("DCLNO", 1);
    // A QDate is converted to its day serial of 43525 on write, and a QDate bound in a filter is
    // converted the same way.
    t.setValue("DateOfDeath", QDate(2019, 3, 1));
    t.update();
    EXPECT_EQ(43525.0, db.scalar("SELECT DateOfDeath FROM Vadid2020").toDouble());
    EXPECT_EQ(1, db.aggregate("Count", "*", "Vadid2020", "DateOfDeath = ?", {QDate(2019, 3, 1)}).toInt());
}

} // namespace
} // namespace rz::db::testing
