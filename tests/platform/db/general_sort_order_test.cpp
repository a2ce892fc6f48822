// The databases' general sort order: a word sort that ignores letter case,
// sorts an accented letter with its base letter and skips apostrophes and
// hyphens at first; the same order through SQL on every connection.
#include "db_test_support.h"

#include "platform/db/general_sort_order.h"

#include <QSqlRecord>

#include <algorithm>

namespace rz::db::testing {
namespace {

// Sign reduces a comparison result to -1, 0 or 1, so tests check only the direction: for r = -7,
// (0) - (1) gives -1.
int Sign(int r)
{
    return (r > 0) - (r < 0);
}

// One comparison case: order is the expected sign of comparing a with b.
struct Pair {
    const char *name;
    const char *a; // UTF-8
    const char *b;
    int order;     // -1: a first, 0: equal, 1: b first
};

class GeneralSortPairTest : public ::testing::TestWithParam<Pair> {};

// Each pair is checked both ways round, expecting opposite signs, and also as UTF-8 bytes with
// explicit lengths.
TEST_P(GeneralSortPairTest, ComparesTheSameInBothDirectionsAndEncodings)
{
    const Pair &p = GetParam();
    const QString a = QString::fromUtf8(p.a), b = QString::fromUtf8(p.b);
    EXPECT_EQ(p.order, Sign(CompareGeneral(a, b)));
    EXPECT_EQ(-p.order, Sign(CompareGeneral(b, a)));
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    EXPECT_EQ(p.order, Sign(CompareGeneralUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()))));
}

