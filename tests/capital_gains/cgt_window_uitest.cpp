// The capital-gains calculator window driven as a user drives it: typed
// figures, clicks, the list commands with their flags and Temp rows, the
// date and figure messages, the commit from a file command, and the road from
// Income Details to the summary panel.
#include "capital_gains/ui/cgt_window.h"

#include "capital_gains/asset_list.h"
#include "capital_gains/calculator_link.h"
#include "capital_gains/capital_gains.h"
#include "capital_gains/ui/capital_gains_windows.h"
#include "capital_gains/ui/cgt_layout.h"
#include "engine/schema/make_new_db.h"
#include "engine/support/sqlite_probe.h"
#include "pages/itemise_link.h"
#include "pages/page_test_support.h"
#include "pages/ui/income_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "records/record_hooks.h"
#include "shell/file_command_hooks.h"
#include "support/caption_fit.h"

#include <QAccessible>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace rz;
using namespace rz::testing;

namespace {

// The registry key of the calculator; loadedWindow with this key also shows whether the window has
// closed.
constexpr const char *kCalculator = "frmCGTCalcIncome";

// Each test gets a fresh main database and the capital-gains windows registered. gDataChanged is
// zeroed so a test can see whether a step marks the assessment as changed.
class CgtWindowTest : public PageTest {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageTest::SetUp());
        // addRow, numbers and the delete tests use the Temp tables of this new database.
        ASSERT_EQ(MAKENEWDB(dbPath()), 0);
        g.gMainDbPath = dbPath();
        cgt::RegisterCapitalGainsWindows(registry);
        cgt::ResetState();
        g.gDataChanged = 0;
    }
    void TearDown() override
    {
        // The hooks are cleared after the base TearDown, so no hook installed during one test
        // reaches the next.
        PageTest::TearDown();
        SetCapitalGainsTotalsHook({});
        cgt::SetCalculatorLink({});
        records::SetRecordHooks({});
        InstalledFileCommandHooks().commitCapitalGains = {};
    }
    QString dbPath() const { return dir.filePath("ZNVadid2020.Mdb"); }

    frmCGTCalcIncome *calc() { return activate<frmCGTCalcIncome>(kCalculator); }

    // Empties a field as a user does: select all, Delete, Tab.
    static void erase(QWidget *field)
    {
        // Tab focus and, for a line edit, an explicit selectAll make Delete empty the whole field.
        // Tab then goes to whichever widget has focus, so the field's leaving handler runs and
        // stores the empty value.
        field->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field)) line->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    static void typeDate(DateEdit *edit, const QString &digits)
    {
        // The digits are typed over the selection without separators, e.g. "01031990". The Tab
        // that follows runs the date checks, so any message appears during this call.
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, digits);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Add, then a description, type, dates and amounts, as a user types them.
    void addAsset(frmCGTCalcIncome *w, const QString &description, int type, const QString &acquired,
                  const QString &sold, const QString &price, const QString &selling)
    {
        // type indexes Option4: 0 is unit trusts, 1 a residence, 2 a small business and 3 an other
        // asset. An empty date string leaves that date empty. The prices are found by caption,
        // which EveryInputIsTheBuddyOfItsCaption ties to their inputs.
        click(w->cmdAdd);
        typeInto(w->txtDescription, description);
        click(w->Option4[type]);
        if (!acquired.isEmpty()) typeDate(w->dtAquired, acquired);
        if (!sold.isEmpty()) typeDate(w->dtSale, sold);
        typeInto(byCaption(w, "Original purchase price"), price);
        typeInto(byCaption(w, "Selling price"), selling);
    }
    void addRow(const char *table, int asset, double cost)
    {
        // Each row gets DCLNO 999999, and its cost doubles as a sort key, so numbers can tell rows
        // apart after a delete renumbers assets.
        SqliteProbe db(dbPath());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO \"%1\" (DCLNO, Cost, \"CGTAsset Number\") VALUES (?, ?, ?)")
                                .arg(QLatin1String(table)),
                            {999999, cost, asset}));
    }
    QStringList numbers(const char *table)
    {
        // The asset numbers are listed in cost order. After asset 2 of rows costing 1, 2 and 3 is
        // deleted, {"1", "2"} shows that row 2 is gone and row 3 was renumbered to 2.
        SqliteProbe db(dbPath());
        return db.strings(
            QStringLiteral("SELECT CAST(\"CGTAsset Number\" AS INTEGER) FROM \"%1\" ORDER BY Cost").arg(table));
    }
};

