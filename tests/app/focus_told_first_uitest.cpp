// A field reached by Tab, Shift+Tab or put in by the program tells a reader
// its focus before anything of its text or caret: a caret told first makes
// a reader take the field as met already, and it says nothing of it. (Qt
// hands its events on only while a reader's bridge is at work: on a real
// display with an accessibility bus, ctest's ReaderEventsUnderARealDisplay.)
// What a field's text interface reads is what it shows: an empty date
// "__/__/____", a figure selected whole the figure shown. A page not shown
// tells its changes when it shows again, once.
#include "app/reader_events_heard.h"

#include "pages/page_test_support.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace rz::testing {
namespace {

// Names the case for gtest and builds the field under test; `make` gets the row's window as
// parent, so the window owns the field and deletes it with the rest.
struct FieldKind {
    const char *name;
    std::function<QWidget *(QWidget *parent)> make;
};

std::ostream &operator<<(std::ostream &out, const FieldKind &k) { return out << k.name; }

enum class Way { Tab, Backtab, Program };

void PrintTo(Way way, std::ostream *out)
{
    *out << (way == Way::Tab ? "Tab" : way == Way::Backtab ? "Shift+Tab" : "put in by the program");
}

// Each case lays out a row of three: a stock line edit, the field, another stock line edit. Tab
// from the first and Shift+Tab from the last both land on the field.
class FocusToldFirst : public ::testing::TestWithParam<std::tuple<FieldKind, Way>> {
protected:
    void SetUp() override
    {
        // Without a bridge at work no event is heard at all, so the focus check below would fail
        // for want of events rather than for their order; such runs are skipped.
        if (!ReaderEventsHeard::bridgeAtWork()) GTEST_SKIP() << "Qt tells its events only to a reader's bridge at work";
        window = std::make_unique<QWidget>();
        auto *row = new QHBoxLayout(window.get());
        before = new QLineEdit(QStringLiteral("before"), window.get());
        row->addWidget(before);
        // Created between `before` and `after`, so the default tab order, which follows creation,
        // runs before, field, after.
        field = std::get<0>(GetParam()).make(window.get());
        row->addWidget(field);
        after = new QLineEdit(QStringLiteral("after"), window.get());
        row->addWidget(after);
        window->show();
        window->activateWindow();
        // Keys and focus changes go to the active window; until it is active the field's focus may
        // never move.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        // Deletes the window and the three fields it owns; settling lets the events this leaves
        // pending run before the next case starts.
        window.reset();
        PageTest::settle();
    }
    // The field itself or any widget inside it, as a field may hand the focus to a child of its
    // own.
    bool ofTheField(const QObject *o) const
    {
        return o && (o == field || field->isAncestorOf(qobject_cast<const QWidget *>(o)));
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *before = nullptr;
    QWidget *field = nullptr;
    QLineEdit *after = nullptr;
};

// Events that speak of a field's text, caret, selection or value: none of these may reach a reader
// before the field's focus.
bool aboutText(QAccessible::Event type)
{
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged
           || type == QAccessible::TextInserted || type == QAccessible::TextRemoved
           || type == QAccessible::TextUpdated || type == QAccessible::ValueChanged;
}

TEST_P(FocusToldFirst, NothingOfItsTextBeforeItsFocus)
{
    const Way way = std::get<1>(GetParam());
    // Shift+Tab must start after the field; Tab and the program's own setFocus start before it.
    QWidget *start = way == Way::Backtab ? after : before;
    start->setFocus(Qt::OtherFocusReason);
    PageTest::settle();
    ASSERT_TRUE(start->hasFocus());

    // Listening starts only once `start` holds the focus, so what focusing `start` told is not
    // counted.
    ReaderEventsHeard heard;
    if (way == Way::Tab) QTest::keyClick(start, Qt::Key_Tab);
    else if (way == Way::Backtab) QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
    else field->setFocus(Qt::OtherFocusReason);
    PageTest::settle();
    // A field whose child took the focus counts as focused.
    ASSERT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));

