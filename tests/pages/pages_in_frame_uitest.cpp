// The entry pages inside the real frame: opened from its Edit/Input menu, the
// worked example typed in, the result read from the status bar and the
// summary panel as the user sees them.
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/personal_details_window.h"

#include "engine/redozozav_engine.h"
#include "pages/page_test_support.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/frm_auto_summary.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace rz::testing {
namespace {

class PagesInFrameTest : public FrameTest {
protected:
    template <class T>
    T *openFromMenu(const char *item, const char *window)
    {
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().get<T>(QString::fromLatin1(window));
    }
    QString summary(QLabel *label) const { return label->text().trimmed(); }
};

TEST_F(PagesInFrameTest, WorkedExampleShowsInTheStatusBarAndTheSummaryPanel)
{
    Calculations::ResetAssessment();
    frame->placeAndShowSummary();

    auto *personal = openFromMenu<frmPersDetails>("Page1", "frmPersDetails");
    ASSERT_NE(personal, nullptr);
    EXPECT_EQ(personal->frameWidget()->pos(), QPoint(0, 0));
    PageTest::typeInto(PageTest::byCaption(personal, "Surname"), "Smith");
    PageTest::typeInto(PageTest::byCaption(personal, "Initials"), "J");
    PageTest::click(personal->cmdOk);

    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    ASSERT_NE(income, nullptr);
    PageTest::typeInto(PageTest::byCaption(income, "Local Income"), "100000");
    PageTest::typeInto(PageTest::byCaption(income, "Taxes paid on Local Income"), "10000");
    PageTest::typeInto(PageTest::byCaption(income, "Local bank interest"), "40000");
    income->SSIndexTab1->setCurrentIndex(1);
    PageTest::settle();
    PageTest::typeInto(PageTest::byName(income, "Foreign dividends"), "9000");
    PageTest::typeInto(PageTest::byName(income, "Foreign tax credit: Foreign dividends"), "300");
    // Enter presses OK: computed and closed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    PageTest::settle();
    EXPECT_EQ(windows().loadedWindow("frmIncome"), nullptr);

    auto *deductions = openFromMenu<frmDeduct>("Page3", "frmDeduct");
    ASSERT_NE(deductions, nullptr);
    PageTest::typeInto(PageTest::byCaption(deductions, "Donations"), "20000");
    PageTest::click(deductions->cmdCalculate);

    // Worked by hand: total income 120 200, donations allowed 12 020,
    // taxable 108 180, tax 19 472.40, taxes paid 10 300, payable 9 172.40.
    EXPECT_EQ(frame->statusPanel(2)->text(), "J Smith ");
    EXPECT_TRUE(frame->statusPanel(2)->isVisible());
    EXPECT_EQ(frame->statusPanel(3)->text(), "Due by you  R:");
    EXPECT_EQ(frame->statusPanel(4)->text(), " 9 172.40");
    EXPECT_TRUE(frame->statusPanel(4)->isVisible());

    auto *panel = windows().get<frmAutoSummary>("frmAutoSummary");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(summary(panel->Label2(0)), "120 200.00");
    EXPECT_EQ(summary(panel->Label2(1)), "20 000.00");
    EXPECT_EQ(summary(panel->Label2(2)), "12 020.00");
    EXPECT_EQ(summary(panel->Label2(3)), "108 180.00");
    EXPECT_EQ(summary(panel->Label2(4)), "19 472.40");
    EXPECT_EQ(summary(panel->Label3(2)), "19 472.40");
    EXPECT_EQ(summary(panel->Label3(4)), "19 472.40");
    EXPECT_EQ(summary(panel->Label3(5)), "10 300.00");
    EXPECT_EQ(panel->Label1(15)->text(), "Due by you");
    EXPECT_EQ(panel->Label1(6)->text(), "Tax paid");
    EXPECT_EQ(summary(panel->Label3(6)), "9 172.40");
    EXPECT_EQ(summary(panel->Label4(2)), "18.000%");
    EXPECT_EQ(g.gDataChanged, 1);
}

} // namespace
} // namespace rz::testing