TEST_F(CgtWindowTest, FirstOpeningWithNoAsset)
{
    // The known gains are set before opening: the window shows the local one in its own field and
    // the net total in numTotCapGain.
    g.gAdditCapGainLocal = 10000;
    g.gAdditCapGainForeign = -4000;
    frmCGTCalcIncome *w = calc();
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 0 of 0");
    // The calculator's subwindow has no close, minimise or maximise button.
    EXPECT_FALSE(w->subWindow()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->subWindow()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
    // At 15 twips a pixel, 8940 / 15 = 596 and 6660 / 15 = 444.
    EXPECT_EQ(w->size(), QSize(596, 444)); // 8940 x 6660 twips
    EXPECT_EQ(g.gCGTWindowOpen, 1);
    // Opening writes defaults into slot 0 even though the count is 0: unit trusts, local, "No" and
    // a 1 800 000 portion.
    EXPECT_EQ(g.gCGTAsset[0], "UT");
    EXPECT_EQ(g.gCGTLocForeign[0], 1);
    EXPECT_EQ(g.gCGTSBFiveDed[0], "No");
    EXPECT_DOUBLE_EQ(g.gCGTSB750PortDed[0], 1800000);
    EXPECT_TRUE(w->dtAquired->isEmpty());
    // 10 000 - 4 000
    EXPECT_DOUBLE_EQ(w->numTotCapGain->value(), 6000);
    EXPECT_DOUBLE_EQ(g.gHiddenAdditCapGain, 6000);
    EXPECT_DOUBLE_EQ(w->numAdditionalCapGain->value(), 10000);
    for (QWidget *off : {static_cast<QWidget *>(w->numSize), static_cast<QWidget *>(w->numResOccPerc),
                         static_cast<QWidget *>(w->numImproveMade), static_cast<QWidget *>(w->numImproveMadeBefore),
                         static_cast<QWidget *>(w->numSB750PortDed), static_cast<QWidget *>(w->cmdBack),
                         static_cast<QWidget *>(w->cmdForward), static_cast<QWidget *>(w->cmdDelete)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    for (QWidget *on : {static_cast<QWidget *>(w->cmdAdd), static_cast<QWidget *>(w->cmdOk),
                        static_cast<QWidget *>(w->cmdCalculate), static_cast<QWidget *>(w->cmdPrint),
                        static_cast<QWidget *>(w->numAdditionalCapGain), static_cast<QWidget *>(w->sidbEdit1)})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    // Showing the calculator is no change of the assessment.
    EXPECT_EQ(g.gDataChanged, 0);
}

TEST_F(CgtWindowTest, EveryInputIsTheBuddyOfItsCaption)
{
    frmCGTCalcIncome *w = calc();
    // Each caption's label must have its input as buddy, because byCaption resolves a caption
    // through that buddy. The trailing space in the loss caption is part of the text.
    const std::pair<const char *, QWidget *> inputs[] = {
        {"Known capital gain/loss from shares, trust etc. Local", w->numAdditionalCapGain},
        {"Known capital gain/loss from shares, trust etc. Foreign", w->numAdditionalCapGainForeign},
        {"CGT loss brought forward from last year ", w->sidbEdit1},
        {"Description", w->txtDescription},
        {"Percentage share", w->numPerShare},
        {"Size", w->numSize},
        {"Date acquired", w->dtAquired},
        {"Original purchase price", w->numOrigPurPrice},
        {"Acquisition costs", w->numAcquiCost},
        {"Improvements before 01/10/2001", w->numImproveMadeBefore},
        {"Appraised value on 01/10/2001", w->numAppVal},
        {"Deemed value on 01/10/2001", w->numDeemVal},
        {"Improvements after 01/10/2001", w->numImproveMade},
        {"Residency period", w->numResOccPerc},
        {"Sale costs", w->numSaleCost},
        {"How much of the S.B. deduction do you qualify for?", w->numSB750PortDed},
        {"Date of sale", w->dtSale},
        {"Selling price", w->numSellPrice},
        {"Capital gain", w->numCapGain},
        {"Total of Capital Gains", w->numTotCapGain},
    };
    for (const auto &[caption, input] : inputs) EXPECT_EQ(byCaption(w, caption), input) << caption;
    // Qt shows "&&" as one literal "&", while the single "&" in "P&rint" marks a keyboard
    // mnemonic.
    EXPECT_EQ(w->Option4[0]->text(), "Unit trusts, stocks && shares"); // shown with one "&"
    EXPECT_EQ(w->Option4[3]->text(), "Other asset etc.");
    EXPECT_EQ(w->cmdPD->text(), "P&rint directly to printer");
    // Every push button carries text.
    for (QPushButton *b : w->findChildren<QPushButton *>()) EXPECT_FALSE(b->text().isEmpty());
}

TEST_F(CgtWindowTest, AddTypeAndCalculateTheWorkedExample)
{
    frmCGTCalcIncome *w = calc();
    click(w->cmdAdd);
    // Add makes the new asset current, puts the focus on its description and opens it on the
    // unit-trust type.
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 1");
    EXPECT_EQ(QApplication::focusWidget(), w->txtDescription);
    // With one asset, neither Back nor Forward is enabled, but Delete is.
    EXPECT_FALSE(w->cmdBack->isEnabled());
    EXPECT_FALSE(w->cmdForward->isEnabled());
    EXPECT_TRUE(w->cmdDelete->isEnabled());
    EXPECT_TRUE(w->Option4[0]->isChecked());
    // Adding an asset marks the assessment as changed.
    EXPECT_EQ(g.gDataChanged, 1);

    // Other asset, acquired 01/03/1990, sold 01/06/2019, price 100 000, sold for 1 000 000:
    // N = 12, T = 18; deemed 100 000 + 900 000 x 12 / 30 = 460 000; gain 540 000.
    typeInto(w->txtDescription, "Holiday flat");
    // Once a description is typed the type options are enabled;
    // EmptiedDescriptionClosesTheAssetFields shows them disabled when it is blank.
    EXPECT_TRUE(w->Option4[3]->isEnabled());
    click(w->Option4[3]);
    EXPECT_EQ(g.gCGTAsset[1], "OA");
    typeDate(w->dtAquired, "01031990");
    typeDate(w->dtSale, "01062019");
    // "100 000" typed with a space is read as 100000, as the deemed value below confirms.
    typeInto(w->numOrigPurPrice, "100 000");
    typeInto(w->numSellPrice, "1000000");
    click(w->cmdCalculate);
    EXPECT_DOUBLE_EQ(w->numDeemVal->value(), 460000);
    EXPECT_DOUBLE_EQ(w->numCapGain->value(), 540000);
    EXPECT_DOUBLE_EQ(g.gCGTCapGain[1], 540000);
    EXPECT_DOUBLE_EQ(w->numTotCapGain->value(), 540000);
    EXPECT_EQ(w->Label1[26]->text(), "(Using time apportioned method)");
    EXPECT_TRUE(w->Label1[25]->isVisibleTo(w));
    EXPECT_EQ(w->Image1[0]->mark(), Mark::Cross);
    // The date typed as 01031990 is stored so that DateSerial gives back 32933.
    EXPECT_DOUBLE_EQ(cgt::DateSerial(g.gCGTDateAquired[1]), 32933);
}

TEST_F(CgtWindowTest, AddIsRefusedWhileTheShownAssetHasNoDescription)
{
    frmCGTCalcIncome *w = calc();
    // The second Add is refused while asset 1 has no description: the count and the title stay at
    // 1.
    click(w->cmdAdd);
    click(w->cmdAdd);
    EXPECT_EQ(g.gCGTMaxNum, 1);
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 1");
}

TEST_F(CgtWindowTest, BackForwardAndDeleteCarryFlagsAndRows)
{
    frmCGTCalcIncome *w = calc();
    // Three other assets bought in 2005 for 100 000 each and sold for 150 000, 200 000 and 400
    // 000.
    addAsset(w, "one", 3, "15032005", "01062019", "100000", "150000");
    addAsset(w, "two", 3, "15032005", "01062019", "100000", "200000");
    addAsset(w, "three", 3, "15032005", "01062019", "100000", "400000");
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 3 of 3");
    EXPECT_TRUE(w->cmdBack->isEnabled());
    // Asset 3's sale cost is marked as itemised, so its flag can be followed through the delete.
    g.gCGTItemiseSaleCost(0, 3) = 1;
    // Each of the four Temp tables gets one row per asset, with a cost equal to the asset number.
    for (const char *t : {"TempCGTAcqCost", "TempCGTImproveMade", "TempCGTSaleCost", "TempCGTImproveMadeBefore"}) {
        addRow(t, 1, 1);
        addRow(t, 2, 2);
        addRow(t, 3, 3);
    }

    // Forward wraps from the last asset to the first and Back wraps the other way.
    click(w->cmdForward); // from the last to the first
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 3");
    EXPECT_EQ(w->txtDescription->text(), "one");
    click(w->cmdBack); // from the first to the last
    EXPECT_EQ(w->txtDescription->text(), "three");
    // Asset 3's itemised sale cost shows a tick in Image1[2] and makes the sale-cost field
    // read-only.
    EXPECT_EQ(w->Image1[2]->mark(), Mark::Tick);
    EXPECT_TRUE(w->numSaleCost->isReadOnly());
    click(w->cmdBack);
    EXPECT_EQ(w->txtDescription->text(), "two");
    // Gains 50 000, 100 000, 300 000 (cost method): total 450 000.
    EXPECT_DOUBLE_EQ(w->numTotCapGain->value(), 450000);

    g.gDataChanged = 0;
    // Deleting asset 2 moves asset 3 down to slot 2 with its description and itemise flag, clears
    // slot 3, renumbers the Temp rows and shows asset 1. It also marks the data as changed.
    click(w->cmdDelete);
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 2");
    EXPECT_EQ(w->txtDescription->text(), "one");
    EXPECT_EQ(g.gCGTAssetDesc[2], "three");
    EXPECT_EQ(g.gCGTItemiseSaleCost(0, 2), 1);
    EXPECT_EQ(g.gCGTItemiseSaleCost(0, 3), 0);
    // deletedAsset reports the number of the asset removed last.
    EXPECT_EQ(w->deletedAsset(), 2);
    for (const char *t : {"TempCGTAcqCost", "TempCGTImproveMade", "TempCGTSaleCost", "TempCGTImproveMadeBefore"})
        EXPECT_EQ(numbers(t), (QStringList{"1", "2"})) << t;
    // 50 000 + 300 000
    EXPECT_DOUBLE_EQ(w->numTotCapGain->value(), 350000);
    EXPECT_TRUE(w->cmdBack->isEnabled());

    click(w->cmdDelete);
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 1");
    EXPECT_FALSE(w->cmdBack->isEnabled());
    EXPECT_FALSE(w->cmdForward->isEnabled());
    // The last delete empties the list: Delete and Back close, the known gains and Calculate stay
    // open, and no Temp row is left.
    click(w->cmdDelete);
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 0 of 0");
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(w->cmdBack->isEnabled());
    EXPECT_TRUE(w->numAdditionalCapGain->isEnabled());
    EXPECT_TRUE(w->cmdCalculate->isEnabled());
    EXPECT_TRUE(numbers("TempCGTSaleCost").isEmpty());
    // Nothing to delete, nothing to browse: the commands leave the empty list alone.
    w->cmdDelete_Click();
    w->cmdBack_Click();
    w->cmdForward_Click();
    EXPECT_EQ(g.gCGTMaxNum, 0);
    EXPECT_EQ(g.gCGTCurAsset, 0);
}

TEST_F(CgtWindowTest, FiveHundredAssetsAtMost)
{
    // The list is filled to its cap of 500 before the window opens, each asset with a description.
    for (int k = 0; k < 500; ++k) {
        const int n = cgt::AddAsset();
        g.gCGTAssetDesc[static_cast<std::size_t>(n)] = QStringLiteral("asset %1").arg(n);
    }
    frmCGTCalcIncome *w = calc();
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 500");
    // The "No More Assets" box is answered with OK, and the count and title stay at 500.
    dialogs.answer(MsgAnswer::Ok);
    click(w->cmdAdd);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "No More Assets");
    EXPECT_EQ(g.gCGTMaxNum, 500);
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 500");
}

TEST_F(CgtWindowTest, DeleteWhoseDatabaseFailsChangesNothing)
{
    frmCGTCalcIncome *w = calc();
    addAsset(w, "one", 0, "15032005", "01062019", "100000", "150000");
    addAsset(w, "two", 0, "15032005", "01062019", "100000", "200000");
    // Asset 2 gets one acquisition-cost row, which must survive the failed delete with its number
    // unchanged.
    addRow("TempCGTAcqCost", 2, 2);
    {
        SqliteProbe db(dbPath());
        // Dropping one of the four Temp tables makes the delete's database step fail.
        ASSERT_TRUE(db.exec("DROP TABLE \"TempCGTImproveMadeBefore\""));
    }
    // Back moves from asset 2 to asset 1, the asset to be deleted.
    click(w->cmdBack);
    dialogs.answer(MsgAnswer::Ok);
    click(w->cmdDelete);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Delete Failed");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
    // After the critical "Delete Failed" message, the arrays, the shown asset, the title and the
    // Temp rows are as they were before the click.
    EXPECT_EQ(g.gCGTMaxNum, 2);
    EXPECT_EQ(g.gCGTAssetDesc[1], "one");
    EXPECT_EQ(w->txtDescription->text(), "one");
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 2");
    EXPECT_EQ(numbers("TempCGTAcqCost"), QStringList{"2"});
}

TEST_F(CgtWindowTest, RefusedDatesGetTheirMessages)
{
    frmCGTCalcIncome *w = calc();
    click(w->cmdAdd);
    typeInto(w->txtDescription, "Plot");

    // No sale date: the acquisition date may not pass the end of the tax year.
    dialogs.answer(MsgAnswer::Ok);
    typeDate(w->dtAquired, "01032020");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Date");
    EXPECT_EQ(dialogs.messages[0].text, "The date entered is out of range please enter a date before 29/02/2020");
    // The focus returns to the rejected field, and Escape is sent there before the next step.
    EXPECT_EQ(QApplication::focusWidget(), w->dtAquired);
    QTest::keyClick(w->dtAquired, Qt::Key_Escape);

    // A sale date limits the acquisition date.
    typeDate(w->dtSale, "15062019");
    dialogs.answer(MsgAnswer::Ok);
    typeDate(w->dtAquired, "20062019");
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "The date entered is out of range please enter a date before 15/06/2019");
    EXPECT_EQ(dialogs.messages[1].icon, MsgIcon::Critical);
    QTest::keyClick(w->dtAquired, Qt::Key_Escape);

    // Acquired 01/07/2019: a sale on 15/06/2019 is too early.
    w->dtSale->setFocus(Qt::TabFocusReason);
    w->dtSale->selectAll();
    QTest::keyClick(w->dtSale, Qt::Key_Delete);
    QTest::keyClick(w->dtSale, Qt::Key_Tab);
    EXPECT_TRUE(w->dtSale->isEmpty());
    typeDate(w->dtAquired, "01072019");
    EXPECT_EQ(dialogs.messages.size(), 2);
    dialogs.answer(MsgAnswer::Ok);
    typeDate(w->dtSale, "15062019");
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[2].title, "Date out of range");
    // The message breaks its lines with \r\n and names the acquisition date typed above.
    EXPECT_EQ(dialogs.messages[2].text, "The date entered is out of range! \r\nPlease enter a date that is after the "
                                        "\r\nDate acquired (01/07/2019) and after 01/10/2001\r\nand within the "
                                        "current tax year!");
    QTest::keyClick(w->dtSale, Qt::Key_Escape);

    // Text that is no date.
    dialogs.answer(MsgAnswer::Ok);
    // "3102" is not a whole date, so it gets the format message rather than a range message.
    typeDate(w->dtSale, "3102");
    ASSERT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(dialogs.messages[3].title, "Invalid Date");
    EXPECT_EQ(dialogs.messages[3].text,
              "The date entered is not valid please enter a date using the dd/mm/yyyy format.");
    QTest::keyClick(w->dtSale, Qt::Key_Escape);
}

