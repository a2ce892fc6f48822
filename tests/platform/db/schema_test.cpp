// Table, column and index definitions: engine types and Text widths read
// back, names with spaces and "/", per-table index names, defaults and the
// numbers for existing or missing objects.
#include "db_test_support.h"

namespace rz::db::testing {
namespace {

// SetUp gives each test a new, empty database.
class Schema : public DbTest
{
protected:
    void SetUp() override { db = Database::create(path("ZNVadid2020.Mdb")); }
    Database db;
};

TEST_F(Schema, ColumnTypesAndTextWidthsReadBack)
{
    // Byte, Currency and Single have no shorthand helper, so they are built with make.
    ColumnDef byte = ColumnDef::make("B", JetType::Byte);
    ColumnDef cur = ColumnDef::make("C", JetType::Currency);
    ColumnDef single = ColumnDef::make("S", JetType::Single);
    db.createTable("AllTypes", {ColumnDef::boolean("In Use"), byte, ColumnDef::integer("I"), ColumnDef::longInt("L"), cur,
                                single, ColumnDef::dbl("DCLNO"), ColumnDef::date("D"), ColumnDef::text("PERS2", 20),
                                ColumnDef::memo("M")});
    // Columns come back in declared order, which the element-by-element comparison below depends
    // on.
    const QList<ColumnInfo> cols = db.columns("AllTypes");
    ASSERT_EQ(10, cols.size());
    const QList<JetType> expected{JetType::Boolean, JetType::Byte,   JetType::Integer, JetType::Long, JetType::Currency,
                                  JetType::Single,  JetType::Double, JetType::Date,    JetType::Text, JetType::Memo};
    for (int i = 0; i < cols.size(); ++i) EXPECT_EQ(expected[i], cols[i].type) << cols[i].name.toStdString();
    EXPECT_EQ("In Use", cols[0].name);
    EXPECT_EQ(20, cols[8].size);
    // Only Text columns carry a width, so the Date column at position 7 reports 0.
    EXPECT_EQ(0, cols[7].size);
    // Tables built by plain SQL (the shipped files) read the same way.
    db.execute("CREATE TABLE Plain (Name TEXT(35), Amount DOUBLE, Flag BOOLEAN)");
    // Column lookup ignores case, so "name" finds Name, and a TEXT(35) column declared in plain
    // SQL reads back as Text with width 35.
    const auto name = db.column("Plain", "name");
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(JetType::Text, name->type);
    EXPECT_EQ(35, name->size);
}

TEST_F(Schema, ExistingAndMissingObjectsGiveTheirNumbers)
{
    db.createTable("DefInvOpt", {ColumnDef::boolean("In Use")});
    // Table names clash regardless of case.
    EXPECT_DB_ERROR(kErrTableExists, db.createTable("definvopt", {ColumnDef::boolean("In Use")}));
    // A missing table gives kErrObjectNotFound whether it is opened, inspected, dropped or queried
    // in SQL, while a missing column or index gives kErrItemNotFound.
    EXPECT_DB_ERROR(kErrObjectNotFound, db.openTable("UnitTrusts"));
    EXPECT_DB_ERROR(kErrObjectNotFound, db.columns("UnitTrusts"));
    EXPECT_DB_ERROR(kErrObjectNotFound, db.dropTable("UnitTrusts"));
    EXPECT_DB_ERROR(kErrObjectNotFound, db.execute("SELECT * FROM UnitTrusts"));
    EXPECT_DB_ERROR(kErrItemNotFound, db.execute("SELECT NoSuchColumn FROM DefInvOpt"));
    EXPECT_DB_ERROR(kErrItemNotFound, db.dropColumn("DefInvOpt", "VerNum"));
    EXPECT_DB_ERROR(kErrItemNotFound, db.dropIndex("DefInvOpt", "VerNumIndex"));
    db.addColumn("DefInvOpt", ColumnDef::integer("VerNum"));
    // A second column whose name differs only in case is refused, and the first one keeps its
    // type.
    EXPECT_DB_ERROR(kErrFieldExists, db.addColumn("DefInvOpt", ColumnDef::text("vernum", 10)));
    EXPECT_EQ(JetType::Integer, db.column("DefInvOpt", "VerNum")->type) << "an existing column keeps its type";
    EXPECT_TRUE(db.tableExists("DEFINVOPT"));
    EXPECT_EQ(QStringList{"DefInvOpt"}, db.tables());
}

TEST_F(Schema, NamesWithSpacesAndSlashesAreQuotedAndOddNamesRefused)
{
    db.createTable("Donation", {ColumnDef::boolean("In Use"), ColumnDef::text("Fund/Organisation", 50),
                                ColumnDef::dbl("Donation"), ColumnDef::dbl("DCLNO")});
    db.createTable("TempDonation", {ColumnDef::boolean("In Use"), ColumnDef::text("Fund/Organisation", 50),
                                    ColumnDef::dbl("Donation"), ColumnDef::dbl("DCLNO")});
    db.execute("INSERT INTO TempDonation (\"Fund/Organisation\", Donation, DCLNO) VALUES (?, ?, ?)",
               {"Red Cross", 100.0, 999999});
    const QStringList cols{"Fund/Organisation", "Donation", "DCLNO"};
    // insertSelect returns the number of rows copied: the single row with DCLNO 999999.
    EXPECT_EQ(1, db.insertSelect("Donation", cols, "TempDonation", "DCLNO = ?", {999999}));
    EXPECT_EQ("Red Cross", db.scalar("SELECT \"Fund/Organisation\" FROM Donation").toString());

    // Every name on this list is refused both as a table and as a column, including the empty name
    // and one with a leading space.
    for (const QString bad : {"A\"B", "A]B", "A.B", "", " Lead", "A!B"}) {
        EXPECT_DB_ERROR(kErrInvalidArgument, db.createTable(bad, {ColumnDef::boolean("In Use")})) << bad.toStdString();
        EXPECT_DB_ERROR(kErrInvalidArgument, db.addColumn("Donation", ColumnDef::dbl(bad))) << bad.toStdString();
    }
    // A table name that carries a quote and more SQL is refused as an invalid name, and the next
    // line confirms that Donation still exists.
    EXPECT_DB_ERROR(kErrInvalidArgument, db.deleteFrom("Donation\"; DROP TABLE Donation; --"));
    EXPECT_TRUE(db.tableExists("Donation"));
}

TEST_F(Schema, SameLogicalIndexNameOnTwoTables)
{
    for (const QString t : {"Vadid2020", "Vadid2020Cont"}) {
        db.createTable(t, {ColumnDef::boolean("In Use"), ColumnDef::dbl("DCLNO"), ColumnDef::text("SURNAME", 40)});
        db.createIndex(t, {"DCLNOIndex", {"DCLNO"}});
    }
    for (const QString t : {"Vadid2020", "Vadid2020Cont"}) {
        // Lookup by the lower-case name finds the index on each table and returns the spelling it
        // was created with.
        const auto ix = db.index(t, "dclnoindex");
        ASSERT_TRUE(ix.has_value()) << t.toStdString();
        EXPECT_EQ("DCLNOIndex", ix->name);
        EXPECT_EQ(QStringList{"DCLNO"}, ix->columns);
        EXPECT_FALSE(ix->unique);
        TableCursor c = db.openTable(t);
        EXPECT_NO_THROW(c.setIndex("DCLNOIndex"));
    }
    // SQLite index names must be unique across a database, so the same logical name has to map to
    // a different physical name on each table.
    EXPECT_NE(db.index("Vadid2020", "DCLNOIndex")->physicalName, db.index("Vadid2020Cont", "DCLNOIndex")->physicalName);
    // Building it again replaces it (no "index exists").
    db.createIndex("Vadid2020", {"DCLNOIndex", {"SURNAME"}});
    EXPECT_EQ(QStringList{"SURNAME"}, db.index("Vadid2020", "DCLNOIndex")->columns);
    EXPECT_EQ(1, db.indexes("Vadid2020").size());
    EXPECT_EQ(QStringList{"DCLNO"}, db.index("Vadid2020Cont", "DCLNOIndex")->columns);
}

TEST_F(Schema, IndexOnAMissingColumnIsNotBuilt)
{
    db.createTable("T", {ColumnDef::boolean("In Use"), ColumnDef::dbl("DCLNO")});
    db.createIndex("T", {"DCLNOIndex", {"DCLNO"}});
    // The old DCLNOIndex is dropped before the missing column is found, so the table is left with
    // no index at all.
    EXPECT_DB_ERROR(kErrItemNotFound, db.createIndex("T", {"DCLNOIndex", {"DCLNO", "Nothing"}}));
    EXPECT_TRUE(db.indexes("T").isEmpty()) << "the old index of that name was dropped first";
}

TEST_F(Schema, UniqueAndPrimaryIndexesRefuseDuplicates)
{
    db.createTable("T", {ColumnDef::boolean("In Use"), ColumnDef::text("Code", 10)});
    db.createIndex("T", {"PrimaryKey", {"Code"}, true, true});
    const auto ix = db.index("T", "PrimaryKey");
    ASSERT_TRUE(ix.has_value());
    EXPECT_TRUE(ix->primary);
    EXPECT_TRUE(ix->unique);
    db.execute("INSERT INTO T (Code) VALUES ('abc')");
    // The key ignores case, so 'ABC' collides with 'abc'.
    EXPECT_DB_ERROR(kErrDuplicateKey, db.execute("INSERT INTO T (Code) VALUES ('ABC')")) << "case-insensitive keys";

    db.createTable("U", {ColumnDef::boolean("In Use"), ColumnDef::longInt("N")});
    db.execute("INSERT INTO U (N) VALUES (1), (1)");
    // A unique index cannot be built over rows that already repeat a value.
    EXPECT_DB_ERROR(kErrDuplicateKey, db.createIndex("U", {"NIndex", {"N"}, false, true}));
}

TEST_F(Schema, DefaultsApplyWhenAColumnIsLeftOut)
{
    db.createTable("ForIntDiv", {ColumnDef::boolean("In Use"), ColumnDef::integer("Code").withDefault(4216).withRequired(),
                                 ColumnDef::text("Source", 50), ColumnDef::dbl("Amount"), ColumnDef::dbl("DCLNO")});
    db.execute("INSERT INTO ForIntDiv (Source) VALUES (?)", {"Bank"});
    EXPECT_EQ(4216, db.scalar("SELECT Code FROM ForIntDiv").toInt());
    // The Boolean "In Use" column defaults to 0 when left out, while an explicit NULL in a
    // required column is refused rather than replaced by the default.
    EXPECT_EQ(0, db.scalar("SELECT \"In Use\" FROM ForIntDiv").toInt()) << "a Yes/No column is never Null";
    EXPECT_DB_ERROR(kErrNotNull, db.execute("INSERT INTO ForIntDiv (Code) VALUES (NULL)"));

    const auto code = db.column("ForIntDiv", "Code");
    EXPECT_TRUE(code->required);
    EXPECT_EQ(4216, code->defaultValue.toInt());
    // A column with no default reports a null default value.
    EXPECT_TRUE(db.column("ForIntDiv", "Amount")->defaultValue.isNull());
}

TEST_F(Schema, ZeroLengthTextAllowedUnlessRefused)
{
    ColumnDef strict = ColumnDef::text("Strict", 10);
    strict.allowZeroLength = false;
    // A zero-length string is accepted by default and refused only in the column marked
    // allowZeroLength = false.
    db.createTable("T", {ColumnDef::boolean("In Use"), ColumnDef::text("Free", 10), strict});
    EXPECT_NO_THROW(db.execute("INSERT INTO T (Free) VALUES ('')"));
    EXPECT_DB_ERROR(kErrZeroLength, db.execute("INSERT INTO T (Strict) VALUES ('')"));
}

TEST_F(Schema, AddColumnAppendsWithItsDefault)
{
    db.createTable("T", {ColumnDef::boolean("In Use"), ColumnDef::dbl("DCLNO")});
    db.execute("INSERT INTO T (DCLNO) VALUES (1)");
    // The added column goes last, and both the existing row and later inserts get its default of
    // 192.
    db.addColumn("T", ColumnDef::integer("ForFarmCode").withDefault(192).withRequired());
    const QList<ColumnInfo> cols = db.columns("T");
    ASSERT_EQ(3, cols.size());
    EXPECT_EQ("ForFarmCode", cols.back().name);
    EXPECT_EQ(192, db.scalar("SELECT ForFarmCode FROM T").toInt());
    db.execute("INSERT INTO T (DCLNO) VALUES (2)");
    EXPECT_EQ(192, db.scalar("SELECT ForFarmCode FROM T WHERE DCLNO = 2").toInt());
}

TEST_F(Schema, DropColumnDropsItsIndexesAndKeepsTheRest)
{
    db.createTable("Vadid2020", {ColumnDef::boolean("In Use"), ColumnDef::dbl("DCLNO"), ColumnDef::text("Obsolete", 10)});
    db.createIndex("Vadid2020", {"ObsoleteIndex", {"Obsolete"}});
    db.createIndex("Vadid2020", {"DCLNOIndex", {"DCLNO"}});
    db.execute("INSERT INTO Vadid2020 (DCLNO, Obsolete) VALUES (5, 'x')");
    // The column name is matched without regard to case; dropping it also drops ObsoleteIndex and
    // keeps DCLNOIndex and the row's data.
    db.dropColumn("Vadid2020", "obsolete");
    EXPECT_FALSE(db.column("Vadid2020", "Obsolete").has_value());
    ASSERT_EQ(1, db.indexes("Vadid2020").size());
    EXPECT_EQ("DCLNOIndex", db.indexes("Vadid2020").front().name);
    EXPECT_EQ(5.0, db.scalar("SELECT DCLNO FROM Vadid2020").toDouble());
}

} // namespace
} // namespace rz::db::testing
