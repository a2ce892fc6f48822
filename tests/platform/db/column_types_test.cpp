// Values on their way into a column of each engine type, and the engine's
// type codes and declared types read back.
#include "platform/db/column_types.h"
#include "platform/db/db_error.h"
#include "support/qt_printers.h"

#include <QDate>
#include <gtest/gtest.h>

namespace rz::db {
namespace {

// One value, the column type it is written into, and what ToStored must give; a null `stored`
// means the result must be null too.
struct StoreCase
{
    const char *label;
    JetType type;
    QVariant in;
    QVariant stored;
};
std::ostream &operator<<(std::ostream &os, const StoreCase &c) { return os << c.label; }

class StoredValues : public ::testing::TestWithParam<StoreCase>
{
};

TEST_P(StoredValues, AsTheEngineStoresThem)
{
    // Results are compared by null-ness and then as strings, so only the text of the result is
    // checked, not its variant type.
    const StoreCase &c = GetParam();
    // 10 is the size the Text cases are held to; Memo ignores it, since memo_any_length stores 500
    // characters.
    const QVariant got = ToStored(c.in, c.type, 10, "Col");
    EXPECT_EQ(c.stored.isNull(), got.isNull());
    if (!c.stored.isNull()) {
        EXPECT_EQ(c.stored.toString(), got.toString());
    }
}

// Booleans are stored as -1 and 0, and a null boolean becomes 0 while a null integer stays null.
// Integers round half to even (2.5 to 2, 3.5 to 4). Single goes through float, so 0.1 comes back
// as the float nearest it. Currency keeps four decimals, so 1.23456 becomes 1.2346. A whole double
// written as text loses its ".0".
INSTANTIATE_TEST_SUITE_P(
    ColumnTypes, StoredValues,
    ::testing::Values(StoreCase{"bool_true", JetType::Boolean, QVariant(true), QVariant(-1)},
                      StoreCase{"bool_false", JetType::Boolean, QVariant(false), QVariant(0)},
                      StoreCase{"bool_from_one", JetType::Boolean, QVariant(1), QVariant(-1)},
                      StoreCase{"bool_null_is_false", JetType::Boolean, QVariant(), QVariant(0)},
                      StoreCase{"integer_half_to_even_down", JetType::Integer, QVariant(2.5), QVariant(2)},
                      StoreCase{"integer_half_to_even_up", JetType::Integer, QVariant(3.5), QVariant(4)},
                      StoreCase{"integer_null", JetType::Integer, QVariant(), QVariant()},
                      StoreCase{"single_through_float", JetType::Single, QVariant(0.1), QVariant(double(0.1f))},
                      StoreCase{"currency_four_decimals", JetType::Currency, QVariant(1.23456), QVariant(1.2346)},
                      StoreCase{"date_from_qdate", JetType::Date, QVariant(QDate(2020, 2, 29)), QVariant(43890.0)},
                      StoreCase{"text_from_whole_double", JetType::Text, QVariant(12.0), QVariant("12")},
                      StoreCase{"memo_any_length", JetType::Memo, QVariant(QString(500, 'x')), QVariant(QString(500, 'x'))}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ColumnTypes, OutOfRangeAndTooLongValuesAreRefused)
{
    // ErrorNumberOf gives 0 when nothing is thrown, which the -32768 check relies on. -32768.6
    // rounds to -32769, one below what fits, while -32768 itself is accepted. Eleven characters
    // overflow a Text column of size 10.
    EXPECT_EQ(kErrNumericOverflow, ErrorNumberOf([] { ToStored(256, JetType::Byte, 0, "B"); }));
    EXPECT_EQ(kErrNumericOverflow, ErrorNumberOf([] { ToStored(-32768.6, JetType::Integer, 0, "I"); }));
    EXPECT_EQ(0, ErrorNumberOf([] { ToStored(-32768, JetType::Integer, 0, "I"); }));
    EXPECT_EQ(kErrFieldTooSmall, ErrorNumberOf([] { ToStored("12345678901", JetType::Text, 10, "T"); }));
    EXPECT_EQ(kErrInvalidArgument, ErrorNumberOf([] { ToStored("abc", JetType::Double, 0, "D"); }));
}

TEST(ColumnTypes, EngineCodesAndDeclaredTypes)
{
    // JetTypeFromCode returns an optional, which is empty for a code it does not map, such as 9.
    EXPECT_EQ(JetType::Boolean, JetTypeFromCode(1));
    EXPECT_EQ(JetType::Integer, JetTypeFromCode(3));
    EXPECT_EQ(JetType::Double, JetTypeFromCode(7));
    EXPECT_EQ(JetType::Date, JetTypeFromCode(8));
    EXPECT_EQ(JetType::Text, JetTypeFromCode(10));
    EXPECT_EQ(JetType::Memo, JetTypeFromCode(12));
    EXPECT_FALSE(JetTypeFromCode(9).has_value());

    // ParseDeclaredType reads the size from the parentheses; an empty declaration gives Binary,
    // and "DATETIME REAL" is still read as Date despite its second word.
    EXPECT_EQ(JetType::Text, ParseDeclaredType("varchar(30)").type);
    EXPECT_EQ(30, ParseDeclaredType("varchar(30)").size);
    EXPECT_EQ(JetType::Long, ParseDeclaredType("BIGINT").type);
    EXPECT_EQ(JetType::Binary, ParseDeclaredType("").type);
    EXPECT_EQ(JetType::Date, ParseDeclaredType("DATETIME REAL").type);
}

TEST(ColumnTypes, BoundValuesTakeTheEngineForms)
{
    // ToBindable gives the forms bound to statements: booleans as -1 and 0, dates as doubles, and
    // strings unchanged.
    EXPECT_EQ(-1, ToBindable(true).toInt());
    EXPECT_EQ(0, ToBindable(false).toInt());
    EXPECT_EQ(-36522.0, ToBindable(QDate(1800, 1, 1)).toDouble());
    EXPECT_EQ("x", ToBindable("x").toString());
}

} // namespace
} // namespace rz::db