TEST_F(CgtWindowTest, PercentagesAndLossBroughtForward)
{
    frmCGTCalcIncome *w = calc();
    click(w->cmdAdd);
    typeInto(w->txtDescription, "House");
    // Option4[1] is the residence, which opens the residency period field.
    click(w->Option4[1]);
    dialogs.answer(MsgAnswer::Ok);
    // Over 100 % gives a message with no icon and leaves the focus on the field; the valid 60 that
    // follows is stored in the asset's slot.
    typeInto(w->numResOccPerc, "101");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Only a maximum of 100% can be entered!");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(QApplication::focusWidget(), w->numResOccPerc);
    typeInto(w->numResOccPerc, "60");
    EXPECT_DOUBLE_EQ(g.gCGTResOccPerc[1], 60);

    dialogs.answer(MsgAnswer::Ok);
    // A positive loss brought forward is refused with "Wrong Value"; a negative one is stored.
    typeInto(w->sidbEdit1, "1000");
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "Only negative numbers can be entered here.");
    EXPECT_EQ(dialogs.messages[1].title, "Wrong Value");
    typeInto(w->sidbEdit1, "-5000");
    EXPECT_DOUBLE_EQ(g.gCarryOverCapGainPrev, -5000);
}

TEST_F(CgtWindowTest, ActivationAfterAnItemisedCostKeepsTheShownAsset)
{
    // Three assets are added directly, before the window opens on asset 1.
    for (const char *d : {"a", "b", "c"}) {
        const int n = cgt::AddAsset();
        g.gCGTAssetDesc[static_cast<std::size_t>(n)] = QString::fromLatin1(d);
    }
    frmCGTCalcIncome *w = calc();
    click(w->cmdForward);
    click(w->cmdForward);
    EXPECT_EQ(w->txtDescription->text(), "c");
    // The itemise editor's commit of asset 3's acquisition costs.
    g.gCGTAcquiCost[3] = 350;
    g.gCGTItemiseAcqCost(0, 3) = 1;
    g.gItemiseReturn = 1;
    // CostListCommitted refreshes the shown asset: a cost of 350, a tick in Image1[0] and a
    // read-only cost field.
    cgt::CostListCommitted();
    EXPECT_DOUBLE_EQ(w->numAcquiCost->value(), 350);
    EXPECT_EQ(w->Image1[0]->mark(), Mark::Tick);
    EXPECT_TRUE(w->numAcquiCost->isReadOnly());

    // Switching to another window and back while gItemiseReturn is set keeps asset 3 on show and
    // clears the flag.
    registry.show("frmPersDetails");
    settle();
    registry.show(kCalculator);
    settle();
    EXPECT_EQ(g.gItemiseReturn, 0);
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 3 of 3");
    EXPECT_EQ(w->txtDescription->text(), "c");

    // The next activation returns to asset 1.
    registry.show("frmPersDetails");
    settle();
    registry.show(kCalculator);
    settle();
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 3");
    EXPECT_EQ(w->txtDescription->text(), "a");
}

