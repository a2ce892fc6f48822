// The list Browse and Delete show: surname order without regard to case,
// equal surnames in the order stored, Null as empty text.
#include "files/files_test_support.h"

#include "files/record_search.h"
#include "platform/db/db_error.h"
#include "platform/db/file_maintenance.h"

namespace rz::testing {
namespace {

using files::RecordSearch;

TEST_F(FilesTest, ListRunsBySurnameIgnoringCaseAndKeepsTheOrderOfEqualSurnames)
{
    addMain(1, "Smith", "Mr J", "1234567890", "first Smith");
    addMain(2, "adams", "Ms A", "0987654321", "lower case");
    addMain(3, "Brown", "", "", "");
    addMain(4, "SMITH", "Dr K", "1111111111", "second Smith");
    EXPECT_EQ(listTexts(), QStringList({"adams Ms A 0987654321 lower case", "Brown   ", "Smith Mr J 1234567890 first Smith",
                                        "SMITH Dr K 1111111111 second Smith"}));
    const auto entries = list();
    EXPECT_EQ(entries[0].dclno, 2);
    EXPECT_EQ(entries[2].dclno, 1);
    EXPECT_EQ(entries[3].dclno, 4);
}

TEST_F(FilesTest, EmptyInitialsGiveTwoBlanksInTheListAndABlankBeforeTheName)
{
    addMain(1, "Nel", "", "1234567890", "estate");
    ASSERT_EQ(list().size(), 1);
    EXPECT_EQ(list()[0].listText(), "Nel  1234567890 estate");
    EXPECT_EQ(list()[0].nameText(), " Nel");
}

TEST_F(FilesTest, NullColumnsReadAsEmptyText)
{
    addMain(7, "Nel", QString(), QString(), QString());
    ASSERT_EQ(list().size(), 1);
    EXPECT_EQ(list()[0].listText(), "Nel   ");
    EXPECT_EQ(list()[0].reference, "");
}

TEST_F(FilesTest, FortyCharacterDescriptionIsListedWhole)
{
    const QString desc = TextOfWidth(40, 3);
    addMain(1, "Nel", "J", "", desc);
    EXPECT_EQ(list()[0].listText(), "Nel J  " + desc);
}

TEST_F(FilesTest, EmptyTableListsNothing)
{
    EXPECT_TRUE(list().isEmpty());
}

TEST_F(FilesTest, FileWithoutTheMainTableIsRefused)
{
    exec("DROP TABLE Vadid2020");
    try {
        files::OpenRecordDatabase(path());
        FAIL() << "opened";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number, db::kErrObjectNotFound);
    }
}

// ---- Retrieve's search and steps ----

class SearchTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        addMain(1, "Smith", "Mr J", "111", "a");
        addMain(2, "adams", "Ms A", "222", "b");
        addMain(3, "Brown", "Dr B", "333", "c");
        addMain(4, "SMITH", "Dr K", "444", "d");
    }
    void TearDown() override
    {
        search.close();
        FilesTest::TearDown();
    }
    RecordSearch search;
};

struct Find {
    const char *text;
    double dclno;
};

class SearchFinds : public SearchTest, public ::testing::WithParamInterface<Find> {};

TEST_P(SearchFinds, FirstRecordAtOrAfterTheText)
{
    ASSERT_EQ(search.search(path(), GetParam().text), RecordSearch::Result::Found);
    EXPECT_EQ(search.shown().dclno, GetParam().dclno);
}

INSTANTIATE_TEST_SUITE_P(Texts, SearchFinds,
                         ::testing::Values(Find{"sm", 1}, Find{"SM", 1}, Find{"b", 3}, Find{"Ad", 2},
                                           Find{"   ", 2}, Find{"  brown ", 3}, Find{"c", 1}, Find{"Smith", 1}));

