// What a screen reader reads of the real windows: no hidden key column, no
// object reading as focused but the one with the focus (a cell typed in
// included), no refused figure read as a cell's, no two objects of one
// window sharing a name, and each figure of the summary panel labelled by
// its caption.
#include "app/keys_frame_fixture.h"

#include "import/ui/import_window.h"
#include "itemise/ui/itemise_grid.h"
#include "itemise/ui/itemise_window.h"
#include "pages/ui/income_window.h"
#include "platform/controls/yes_no_options.h"
#include "shell/ui/frm_auto_summary.h"
#include "support/real_message_boxes.h"

#include <QAccessible>
#include <QLabel>
#include "platform/controls/numeric_edit.h"
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <functional>

namespace rz::testing {
namespace {

// Every object below `iface` a reader can reach by walking the children.
void walk(QAccessibleInterface *iface, const std::function<void(QAccessibleInterface *)> &visit, int depth = 0)
{
    if (!iface || depth > 40) return;
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), visit, depth + 1);
}

QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// What reads as focused under `top`, by name and role.
QStringList focusedUnder(QWidget *top)
{
    QStringList focused;
    walk(of(top), [&](QAccessibleInterface *i) {
        if (i->state().focused) focused << QString::number(int(i->role())) + ":" + i->text(QAccessible::Name);
    });
    return focused;
}

class ReadByScreenReader : public KeysFrameTest {
protected:
    static void typeHere(const QString &text)
    {
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    itemise::frmItemise *itemiseWithARow()
    {
        frmIncome *p = income(0);
        if (!p) return nullptr;
        PageTest::click(p->cmdItemise[1]);
        auto *w = windows().get<itemise::frmItemise>("frmItemise");
        if (!w) return nullptr;
        typeHere("ABSA savings");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        typeHere("300");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        PageTest::settle();
        return w;
    }
};

TEST_F(ReadByScreenReader, TheItemiseGridOffersOnlyItsShownColumns)
{
    itemise::frmItemise *w = itemiseWithARow();
    ASSERT_NE(w, nullptr);
    QAccessibleInterface *grid = of(w->dbgItemise);
    ASSERT_NE(grid, nullptr);
    QStringList read;
    walk(grid, [&](QAccessibleInterface *i) { read << i->text(QAccessible::Name); });
    EXPECT_TRUE(read.contains("ABSA savings")) << read.join("|").toStdString();
    EXPECT_FALSE(read.contains("999999")) << read.join("|").toStdString();

    QAccessibleTableInterface *table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->columnDescription(0), "Source");
    EXPECT_EQ(table->columnDescription(1), "Amount");
    QAccessibleInterface *first = table->cellAt(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name), "ABSA savings");
    ASSERT_NE(first->tableCellInterface(), nullptr);
    EXPECT_EQ(first->tableCellInterface()->columnIndex(), 0);
    EXPECT_EQ(grid->child(grid->indexOfChild(first)), first) << "one object per cell, whichever way reached";
}

// Where the focus was, and where it went: only the object holding it reads
// as focused.
struct Leaving {
    const char *name;
    QAccessible::Role held; // what reads focused while the focus is there
    std::function<QWidget *(ReadByScreenReader &)> openWithFocus; // the window; the focus in its grid or tabs
    std::function<QWidget *(QWidget *)> elsewhere;               // the control the focus goes to
};
std::ostream &operator<<(std::ostream &os, const Leaving &l) { return os << l.name; }

class FocusedStateFollowsTheFocus : public ReadByScreenReader, public ::testing::WithParamInterface<Leaving> {
public:
    using ReadByScreenReader::income;
    using ReadByScreenReader::itemiseWithARow;
    using ReadByScreenReader::typeHere;
};

const Leaving kLeavings[] = {
    {"ItemiseCellToOk", QAccessible::Cell,
     [](ReadByScreenReader &t) -> QWidget * {
         auto *w = static_cast<FocusedStateFollowsTheFocus &>(t).itemiseWithARow();
         if (w) w->dbgItemise->setFocus(Qt::TabFocusReason);
         return w;
     },
     [](QWidget *w) -> QWidget * { return static_cast<itemise::frmItemise *>(w)->cmdOKItemise; }},
    // While a cell is typed in, its editor has the focus: the cell reads
    // focused, as its editor does.
    {"ItemiseCellBeingTypedToOk", QAccessible::Cell,
     [](ReadByScreenReader &t) -> QWidget * {
         auto *w = static_cast<FocusedStateFollowsTheFocus &>(t).itemiseWithARow();
         if (!w) return nullptr;
         FocusedStateFollowsTheFocus::typeHere("Nedbank");
         return w->dbgItemise->cellEditor() && w->dbgItemise->cellEditor()->hasFocus() ? w : nullptr;
     },
     [](QWidget *w) -> QWidget * { return static_cast<itemise::frmItemise *>(w)->cmdOKItemise; }},
    {"IncomeTabToAField", QAccessible::PageTab,
     [](ReadByScreenReader &t) -> QWidget * {
         frmIncome *p = static_cast<FocusedStateFollowsTheFocus &>(t).income(0);
         if (p) p->SSIndexTab1->tabBar()->setFocus(Qt::TabFocusReason);
         return p;
     },
     [](QWidget *w) -> QWidget * { return static_cast<frmIncome *>(w)->numFarmProfitLoss; }},
};