    // Walks the events in the order heard. For example Focus then TextCaretMoved passes, but
    // TextCaretMoved then Focus fails at the caret event; events of other objects are ignored.
    bool focusTold = false;
    for (const ReaderEventsHeard::Told &t : heard.told) {
        if (!ofTheField(t.object)) continue;
        if (t.type == QAccessible::Focus) focusTold = true;
        EXPECT_FALSE(aboutText(t.type) && !focusTold) << t.what.toStdString() << " told before the field's focus";
    }
    // On failure the summary lists every event heard, to show what came instead of the focus.
    EXPECT_TRUE(focusTold) << ReaderEventsHeard::summary(heard.told).toStdString();
}

FieldKind textField{"Text", [](QWidget *p) {
                        auto *f = new TextEdit(40, p);
                        f->setText(QStringLiteral("Van der Merwe"));
                        return f;
                    }};
FieldKind figure{"Figure", [](QWidget *p) {
                     auto *f = new NumericEdit(p);
                     f->setValue(12345);
                     return f;
                 }};
FieldKind count{"Count", [](QWidget *p) {
                    auto *f = new LongEdit(p);
                    f->setValue(12);
                    return f;
                }};
FieldKind emptyDate{"EmptyDate", [](QWidget *p) { return new DateEdit(p); }};
FieldKind date{"Date", [](QWidget *p) {
                   auto *f = new DateEdit(p);
                   f->setDate(QDate(1950, 3, 12));
                   return f;
               }};
FieldKind memo{"Memo", [](QWidget *p) {
                   auto *f = new MemoEdit(200, p);
                   f->setPlainText(QStringLiteral("Estate late"));
                   return f;
               }};
// A stock QLineEdit, to check that Qt's own field also tells its focus first.
FieldKind stock{"StockLineEdit", [](QWidget *p) { return new QLineEdit(QStringLiteral("12345"), p); }};
// A stock field masked like a date: its shown text is 10 characters, so a caret at 10 sits after
// the last digit when the focus arrives.
FieldKind stockMasked{"StockMaskedLineEdit", [](QWidget *p) {
                          auto *f = new QLineEdit(p);
                          f->setInputMask(QStringLiteral("99/99/9999;_"));
                          f->setText(QStringLiteral("12031950"));
                          f->setCursorPosition(10);
                          return f;
                      }};

// 8 kinds times 3 ways gives 24 cases, each named kind and way, as "Date_Backtab".
INSTANTIATE_TEST_SUITE_P(EveryField, FocusToldFirst,
                         ::testing::Combine(::testing::Values(textField, figure, count, emptyDate, date, memo, stock,
                                                              stockMasked),
                                            ::testing::Values(Way::Tab, Way::Backtab, Way::Program)),
                         [](const ::testing::TestParamInfo<std::tuple<FieldKind, Way>> &info) {
                             const Way way = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name)
                                    + (way == Way::Tab ? "_Tab" : way == Way::Backtab ? "_Backtab" : "_Program");
                         });

// ---- what a page not shown tells ----

