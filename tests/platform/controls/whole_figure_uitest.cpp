// Figures drawn whole by the shared boxes: an edit or a label box narrower
// than its figure draws it smaller instead of cutting its front, never below
// reading size, and is back in its own font once the figure fits; a grid
// cell is never elided and a column widens into the room its neighbours
// leave; a column of boxes is widened into the room beside it and drawn at
// one size.
#include "platform/controls/date_edit.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/label_box.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/whole_cell_delegate.h"
#include "platform/controls/whole_figure.h"
#include "support/drawn_text.h"
#include "support/focus_host.h"

#include <QHBoxLayout>
#include <QLabel>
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
    double share; // of its own size at which the box holds the figure
    const char *shown;
};
std::ostream &operator<<(std::ostream &os, const FigureCase &c)
{
    return os << c.shown << " at " << c.share << " of its size";
}

// The width of an edit that holds `text` whole at `share` of its own font.
int WidthFor(QLineEdit *edit, const QString &text, double share)
{
    return LineEditWidthFor(*edit, text, ScaledFont(edit->font(), share));
}

class NumericEditDrawnWhole : public ::testing::TestWithParam<FigureCase> {};

TEST_P(NumericEditDrawnWhole, NarrowerThanItsFigureItDrawsItSmallerWithItsSign)
{
    const FigureCase &c = GetParam();
    Placed placed;
    auto *edit = placed.box(new NumericEdit, 60);
    placed.box(edit, WidthFor(edit, c.shown, c.share));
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
                         ::testing::Values(FigureCase{-999999998.0, 2, 0.95, "-999 999 998.00"},
                                           FigureCase{44860296.30, 2, 0.9, "44 860 296.30"},
                                           FigureCase{99999999999.0, 2, 0.85, "99 999 999 999.00"},
                                           FigureCase{-2147483648.0, 0, 0.9, "-2 147 483 648"}));

// A box too narrow even at reading size: the figure stays at reading size,
// shows its front (its sign and leading digits) and its whole value as a tip.
TEST(NumericEditDrawnWhole, TooNarrowEvenAtReadingSizeItShowsItsFrontAndTheWholeFigureAsATip)
{
    Placed placed;
    auto *edit = placed.box(new NumericEdit, 60);
    edit->setDecimals(0);
    const QFont own = edit->font();
    edit->setToolTip("Maximum 12 Characters");
    edit->setValue(-2147483648.0);
    edit->grab();
    EXPECT_EQ(FontSize(edit->font()), FontSize(ReadingFloor(own)));
    EXPECT_GE(DigitHeight(edit->font()), std::min(7, DigitHeight(own)));
    EXPECT_GE(FontSize(edit->font()), 0.8 * FontSize(own) - 1e-9);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(edit->toolTip(), "-2 147 483 648");
    // A figure that fits gives the box its own tip back.
    edit->setValue(5);
    edit->grab();
    EXPECT_EQ(edit->toolTip(), "Maximum 12 Characters");
}

// A scaled figure shows its whole value as a tip too.
TEST(NumericEditDrawnWhole, AScaledFigureShowsItsWholeValueAsATip)
{
    Placed placed;
    auto *edit = placed.box(new NumericEdit, 60);
    placed.box(edit, WidthFor(edit, "-999 999 998.00", 0.9));
    edit->setValue(-999999998.0);
    edit->grab();
    EXPECT_EQ(edit->toolTip(), "-999 999 998.00");
    edit->setValue(1);
    edit->grab();
    EXPECT_EQ(edit->toolTip(), "");
}

// A text typed and refused stays in the box at reading size: scrolled, with
// the whole text as a tip.
TEST(NumericEditDrawnWhole, ATextLeftAfterARefusalIsDrawnAtReadingSize)
{
    FocusHost host;
    auto *edit = host.place(new NumericEdit);
    edit->setFixedWidth(70);
    edit->setRange(0, 99999999);
    edit->setUnitPrefix("");
    const QFont own = edit->font();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "12345678901234567890");
    // The refusal's message is answered by the platform's seam in tests.
    QTest::keyClick(edit, Qt::Key_Tab);
    edit->grab();
    EXPECT_GE(FontSize(edit->font()), FontSize(ReadingFloor(own)) - 1e-9);
    EXPECT_EQ(edit->toolTip(), edit->displayText().trimmed());
}

TEST(NumericEditDrawnWhole, WhileTypingTheWholeFigureStaysInSight)
{
    FocusHost host;
    auto *edit = host.place(new NumericEdit);
    edit->setFixedWidth(WidthFor(edit, "-99 999 999 999.00", 0.85));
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
    placed.box(edit, WidthFor(edit, "-2 147 483 648", 0.9));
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
    placed.box(box, LabelWidthFor(*box, "-999 999 998.00", ScaledFont(own, 0.85)));
    box->setValue(-999999998.0);
    EXPECT_EQ(box->text(), "-999 999 998.00");
    EXPECT_TRUE(DrawnWhole(box));
    box->setText("R 99 999 998.00");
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
    placed.box(box, LabelWidthFor(*box, "-999 999 998.00", ScaledFont(box->font(), 0.9)));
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
    grid.setColumnWidth(0, 100);
    // Room for the widest figure at 90 % of its size.
    const int margins = WidestCell(&grid, 1) - QFontMetrics(grid.font()).horizontalAdvance("1 000 055 123.45");
    grid.setColumnWidth(1, margins + QFontMetrics(ScaledFont(grid.font(), 0.9)).horizontalAdvance("1 000 055 123.45"));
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
    // Smaller figures: back to the designed widths, as far as the headings
    // allow ("Amount" needs more than 50 pixels with the style's margins).
    set(0, 1, "1.00");
    set(1, 1, "2.00");
    FitColumnsToCells(&grid, {180, 50});
    EXPECT_EQ(grid.columnWidth(0), 180);
    EXPECT_EQ(grid.columnWidth(1), std::max(50, grid.horizontalHeader()->sectionSizeHint(1)));
}

