// The calculators' spin buttons by keys (Inflation's, Daily Balance's and
// Nominal to Effective's): Up and Down in a figure step
// it (what was typed taken first, a refused figure not stepped), each spin
// button is one Tab stop of its own where Up and Down step too, and the
// focus stays where the key was pressed. Typed by Qt's test keys, and under
// a real X display by xdotool.
#include "app/keys_frame_fixture.h"
#include "app/typed_keys.h"

#include "calculators/ui/frm_day_bal.h"
#include "calculators/ui/frm_inflation.h"
#include "calculators/ui/frm_nom_effec.h"
#include "engine/assessment_variables.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/spin_button.h"

#include <QPushButton>

namespace rz::testing {
namespace {

class InflationSpinKeys : public KeysFrameTest, public ::testing::WithParamInterface<Typing> {
protected:
    void key(const char *name, Qt::Key qt) { PressKey(GetParam(), name, qt, frame.get()); }
    // A figure typed key by key (digits, "." and "-").
    void typeFigure(const QString &figure)
    {
        for (QChar c : figure) {
            const QByteArray name = c == '.' ? QByteArray("period") : c == '-' ? QByteArray("minus") : QByteArray(1, c.toLatin1());
            const Qt::Key qt = c == '.' ? Qt::Key_Period : c == '-' ? Qt::Key_Minus : Qt::Key(c.unicode());
            key(name.constData(), qt);
        }
    }
};

TEST_P(InflationSpinKeys, UpAndDownStepTheFigureAndTabReachesEachSpinButtonOnce)
{
    if (GetParam() == Typing::Xdotool && !XdotoolTypes()) GTEST_SKIP() << "typed by xdotool under a real X display only";
    auto *w = open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->numPresCost->hasFocus());
    typeFigure("1000");

    key("Tab", Qt::Key_Tab);
    ASSERT_TRUE(w->numPeriod->hasFocus());
    typeFigure("10");
    key("Up", Qt::Key_Up); // 10 taken, then one year more
    EXPECT_EQ(g.gInflaPeriod, 11);
    EXPECT_EQ(w->numPeriod->value(), 11);
    EXPECT_TRUE(w->numPeriod->hasFocus()) << "the focus stays in the figure";
    key("Down", Qt::Key_Down);
    key("Down", Qt::Key_Down);
    EXPECT_EQ(g.gInflaPeriod, 9);

    // The spin button: one stop for both arrows.
    key("Tab", Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->spPeriod);
    key("Up", Qt::Key_Up);
    EXPECT_EQ(g.gInflaPeriod, 10);
    EXPECT_EQ(QApplication::focusWidget(), w->spPeriod);

    key("Tab", Qt::Key_Tab);
    ASSERT_TRUE(w->numInflaRate->hasFocus());
    typeFigure("5");
    key("Down", Qt::Key_Down); // 5 - 0.25
    EXPECT_EQ(g.gInflaRate, 4.75);
    key("Tab", Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->spInflation);
    key("Up", Qt::Key_Up);
    key("Up", Qt::Key_Up);
    EXPECT_EQ(g.gInflaRate, 5.25);
    // Each step computes: 1 000 over 10 years at 5.25 % costs
    // 1 000 × 1.0525^10 = 1 668.10, and buys 1 000 / 1.0525^10 = 599.49.
    EXPECT_NEAR(g.gInflaFutureCost, 1668.10, 0.005);
    EXPECT_NEAR(g.gInflaBuyingPower, 599.49, 0.005);
    key("Tab", Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOk);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
}

TEST_P(InflationSpinKeys, ARefusedFigureIsToldOnceAndNotStepped)
{
    if (GetParam() == Typing::Xdotool && !XdotoolTypes()) GTEST_SKIP() << "typed by xdotool under a real X display only";
    auto *w = open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
    ASSERT_NE(w, nullptr);
    key("Tab", Qt::Key_Tab);
    ASSERT_TRUE(w->numPeriod->hasFocus());
    typeFigure("41");
    key("Up", Qt::Key_Up);
    settleBoxes();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"The maximum period allowed 40 years"});
    EXPECT_EQ(g.gInflaPeriod, 0);
    EXPECT_EQ(w->numPeriod->text(), "41");
    EXPECT_TRUE(w->numPeriod->hasFocus());
}

// The other windows' rate spin buttons step as Inflation's do: Up in the
// rate typed, then Tab to the spin button and Down there; the date's spin
// button of Daily Balance is one Tab stop of its own between its date and
// the rate.
TEST_P(InflationSpinKeys, TheOtherCalculatorsRatesStepByKeysToo)
{
    if (GetParam() == Typing::Xdotool && !XdotoolTypes()) GTEST_SKIP() << "typed by xdotool under a real X display only";
    auto *nominal = open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
    ASSERT_NE(nominal, nullptr);
    nominal->numNomRate->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(nominal->numNomRate->hasFocus());
    typeFigure("10");
    key("Up", Qt::Key_Up); // 10 taken, then a quarter more
    EXPECT_EQ(g.gNomRate, 10.25);
    EXPECT_TRUE(nominal->numNomRate->hasFocus());
    key("Tab", Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), nominal->spRate);
    key("Down", Qt::Key_Down);
    key("Down", Qt::Key_Down);
    EXPECT_EQ(g.gNomRate, 9.75);
    EXPECT_EQ(QApplication::focusWidget(), nominal->spRate);

    auto *daily = open<calculators::frmDayBal>("mnuDailyBal1", "frmDayBal");
    ASSERT_NE(daily, nullptr);
    daily->dtEndDate->setFocus();
    QApplication::processEvents();
    key("Tab", Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), daily->spDate);
    key("Tab", Qt::Key_Tab);
    ASSERT_TRUE(daily->numIntRate->hasFocus());
    typeFigure("8");
    key("Up", Qt::Key_Up);
    EXPECT_FLOAT_EQ(g.gDayBalIntRate, 8.25F);
    key("Tab", Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), daily->spRate);
    key("Down", Qt::Key_Down);
    EXPECT_FLOAT_EQ(g.gDayBalIntRate, 8.0F);
    key("Tab", Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), daily->cmdOk);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothTypings, InflationSpinKeys, ::testing::Values(Typing::QtTest, Typing::Xdotool),
                         [](const ::testing::TestParamInfo<Typing> &info) {
                             return std::string(info.param == Typing::Xdotool ? "Xdotool" : "QtTest");
                         });

} // namespace
} // namespace rz::testing
