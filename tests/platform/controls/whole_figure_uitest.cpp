// Figures drawn whole by the shared boxes: an edit or a label box narrower
// than its figure draws it smaller instead of cutting its front, and is back
// in its own font once the figure fits; a grid cell is never elided and a
// column widens into the room its neighbours leave.
#include "platform/controls/date_edit.h"
#include "platform/controls/label_box.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/whole_cell_delegate.h"
#include "support/drawn_text.h"
#include "support/focus_host.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <limits>

using namespace rz;
using rz::testing::DrawnWhole;

namespace {

// A box as the windows place them: fixed in a window, no layout.
struct Placed {
    QWidget window;
    template <class W> W *box(W *control, int width)
    {
        control->setParent(&window);
        control->setGeometry(10, 10, width, 22);
        window.resize(width + 20, 42);
        window.show();
        return control;
    }
};

struct FigureCase {
    double value;
    int decimals;
    int width; // pixels
    const char *shown;
};
std::ostream &operator<<(std::ostream &os, const FigureCase &c)
{
    return os << c.shown << " in " << c.width << " px";
}

class NumericEditDrawnWhole : public ::testing::TestWithParam<FigureCase> {};

TEST_P(NumericEditDrawnWhole, NarrowerThanItsFigureItDrawsItSmallerWithItsSign)
{
    const FigureCase &c = GetParam();
    Placed placed;
    auto *edit = placed.box(new NumericEdit, c.width);
    edit->setDecimals(c.decimals);
    const QFont own = edit->font();
    const QSize hint = edit->sizeHint();
    edit->setValue(c.value);
    EXPECT_EQ(edit->displayText().trimmed(), QString(c.shown));
    edit->grab();
    EXPECT_LT(edit->font().pointSizeF(), own.pointSizeF());
    EXPECT_TRUE(DrawnWhole(edit));
    // A layout sees the same box whatever it draws in.
    EXPECT_EQ(edit->sizeHint(), hint);

    edit->setValue(12.5);
    edit->grab();
    EXPECT_EQ(edit->font().toString(), own.toString());
    EXPECT_TRUE(DrawnWhole(edit));
}

INSTANTIATE_TEST_SUITE_P(Figures, NumericEditDrawnWhole,
                         ::testing::Values(FigureCase{-999999998.0, 2, 90, "-999 999 998.00"},
                                           FigureCase{44860296.30, 2, 60, "44 860 296.30"},
                                           FigureCase{99999999999.0, 2, 90, "99 999 999 999.00"},
                                           FigureCase{-2147483648.0, 0, 60, "-2 147 483 648"}));

TEST(NumericEditDrawnWhole, WhileTypingTheWholeFigureStaysInSight)
{
    FocusHost host;
    auto *edit = host.place(new NumericEdit);
    edit->setFixedWidth(70);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "-99999999999");
    EXPECT_TRUE(DrawnWhole(edit));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->value(), -99999999999.0);
    EXPECT_TRUE(DrawnWhole(edit));
}

TEST(LongEditDrawnWhole, TheMostNegativeLongIsDrawnWhole)
{
    Placed placed;
    auto *edit = placed.box(new LongEdit, 50);
    edit->setLongValue(std::numeric_limits<qint32>::min());
    EXPECT_TRUE(DrawnWhole(edit));
}

TEST(DateEditDrawnWhole, ADateInANarrowEditIsDrawnWhole)
{
    Placed placed;
    auto *edit = placed.box(new DateEdit, 40);
    edit->setDate(QDate(2019, 12, 31));
    EXPECT_TRUE(DrawnWhole(edit));
}

TEST(LabelBoxDrawnWhole, AValueOrATextWiderThanTheBoxIsDrawnWholeAndTheOwnFontComesBack)
{
    Placed placed;
    auto *box = placed.box(new LabelBox, 80);
    const QFont own = box->font();
    box->setValue(-999999998.0);
    EXPECT_EQ(box->text(), "-999 999 998.00");
    EXPECT_TRUE(DrawnWhole(box));
    box->setText("Amount too large to display");
    EXPECT_TRUE(DrawnWhole(box));
    box->setValue(7);
    box->grab();
    EXPECT_EQ(box->font().toString(), own.toString());
    EXPECT_TRUE(DrawnWhole(box));
}