TEST_F(CgtWindowTest, InformationFrames)
{
    frmCGTCalcIncome *w = calc();
    // The second information button replaces the first topic in fraInfo with the small-business
    // title and text.
    click(w->cmdInfo[3]);
    click(w->cmdInfo[7]);
    EXPECT_TRUE(w->fraInfo->isVisible());
    EXPECT_EQ(w->fraInfo->title()->text(), "Capital Capital Gains: Small Business Exemption");
    EXPECT_TRUE(w->fraInfo->text()->toPlainText().startsWith("The first R1.8m of profit on a small business"));
    // cmdInfo[4] opens a second frame 960 twips down, and its OK closes only that frame, leaving
    // fraInfo shown.
    click(w->cmdInfo[4]);
    EXPECT_TRUE(w->fraInfo_Two->isVisible());
    EXPECT_EQ(w->fraInfo_Two->y(), Twips(960));
    click(w->cmdOK_Info_Two);
    EXPECT_FALSE(w->fraInfo_Two->isVisible());
    EXPECT_TRUE(w->fraInfo->isVisible());
}

TEST_F(CgtWindowTest, EachInformationButtonIsAnnouncedByItsTopic)
{
    frmCGTCalcIncome *w = calc();
    const QStringList expected{"Information: Known Gain/Loss",    "Information: Type of Asset",
                               "Information: Partnerships",      "Information: Primary Residence",
                               "Information: Value on 01/10/2001", "Information: Primary Residence Residency Period",
                               "Information: Excluded from COP Split", "Information: Small Business Exemption"};
    // Indexes 0 to 7 follow the expected list in order, and each name is read through the
    // accessibility layer rather than from the button text.
    for (int i = 0; i < 8; ++i) {
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(w->cmdInfo[i]);
        ASSERT_TRUE(spoken);
        EXPECT_EQ(spoken->text(QAccessible::Name), expected[i]) << i;
    }
}