// A window with two pages, the second visited once (a reader may have read
// it then): what changes there while it is not shown is told once, when it
// shows again; what changes on the page shown is told at once.
class ReaderEventsOnPages : public ::testing::Test {
protected:
    // Two tabs, each a caption and a field. The second is shown once and left, so a reader may
    // have read it. The focus then rests in the first page's field.
    void SetUp() override
    {
        if (!ReaderEventsHeard::bridgeAtWork()) GTEST_SKIP() << "Qt tells its events only to a reader's bridge at work";
        window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(window.get());
        tabs = new QTabWidget(window.get());
        layout->addWidget(tabs);
        auto *first = new QWidget;
        auto *firstRow = new QHBoxLayout(first);
        shownCaption = new QLabel(QStringLiteral("Local income"), first);
        shownField = new QLineEdit(QStringLiteral("12345"), first);
        firstRow->addWidget(shownCaption);
        firstRow->addWidget(shownField);
        auto *second = new QWidget;
        auto *secondRow = new QHBoxLayout(second);
        hiddenCaption = new QLabel(QStringLiteral("Foreign income"), second);
        hiddenField = new NumericEdit(second);
        secondRow->addWidget(hiddenCaption);
        secondRow->addWidget(hiddenField);
        tabs->addTab(first, QStringLiteral("Local"));
        tabs->addTab(second, QStringLiteral("Foreign"));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        tabs->setCurrentIndex(1);
        PageTest::settle();
        tabs->setCurrentIndex(0);
        PageTest::settle();
        shownField->setFocus(Qt::OtherFocusReason);
        PageTest::settle();
    }
    // Counts how often `type` was told of `o`; each match adds a bool, 1 or 0.
    int toldOf(const ReaderEventsHeard &heard, const QObject *o, QAccessible::Event type) const
    {
        int n = 0;
        for (const ReaderEventsHeard::Told &t : heard.told) n += t.object == o && t.type == type;
        return n;
    }
    std::unique_ptr<QWidget> window;
    QTabWidget *tabs = nullptr;
    QLabel *shownCaption = nullptr;
    QLineEdit *shownField = nullptr;
    QLabel *hiddenCaption = nullptr;
    NumericEdit *hiddenField = nullptr;
};

TEST_F(ReaderEventsOnPages, ANameChangedOnThePageShownIsToldAtOnce)
{
    ReaderEventsHeard heard;
    shownCaption->setText(QStringLiteral("Local income (gross)"));
    PageTest::settle();
    EXPECT_EQ(toldOf(heard, shownCaption, QAccessible::NameChanged), 1);
}

TEST_F(ReaderEventsOnPages, WhatChangedOnAPageNotShownIsToldOnceWhenItShows)
{
    ReaderEventsHeard heard;
    // Five rounds of changes on the hidden page. The caption ends as "Foreign income 4", the value
    // 4000, and the field enabled, as 4 is even. Each change is made five times but must be told
    // once.
    for (int i = 0; i < 5; ++i) {
        hiddenCaption->setText(QStringLiteral("Foreign income %1").arg(i));
        hiddenField->setValue(1000 * i);
        hiddenField->setEnabled(i % 2 == 0);
    }
    PageTest::settle();
    // While the page is hidden, only events of showing objects, or of types that `toldOfAnyObject`
    // lets through, may be heard.
    for (const ReaderEventsHeard::Told &t : heard.told)
        EXPECT_TRUE(t.showing || ReaderEventsHeard::toldOfAnyObject(t.type)) << t.what.toStdString() << " told unseen";
    EXPECT_EQ(toldOf(heard, hiddenCaption, QAccessible::NameChanged), 0);

    // Cleared so that only what showing the second page tells is counted.
    heard.clear();
    tabs->setCurrentIndex(1);
    PageTest::settle();
    EXPECT_EQ(toldOf(heard, hiddenCaption, QAccessible::NameChanged), 1) << "the caption's new name, once";
    EXPECT_EQ(toldOf(heard, hiddenField, QAccessible::StateChanged), 1) << "the field usable again, once";
    EXPECT_EQ(hiddenCaption->text(), QStringLiteral("Foreign income 4"));
}