TEST_P(FocusedStateFollowsTheFocus, OnlyTheFocusedObjectReadsFocused)
{
    const Leaving &l = GetParam();
    QWidget *window = l.openWithFocus(*this);
    ASSERT_NE(window, nullptr);
    PageTest::settle();
    const QStringList before = focusedUnder(window);
    EXPECT_EQ(before.filter(QRegularExpression(QString("^%1:").arg(int(l.held)))).size(), 1)
        << before.join("|").toStdString();

    QWidget *other = l.elsewhere(window);
    ASSERT_NE(other, nullptr);
    other->setFocus(Qt::TabFocusReason);
    PageTest::settle();
    ASSERT_EQ(QApplication::focusWidget(), other);
    const QStringList after = focusedUnder(window);
    ASSERT_EQ(after.size(), 1) << after.join("|").toStdString();
    EXPECT_EQ(after.first(), QString::number(int(of(other)->role())) + ":" + of(other)->text(QAccessible::Name));
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, FocusedStateFollowsTheFocus, ::testing::ValuesIn(kLeavings),
                         [](const ::testing::TestParamInfo<Leaving> &info) { return std::string(info.param.name); });

// A cell reads what it holds: an amount refused (too large) is not read as
// the cell's while its refusal is up, nor as another cell's (the one
// clicked, which is current by then).
TEST_F(ReadByScreenReader, ARefusedAmountIsReadNowhereWhileItsRefusalIsUp)
{
    itemise::frmItemise *w = itemiseWithARow();
    ASSERT_NE(w, nullptr);
    typeHere("Nedbank");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeHere("999999999999");
    itemise::ItemiseGrid *grid = w->dbgItemise;
    ASSERT_NE(grid->cellEditor(), nullptr);
    QAccessibleTableInterface *table = of(grid)->tableInterface();
    ASSERT_NE(table, nullptr);
    auto read = [&](int row, int column) {
        QAccessibleInterface *cell = table->cellAt(row, column);
        QAccessibleTextInterface *text = cell ? cell->textInterface() : nullptr;
        return text ? text->text(0, text->characterCount()) : QString("(no text)");
    };
    EXPECT_EQ(read(1, 1), "999999999999") << "the cell typed in reads what is typed";

    BoxesWithSomethingUnder boxes;
    QString source, amount;
    boxes.whileUp = [&] {
        source = read(1, 0);
        amount = read(1, 1);
    };
    QAccessibleInterface *sourceCell = table->cellAt(1, 0);
    ASSERT_NE(sourceCell, nullptr);
    const QPoint at = grid->viewport()->mapFromGlobal(sourceCell->rect().center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    settleBoxes();
    ASSERT_TRUE(boxes.ranWhileUp) << "the amount was not refused";
    EXPECT_EQ(source, "Nedbank");
    EXPECT_EQ(amount, "") << "the refused amount read as the cell's";
}

// Names alike within one window, among the objects of the roles given.
QStringList sharedNames(QWidget *top, const QList<QAccessible::Role> &roles)
{
    QStringList seen, shared;
    walk(of(top), [&](QAccessibleInterface *i) {
        if (!roles.contains(i->role())) return;
        const QString name = i->text(QAccessible::Name);
        if (seen.contains(name) && !shared.contains(name)) shared << name;
        seen << name;
    });
    return shared;
}

TEST_F(ReadByScreenReader, TheTwoRingFenceQuestionsSayWhichRow)
{
    frmIncome *p = income(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(of(p->optRoyaltyRingFence)->text(QAccessible::Name), "Royalties Ring-fence Loss?");
    EXPECT_EQ(of(p->optFarmRingFence)->text(QAccessible::Name), "Farming Ring-fence Loss?");
    EXPECT_EQ(sharedNames(p, {QAccessible::Grouping}), QStringList{});
}

TEST_F(ReadByScreenReader, TheImportWindowsTwoCancelButtonsSayWhichOne)
{
    import::frmImport w;
    w.show();
    PageTest::settle();
    EXPECT_EQ(sharedNames(&w, {QAccessible::PushButton}), QStringList{});
    QStringList cancels;
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == "&Cancel") cancels << of(b)->text(QAccessible::Name);
    EXPECT_EQ(cancels.size(), 2);
}

// Each figure of the summary panel, read with the caption beside it.
TEST_F(ReadByScreenReader, EachSummaryFigureIsLabelledByItsCaption)
{
    frame->placeAndShowSummary();
    auto *p = windows().get<frmAutoSummary>("frmAutoSummary");
    ASSERT_NE(p, nullptr);
    const struct {
        QLabel *figure;
        const char *caption;
    } rows[] = {
        {p->Label2(0), "Total income for tax"}, {p->Label2(1), "Deductions claimed"},
        {p->Label2(2), "Deductions allowed"},   {p->Label2(3), "Taxable income"},
        {p->Label2(4), "Tax on taxable income"}, {p->Label3(2), "Tax due"},
        {p->Label3(4), "Total tax due"},        {p->Label3(5), "Taxes paid"},
        {p->Label3(6), "Due to you(allowable)"}, {p->Label4(2), "Marginal rate"},
    };
    for (const auto &row : rows) {
        ASSERT_NE(row.figure, nullptr) << row.caption;
        QStringList labels;
        for (const auto &[label, relation] : of(row.figure)->relations(QAccessible::Label))
            if (label) labels << label->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{QString::fromLatin1(row.caption)}) << row.caption;
    }
}

} // namespace
} // namespace rz::testing
