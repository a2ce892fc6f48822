// No reader's call reaches the accessibility bridge where the bridge would
// use an interface or a cell that is not there: a call on an interface its
// object does not offer (a Table call on a grid's cell, a button, a label),
// and a table call at a place where a tree view holds no cell (a list
// emptied, a row past the last), is answered with an error. What the object
// does offer, and a grid's places (answered by its stand-in cell), go on to
// the bridge. The guard's own answers: the word, sentence, line or
// character at every offset and boundary of a text, worked by hand and
// answered at once; ranges kept to the text; window coordinates on a list
// item; all of an interface's properties; refusals by their D-Bus names; a
// text set answered False where the field does not take it.
#include "platform/ui/reader_call_guard.h"
#include "platform/ui/reader_text_pieces.h"
#include "support/bridge_calls.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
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
    std::vector<QDBusMessage> calls = EveryInterfaceCall(object, {-1, 0, 3, 4, 5, 40}, {-1, 0, 2, 3});
    for (QDBusMessage &call : TextCallsQtWouldNotEnd(object)) calls.push_back(std::move(call));
    for (const QDBusMessage &call : calls) {
        // What the guard neither refuses nor answers itself goes on.
        if (GuardsAnswer(call).type() == QDBusMessage::InvalidMessage) {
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

// AT-SPI's boundaries by number.
enum : uint { Char = 0, WordStart = 1, WordEnd = 2, SentenceStart = 3, SentenceEnd = 4, LineStart = 5, LineEnd = 6 };

struct PieceCase {
    const char *name;
    const char *text;
    int offset;
    uint boundary;
    Around where;
    const char *piece;
    int start, end;
};
std::ostream &operator<<(std::ostream &os, const PieceCase &c) { return os << c.name; }

// Worked by hand. "Van der Merwe, J.": words start at 0, 4, 8 and 15 and end
// at 3, 7, 13 and 16. "   1 234.00": words start at 3 and 5 ("234.00" is
// one word). "Paid. Owed 5.": the second sentence starts at 6; the first
// ends at 5.
const PieceCase kPieces[] = {
    {"NameWordAtItsEnd", "Nkosi", 5, WordStart, Around::At, "Nkosi", 0, 5},
    {"NameWordAtItsStart", "Nkosi", 0, WordStart, Around::At, "Nkosi", 0, 5},
    {"NameWordEndWithin", "Nkosi", 4, WordEnd, Around::At, "Nkosi", 0, 5},
    {"NameSentenceAtItsEnd", "Nkosi", 5, SentenceStart, Around::At, "Nkosi", 0, 5},
    {"NameWordBeforeMinusOne", "Nkosi", -1, WordStart, Around::At, "", 0, 0},
    {"NameWordPastItsEnd", "Nkosi", 6, WordStart, Around::At, "", 5, 5},
    {"NameWordAtIntMax", "Nkosi", INT_MAX, SentenceEnd, Around::At, "", 5, 5},
    {"NameWordAtIntMin", "Nkosi", INT_MIN, WordEnd, Around::After, "", 0, 0},
    {"NameNoWordAfterIt", "Nkosi", 2, WordStart, Around::After, "", 5, 5},
    {"NameNoWordBeforeIt", "Nkosi", 2, WordStart, Around::Before, "", 0, 0},
    {"NameCharacterAtItsEnd", "Nkosi", 5, Char, Around::At, "", 5, 5},
    {"NameCharacterBeforeItsEnd", "Nkosi", 5, Char, Around::Before, "i", 4, 5},
    {"NameCharacterAfterTheFirst", "Nkosi", 0, Char, Around::After, "k", 1, 2},
    {"NameLineAtItsEnd", "Nkosi", 5, LineStart, Around::At, "Nkosi", 0, 5},
    {"SurnameLastWordAtTheEnd", "Van der Merwe, J.", 17, WordStart, Around::At, "J.", 15, 17},
    {"SurnameWordBeforeTheEnd", "Van der Merwe, J.", 17, WordStart, Around::Before, "Merwe, ", 8, 15},
    {"SurnameNoWordAfterTheEnd", "Van der Merwe, J.", 17, WordStart, Around::After, "", 17, 17},
    {"SurnameWordWithin", "Van der Merwe, J.", 5, WordStart, Around::At, "der ", 4, 8},
    {"SurnameWordEndWithin", "Van der Merwe, J.", 5, WordEnd, Around::At, " der", 3, 7},
    {"SurnameWordEndAfter", "Van der Merwe, J.", 5, WordEnd, Around::After, " Merwe", 7, 13},
    {"SurnameSentenceAtTheEnd", "Van der Merwe, J.", 17, SentenceStart, Around::At, "Van der Merwe, J.", 0, 17},
    {"SurnameSentenceEndAtTheStart", "Van der Merwe, J.", 0, SentenceEnd, Around::At, "Van der Merwe, J.", 0, 17},
    {"FigureSpacesAtTheStart", "   1 234.00", 0, WordStart, Around::At, "   ", 0, 3},
    {"FigureFirstWordAfterTheSpaces", "   1 234.00", 0, WordStart, Around::After, "1 ", 3, 5},
    {"FigureLastWordAtTheEnd", "   1 234.00", 11, WordStart, Around::At, "234.00", 5, 11},
    {"FigureSentenceAtTheStart", "   1 234.00", 0, SentenceStart, Around::At, "   1 234.00", 0, 11},
    {"FigureLineEndAtTheEnd", "   1 234.00", 11, LineEnd, Around::At, "   1 234.00", 0, 11},
    {"EmptyWord", "", 0, WordStart, Around::At, "", 0, 0},
    {"EmptySentenceAfter", "", 0, SentenceEnd, Around::After, "", 0, 0},
    {"EmptyCharacterBefore", "", 0, Char, Around::Before, "", 0, 0},
    {"SecondSentenceAtTheEnd", "Paid. Owed 5.", 13, SentenceStart, Around::At, "Owed 5.", 6, 13},
    {"FirstSentenceBeforeTheEnd", "Paid. Owed 5.", 13, SentenceStart, Around::Before, "Paid. ", 0, 6},
    {"FirstSentenceToItsEnd", "Paid. Owed 5.", 2, SentenceEnd, Around::At, "Paid.", 0, 5},
    {"SecondSentenceFromTheFirstsEnd", "Paid. Owed 5.", 2, SentenceEnd, Around::After, " Owed 5.", 5, 13},
    {"SecondLine", "ab\ncd", 4, LineStart, Around::At, "cd", 3, 5},
    {"SecondLineFromTheFirstsEnd", "ab\ncd", 1, LineEnd, Around::After, "\ncd", 2, 5},
};

class TextPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(TextPieces, AreThePieceAReaderAsksFor)
{
    const PieceCase &c = GetParam();
    const TextPiece got = TextPieceAround(QString::fromUtf8(c.text), c.offset, c.boundary, c.where);
    EXPECT_EQ(got.text, QString::fromUtf8(c.piece));
    EXPECT_EQ(got.start, c.start);
    EXPECT_EQ(got.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, TextPieces, ::testing::ValuesIn(kPieces),
                         [](const ::testing::TestParamInfo<PieceCase> &info) { return std::string(info.param.name); });

// The longest any of the guard's own answers may take.
constexpr qint64 kAnswerLimitMs = 250;

struct Timed {
    QDBusMessage answer;
    qint64 ms;
};

Timed answered(const QDBusMessage &call)
{
    QElapsedTimer clock;
    clock.start();
    QDBusMessage answer = GuardsAnswer(call);
    return {answer, clock.elapsed()};
}

// A window of text fields as the program shows them (a name, a surname
// with initials, a figure led by spaces, an empty date), a box of several
// lines, a list and a spin box.
class Fields {
public:
    Fields()
    {
        auto *layout = new QVBoxLayout(&window);
        for (const char *text : {"Nkosi", "Van der Merwe, J.", "   1 234.00", ""}) {
            auto *field = new QLineEdit(QString::fromUtf8(text));
            layout->addWidget(field);
            fields.push_back(field);
        }
        box = new QPlainTextEdit(QStringLiteral("Paid. Owed 5.\nSecond line"));
        model = new QStandardItemModel(3, 1, &window);
        for (int r = 0; r < 3; ++r) model->setItem(r, 0, new QStandardItem(QStringLiteral("Computer %1").arg(r)));
        list = new QListView;
        list->setModel(model);
        count = new QSpinBox;
        count->setRange(0, 99);
        layout->addWidget(box);
        layout->addWidget(list);
        layout->addWidget(count);
        window.move(40, 30);
        window.resize(400, 500);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    QWidget window;
    std::vector<QLineEdit *> fields;
    QPlainTextEdit *box;
    QStandardItemModel *model;
    QListView *list;
    QSpinBox *count;
};

// Every Text call by offset and boundary, at every offset that matters and
// past it, on every kind of text: each answered at once, the known
// boundaries with a piece of the text, the others refused as invalid.
TEST(ReaderCallGuard, EveryTextCallAtEveryBoundaryAndOffsetIsAnsweredAtOnce)
{
    Fields w;
    std::vector<QAccessibleInterface *> texts;
    for (QLineEdit *field : w.fields) texts.push_back(of(field));
    texts.push_back(of(w.box));
    for (QAccessibleInterface *object : texts) {
        ASSERT_NE(object->textInterface(), nullptr);
        const int size = object->textInterface()->characterCount();
        for (const char *member : {"GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"}) {
            for (uint boundary : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 1000u, UINT_MAX}) {
                for (int offset : {-1, 0, size - 1, size, size + 1, INT_MAX, INT_MIN}) {
                    const QDBusMessage call = BridgeCall(object, "Text", member, {offset, boundary});
                    const Timed t = answered(call);
                    EXPECT_LE(t.ms, kAnswerLimitMs) << qPrintable(Described(call));
                    if (boundary <= 6) {
                        ASSERT_EQ(t.answer.type(), QDBusMessage::ReplyMessage) << qPrintable(Described(call));
                        ASSERT_EQ(t.answer.arguments().size(), 3);
                        const int start = t.answer.arguments().at(1).toInt(), end = t.answer.arguments().at(2).toInt();
                        EXPECT_TRUE(0 <= start && start <= end && end <= size) << qPrintable(Described(call));
                        EXPECT_EQ(t.answer.arguments().at(0).toString(),
                                  object->textInterface()->text(start, end));
                    } else {
                        EXPECT_EQ(t.answer.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
                            << qPrintable(Described(call));
                    }
                }
            }
        }
    }
    // As worked by hand, through the guard.
    const QDBusMessage last = GuardsAnswer(BridgeCall(of(w.fields[1]), "Text", "GetTextAtOffset", {17, 1u}));
    EXPECT_EQ(last.arguments(), (QVariantList{QStringLiteral("J."), 15, 17}));
}

// A range or a character asked past the text is kept to the text: the
// cost follows what is shown, not what is asked.
TEST(ReaderCallGuard, RangesAreKeptToTheText)
{
    Fields w;
    QAccessibleInterface *surname = of(w.fields[1]);
    const QVariant whole = QStringLiteral("Van der Merwe, J.");
    for (const QVariantList &range : {QVariantList{0, -1}, QVariantList{-5, INT_MAX}, QVariantList{INT_MIN, 17}}) {
        const Timed t = answered(BridgeCall(surname, "Text", "GetText", range));
        EXPECT_EQ(t.answer.arguments().value(0), whole);
    }
    EXPECT_EQ(GuardsAnswer(BridgeCall(surname, "Text", "GetText", {INT_MAX, INT_MIN})).arguments().value(0), QString());
    const QVariantList shown = GuardsAnswer(BridgeCall(surname, "Text", "GetRangeExtents", {0, 17, 0u})).arguments();
    for (const QVariantList &range : {QVariantList{0, INT_MAX, 0u}, QVariantList{INT_MIN, -1, 0u}}) {
        const Timed t = answered(BridgeCall(surname, "Text", "GetRangeExtents", range));
        EXPECT_LE(t.ms, kAnswerLimitMs);
        EXPECT_EQ(t.answer.arguments(), shown);
    }
    ASSERT_EQ(shown.size(), 4);
    EXPECT_GT(shown.at(2).toInt(), 0);
    EXPECT_EQ(GuardsAnswer(BridgeCall(surname, "Text", "GetRangeExtents", {5, 5, 0u})).arguments(),
              (QVariantList{-1, -1, 0, 0}));
    EXPECT_EQ(GuardsAnswer(BridgeCall(surname, "Text", "GetCharacterAtOffset", {0})).arguments(), QVariantList{int('V')});
    EXPECT_EQ(GuardsAnswer(BridgeCall(surname, "Text", "GetCharacterAtOffset", {INT_MAX})).arguments(), QVariantList{0});
    for (int offset : {-1, 18, INT_MAX, INT_MIN}) {
        for (const char *member : {"GetCharacterExtents", "GetAttributes", "SetCaretOffset"}) {
            QVariantList args{offset};
            if (QString::fromLatin1(member) == u"GetCharacterExtents") args << 0u;
            EXPECT_EQ(GuardsAnswer(BridgeCall(surname, "Text", member, args)).errorName(),
                      QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
                << member << " at " << offset;
        }
    }
    EXPECT_EQ(GuardsAnswer(BridgeCall(surname, "Text", "SetSelection", {0, 0, INT_MAX})).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_EQ(w.fields[1]->cursorPosition(), 17);
}

// A line edit has no attributes anywhere: the run at any offset is the
// whole text, so a reader joining runs reads "0.00" whole, not "0.0"; at
// the text's end too, and on an empty text. Worked by hand from the texts.
TEST(ReaderCallGuard, AnAttributeRunIsTheWholeTextOfAPlainField)
{
    Fields w;
    w.fields[3]->setText(QStringLiteral("0.00"));
    struct Case {
        int field;
        int offset;
        int end;
    };
    for (const Case &c : {Case{3, 0, 4}, Case{3, 3, 4}, Case{3, 4, 4}, Case{0, 2, 5}, Case{1, 16, 17}}) {
        for (const char *member : {"GetAttributes", "GetAttributeRun"}) {
            QVariantList args{c.offset};
            if (QString::fromLatin1(member) == u"GetAttributeRun") args << false;
            const QVariantList run = GuardsAnswer(BridgeCall(of(w.fields[c.field]), "Text", member, args)).arguments();
            ASSERT_EQ(run.size(), 3) << member;
            EXPECT_EQ(run.at(1).toInt(), 0) << member << " at " << c.offset;
            EXPECT_EQ(run.at(2).toInt(), c.end) << member << " at " << c.offset;
        }
    }
    w.fields[3]->clear();
    const QVariantList empty = GuardsAnswer(BridgeCall(of(w.fields[3]), "Text", "GetAttributes", {0})).arguments();
    ASSERT_EQ(empty.size(), 3);
    EXPECT_EQ(empty.at(1).toInt(), 0);
    EXPECT_EQ(empty.at(2).toInt(), 0);
}

// Window coordinates are the nearest window's: on a field, its box on the
// screen less the window's place; on a list item, which has no window of
// its own, the same, answered; a coordinate type AT-SPI lacks, refused.
TEST(ReaderCallGuard, WindowCoordinatesAreAnsweredForWhatHasNoWindow)
{
    Fields w;
    QAccessibleInterface *name = of(w.fields[0]);
    const QPoint window = of(&w.window)->rect().topLeft();
    const QVariantList onScreen = GuardsAnswer(BridgeCall(name, "Text", "GetCharacterExtents", {1, 0u})).arguments();
    const QVariantList inWindow = GuardsAnswer(BridgeCall(name, "Text", "GetCharacterExtents", {1, 1u})).arguments();
    ASSERT_EQ(onScreen.size(), 4);
    ASSERT_EQ(inWindow.size(), 4);
    EXPECT_EQ(inWindow.at(0).toInt(), onScreen.at(0).toInt() - window.x());
    EXPECT_EQ(inWindow.at(1).toInt(), onScreen.at(1).toInt() - window.y());
    // The offset at the second character's middle, by either coordinates.
    const QPoint middle(onScreen.at(0).toInt() + onScreen.at(2).toInt() / 2, onScreen.at(1).toInt() + onScreen.at(3).toInt() / 2);
    EXPECT_EQ(GuardsAnswer(BridgeCall(name, "Text", "GetOffsetAtPoint", {middle.x(), middle.y(), 0u})).arguments(),
              QVariantList{1});
    EXPECT_EQ(GuardsAnswer(BridgeCall(name, "Text", "GetOffsetAtPoint",
                                      {middle.x() - window.x(), middle.y() - window.y(), 1u}))
                  .arguments(),
              QVariantList{1});

    QAccessibleInterface *item = of(w.list)->child(1);
    ASSERT_NE(item, nullptr);
    for (uint type : {0u, 1u, 2u, 3u, 4u, 5u, UINT_MAX}) {
        for (const QVariantList &point : {QVariantList{10, 10, type}, QVariantList{INT_MAX, INT_MIN, type}}) {
            for (const char *member : {"GetAccessibleAtPoint", "Contains"}) {
                const Timed t = answered(BridgeCall(item, "Component", member, point));
                EXPECT_LE(t.ms, kAnswerLimitMs);
                if (type > 2) {
                    EXPECT_EQ(t.answer.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
                }
            }
            if (item->textInterface()) {
                const Timed t = answered(BridgeCall(item, "Text", "GetOffsetAtPoint", point));
                EXPECT_EQ(t.answer.type(), type > 2 ? QDBusMessage::ErrorMessage : QDBusMessage::ReplyMessage);
            }
        }
        const QDBusMessage extents = GuardsAnswer(BridgeCall(item, "Component", "GetExtents", {type}));
        EXPECT_EQ(extents.type(), type > 2 ? QDBusMessage::ErrorMessage : QDBusMessage::InvalidMessage);
    }
}

// Properties.GetAll answers each interface's properties as Get would.
TEST(ReaderCallGuard, AllOfAnInterfacesPropertiesAreAnswered)
{
    Window w;
    auto all = [](QAccessibleInterface *object, const char *interface) {
        QDBusMessage call = BridgeProperty(object, interface, QStringLiteral("x"));
        QDBusMessage getAll = QDBusMessage::createMethodCall(call.service(), call.path(), call.interface(), "GetAll");
        getAll.setArguments({QStringLiteral("org.a11y.atspi.") + QString::fromLatin1(interface)});
        return GuardsAnswer(getAll);
    };
    const QDBusMessage text = all(of(w.field), "Text");
    ASSERT_EQ(text.type(), QDBusMessage::ReplyMessage);
    const QVariantMap textProperties = text.arguments().value(0).toMap();
    EXPECT_EQ(textProperties.value("CharacterCount").toInt(), 12);
    EXPECT_EQ(textProperties.value("CaretOffset").toInt(), w.field->cursorPosition());

    const QVariantMap named = all(of(w.button), "Accessible").arguments().value(0).toMap();
    EXPECT_EQ(named.value("Name").toString(), QStringLiteral("Save"));
    EXPECT_EQ(named.value("ChildCount").toInt(), 0);
    EXPECT_TRUE(named.contains("Parent"));

    w.count->setRange(1, 31);
    w.count->setValue(7);
    const QVariantMap value = all(of(w.count), "Value").arguments().value(0).toMap();
    EXPECT_EQ(value.value("CurrentValue").toDouble(), 7.0);
    EXPECT_EQ(value.value("MinimumValue").toDouble(), 1.0);
    EXPECT_EQ(value.value("MaximumValue").toDouble(), 31.0);

    const QVariantMap table = all(of(w.tree), "Table").arguments().value(0).toMap();
    EXPECT_EQ(table.value("NRows").toInt(), 4);
    EXPECT_EQ(table.value("NColumns").toInt(), 3);
    const QVariantMap cell = all(of(w.tree)->tableInterface()->cellAt(2, 1), "TableCell").arguments().value(0).toMap();
    EXPECT_EQ(cell.value("Position").toPoint(), QPoint(2, 1));
    EXPECT_EQ(cell.value("RowSpan").toInt(), 1);

    EXPECT_EQ(all(of(w.button), "Component").arguments().value(0).toMap(), QVariantMap());
    EXPECT_EQ(all(of(w.button), "Table").errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
    EXPECT_EQ(all(of(w.button), "Image").errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
}

struct RefusalCase {
    const char *name;
    std::function<QDBusMessage(Window &)> call;
    const char *error;
};
std::ostream &operator<<(std::ostream &os, const RefusalCase &c) { return os << c.name; }

QDBusMessage withMember(QDBusMessage call, const char *member, const QVariantList &args)
{
    QDBusMessage other = QDBusMessage::createMethodCall(call.service(), call.path(), call.interface(), member);
    other.setArguments(args);
    return other;
}

const char *const kNotSupported = "org.freedesktop.DBus.Error.NotSupported";
const char *const kInvalid = "org.freedesktop.DBus.Error.InvalidArgs";

const RefusalCase kRefusals[] = {
    {"UnknownMember", [](Window &w) { return BridgeCall(of(w.field), "Text", "GetStringAtOffset", {0, 1u}); }, kNotSupported},
    {"InterfaceNotOffered", [](Window &w) { return BridgeCall(of(w.label), "Value", "GetCurrentValue"); }, kNotSupported},
    {"InterfaceTheBridgeLacks", [](Window &w) { return BridgeCall(of(w.list), "Selection", "GetNSelectedChildren"); }, kNotSupported},
    {"CollectionLacked", [](Window &w) { return BridgeCall(of(&w.window), "Collection", "GetMatches"); }, kNotSupported},
    {"ApplicationOffAnApplication", [](Window &w) { return BridgeCall(of(w.button), "Application", "GetLocale", {0u}); }, kNotSupported},
    {"AValueWrittenAsACall", [](Window &w) { return BridgeCall(of(w.count), "Value", "SetCurrentValue", {QVariant::fromValue(QDBusVariant(3.0))}); }, kNotSupported},
    {"WordForANumber", [](Window &w) { return BridgeCall(of(w.field), "Text", "GetText", {QStringLiteral("0"), -1}); }, kInvalid},
    {"OneTooMany", [](Window &w) { return BridgeCall(of(w.field), "Text", "GetText", {0, -1, 0}); }, kInvalid},
    {"NoBoundary", [](Window &w) { return BridgeCall(of(w.field), "Text", "GetTextAtOffset", {0}); }, kInvalid},
    {"ChildPastTheLast", [](Window &w) { return BridgeCall(of(&w.window), "Accessible", "GetChildAtIndex", {INT_MAX}); }, kInvalid},
    {"ActionPastTheLast", [](Window &w) { return BridgeCall(of(w.button), "Action", "GetName", {99}); }, kInvalid},
    {"ActionBelowTheFirst", [](Window &w) { return BridgeCall(of(w.button), "Action", "DoAction", {-1}); }, kInvalid},
    {"CellOutsideTheTable", [](Window &w) { return BridgeCall(of(w.tree), "Table", "GetAccessibleAt", {4, 0}); }, kInvalid},
    {"CoordinateTypePastTheLast", [](Window &w) { return BridgeCall(of(w.button), "Component", "GetExtents", {3u}); }, kInvalid},
    {"InsertOfANegativeLength", [](Window &w) { return BridgeCall(of(w.field), "EditableText", "InsertText", {0, QStringLiteral("x"), -1}); }, kInvalid},
    // An empty delete before the text once took the whole text.
    {"DeleteBeforeTheText", [](Window &w) { return BridgeCall(of(w.field), "EditableText", "DeleteText", {-1, -1}); }, kInvalid},
    {"CutFromFarBeforeTheText", [](Window &w) { return BridgeCall(of(w.field), "EditableText", "CutText", {INT_MIN, 3}); }, kInvalid},
    {"DeletePastTheText", [](Window &w) { return BridgeCall(of(w.field), "EditableText", "DeleteText", {4, INT_MAX}); }, kInvalid},
    {"DeleteEndingBeforeTheText", [](Window &w) { return BridgeCall(of(w.field), "EditableText", "DeleteText", {0, -2}); }, kInvalid},
    {"InsertBeforeTheText", [](Window &w) { return BridgeCall(of(w.field), "EditableText", "InsertText", {-1, QStringLiteral("x"), 1}); }, kInvalid},
    {"PastePastTheText", [](Window &w) { return BridgeCall(of(w.field), "EditableText", "PasteText", {INT_MAX}); }, kInvalid},
    {"UnknownProperty", [](Window &w) { return BridgeProperty(of(w.field), "Text", "Locale"); }, "org.freedesktop.DBus.Error.UnknownProperty"},
    {"PropertyOfAnotherInterface", [](Window &w) { return BridgeProperty(of(w.button), "Action", "Name"); }, "org.freedesktop.DBus.Error.UnknownProperty"},
    {"PropertyWrittenThatIsRead", [](Window &w) { return withMember(BridgeProperty(of(w.field), "Text", "CharacterCount"), "Set", {QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CharacterCount"), QVariant::fromValue(QDBusVariant(3))}); }, "org.freedesktop.DBus.Error.PropertyReadOnly"},
    {"ValueAsAWord", [](Window &w) { return withMember(BridgeProperty(of(w.count), "Value", "CurrentValue"), "Set", {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"), QVariant::fromValue(QDBusVariant(QStringLiteral("abc")))}); }, kInvalid},
    {"PropertiesMemberUnknown", [](Window &w) { return withMember(BridgeProperty(of(w.field), "Text", "CharacterCount"), "Watch", {}); }, kNotSupported},
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// A refusal says what it is, by D-Bus's own name, and changes nothing.
TEST_P(Refusals, AreToldByWhatTheyAre)
{
    Window w;
    const Timed t = answered(GetParam().call(w));
    EXPECT_LE(t.ms, kAnswerLimitMs);
    EXPECT_EQ(t.answer.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(t.answer.errorName(), QString::fromLatin1(GetParam().error));
    EXPECT_EQ(w.field->text(), QStringLiteral("Copy2018.Mdb"));
    EXPECT_EQ(w.count->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// A press counted before its action was withdrawn is answered "not done".
TEST(ReaderCallGuard, APressPastTheActionsIsAnsweredNotDone)
{
    Window w;
    const QDBusMessage answer = GuardsAnswer(BridgeCall(of(w.button), "Action", "DoAction", {99}));
    EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(answer.arguments(), QVariantList{false});
}

QDBusMessage setText(QAccessibleInterface *field, const QString &text)
{
    return GuardsAnswer(BridgeCall(field, "EditableText", "SetTextContents", {text}));
}

// A text set the field does not take (under an open context menu, hidden)
// is answered False and changes nothing; one taken is answered True.
TEST(ReaderCallGuard, ATextSetIsAnsweredByWhetherTheFieldTookIt)
{
    Window w;
    w.field->setFocus();
    QAccessibleInterface *field = of(w.field);
    QMenu menu;
    for (int i = 0; i < 8; ++i) menu.addAction(QStringLiteral("Paste %1").arg(i));
    menu.popup(w.field->mapToGlobal(QPoint(2, 2)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(setText(field, QStringLiteral("Nkosi")).arguments(), QVariantList{false});
    EXPECT_EQ(GuardsAnswer(BridgeCall(field, "EditableText", "DeleteText", {0, -1})).arguments(), QVariantList{false});
    EXPECT_EQ(GuardsAnswer(BridgeCall(field, "EditableText", "InsertText", {0, QStringLiteral("x"), 1})).arguments(),
              QVariantList{false});
    QCoreApplication::processEvents();
    EXPECT_EQ(w.field->text(), QStringLiteral("Copy2018.Mdb"));
    menu.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(setText(field, QStringLiteral("Nkosi")).arguments(), QVariantList{true});
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.field->text() == QStringLiteral("Nkosi"); }, 2000));
    // A very long text is answered too: typed through the field's check of
    // each character (slow only under the sanitizers), never held.
    const Timed t = answered(BridgeCall(field, "EditableText", "InsertText", {5, QString(70000, u'x'), 70000}));
    EXPECT_LE(t.ms, 5000);
    EXPECT_EQ(t.answer.arguments(), QVariantList{true});
    w.field->hide();
    EXPECT_EQ(setText(field, QStringLiteral("Botha")).arguments(), QVariantList{false});
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.field->text().startsWith(QStringLiteral("Botha")));
}

// A delete within the text takes what it names; an end of -1 is the
// text's end.
TEST(ReaderCallGuard, ADeleteTakesItsRangeAndAnEndOfMinusOneIsTheTextsEnd)
{
    Window w;
    QAccessibleInterface *field = of(w.field); // "Copy2018.Mdb"
    EXPECT_EQ(GuardsAnswer(BridgeCall(field, "EditableText", "DeleteText", {4, 4})).arguments(), QVariantList{true});
    QCoreApplication::processEvents();
    EXPECT_EQ(w.field->text(), QStringLiteral("Copy2018.Mdb"));
    // Typed through the field's own checks, once the call is answered.
    EXPECT_EQ(GuardsAnswer(BridgeCall(field, "EditableText", "DeleteText", {4, 8})).arguments(), QVariantList{true});
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.field->text() == QStringLiteral("Copy.Mdb"); }, 2000)) << w.field->text().toStdString();
    EXPECT_EQ(GuardsAnswer(BridgeCall(field, "EditableText", "DeleteText", {4, -1})).arguments(), QVariantList{true});
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.field->text() == QStringLiteral("Copy"); }, 2000)) << w.field->text().toStdString();
}

// A value written is kept within the control's range; a hidden control
// takes none, and says so.
TEST(ReaderCallGuard, AValueWrittenIsTakenWithinItsRangeOrRefused)
{
    Window w;
    w.count->setRange(0, 99);
    auto write = [&](const QVariant &v) {
        return withMember(BridgeProperty(of(w.count), "Value", "CurrentValue"), "Set",
                          {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"), QVariant::fromValue(QDBusVariant(v))});
    };
    EXPECT_EQ(GuardsAnswer(write(12.0)).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(w.count->value(), 12);
    EXPECT_EQ(GuardsAnswer(write(1e300)).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(w.count->value(), 99);
    EXPECT_EQ(GuardsAnswer(write(-2147483648.0)).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(w.count->value(), 0);
    EXPECT_EQ(GuardsAnswer(write(std::numeric_limits<double>::quiet_NaN())).errorName(), QString::fromLatin1(kInvalid));
    w.count->hide();
    EXPECT_EQ(GuardsAnswer(write(5.0)).errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    EXPECT_EQ(w.count->value(), 0);
}

} // namespace
} // namespace rz::testing
