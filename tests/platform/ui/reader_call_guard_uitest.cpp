// No reader's call reaches the accessibility bridge where the bridge would
// use an interface or a cell that is not there: a call on an interface its
// object does not offer (a Table call on a grid's cell, a button, a label),
// and a table call at a place where a tree view holds no cell (a list
// emptied, a row past the last), is answered with an error. What the object
// does offer, and a grid's places (answered by its stand-in cell), go on to
// the bridge.
#include "platform/ui/reader_call_guard.h"
#include "support/bridge_calls.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace rz::testing {
namespace {

QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// A window with a view of each kind over four rows of three columns, as a
// file dialog's list is, an empty tree, and controls of every other kind.
class Window {
public:
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        model = new QStandardItemModel(4, 3, &window);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) model->setItem(r, c, new QStandardItem(QStringLiteral("file %1.%2").arg(r).arg(c)));
        empty = new QStandardItemModel(0, 3, &window);
        tree = new QTreeView;
        tree->setModel(model);
        tree->setRootIsDecorated(false);
        emptyTree = new QTreeView;
        emptyTree->setModel(empty);
        table = new QTableView;
        table->setModel(model);
        list = new QListView;
        list->setModel(model);
        button = new QPushButton(QStringLiteral("Save"));
        field = new QLineEdit(QStringLiteral("Copy2018.Mdb"));
        label = new QLabel(QStringLiteral("File name:"));
        choice = new QComboBox;
        choice->addItems({QStringLiteral("Database (*.Mdb)"), QStringLiteral("All files (*)")});
        count = new QSpinBox;
        for (QWidget *w : std::initializer_list<QWidget *>{tree, emptyTree, table, list, button, field, label, choice, count})
            layout->addWidget(w);
        window.resize(500, 900);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    QWidget window;
    QStandardItemModel *model, *empty;
    QTreeView *tree, *emptyTree;
    QTableView *table;
    QListView *list;
    QPushButton *button;
    QLineEdit *field;
    QLabel *label;
    QComboBox *choice;
    QSpinBox *count;
};

struct Kind {
    const char *name;
    std::function<QAccessibleInterface *(Window &)> object;
};
std::ostream &operator<<(std::ostream &os, const Kind &k) { return os << k.name; }

const Kind kKinds[] = {
    {"Tree", [](Window &w) { return of(w.tree); }},
    {"EmptyTree", [](Window &w) { return of(w.emptyTree); }},
    {"TreeCell", [](Window &w) { return of(w.tree)->tableInterface()->cellAt(1, 1); }},
    {"TreeHeading", [](Window &w) { return of(w.tree)->child(0); }},
    {"Grid", [](Window &w) { return of(w.table); }},
    {"GridCell", [](Window &w) { return of(w.table)->tableInterface()->cellAt(1, 1); }},
    {"GridHeading", [](Window &w) { return of(w.table)->child(of(w.table)->childCount() - 1); }},
    {"GridStandIn", [](Window &w) { return of(w.table)->tableInterface()->cellAt(9, 9); }},
    {"List", [](Window &w) { return of(w.list); }},
    {"ListItem", [](Window &w) { return of(w.list)->child(2); }},
    {"Button", [](Window &w) { return of(w.button); }},
    {"TextField", [](Window &w) { return of(w.field); }},
    {"Label", [](Window &w) { return of(w.label); }},
    {"ComboBox", [](Window &w) { return of(w.choice); }},
    {"SpinBox", [](Window &w) { return of(w.count); }},
    {"Window", [](Window &w) { return of(&w.window); }},
    {"Application", [](Window &) { return of(qApp); }},
};

class EveryKindOfObject : public ::testing::TestWithParam<Kind> {};

// Every interface's calls, the table's at places in it and outside it:
// each is refused or meets what the bridge uses; and what the object
// offers is not refused.
TEST_P(EveryKindOfObject, NoCallLetThroughMeetsNothing)
{
    Window w;
    QAccessibleInterface *object = GetParam().object(w);
    ASSERT_NE(object, nullptr);
    for (const QDBusMessage &call : EveryInterfaceCall(object, {-1, 0, 3, 4, 5, 40}, {-1, 0, 2, 3})) {
        if (!RefusedReaderCall(call)) {
            EXPECT_EQ(WhatTheBridgeMisses(object, call), QString()) << qPrintable(Described(call));
        }
    }

    const struct {
        bool offered;
        QDBusMessage call;
    } offered[] = {
        {object->tableInterface() != nullptr, BridgeProperty(object, "Table", "NRows")},
        {object->tableCellInterface() != nullptr, BridgeCall(object, "TableCell", "GetRowSpan")},
        {object->textInterface() != nullptr, BridgeProperty(object, "Text", "CharacterCount")},
        {object->editableTextInterface() != nullptr, BridgeCall(object, "EditableText", "DeleteText", {0, 0})},
        {object->valueInterface() != nullptr, BridgeProperty(object, "Value", "CurrentValue")},
        {object->actionInterface() != nullptr, BridgeProperty(object, "Action", "NActions")},
    };
    for (const auto &o : offered) {
        if (o.offered) {
            EXPECT_FALSE(RefusedReaderCall(o.call)) << qPrintable(Described(o.call));
        }
    }
    EXPECT_FALSE(RefusedReaderCall(BridgeCall(object, "Accessible", "GetName")));
}