TEST(LabelBoxDrawnWhole, AFontSetOnTheBoxIsItsOwnFromThenOn)
{
    Placed placed;
    auto *box = placed.box(new LabelBox, 60);
    box->setValue(-999999998.0);
    EXPECT_TRUE(DrawnWhole(box));
    QFont bold = box->font();
    bold.setBold(true);
    bold.setPointSizeF(12);
    box->setFont(bold);
    box->setValue(1);
    box->grab();
    EXPECT_EQ(box->font().toString(), bold.toString());
    EXPECT_TRUE(DrawnWhole(box));
}

// A grid with a narrow figure column and a wide text column, as the lists
// and calculators have them.
class WholeCellGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setItemDelegate(new WholeCellDelegate(&grid));
        grid.setColumnCount(2);
        grid.setRowCount(2);
        grid.verticalHeader()->hide();
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setHorizontalHeaderLabels({"Source", "Amount"});
        set(0, 0, "Bank");
        set(0, 1, "1 000 055 123.45");
        set(1, 0, "Employer");
        set(1, 1, "-999 999 998.00");
        grid.resize(260, 120);
        grid.show();
        QApplication::processEvents();
    }
    void set(int r, int c, const QString &text)
    {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(c == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        grid.setItem(r, c, item);
    }
    QFont drawnFont(int r, int c) { return rz::testing::CellDrawnFont(&grid, grid.model()->index(r, c)); }
    QTableWidget grid;
};

TEST_F(WholeCellGrid, ACellNarrowerThanItsFigureIsDrawnSmallerNeverElided)
{
    grid.setColumnWidth(0, 160);
    grid.setColumnWidth(1, 75);
    for (int r = 0; r < 2; ++r) {
        EXPECT_LT(drawnFont(r, 1).pointSizeF(), grid.font().pointSizeF());
        EXPECT_TRUE(DrawnWhole(&grid, grid.model()->index(r, 1), drawnFont(r, 1))) << r;
    }
    EXPECT_EQ(drawnFont(0, 0), grid.font());
}

// A year padded with blanks, as the income-from-shares table shows it, in
// a column with room for its digits but not for the blanks: the blanks go,
// the digits keep the grid's font.
TEST_F(WholeCellGrid, BlanksPaddingACellNeverMakeItsTextSmaller)
{
    auto *item = new QTableWidgetItem(QStringLiteral("     10    "));
    item->setTextAlignment(Qt::AlignCenter);
    grid.setItem(0, 0, item);
    const int digits = QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("10"));
    grid.setColumnWidth(0, digits + 16);
    QApplication::processEvents();
    EXPECT_EQ(drawnFont(0, 0), grid.font());
    EXPECT_TRUE(DrawnWhole(&grid, grid.model()->index(0, 0), drawnFont(0, 0)));
}

TEST_F(WholeCellGrid, AColumnWidensIntoTheRoomItsNeighbourLeaves)
{
    FitColumnsToCells(&grid, {180, 50});
    const int total = grid.columnWidth(0) + grid.columnWidth(1);
    EXPECT_GT(grid.columnWidth(1), 50);
    EXPECT_LE(total, grid.viewport()->width());
    EXPECT_GE(grid.columnWidth(0), WidestCell(&grid, 0));
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(drawnFont(r, 1), grid.font()) << r;
        EXPECT_TRUE(DrawnWhole(&grid, grid.model()->index(r, 1), drawnFont(r, 1))) << r;
    }
    // Smaller figures: back to the designed widths.
    set(0, 1, "1.00");
    set(1, 1, "2.00");
    FitColumnsToCells(&grid, {180, 50});
    EXPECT_EQ(grid.columnWidth(0), 180);
    EXPECT_EQ(grid.columnWidth(1), 50);
}

} // namespace