TEST_F(SearchTest, TextPastTheLastSurnameFindsNothing)
{
    EXPECT_EQ(search.search(path(), "Zulu"), RecordSearch::Result::NoMatch);
    EXPECT_FALSE(search.hasShown());
    EXPECT_FALSE(search.next());
    EXPECT_FALSE(search.previous());
}

TEST_F(SearchTest, FailedSearchKeepsTheShownRecordAndTheStepsGoOnFromIt)
{
    ASSERT_EQ(search.search(path(), "b"), RecordSearch::Result::Found);
    EXPECT_EQ(search.search(path(), "Zulu"), RecordSearch::Result::NoMatch);
    ASSERT_TRUE(search.hasShown());
    EXPECT_EQ(search.shown().dclno, 3);
    ASSERT_TRUE(search.next());
    EXPECT_EQ(search.shown().dclno, 1);
}

TEST_F(SearchTest, NextAndPreviousWrapThroughTies)
{
    ASSERT_EQ(search.search(path(), "smith"), RecordSearch::Result::Found);
    QList<double> forward;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(search.next());
        forward << search.shown().dclno;
    }
    // Order: adams 2, Brown 3, Smith 1, SMITH 4.
    EXPECT_EQ(forward, QList<double>({4, 2, 3, 1, 4}));
    QList<double> back;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(search.previous());
        back << search.shown().dclno;
    }
    EXPECT_EQ(back, QList<double>({1, 3, 2, 4}));
}

TEST_F(FilesTest, OneRecordKeepsShowingItselfBothWays)
{
    addMain(9, "Nel", "J", "1", "x");
    RecordSearch search;
    ASSERT_EQ(search.search(path(), "N"), RecordSearch::Result::Found);
    ASSERT_TRUE(search.next());
    EXPECT_EQ(search.shown().dclno, 9);
    ASSERT_TRUE(search.previous());
    EXPECT_EQ(search.shown().dclno, 9);
}

TEST_F(FilesTest, SearchOnAnEmptyTableSaysSo)
{
    RecordSearch search;
    EXPECT_EQ(search.search(path(), "A"), RecordSearch::Result::EmptyTable);
    EXPECT_FALSE(search.hasShown());
}

TEST_F(FilesTest, SearchKeepsTheDatabaseInUseUntilClosed)
{
    addMain(1, "Nel");
    RecordSearch search;
    ASSERT_EQ(search.search(path(), "N"), RecordSearch::Result::Found);
    EXPECT_TRUE(db::IsInUse(path()));
    search.close();
    EXPECT_FALSE(db::IsInUse(path()));
}

TEST_F(FilesTest, SearchOnAMissingFileThrowsAndCloses)
{
    RecordSearch search;
    EXPECT_THROW(search.search(dir.filePath("gone.Mdb"), "A"), db::DbError);
    EXPECT_FALSE(search.isOpen());
}

// ---- names as people spell them ----

TEST_F(FilesTest, ListAndSearchFollowTheGeneralSortOrder)
{
    const QStringList stored{"Evans", "O'Brien", "Oakes", "Obermeyer", "Ogilvy", "Zulu", "Özil", "émile"};
    for (int n = 0; n < stored.size(); ++n) addMain(n + 1, stored[n], "A", "", "");
    QStringList surnames;
    for (const files::RecordEntry &e : list()) surnames << e.surname;
    EXPECT_EQ(surnames,
              QStringList({"émile", "Evans", "Oakes", "Obermeyer", "O'Brien", "Ogilvy", "Özil", "Zulu"}));

    RecordSearch search;
    for (const auto &[typed, found] : {std::pair{"obrien", "O'Brien"}, std::pair{"O'B", "Obermeyer"},
                                       std::pair{"ozil", "Özil"}, std::pair{"EMILE", "émile"},
                                       std::pair{"oe", "Ogilvy"}}) {
        ASSERT_EQ(search.search(path(), typed), RecordSearch::Result::Found) << typed;
        EXPECT_EQ(search.shown().surname, found) << typed;
    }
}

} // namespace
} // namespace rz::testing