// The program sets the caret of a figure without the focus to its front (a
// figure too wide reads from its front); no reader is told of it.
TEST_F(ReaderEventsOnPages, ACaretMovedInAFieldWithoutTheFocusIsNotTold)
{
    // Created after the window is shown, so it stays hidden until shown here; it never takes the
    // focus.
    auto *other = new QLineEdit(QStringLiteral("98765"), shownField->parentWidget());
    other->show();
    PageTest::settle();
    ASSERT_TRUE(shownField->hasFocus());
    ReaderEventsHeard heard;
    // Two caret moves in the field without the focus should tell nothing. The one move in the
    // focused field should tell exactly once.
    other->setCursorPosition(0);
    other->setCursorPosition(3);
    shownField->setCursorPosition(1);
    PageTest::settle();
    EXPECT_EQ(toldOf(heard, other, QAccessible::TextCaretMoved), 0);
    EXPECT_EQ(toldOf(heard, shownField, QAccessible::TextCaretMoved), 1) << "the caret of the field with the focus";
}

// ---- what a field's text interface reads ----

QString wholeText(QAccessibleTextInterface *text) { return text->text(0, text->characterCount()); }

// Reads selection 0, the only one a line edit has, as the text between its start and end offsets.
QString selectedText(QAccessibleTextInterface *text)
{
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    return text->text(start, end);
}

TEST(ReaderEvents, ADateFieldReadsAsItShows)
{
    QWidget window;
    auto *date = new DateEdit(&window);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(date);
    ASSERT_TRUE(read && read->textInterface());
    QAccessibleTextInterface *text = read->textInterface();

    // A fresh DateEdit shows its mask's blanks: ten characters, slashes included, and its
    // accessible value and text match what shows.
    EXPECT_EQ(date->displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("__/__/____"));
    EXPECT_EQ(text->characterCount(), 10);
    EXPECT_EQ(wholeText(text), QStringLiteral("__/__/____"));

    date->setDate(QDate(1950, 3, 12));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("12/03/1950"));
    EXPECT_EQ(wholeText(text), QStringLiteral("12/03/1950"));
    int start = -1, end = -1;
    // In "12/03/1950", offset 3 is the month's first digit: "0", spanning offsets 3 to 4.
    EXPECT_EQ(text->textAtOffset(3, QAccessible::CharBoundary, &start, &end), QStringLiteral("0"));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 4);

    // Half typed: the caret's place and the text's agree.
    date->setText(QStringLiteral("12"));
    date->setCursorPosition(3);
    EXPECT_EQ(wholeText(text), date->displayText());
    EXPECT_EQ(text->text(text->cursorPosition(), text->cursorPosition() + 1), QStringLiteral("_"));

    // Selected whole, the selection reads what shows.
    date->setDate(QDate(2019, 2, 28));
    date->selectAll();
    EXPECT_EQ(selectedText(text), QStringLiteral("28/02/2019"));
}

// A figure selected whole reads, through the interface a reader reads its
// selection by, as a stock line edit showing the same figure does.
TEST(ReaderEvents, AFigureSelectedWholeReadsAsAStockFieldDoes)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *figure = new NumericEdit(&window);
    auto *stock = new QLineEdit(&window);
    row->addWidget(figure);
    row->addWidget(stock);
    window.show();
    // Zero and a figure with cents as well as a plain whole figure. The figure's display, trimmed,
    // is copied into the stock field so both show the same text.
    for (const double value : {12345.0, 0.0, 1234567.89}) {
        figure->setValue(value);
        const QString shown = figure->displayText().trimmed();
        stock->setText(shown);
        // NumericEdit is a QLineEdit, so one loop runs the same checks on both fields.
        for (QLineEdit *field : {static_cast<QLineEdit *>(figure), stock}) {
            field->selectAll();
            QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(field)->textInterface();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(selectedText(text).trimmed(), shown) << field->metaObject()->className();
            int start = 0, end = 0;
            text->selection(0, &start, &end);
            // Selected whole means the selection ends at the last character and the caret sits
            // there too, as selectAll leaves it in a stock field.
            EXPECT_EQ(end, text->characterCount()) << field->metaObject()->className() << " " << shown.toStdString();
            EXPECT_EQ(text->cursorPosition(), end);
        }
    }
}

} // namespace
} // namespace rz::testing