INSTANTIATE_TEST_SUITE_P(Objects, EveryKindOfObject, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind> &info) { return std::string(info.param.name); });

TEST(ReaderCallGuard, ATableCallOnACellIsRefusedAndItsOwnCallsGoOn)
{
    Window w;
    for (QAccessibleInterface *cell : {of(w.table)->tableInterface()->cellAt(0, 0), of(w.tree)->tableInterface()->cellAt(0, 0)}) {
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->tableInterface(), nullptr);
        EXPECT_TRUE(RefusedReaderCall(BridgeProperty(cell, "Table", "NRows")));
        EXPECT_TRUE(RefusedReaderCall(BridgeCall(cell, "Table", "GetNRows")));
        EXPECT_TRUE(RefusedReaderCall(BridgeCall(cell, "Table", "GetRowColumnExtentsAtIndex", {0})));
        EXPECT_TRUE(RefusedReaderCall(BridgeCall(cell, "Table", "IsSelected", {0, 0})));
        EXPECT_FALSE(RefusedReaderCall(BridgeCall(cell, "TableCell", "GetRowSpan")));
        EXPECT_FALSE(RefusedReaderCall(BridgeCall(cell, "Accessible", "GetName")));
        EXPECT_FALSE(RefusedReaderCall(BridgeCall(cell, "Component", "GetExtents", {0u})));
    }
}

// A tree view (Qt's file dialog's list) holds no cell outside its rows: a
// place there is refused; its rows' places go on.
TEST(ReaderCallGuard, ATreesPlacesOutsideItsRowsAreRefused)
{
    Window w;
    QAccessibleInterface *empty = of(w.emptyTree), *four = of(w.tree);
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(empty, "Table", "IsSelected", {0, 0})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(empty, "Table", "GetRowColumnExtentsAtIndex", {0})));
    EXPECT_FALSE(RefusedReaderCall(BridgeProperty(empty, "Table", "NRows")));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(four, "Table", "IsSelected", {4, 0})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(four, "Table", "IsSelected", {0, 3})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(four, "Table", "IsSelected", {-1, 0})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(four, "Table", "GetRowHeader", {4})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(four, "Table", "GetRowColumnExtentsAtIndex", {12})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(four, "Table", "GetRowColumnExtentsAtIndex", {-1})));
    EXPECT_FALSE(RefusedReaderCall(BridgeCall(four, "Table", "IsSelected", {3, 2})));
    EXPECT_FALSE(RefusedReaderCall(BridgeCall(four, "Table", "GetRowColumnExtentsAtIndex", {11})));
    // A grid answers every place, outside it by its stand-in cell.
    EXPECT_FALSE(RefusedReaderCall(BridgeCall(of(w.table), "Table", "IsSelected", {-1, -1})));
    EXPECT_FALSE(RefusedReaderCall(BridgeCall(of(w.table), "Table", "IsSelected", {40, 9})));
}

// A property call without the property's name, and a place call without
// its place, are refused: the bridge reads arguments that are not there.
TEST(ReaderCallGuard, ACallShortOfItsArgumentsIsRefused)
{
    Window w;
    QDBusMessage all = BridgeProperty(of(w.tree), "Table", "NRows");
    all.setArguments({QStringLiteral("org.a11y.atspi.Table")});
    EXPECT_TRUE(RefusedReaderCall(all));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.tree), "Table", "IsSelected", {0})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.table), "Table", "GetRowHeader")));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.table), "Accessible", "GetChildAtIndex")));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.field), "Text", "GetText", {0})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.field), "EditableText", "InsertText", {0, QStringLiteral("x")})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.button), "Action", "DoAction")));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.button), "Component", "GetExtents")));
    // A value written without the value.
    const QDBusMessage read = BridgeProperty(of(w.count), "Value", "CurrentValue");
    QDBusMessage write = QDBusMessage::createMethodCall(read.service(), read.path(), read.interface(), "Set");
    write.setArguments(read.arguments());
    EXPECT_TRUE(RefusedReaderCall(write));
    // With what they read, they go on.
    EXPECT_FALSE(RefusedReaderCall(BridgeCall(of(w.field), "Text", "GetText", {0, -1})));
    EXPECT_FALSE(RefusedReaderCall(BridgeCall(of(w.button), "Action", "GetName", {0})));
    EXPECT_EQ(w.count->value(), 0);
}

// A text is set only where the object offers one to set: the bridge would
// otherwise write it whole into a cell's model.
TEST(ReaderCallGuard, TextIsSetOnlyWhereItIsOffered)
{
    Window w;
    QAccessibleInterface *treeCell = of(w.tree)->tableInterface()->cellAt(0, 0);
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(treeCell, "EditableText", "SetTextContents", {QStringLiteral("x")})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.label), "EditableText", "InsertText", {0, QStringLiteral("x"), 1})));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(of(w.button), "Text", "GetText", {0, -1})));
    EXPECT_FALSE(RefusedReaderCall(BridgeCall(of(w.field), "EditableText", "SetTextContents", {QStringLiteral("x")})));
    EXPECT_EQ(w.model->item(0, 0)->text(), QStringLiteral("file 0.0"));
}

} // namespace
} // namespace rz::testing
