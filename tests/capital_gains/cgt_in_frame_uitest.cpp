// The capital-gains calculator inside the real frame, as a new user meets it:
// Income Details, "Cap. Gain/Loss, Other ...", "C.G.T. Calculator", one asset
// typed in, OK, the figures on the page and in the summary panel, and Exit
// asking the save question for the change.
#include "capital_gains/ui/cgt_window.h"

#include "engine/redozozav_engine.h"
#include "engine/schema/make_new_db.h"
#include "itemise/ui/itemise_window.h"
#include "pages/page_test_support.h"
#include "pages/ui/income_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "shell/file_command_hooks.h"
#include "shell/ui/file_command_windows.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/frm_auto_summary.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace rz::testing {
namespace {

class CgtInFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        ASSERT_EQ(MAKENEWDB(g.gMainDbPath), 0);
        InstallFileCommands(*frame);
        frame->refreshAvailability();
    }
    void TearDown() override
    {
        SetFileCommandHooks({});
        FrameTest::TearDown();
    }
};

void TypeDate(DateEdit *edit, const QString &digits)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, digits);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

TEST_F(CgtInFrameTest, NewUserRoadFromIncomeDetails)
{
    Calculations::ResetAssessment();
    frame->placeAndShowSummary();
    frame->item(QStringLiteral("Page2"))->trigger();
    PageTest::settle();
    auto *income = windows().get<frmIncome>(QStringLiteral("frmIncome"));
    ASSERT_NE(income, nullptr);
    income->SSIndexTab1->setCurrentIndex(2);
    PageTest::settle();
    EXPECT_EQ(income->SSIndexTab1->tabText(2), "Cap. Gain/Loss, Other ...");
    QPushButton *open = income->cmdItemise[10];
    ASSERT_TRUE(open->isEnabled());
    g.gDataChanged = 0;
    PageTest::click(open);

    auto *w = qobject_cast<frmCGTCalcIncome *>(windows().loadedWindow(QStringLiteral("frmCGTCalcIncome")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->frameWidget()->isVisible());
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 0 of 0");
    EXPECT_EQ(g.gDataChanged, 0);

    PageTest::click(w->cmdAdd);
    PageTest::typeInto(w->txtDescription, "Holiday flat");
    PageTest::click(w->Option4[3]);
    TypeDate(w->dtAquired, "01031990");
    TypeDate(w->dtSale, "01062019");
    PageTest::typeInto(PageTest::byCaption(w, "Original purchase price"), "100000");
    PageTest::typeInto(PageTest::byCaption(w, "Selling price"), "1000000");
    PageTest::click(w->cmdCalculate);
    // Worked example: deemed 460 000, gain 540 000 by time apportionment.
    EXPECT_DOUBLE_EQ(w->numDeemVal->value(), 460000);
    EXPECT_DOUBLE_EQ(w->numCapGain->value(), 540000);
    EXPECT_EQ(w->Label1[26]->text(), "(Using time apportioned method)");
    PageTest::click(w->cmdOk);

    // 540 000 - 40 000 = 500 000; 0.4 x 500 000 = 200 000 taxable.
    EXPECT_EQ(windows().loadedWindow(QStringLiteral("frmCGTCalcIncome")), nullptr);
    EXPECT_DOUBLE_EQ(income->num4250CapGain->value(), 540000);
    EXPECT_DOUBLE_EQ(income->numQYCGTTotal->value(), 200000);
    auto *panel = windows().get<frmAutoSummary>(QStringLiteral("frmAutoSummary"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Label2(0)->text().trimmed(), "200 000.00");
    EXPECT_EQ(panel->Label2(3)->text().trimmed(), "200 000.00");

    // The change asks to be saved on Exit; Cancel keeps the program open.
    EXPECT_EQ(g.gDataChanged, 1);
    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogs.messageTitles(), (QStringList{"EXIT ?", "CLOSE ?"}));
}

TEST_F(CgtInFrameTest, ItemisedAcquisitionCostsComeBackIntoTheAsset)
{
    Calculations::ResetAssessment();
    frame->item(QStringLiteral("Page2"))->trigger();
    PageTest::settle();
    auto *income = windows().get<frmIncome>(QStringLiteral("frmIncome"));
    ASSERT_NE(income, nullptr);
    income->SSIndexTab1->setCurrentIndex(2);
    PageTest::settle();
    PageTest::click(income->cmdItemise[10]);
    auto *w = qobject_cast<frmCGTCalcIncome *>(windows().loadedWindow(QStringLiteral("frmCGTCalcIncome")));
    ASSERT_NE(w, nullptr);
    PageTest::click(w->cmdAdd);
    PageTest::typeInto(w->txtDescription, "Holiday flat");
    PageTest::click(w->Option4[3]);
    TypeDate(w->dtAquired, "01031990");
    TypeDate(w->dtSale, "01062019");
    PageTest::typeInto(PageTest::byCaption(w, "Original purchase price"), "100000");
    PageTest::typeInto(PageTest::byCaption(w, "Selling price"), "1000000");

    ASSERT_TRUE(w->cmdItemise[0]->isEnabled());
    PageTest::click(w->cmdItemise[0]);
    auto *list = qobject_cast<itemise::frmItemise *>(windows().loadedWindow(QStringLiteral("frmItemise")));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(w->isEnabled());
    for (QChar c : QStringLiteral("Transfer duty")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    PageTest::settle();
    for (QChar c : QStringLiteral("5000")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    PageTest::click(list->cmdOKItemise);

    // The list's total is the asset's acquisition cost, and the gain is
    // worked again with it: base cost 100 000 + 5 000 = 105 000; time
    // apportioned with 12 years before and 18 after 1 October 2001,
    // 105 000 + (1 000 000 - 105 000) x 12 / 30 = 463 000 deemed,
    // 1 000 000 - 463 000 = 537 000 gain.
    EXPECT_EQ(windows().loadedWindow(QStringLiteral("frmItemise")), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_DOUBLE_EQ(g.gCGTAcquiCost[1], 5000);
    EXPECT_DOUBLE_EQ(w->numAcquiCost->value(), 5000);
    EXPECT_DOUBLE_EQ(w->numDeemVal->value(), 463000);
    EXPECT_DOUBLE_EQ(w->numCapGain->value(), 537000);
}

} // namespace
} // namespace rz::testing
