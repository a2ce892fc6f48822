// The intermediary details: start-up's load, and the one-row store.
#include "shell/intermediary_setup.h"

#include "shell_test_support.h"

namespace rz::testing {
namespace {

class IntermediaryTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        CreateSmallMainDatabase(g.gMainDbPath, 0);
        setVariables("", "", "");
    }
    void TearDown() override
    {
        setVariables("", "", "");
        FileCommandTest::TearDown();
    }
    static void setVariables(const QString &initials, const QString &surname, const QString &code)
    {
        gIntermediaryInitials = initials;
        gIntermediarySurname = surname;
        gIntermediaryCode = code;
    }
    QList<QSqlRecord> storedRows() const
    {
        db::Database main = db::Database::open(g.gMainDbPath);
        QList<QSqlRecord> rows = main.select(
            "SELECT \"Intermediary Initials\", \"Intermediary Surname\", \"Intermediary Code\" FROM VHIntermediarySetup");
        main.close();
        return rows;
    }
    QTemporaryDir dir;
};

TEST_F(IntermediaryTest, FirstStartAsksForTheDetailsAndOpensTheWindow)
{
    VH_Intermediary_Setup();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, kIntermediaryPrompt);
    EXPECT_EQ(dialogs.messages[0].title, kProgramTitle);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(calls, QStringList{"showIntermediarySetup"});
}

TEST_F(IntermediaryTest, StoredDetailsAreLoadedWithoutAQuestion)
{
    setVariables("JP", "Botha", "INT123");
    ASSERT_EQ(StoreIntermediaryDetails(), "");
    setVariables("", "", "");
    VH_Intermediary_Setup();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(gIntermediaryInitials, "JP");
    EXPECT_EQ(gIntermediarySurname, "Botha");
    EXPECT_EQ(gIntermediaryCode, "INT123");
}

TEST_F(IntermediaryTest, EveryStoreKeepsOneRow)
{
    setVariables("", "", "");
    ASSERT_EQ(StoreIntermediaryDetails(), "");
    auto rows = storedRows();
    ASSERT_EQ(rows.size(), 1);
    // Empty boxes store empty texts, not Null.
    EXPECT_FALSE(rows[0].value(0).isNull());
    EXPECT_EQ(rows[0].value(0).toString(), "");

    setVariables("AB", "van der Merwe", "X-9");
    ASSERT_EQ(StoreIntermediaryDetails(), "");
    rows = storedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toString(), "AB");
    EXPECT_EQ(rows[0].value(1).toString(), "van der Merwe");
    EXPECT_EQ(rows[0].value(2).toString(), "X-9");
}

TEST_F(IntermediaryTest, NullColumnsLoadAsEmptyTexts)
{
    db::Database main = db::Database::open(g.gMainDbPath);
    main.execute("INSERT INTO VHIntermediarySetup (\"Intermediary Surname\") VALUES ('Botha')");
    main.close();
    setVariables("old", "old", "old");
    EXPECT_EQ(LoadIntermediaryDetails(), StoredIntermediary::Loaded);
    EXPECT_EQ(gIntermediaryInitials, "");
    EXPECT_EQ(gIntermediarySurname, "Botha");
    EXPECT_EQ(gIntermediaryCode, "");
}

TEST_F(IntermediaryTest, MissingDatabaseIsToldAndStartUpGoesOn)
{
    g.gMainDbPath = dir.filePath("gone.Mdb");
    VH_Intermediary_Setup();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, kIntermediaryFailedTitle);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_NE(StoreIntermediaryDetails(), "");
    EXPECT_FALSE(QFileInfo::exists(g.gMainDbPath));
}

} // namespace
} // namespace rz::testing