TEST_F(CgtWindowTest, FileCommandCommitsWithoutAnyDialog)
{
    frmCGTCalcIncome *w = calc();
    addAsset(w, "Shares", 0, "15032005", "01062019", "100000", "240000");
    // Not yet calculated: the commit computes 140 000; 0.4 x (140 000 - 40 000) = 40 000.
    ASSERT_TRUE(InstalledFileCommandHooks().commitCapitalGains);
    InstalledFileCommandHooks().commitCapitalGains();
    settle();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(g.gCGTWindowOpen, 0);
    EXPECT_FALSE(registry.loadedWindow(kCalculator));
    // gCapGain4250 gets the whole gain and gTACapGain the included part.
    EXPECT_DOUBLE_EQ(g.gCapGain4250, 140000);
    EXPECT_DOUBLE_EQ(g.gTACapGain, 40000);
}

TEST_F(CgtWindowTest, IncomeDetailsToTheSummaryPanel)
{
    auto *income = activate<frmIncome>(pages::kIncomeWindow);
    // Tab 2 of Income Details holds the itemise button at index 10, which opens the calculator.
    income->SSIndexTab1->setCurrentIndex(2);
    settle();
    QPushButton *open = income->cmdItemise[10];
    EXPECT_EQ(open->text(), "C.G.T. Calculator");
    ASSERT_TRUE(open->isEnabled());
    click(open);
    auto *w = qobject_cast<frmCGTCalcIncome *>(registry.loadedWindow(kCalculator));
    ASSERT_NE(w, nullptr);
    // Income Details is disabled while the calculator is open, and the calculator's frame is
    // placed 280 twips right and 400 twips down from the page's corner.
    EXPECT_FALSE(income->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 0 of 0");
    EXPECT_EQ(w->frameWidget()->pos(), TwipsPoint(income->leftTwips() + 280, income->topTwips() + 400));

    // Asset 1, local: time apportioned, gain 540 000 (the worked example).
    addAsset(w, "Holiday flat", 3, "01031990", "01062019", "100000", "1000000");
    // Asset 2, foreign unit trusts bought 2005: 260 000 - 200 000 = 60 000.
    addAsset(w, "Foreign shares", 0, "15032005", "01062019", "200000", "260000");
    // optLocForeign[1] marks the shown asset, asset 2, as foreign.
    click(w->optLocForeign[1]);
    click(w->cmdCalculate);
    EXPECT_DOUBLE_EQ(w->numTotCapGain->value(), 600000);
    click(w->cmdOk);
    settle();

    // G = 600 000; 600 000 - 40 000 = 560 000; 0.4 x 560 000 = 224 000.
    EXPECT_FALSE(registry.loadedWindow(kCalculator));
    EXPECT_TRUE(income->isEnabled());
    // OK splits the gains by source: the local gain goes to 4250 and the foreign one to 4252,
    // while 4251 and 4253 stay 0 because neither gain is negative.
    EXPECT_DOUBLE_EQ(income->num4250CapGain->value(), 540000);
    EXPECT_DOUBLE_EQ(income->num4251CapGain->value(), 0);
    EXPECT_DOUBLE_EQ(income->num4252ForeignCapGain->value(), 60000);
    EXPECT_DOUBLE_EQ(income->num4253ForeignCapGain->value(), 0);
    EXPECT_DOUBLE_EQ(income->numQYCGTTotal->value(), 224000);
    EXPECT_DOUBLE_EQ(g.gTACapGain, 224000);
    // Income Details comes back to the front and recomputes.
    ASSERT_FALSE(shown.empty());
    // The first page shown after OK already carries the taxable gain.
    EXPECT_DOUBLE_EQ(last().taxableIncome, 224000);
    // Calculate on Income Details uses the same taxable gain and marks the data as changed.
    click(income->cmdCalculate);
    ASSERT_FALSE(shown.empty());
    EXPECT_DOUBLE_EQ(last().totalIncomeForTax, 224000);
    EXPECT_DOUBLE_EQ(last().taxableIncome, 224000);
    EXPECT_EQ(g.gDataChanged, 1);
}

// Known gains with no asset, typed and committed with OK straight away.
struct KnownGainsCase {
    // Each case gives the typed local and foreign known gains, the four code amounts, the taxable
    // gain and its shown text.
    const char *name;
    const char *local;
    const char *foreign;
    double c4250, c4251, c4252, c4253, taxable;
    const char *taxableShown;
};
// The case name is printed so that a failing parameter is named in the output.
std::ostream &operator<<(std::ostream &os, const KnownGainsCase &c)
{
    return os << c.name;
}

class KnownGainsOkTest : public CgtWindowTest, public ::testing::WithParamInterface<KnownGainsCase> {};

TEST_P(KnownGainsOkTest, OkTakesTheKnownGainsIntoTheTaxableGain)
{
    const KnownGainsCase c = GetParam();
    auto *income = activate<frmIncome>(pages::kIncomeWindow);
    income->SSIndexTab1->setCurrentIndex(2);
    settle();
    click(income->cmdItemise[10]);
    auto *w = qobject_cast<frmCGTCalcIncome *>(registry.loadedWindow(kCalculator));
    ASSERT_NE(w, nullptr);
    // Both gains are typed by caption and no asset is added; OK commits them straight away.
    typeInto(byCaption(w, "Known capital gain/loss from shares, trust etc. Local"), c.local);
    typeInto(byCaption(w, "Known capital gain/loss from shares, trust etc. Foreign"), c.foreign);
    click(w->cmdOk);
    settle();

    EXPECT_FALSE(registry.loadedWindow(kCalculator));
    EXPECT_DOUBLE_EQ(income->num4250CapGain->value(), c.c4250);
    EXPECT_DOUBLE_EQ(income->num4251CapGain->value(), c.c4251);
    EXPECT_DOUBLE_EQ(income->num4252ForeignCapGain->value(), c.c4252);
    EXPECT_DOUBLE_EQ(income->num4253ForeignCapGain->value(), c.c4253);
    EXPECT_DOUBLE_EQ(income->numQYCGTTotal->value(), c.taxable);
    // The text is compared as well as the value: space grouping and two decimals.
    EXPECT_EQ(income->numQYCGTTotal->text().trimmed(), c.taxableShown);
    EXPECT_DOUBLE_EQ(g.gTACapGain, c.taxable);
    EXPECT_DOUBLE_EQ(g.gForeignCapGain4252, c.c4252);
    // The page comes back and recomputes with the taxable gain.
    ASSERT_FALSE(shown.empty());
    EXPECT_DOUBLE_EQ(last().taxableIncome, c.taxable);
}

// A foreign loss lands as a positive amount in 4253, as the LocalGainForeignLoss case shows.
INSTANTIATE_TEST_SUITE_P(
    NoAssets, KnownGainsOkTest,
    ::testing::Values(
        // 50 000 - 40 000 = 10 000; 0.4 x 10 000 = 4 000.
        KnownGainsCase{"ForeignGainBeyondTheExclusion", "0", "50000", 0, 0, 50000, 0, 4000, "4 000.00"},
        // 90 000 - 40 000 = 50 000; 0.4 x 50 000 = 20 000.
        KnownGainsCase{"LocalGainBeyondTheExclusion", "90000", "0", 90000, 0, 0, 0, 20000, "20 000.00"},
        // 100 000 - 20 000 = 80 000; 80 000 - 40 000 = 40 000; 0.4 x 40 000 = 16 000.
        KnownGainsCase{"LocalGainForeignLoss", "100000", "-20000", 100000, 0, 0, 20000, 16000, "16 000.00"},
        // 30 000 lies within the exclusion.
        KnownGainsCase{"WithinTheExclusion", "30000", "0", 30000, 0, 0, 0, 0, "0.00"}));

TEST_F(CgtWindowTest, AcquisitionDateDecidesTheValuationRows)
{
    frmCGTCalcIncome *w = calc();
    click(w->cmdAdd);
    typeInto(w->txtDescription, "Erf 12");
    click(w->Option4[3]);
    // 30/09/2001 is before the 01/10/2001 valuation date, so the appraised value and the
    // improvements-before row stay open. One day later they close along with their captions
    // Label1[5] and Label1[28].
    typeDate(w->dtAquired, "30092001");
    EXPECT_TRUE(w->numAppVal->isEnabled());
    EXPECT_TRUE(w->numImproveMadeBefore->isEnabled());
    typeDate(w->dtAquired, "01102001");
    EXPECT_FALSE(w->numAppVal->isEnabled());
    EXPECT_FALSE(w->Label1[5]->isEnabled());
    EXPECT_FALSE(w->numImproveMadeBefore->isEnabled());
    EXPECT_FALSE(w->Label1[28]->isEnabled());
    // A unit trust keeps its improvement rows closed whatever the date.
    click(w->Option4[0]);
    typeDate(w->dtAquired, "01011995");
    EXPECT_TRUE(w->numAppVal->isEnabled());
    EXPECT_FALSE(w->numImproveMadeBefore->isEnabled());
    EXPECT_FALSE(w->numImproveMade->isEnabled());
    EXPECT_FALSE(w->numSize->isEnabled());
    EXPECT_FALSE(w->numSB750PortDed->isEnabled());
    // A small business opens its deduction; a residence its size and residency.
    click(w->Option4[2]);
    EXPECT_TRUE(w->numSB750PortDed->isEnabled());
    EXPECT_FALSE(w->numSize->isEnabled());
    click(w->Option4[1]);
    EXPECT_TRUE(w->numSize->isEnabled());
    EXPECT_TRUE(w->numResOccPerc->isEnabled());
    EXPECT_FALSE(w->numSB750PortDed->isEnabled());
}

TEST_F(CgtWindowTest, FieldsStoreWhatTheyShow)
{
    frmCGTCalcIncome *w = calc();
    click(w->cmdAdd);
    typeInto(w->txtDescription, "Business");
    click(w->Option4[2]);
    // Typing stores the figure in the shown asset's slot at once, spaces included, and erasing
    // stores 0.
    typeInto(w->numSaleCost, "1 800 000");
    EXPECT_DOUBLE_EQ(g.gCGTSaleCost[1], 1800000);
    erase(w->numSaleCost);
    EXPECT_DOUBLE_EQ(g.gCGTSaleCost[1], 0);
    typeInto(w->numPerShare, "50");
    EXPECT_DOUBLE_EQ(g.gCGTPerShare[1], 50);
    // numPerShareAns repeats the typed percentage share.
    EXPECT_DOUBLE_EQ(w->numPerShareAns->value(), 50);
    click(w->Option5[1]);
    EXPECT_EQ(g.gCGTSBFiveDed[1], "Yes");
    // The amount counts from the next computation.
    typeInto(w->numSB750PortDed, "500000");
    EXPECT_DOUBLE_EQ(g.gCGTSB750PortDed[1], 500000);
    click(w->optLocForeign[1]);
    EXPECT_EQ(g.gCGTLocForeign[1], 2);

    // Known gains typed, not itemised: their sum is kept aside.
    typeInto(w->numAdditionalCapGain, "5000");
    typeInto(w->numAdditionalCapGainForeign, "-1000");
    EXPECT_DOUBLE_EQ(g.gAdditCapGainLocal, 5000);
    // 5 000 - 1 000.
    EXPECT_DOUBLE_EQ(g.gHiddenAdditCapGain, 4000);
}

TEST_F(CgtWindowTest, EmptiedDescriptionClosesTheAssetFields)
{
    frmCGTCalcIncome *w = calc();
    addAsset(w, "one", 3, "", "", "1", "2");
    addAsset(w, "two", 3, "", "", "1", "2");
    addAsset(w, "three", 3, "", "", "1", "2");
    // Erasing asset 3's description stores an empty text. Navigation, OK, Add, Delete and the
    // description frame stay enabled, while the known gains, Calculate, Print, the type options
    // and the sale fields close.
    erase(w->txtDescription);
    EXPECT_EQ(g.gCGTAssetDesc[3], "");
    for (QWidget *on : std::initializer_list<QWidget *>{w->cmdOk, w->cmdAdd, w->cmdBack, w->cmdForward,
                                                         w->cmdDelete, w->Frame2, w->txtDescription, w->Label1[0]})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    for (QWidget *off : std::initializer_list<QWidget *>{w->numAdditionalCapGain, w->sidbEdit1, w->cmdCalculate,
                                                          w->cmdPrint, w->Option4[0], w->numSellPrice, w->dtSale})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
}

TEST_F(CgtWindowTest, LossLimitationOverride)
{
    frmCGTCalcIncome *w = calc();
    // Acquired 1995, appraised 100 000, paid 200 000, sold for 150 000: loss limitation.
    addAsset(w, "Painting", 3, "01051995", "01062019", "200000", "150000");
    typeInto(w->numAppVal, "100000");
    click(w->cmdCalculate);
    // Loss limitation shows Text5 and numCapGainUser, and with no figure entered the gain is 0.
    EXPECT_TRUE(w->Text5->isVisibleTo(w));
    EXPECT_TRUE(w->numCapGainUser->isVisibleTo(w));
    EXPECT_DOUBLE_EQ(w->numCapGain->value(), 0);
    // The user's figure becomes the gain on the next Calculate.
    typeInto(w->numCapGainUser, "30000");
    click(w->cmdCalculate);
    EXPECT_DOUBLE_EQ(w->numCapGain->value(), 30000);

    // An asset under the 80 % rule: the override leaves with it.
    click(w->cmdAdd);
    typeInto(w->txtDescription, "Coins");
    // Coins gets a sale date and a selling price, but no acquisition date or price.
    typeDate(w->dtSale, "01062019");
    typeInto(w->numSellPrice, "1000");
    // Back shows the painting still carrying its override; Forward returns to Coins, hides the
    // override and computes 80 % of the selling price.
    click(w->cmdBack);
    EXPECT_TRUE(w->numCapGainUser->isVisibleTo(w));
    click(w->cmdForward);
    EXPECT_FALSE(w->Text5->isVisibleTo(w));
    EXPECT_FALSE(w->numCapGainUser->isVisibleTo(w));
    // 0.8 x 1 000
    EXPECT_DOUBLE_EQ(w->numCapGain->value(), 800);
    EXPECT_EQ(w->Label1[26]->text(), "(Using 80% rule method)");
}

TEST_F(CgtWindowTest, PositiveLossBroughtForwardIsDroppedOnClosing)
{
    g.gCarryOverCapGainPrev = 1000; // old data
    frmCGTCalcIncome *w = calc();
    EXPECT_DOUBLE_EQ(w->sidbEdit1->value(), 1000);
    dialogs.answer(MsgAnswer::Ok);
    // Leaving the field runs its check even with the value unchanged: it warns and keeps the 1000.
    w->sidbEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->sidbEdit1, Qt::Key_Tab);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Wrong Value");
    EXPECT_DOUBLE_EQ(g.gCarryOverCapGainPrev, 1000);
    // Leaving for OK warns once more; OK still closes the window.
    dialogs.answer(MsgAnswer::Ok);
    // OK warns a second time, then sets the positive figure to 0 and closes the window.
    click(w->cmdOk);
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_DOUBLE_EQ(g.gCarryOverCapGainPrev, 0);
    EXPECT_EQ(g.gCGTWindowOpen, 0);
}

