// A record with more unsold assets than an assessment holds (500): the user
// is asked before anything changes. Yes imports the first 500 with their
// cost rows; No leaves the open assessment and its itemised rows as they
// were.
#include "import_test_support.h"

namespace rz::testing {
namespace {

using import::SourceKind;

// Runs once for each pair of source kind (last year or sister) and answer (Yes or No).
class AssetLimitTest : public ImportTest, public ::testing::WithParamInterface<std::tuple<SourceKind, MsgAnswer>> {};

TEST_P(AssetLimitTest, AskedBeforeAnythingChanges)
{
    const auto [kind, answer] = GetParam();
    const QString src = makeSource(kind);
    {
        db::Database d = db::Database::open(src);
        d.inTransaction([&] {
            // The main record, DCLNO 8, goes into the main table of whichever layout the source
            // kind uses.
            d.execute("INSERT INTO " + import::LayoutOf(kind).mainTable +
                      " (DCLNO, Surname, MPERSDECEASED) VALUES (8, 'Many', 1)");
            // 506 rows, the third of them sold: 505 unsold assets.
            for (int k = 1; k <= 506; ++k) {
                // Each asset k is stored as "Asset k" and has one cost row whose Cost is k, so a
                // cost shows which source asset it came from.
                d.execute("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc) "
                          "VALUES (8, 506, ?, ?, ?)",
                          {k, k == 3 ? 43600.0 : -693959.0, QString("Asset %1").arg(k)});
                d.execute("INSERT INTO CGTAcqCost (\"Acquisition costs Details\", Cost, \"CGTAsset Number\", DCLNO) "
                          "VALUES ('fee', ?, ?, 8)",
                          {k, k});
            }
        });
    }
    // This is the open assessment the No branch must find unchanged: surname Current, with
    // gPropMaxNum 2 and gCGTMaxNum 5.
    typeAssessment("Current", 2, 5, 3);
    g.gDataChanged = 0;
    // The snapshot is taken before the import and compared with one taken after a No, to prove
    // nothing changed.
    const QStringList tempBefore = snapshot();
    dialogs.answer(answer);

    import::ImportSource s = openSource(src, kind);
    const auto r = import::ImportRecord(s, 8);

    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messageTexts().join("|").toStdString();
    const MessageRequest &q = dialogs.messages[0];
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.defaultButton, 2); // Enter keeps the open assessment
    EXPECT_TRUE(q.text.contains("505 capital-gains assets")) << q.text.toStdString();
    // Unsold assets 501 to 505 are the source's 502 to 506.
    EXPECT_TRUE(q.text.contains("These 5 would be left out, with their itemised cost rows: 502 (Asset 502), 503 "
                                "(Asset 503), 504 (Asset 504), 505 (Asset 505), 506 (Asset 506)."))
        << q.text.toStdString();
    if (answer == MsgAnswer::No) {
        EXPECT_FALSE(r.done);
        EXPECT_EQ(g.gSurname, "Current");
        EXPECT_EQ(g.gPropMaxNum, 2);
        ASSERT_EQ(g.gCGTMaxNum, 5);
        EXPECT_EQ(g.gCGTAssetDesc[5], "Asset 5");
        EXPECT_EQ(g.gINC4A, 1000);
        EXPECT_EQ(g.gDataChanged, 0);
        EXPECT_EQ(g.gImportedUnsaved, 0);
        EXPECT_EQ(snapshot(), tempBefore);
    } else {
        ASSERT_TRUE(r.done);
        EXPECT_EQ(g.gSurname, "Many");
        // Yes numbers the assets again without gaps: asset 3 is now "Asset 4" and asset 500 is
        // "Asset 501".
        ASSERT_EQ(g.gCGTMaxNum, 500);
        EXPECT_EQ(g.gCGTAssetDesc[2], "Asset 2");
        EXPECT_EQ(g.gCGTAssetDesc[3], "Asset 4");
        EXPECT_EQ(g.gCGTAssetDesc[500], "Asset 501");
        // The cost rows for DCLNO 999999 are 500, renumbered 1 to 500; row 500 has Cost 501, so it
        // belongs to source asset 501.
        EXPECT_EQ(count("TempCGTAcqCost", 999999), 500);
        EXPECT_EQ(scalar("SELECT Max(\"CGTAsset Number\") FROM TempCGTAcqCost").toInt(), 500);
        EXPECT_EQ(scalar("SELECT Cost FROM TempCGTAcqCost WHERE \"CGTAsset Number\" = 500").toDouble(), 501);
        // The source has no interest rows, so none are imported.
        EXPECT_EQ(count("TempInvestInterest"), 0);
        EXPECT_TRUE(r.notes.isEmpty()) << r.notes.join("|").toStdString(); // told once, before
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AssetLimitTest,
                         ::testing::Combine(::testing::Values(SourceKind::LastYear, SourceKind::Sister),
                                            ::testing::Values(MsgAnswer::Yes, MsgAnswer::No)),
                         [](const auto &info) {
                             // Names each case from its kind and answer, for example "SisterNo".
                             return std::string(std::get<0>(info.param) == SourceKind::Sister ? "Sister" : "LastYear") +
                                    (std::get<1>(info.param) == MsgAnswer::Yes ? "Yes" : "No");
                         });

TEST_F(ImportTest, FiveHundredUnsoldAssetsAreImportedWithoutAQuestion)
{
    const QString src = makeSource(SourceKind::LastYear);
    db::Database d = db::Database::open(src);
    d.inTransaction([&] {
        d.execute("INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (8, 'Full')");
        // Of 501 rows the last is sold, which leaves exactly 500 unsold, the limit, so the import
        // asks nothing and brings in all 500.
        for (int k = 1; k <= 501; ++k)
            d.execute("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale) VALUES (8, 501, ?, ?)",
                      {k, k == 501 ? 43600.0 : -693959.0});
    });
    // This connection to the source is closed before the import opens the source.
    d.close();
    import::ImportSource s = openSource(src, SourceKind::LastYear);
    ASSERT_TRUE(import::ImportRecord(s, 8).done);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
    EXPECT_EQ(g.gCGTMaxNum, 500);
}

} // namespace
} // namespace rz::testing