// Letters decide first, with apostrophes and hyphens skipped and accents and case folded; these
// differences only break ties afterwards. So "'" sorts after "": the two are equal at first, and
// then the apostrophe places it second.
INSTANTIATE_TEST_SUITE_P(
    Pairs, GeneralSortPairTest,
    ::testing::Values(
        Pair{"CaseIgnored", "SMITH", "smith", 0},
        Pair{"CaseIgnoredBeyondAscii", "MÜLLER", "müller", 0},
        Pair{"ApostropheIgnoredAtFirst", "O'Brien", "Ogilvy", -1},
        Pair{"ApostropheAfterThePlainName", "Obrien", "O'Brien", -1},
        Pair{"TypedSearchComesBeforeTheApostrophe", "obrien", "O'Brien", -1},
        Pair{"ApostropheNotALetterBeforeB", "Obermeyer", "O'Brien", -1},
        Pair{"TypographicApostrophe", "O\u2019Brien", "Ogilvy", -1},
        Pair{"ApostrophesToldApartDeterministically", "O'Brien", "O\u2019Brien", -1},
        Pair{"HyphenIgnoredAtFirst", "Smith-Jones", "Smithson", -1},
        Pair{"HyphenAfterThePlainName", "Smithjones", "Smith-Jones", -1},
        Pair{"SoftHyphenIgnored", "Smith\u00ADJones", "Smithk", -1},
        Pair{"AccentWithItsBaseLetter", "Özil", "Zulu", -1},
        Pair{"AccentAfterThePlainLetter", "Ozil", "Özil", -1},
        Pair{"AccentedCapitalAtTheStart", "Émile", "Evans", -1},
        Pair{"AccentsIgnoreCase", "ÉMILE", "émile", 0},
        Pair{"SharpS", "Strauss", "Strauß", -1},
        Pair{"SharpSBeforeT", "Strauß", "Strauz", -1},
        Pair{"Ligature", "Aesop", "Æsop", -1},
        Pair{"LigatureBeforeB", "Æsop", "Af", -1},
        Pair{"CaronFromCodePage1252", "Šimek", "Sin", -1},
        Pair{"BlankBeforeLetters", "Du Toit", "Dutoit", -1},
        Pair{"BlankBeforeHyphenatedWord", "Smith Jones", "Smith-Jones", -1},
        Pair{"DigitsBeforeLetters", "1st Estate", "Adams", -1},
        Pair{"PunctuationBeforeDigits", "(Trust)", "1st", -1},
        Pair{"PrefixFirst", "Smit", "Smith", -1},
        Pair{"EmptyFirst", "", "A", -1},
        Pair{"OnlyApostrophes", "'", "", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GeneralSortOrder, ANulInsideATextIsACharacter)
{
    // The view's explicit length of 3 keeps the NUL, so "a\0b" is longer than "a" and sorts after
    // it.
    EXPECT_GT(CompareGeneral(QStringView(u"a\0b", 3), u"a"), 0);
    EXPECT_LT(CompareGeneralUtf8("a\0b", 3, "a\0c", 3), 0);
}

TEST(GeneralSortOrder, BytesThatAreNotUtf8SortAfterTextAndApartFromEachOther)
{
    const char bad1[] = "O\xff";
    const char bad2[] = "O\xfe";
    EXPECT_GT(CompareGeneralUtf8(bad1, 2, "Oz", 2), 0);
    EXPECT_NE(CompareGeneralUtf8(bad1, 2, bad2, 2), 0);
    // A cut sequence does not read past the end.
    const char cut[] = "A\xc3";
    // 0xC3 begins a two-byte sequence, and a length of 2 stops before its second byte; the result
    // only has to be nonzero.
    EXPECT_NE(CompareGeneralUtf8(cut, 2, "A", 1), 0);
}

// ---- a table of names, sorted ----

// As stored (rowid order).
const QStringList kStored{"Zulu",  "O'Brien", "émile",  "Evans",  "Özil",    "Oakes",       "Obermeyer",
                          "SMITH", "Ogilvy",  "Obrien", "Ozil",   "Smith",   "Smith-Jones", "du Plessis",
                          "Dutoit", "smith",  "Du Toit", "Van der Merwe", "van Wyk", "Vanderbijl"};
// The general sort order; the three equal Smiths keep their stored order.
const QStringList kSorted{"du Plessis", "Du Toit", "Dutoit", "émile",  "Evans", "Oakes", "Obermeyer",
                          "Obrien",     "O'Brien", "Ogilvy", "Ozil",   "Özil",  "SMITH", "Smith",
                          "smith",      "Smith-Jones", "Van der Merwe", "van Wyk", "Vanderbijl", "Zulu"};

TEST(GeneralSortOrder, ATableOfNamesSortsAsPeopleSpellThem)
{
    // stable_sort keeps equal names in stored order, which is why SMITH, Smith and smith appear in
    // kSorted in the order they appear in kStored.
    QStringList names = kStored;
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return CompareGeneral(a, b) < 0; });
    EXPECT_EQ(kSorted, names);
}

// SQLite needs a collation to be a consistent order: the same answer both
// ways round, in both encodings, and transitive.
TEST(GeneralSortOrder, IsAConsistentOrderOverTheTable)
{
    QStringList names = kStored;
    // The extras add edge cases (the empty string, a lone apostrophe, a trailing hyphen,
    // ligatures, digits and punctuation), for 30 names and 27,000 triples in all.
    names << "" << "'" << "O'" << "Smith-" << "smith-jones" << "Æ" << "AE" << "ae" << "1" << "(x)";
    auto utf8 = [](const QString &a, const QString &b) {
        const QByteArray x = a.toUtf8(), y = b.toUtf8();
        return Sign(CompareGeneralUtf8(x.constData(), int(x.size()), y.constData(), int(y.size())));
    };
    for (const QString &a : names)
        for (const QString &b : names) {
            const int ab = Sign(CompareGeneral(a, b));
            ASSERT_EQ(ab, -Sign(CompareGeneral(b, a))) << a.toStdString() << " / " << b.toStdString();
            ASSERT_EQ(ab, utf8(a, b)) << a.toStdString() << " / " << b.toStdString();
            for (const QString &c : names) {
                // Transitivity is checked on less-or-equal: whenever a is at most b and b is at
                // most c, a must be at most c.
                if (ab <= 0 && CompareGeneral(b, c) <= 0) {
                    ASSERT_LE(CompareGeneral(a, c), 0) << a.toStdString() << " " << b.toStdString() << " "
                                                       << c.toStdString();
                }
            }
        }
}