TEST_F(CgtWindowTest, PersonalDetailsCalculateUsesTheCalculatorsTotals)
{
    // No window: the known gains alone. 0.4 x (90 000 - 40 000) = 20 000.
    g.gAdditCapGainLocal = 90000;
    // With no window open, the totals come from the stored known gains alone, and gICGT is set to
    // 1.
    RecalculateCapitalGainsTotals();
    EXPECT_DOUBLE_EQ(g.gTACapGain, 20000);
    EXPECT_DOUBLE_EQ(g.gCapGain4250, 90000);
    EXPECT_EQ(g.gICGT, 1);
}

// A stand-in for the itemise editor: an MDI child that marks itself open.
class ItemiseStub : public ChildWindow {
public:
    ItemiseStub() { setFixedSize(200, 100); }

protected:
    // Load and unload set and clear gItemiseOpen, so the test can see that an editor is open.
    void onLoad() override { g.gItemiseOpen = 1; }
    void onUnload() override { g.gItemiseOpen = 0; }
};

TEST_F(CgtWindowTest, ItemiseOpensTheEditorOnTheShownAsset)
{
    // The stub is registered under the editor's name, so the calculator's itemise buttons load it.
    registry.registerWindow<ItemiseStub>("frmItemise");
    int commits = 0;
    // The commit hook counts its calls and unloads the editor window.
    pages::SetItemiseCommit([&] {
        ++commits;
        registry.unloadWindow("frmItemise");
    });
    for (const char *d : {"a", "b", "c"}) {
        const int n = cgt::AddAsset();
        g.gCGTAssetDesc[static_cast<std::size_t>(n)] = QString::fromLatin1(d);
        g.gCGTAsset[static_cast<std::size_t>(n)] = "OA";
    }
    frmCGTCalcIncome *w = calc();
    // Back wraps from asset 1 to asset 3.
    click(w->cmdBack);
    EXPECT_EQ(w->txtDescription->text(), "c");
    ASSERT_TRUE(w->cmdItemise[0]->isEnabled());

    // An editor left open for a page is committed first.
    registry.show("frmItemise");
    settle();
    ASSERT_EQ(g.gItemiseOpen, 1);
    // Activation returned the calculator to asset 1, so a second Back is needed to reach asset 3.
    registry.show(kCalculator);
    settle();
    click(w->cmdBack);
    EXPECT_EQ(w->txtDescription->text(), "c");
    // The itemise button first commits the editor left open, bringing the count to 1, then opens a
    // fresh editor in CGTAcqCost mode for asset 3 and disables the calculator.
    click(w->cmdItemise[0]);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(g.gItemiseMode, "CGTAcqCost");
    EXPECT_EQ(g.gItemiseAsset, 3);
    ChildWindow *editor = registry.loadedWindow("frmItemise");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Itemising of Acquisition costs");
    EXPECT_EQ(editor->frameWidget()->pos(), TwipsPoint(w->leftTwips() + 280, w->topTwips() + 400));
    EXPECT_FALSE(w->isEnabled());

    // The editor's commit: 350 for asset 3, the window back on the same asset.
    g.gCGTAcquiCost[3] = 350;
    g.gCGTItemiseAcqCost(0, 3) = 1;
    g.gItemiseReturn = 1;
    registry.unloadWindow("frmItemise");
    // After the commit the calculator is enabled again and stays on asset 3.
    cgt::CostListCommitted();
    settle();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_DOUBLE_EQ(w->numAcquiCost->value(), 350);
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 3 of 3");

    // The known gains' list is the same for every asset.
    click(w->cmdItemise[4]);
    EXPECT_EQ(g.gItemiseMode, "CGTAdditCapGain");
    EXPECT_EQ(registry.loadedWindow("frmItemise")->windowTitle(),
              "Itemising of Capital Gains from Trust/s & Other Sources");
    // The hook captures locals by reference, so it is removed before they go out of scope.
    pages::SetItemiseCommit({});
}