// A label box too narrow even at reading size shows the front of its figure.
TEST(LabelBoxDrawnWhole, TooNarrowEvenAtReadingSizeItShowsItsFront)
{
    Placed placed;
    auto *box = placed.box(new LabelBox, 50);
    box->setValue(-999999998.0);
    box->grab();
    EXPECT_TRUE(box->alignment() & Qt::AlignLeft);
    EXPECT_EQ(box->toolTip(), "-999 999 998.00");
    box->setValue(7);
    box->grab();
    EXPECT_TRUE(box->alignment() & Qt::AlignRight);
    EXPECT_EQ(box->toolTip(), "");
}

// A box that inherits a page's smaller font comes back to the page's size
// once its figure fits again, a style sheet on it or not.
TEST(NumericEditDrawnWhole, AfterAScaledFigureTheInheritedPageFontComesBack)
{
    Placed placed;
    QFont pageFont = placed.window.font();
    pageFont.setPointSizeF(pageFont.pointSizeF() - 1);
    placed.window.setFont(pageFont);
    auto *edit = placed.box(new NumericEdit, 60);
    edit->setStyleSheet("background-color: #FFFF80;");
    placed.box(edit, WidthFor(edit, "-999 999 998.00", 0.9));
    edit->setValue(-999999998.0);
    edit->grab();
    ASSERT_LT(FontSize(edit->font()), FontSize(pageFont));
    edit->setValue(1234);
    edit->grab();
    EXPECT_EQ(FontSize(edit->font()), FontSize(pageFont));
}

// Boxes stacked in a column, as the windows place them: captions on the
// left, the boxes right-aligned at one edge.
class FigureColumnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 120);
        for (int i = 0; i < 3; ++i) {
            auto *caption = new QLabel(QStringLiteral("Caption %1").arg(i), &window);
            caption->setGeometry(10, 10 + 30 * i, 250, 22);
            auto *edit = new NumericEdit(&window);
            edit->setGeometry(260, 10 + 30 * i, 90, 22);
            caption->setBuddy(edit);
            captions.append(caption);
            edits.append(edit);
        }
        window.show();
        QApplication::processEvents();
    }
    void grabAll()
    {
        for (NumericEdit *e : edits) e->grab();
        for (NumericEdit *e : edits) e->grab();
    }
    QWidget window;
    QList<QLabel *> captions;
    QList<NumericEdit *> edits;
};

TEST_F(FigureColumnTest, AColumnThatHoldsItsFiguresKeepsItsPlaces)
{
    QList<ColumnBox> boxes;
    for (NumericEdit *e : edits) boxes.append({e, "1 234.00"});
    LayOutFigureColumn(boxes);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(edits[i]->geometry(), QRect(260, 10 + 30 * i, 90, 22)) << i;
        EXPECT_EQ(captions[i]->width(), 250) << i;
    }
}

TEST_F(FigureColumnTest, AColumnIsWidenedTogetherIntoTheCaptionsRoomKeepingItsRightEdge)
{
    const QString widest = "-99 999 999 999.99";
    QList<ColumnBox> boxes;
    for (NumericEdit *e : edits) boxes.append({e, widest});
    LayOutFigureColumn(boxes);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(edits[i]->geometry().right(), 349) << i;
        EXPECT_EQ(edits[i]->width(), edits[0]->width()) << i;
        EXPECT_GE(edits[i]->width(), LineEditWidthFor(*edits[i], widest, edits[i]->font())) << i;
        // The caption ends before the box and still holds its text.
        EXPECT_LT(captions[i]->geometry().right(), edits[i]->x()) << i;
        EXPECT_GE(captions[i]->width(), captions[i]->sizeHint().width()) << i;
    }
    edits[1]->setValue(-99999999999.99);
    grabAll();
    EXPECT_EQ(edits[1]->font(), edits[0]->font());
    EXPECT_TRUE(DrawnWhole(edits[1]));
}

TEST_F(FigureColumnTest, WhenOneFigureMustBeSmallerTheWholeColumnIs)
{
    QList<ColumnBox> boxes;
    for (NumericEdit *e : edits) boxes.append(ColumnBox{e, QString()});
    FigureColumn *column = LayOutFigureColumn(boxes);
    ASSERT_NE(column, nullptr);
    const QFont own = edits[0]->font();
    edits[0]->setValue(1234.50);
    edits[1]->setValue(-99999999.99);
    edits[2]->setValue(1.0);
    grabAll();
    EXPECT_LT(FontSize(edits[1]->font()), FontSize(own));
    for (NumericEdit *e : edits) {
        EXPECT_EQ(FontSize(e->font()), FontSize(edits[1]->font())) << e->value();
        EXPECT_TRUE(DrawnWhole(e)) << e->value();
    }
    // The wide figure gone, the column is back at its own size.
    edits[1]->setValue(2.0);
    grabAll();
    for (NumericEdit *e : edits) EXPECT_EQ(FontSize(e->font()), FontSize(own)) << e->value();
}

} // namespace