class GeneralSortSqlTest : public DbTest {};

TEST_F(GeneralSortSqlTest, EveryConnectionSortsAndSeeksInTheSameOrder)
{
    const QString file = path("names.mdb");
    {
        // The table is written and closed here, so the select below runs on a new connection that
        // has to register the collation itself.
        Database d = Database::create(file);
        d.createTable("People", {ColumnDef::text("Surname", 50)});
        d.inTransaction([&] {
            for (const QString &n : kStored) d.execute("INSERT INTO People (Surname) VALUES (?)", {n});
        });
    }
    // A later connection (the collation is registered on each).
    Database d = Database::open(file);
    QStringList sorted;
    // The rowid tie-break gives equal names the same stored order as stable_sort does.
    for (const QSqlRecord &r :
         d.select(QString("SELECT Surname FROM People ORDER BY Surname COLLATE %1, rowid").arg(kGeneralSortOrder)))
        sorted << r.value(0).toString();
    EXPECT_EQ(kSorted, sorted);
    const QString seek = QString("SELECT Surname FROM People WHERE Surname COLLATE %1 >= ? ORDER BY Surname "
                                 "COLLATE %1, rowid LIMIT 1")
                             .arg(kGeneralSortOrder);
    // The seek returns the first name that is not below the key, so "obrien" finds Obrien,
    // "o'brien" passes it to reach O'Brien, and "OZ" lands on Ozil.
    EXPECT_EQ("Obrien", d.scalar(seek, {"obrien"}).toString());
    EXPECT_EQ("O'Brien", d.scalar(seek, {"o'brien"}).toString());
    EXPECT_EQ("Ozil", d.scalar(seek, {"OZ"}).toString());
    // A read-only connection too.
    Database outside = Database::openOutside(file);
    EXPECT_EQ("du Plessis", outside.scalar(QString("SELECT Surname FROM People ORDER BY Surname COLLATE %1 LIMIT 1")
                                               .arg(kGeneralSortOrder))
                                .toString());
}

TEST_F(GeneralSortSqlTest, ACursorOnATextIndexWalksAndSeeksInTheGeneralOrder)
{
    Database d = Database::create(path("cursor.mdb"));
    d.createTable("People", {ColumnDef::text("Surname", 50)});
    // The rows go in before the index is built, so the index is built over existing rows in the
    // general order.
    for (const QString &n : kStored) d.execute("INSERT INTO People (Surname) VALUES (?)", {n});
    d.createIndex("People", IndexDef{"indxSurname", {"Surname"}});
    TableCursor t = d.openTable("People");
    t.setIndex("indxSurname");
    QStringList walked;
    for (t.moveFirst(); !t.eof(); t.moveNext()) walked << t.value("Surname").toString();
    EXPECT_EQ(kSorted, walked);
    ASSERT_TRUE(t.seek(">=", {"obrien"}));
    EXPECT_EQ("Obrien", t.value("Surname").toString());
    t.moveNext();
    EXPECT_EQ("O'Brien", t.value("Surname").toString());
    ASSERT_TRUE(t.seek(">=", {"ozi"}));
    EXPECT_EQ("Ozil", t.value("Surname").toString());
    // An equality seek ignores case but not accents: ÖZIL finds Özil and not Ozil.
    ASSERT_TRUE(t.seek("=", {"ÖZIL"}));
    EXPECT_EQ("Özil", t.value("Surname").toString());
}

} // namespace
} // namespace rz::db::testing
