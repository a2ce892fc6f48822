// A screen reader or a voice tool sets a field's text through the
// accessibility interface (EditableText, or the value written), which never
// sends a key: the figure counts as typed all the same. It is taken when the
// field is left or a command runs, checked, and refused with its message;
// while a message is up, text set in a field outside it goes nowhere.
#include "app/keys_frame_fixture.h"

#include "calculators/ui/frm_inflation.h"
#include "engine/assessment_variables.h"
#include "platform/controls/numeric_edit.h"
#include "support/real_message_boxes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <tuple>

namespace rz::testing {
namespace {

// The ways a reader's tool sets a text: SetTextContents (the whole text
// replaced), the value written, and the old text deleted before the new is
// inserted.
enum class Road { ReplaceWhole, ValueWritten, DeleteThenInsert };
struct RoadCase {
    const char *name;
    Road road;
};
std::ostream &operator<<(std::ostream &os, const RoadCase &r) { return os << r.name; }
const RoadCase kRoads[] = {
    {"ReplaceWhole", Road::ReplaceWhole},
    {"ValueWritten", Road::ValueWritten},
    {"DeleteThenInsert", Road::DeleteThenInsert},
};

void setThrough(Road road, QWidget *field, const QString &text)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    const int count = iface->textInterface()->characterCount();
    switch (road) {
    case Road::ReplaceWhole:
        editable->replaceText(0, count, text);
        break;
    case Road::ValueWritten:
        iface->setText(QAccessible::Value, text);
        break;
    case Road::DeleteThenInsert:
        editable->deleteText(0, count);
        editable->insertText(0, text);
        break;
    }
    // The call is answered before the focus moves into the field; the
    // reader's next call comes once the program has gone on.
    PageTest::settle();
}

// A reader's press of a button.
void pressThrough(QWidget *button)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class TextSetThroughAccessibility : public KeysFrameTest {
protected:
    calculators::frmInflation *inflation()
    {
        return open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
    }
};

class InflationByReader : public TextSetThroughAccessibility, public ::testing::WithParamInterface<RoadCase> {};

// 1 000 over 10 years at 5%: 1 000 × 1.05^10 = 1 628.89 in future cost, and
// 1 000 × (100/105)^10 = 613.91 in buying power.
TEST_P(InflationByReader, ComputesFromTheFiguresSet)
{
    const Road road = GetParam().road;
    calculators::frmInflation *w = inflation();
    ASSERT_NE(w, nullptr);
    RealMessageBoxes boxes;

    setThrough(road, w->numPresCost, "1000");
    setThrough(road, w->numPeriod, "10");
    EXPECT_EQ(g.gInflaPresCost, 1000) << "taken when the field was left";
    setThrough(road, w->numInflaRate, "5");
    EXPECT_EQ(g.gInflaPeriod, 10) << "taken when the field was left";
    pressThrough(w->cmdCalculate);
    settleBoxes();

    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_EQ(g.gInflaRate, 5) << "taken by the command";
    EXPECT_NEAR(g.gInflaFutureCost, 1628.89, 0.005);
    EXPECT_NEAR(g.gInflaBuyingPower, 613.91, 0.005);
    EXPECT_EQ(w->numAns1->text().trimmed(), "1 629");
    EXPECT_EQ(w->numAns2->text().trimmed(), "614");
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, InflationByReader, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<RoadCase> &info) { return std::string(info.param.name); });

// A figure beyond its field's limit, set and then met by a command.
struct Refusal {
    const char *name;
    NumericEdit *calculators::frmInflation::*field;
    const char *text;
    const char *message;
};
std::ostream &operator<<(std::ostream &os, const Refusal &r) { return os << r.name; }
const Refusal kRefusals[] = {
    {"PeriodOverForty", &calculators::frmInflation::numPeriod, "41", "The maximum period allowed 40 years"},
    {"RateOverForty", &calculators::frmInflation::numInflaRate, "40.5",
     "The range of the Inflation Rate is between -5% and 40%"},
    {"RateUnderMinusFive", &calculators::frmInflation::numInflaRate, "-6",
     "The range of the Inflation Rate is between -5% and 40%"},
    {"PresentCostOverTwelveDigits", &calculators::frmInflation::numPresCost, "1000000000000",
     "Only a value between 0 and 999 999 999 999 can be accepted!"},
};

class RefusedFromReader : public TextSetThroughAccessibility,
                          public ::testing::WithParamInterface<std::tuple<Refusal, RoadCase>> {};

TEST_P(RefusedFromReader, IsToldOnceAndNotComputed)
{
    const auto &[refusal, road] = GetParam();
    calculators::frmInflation *w = inflation();
    ASSERT_NE(w, nullptr);
    RealMessageBoxes boxes;
    NumericEdit *field = w->*refusal.field;
    const double before = field->value();

    setThrough(road.road, field, refusal.text);
    pressThrough(w->cmdCalculate);
    settleBoxes();

    EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(refusal.message)});
    EXPECT_EQ(field->value(), before) << "the refused figure was not taken";
    EXPECT_EQ(QApplication::focusWidget(), field) << "the user is given the figure to correct";
    EXPECT_EQ(field->text(), QString::fromLatin1(refusal.text)) << "the figure stays as set, to correct";
    EXPECT_EQ(g.gInflaFutureCost, 0) << "nothing computed";

    // Leaving the field by a text set elsewhere tells it again, once.
    boxes.texts.clear();
    setThrough(Road::ReplaceWhole, field == w->numPresCost ? w->numPeriod : w->numPresCost, "7");
    settleBoxes();
    EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(refusal.message)});
    EXPECT_EQ(QApplication::focusWidget(), field);
}

INSTANTIATE_TEST_SUITE_P(EveryLimit, RefusedFromReader,
                         ::testing::Combine(::testing::ValuesIn(kRefusals), ::testing::ValuesIn(kRoads)),
                         [](const ::testing::TestParamInfo<std::tuple<Refusal, RoadCase>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class HeldUnderAMessage : public TextSetThroughAccessibility, public ::testing::WithParamInterface<RoadCase> {};

// The refusal of one field is up; the reader sets another field's text and
// the field being corrected's: neither changes, as a key could not reach them.
TEST_P(HeldUnderAMessage, TextSetOutsideTheMessageGoesNowhere)
{
    const Road road = GetParam().road;
    calculators::frmInflation *w = inflation();
    ASSERT_NE(w, nullptr);
    BoxesWithSomethingUnder boxes;
    setThrough(road, w->numPeriod, "41");
    const QString presentCost = w->numPresCost->text();
    boxes.whileUp = [&] {
        setThrough(road, w->numPresCost, "5000");
        setThrough(road, w->numPeriod, "12");
    };
    pressThrough(w->cmdCalculate);
    settleBoxes();

    EXPECT_TRUE(boxes.ranWhileUp);
    EXPECT_EQ(boxes.texts, QStringList{"The maximum period allowed 40 years"});
    EXPECT_EQ(w->numPresCost->text(), presentCost);
    EXPECT_EQ(g.gInflaPresCost, 0);
    EXPECT_EQ(w->numPeriod->text(), "41");
    EXPECT_EQ(QApplication::focusWidget(), w->numPeriod);
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, HeldUnderAMessage, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<RoadCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