TEST_F(CgtWindowTest, CountAheadOfTheArraysIsSafe)
{
    // Data from outside may give a count the arrays do not hold.
    RedimCGTArrays(0, false);
    // The arrays are cut to slot 0 while the count claims 3 assets.
    g.gCGTMaxNum = 3;
    frmCGTCalcIncome *w = calc();
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 3");
    // Opening grows the arrays to slots 0 to 3, and three Forwards wrap back to asset 1 without
    // reading past them.
    EXPECT_EQ(g.gCGTAsset.size(), 4u);
    click(w->cmdForward);
    click(w->cmdForward);
    click(w->cmdForward);
    EXPECT_EQ(g.gCGTCurAsset, 1);
}

// The captions of the asset column all start at one edge and are whole;
// the print options are drawn at the window's size.
TEST_F(CgtWindowTest, CaptionsKeepOneEdgeAndOneSize)
{
    frmCGTCalcIncome *w = calc();
    addAsset(w, "Holiday flat", 3, "01031990", "01062019", "100000", "1000000");
    const int edge = w->Label1[1]->x();
    // The labels are listed in their order down the asset column, and each must share Label1[1]'s
    // x.
    for (int index : {1, 3, 4, 28, 5, 6, 8, 39, 7, 9, 10, 19, 24})
        EXPECT_EQ(w->Label1[index]->x(), edge) << w->Label1[index]->text().toStdString();
    // CaptionFaults returns an empty list when every caption is shown whole.
    EXPECT_EQ(rz::testing::CaptionFaults(w), QStringList());
    click(w->cmdPrint);
    ASSERT_TRUE(w->Frame4->isVisible());
    // With Frame4 shown, the window's caption sizes are checked too, along with the frame's own
    // captions.
    EXPECT_EQ(rz::testing::CaptionSizeFaults(w), QStringList());
    EXPECT_EQ(rz::testing::CaptionFaults(w->Frame4), QStringList());
}

TEST_F(CgtWindowTest, LookAtTheWindow)
{
    frmCGTCalcIncome *w = calc();
    addAsset(w, "Holiday flat", 3, "01031990", "01062019", "100000", "1000000");
    click(w->cmdCalculate);
    // Screenshots are saved only when RZ_SHOT_DIR is set; the frame checks run either way.
    const QString out = qEnvironmentVariable("RZ_SHOT_DIR");
    if (!out.isEmpty()) w->grab().save(out + "/cgt_window.png");
    click(w->cmdPrint);
    EXPECT_TRUE(w->Frame4->isVisible());
    EXPECT_EQ(w->Frame4->y(), Twips(1200));
    if (!out.isEmpty()) w->grab().save(out + "/cgt_print_frame.png");
    click(w->cmdCancel);
    EXPECT_FALSE(w->Frame4->isVisible());
    click(w->cmdInfo[5]);
    if (!out.isEmpty()) w->grab().save(out + "/cgt_info.png");
}

} // namespace
