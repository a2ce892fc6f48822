// After a refused entry and its message, the next entry is taken exactly as a
// first one, however the focus comes back from the message box: the program
// activates its window again at once, a window manager does it a little
// later, or nothing does and the keys still reach the edit.
#include "platform/controls/date_edit.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/child_window.h"
#include "platform/ui/widget_dialogs.h"
#include "platform/ui/window_registry.h"
#include "support/qt_printers.h"
#include "support/real_message_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace rz;

namespace {

// What the window stored last and what Calculate saw (kept outside the
// window, which the closing case unloads).
double gStored = -1;
double gCalculated = -1;

// The three edits with a range each, a field to move to and a Calculate
// button that reads what the edits hold when it is pressed.
class EntryWindow : public ChildWindow {
public:
    EntryWindow()
    {
        auto *layout = new QVBoxLayout(this);
        amount = new NumericEdit(this);
        amount->setObjectName("amount");
        amount->setRange(0, 99999999);
        count = new LongEdit(this);
        count->setObjectName("count");
        count->setRange(0, 9999);
        count->setUnitPrefix(QString());
        date = new DateEdit(this);
        date->setObjectName("date");
        date->setRange(QDate(2019, 3, 1).toJulianDay() - QDate(1899, 12, 30).toJulianDay(),
                       QDate(2020, 2, 29).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
        other = new QLineEdit(this);
        other->setObjectName("other");
        calculate = new QPushButton("&Calculate", this);
        calculate->setObjectName("cmdCalculate");
        for (QWidget *w : std::initializer_list<QWidget *>{amount, count, date, other, calculate}) layout->addWidget(w);
        connect(amount, &NumericEdit::valueChanged, this, [](double v) { gStored = v; });
        connect(count, &NumericEdit::valueChanged, this, [](double v) { gStored = v; });
        connect(date, &DateEdit::valueChanged, this, [](double v) { gStored = v; });
        connect(calculate, &QPushButton::clicked, this, [] { gCalculated = gStored; });
        resize(300, 260);
    }

    NumericEdit *amount;
    LongEdit *count;
    DateEdit *date;
    QLineEdit *other;
    QPushButton *calculate;
};

// How the focus comes back once the message box has gone.
enum class Return { ProgramActivates, WindowManagerLater, NothingActivates };
enum class Ending { Tab, Enter, ClickAway, WindowCloses, CalculatePressed };
enum class Field { Numeric, Long, Date };

// A real message box, closed with Enter; what happens to the activation after
// it depends on the way under test.
class DesktopDialogs : public DialogSeam {
public:
    DesktopDialogs(Return way, QWidget *frame) : way_(way), frame_(frame), previous_(CurrentDialogSeam())
    {
        SetDialogSeam(this);
    }
    ~DesktopDialogs() override { SetDialogSeam(previous_); }

    MsgAnswer message(const MessageRequest &request) override
    {
        texts << request.text;
        QTimer::singleShot(20, [] { RealMessageBoxes::pressEnterOnBox(); });
        if (way_ == Return::ProgramActivates) return widgets_.message(request);
        {
            QMessageBox box(frame_);
            box.setText(request.text);
            box.exec();
        }
        if (way_ == Return::WindowManagerLater)
            QTimer::singleShot(30, frame_, [f = QPointer<QWidget>(frame_)] {
                if (f) f->activateWindow();
            });
        return MsgAnswer::Ok;
    }
    FileDialogResult fileDialog(const FileDialogRequest &) override { return {}; }
    PrinterDialogResult printerDialog(const PrinterDialogRequest &) override { return {}; }

    QStringList texts;

private:
    Return way_;
    QWidget *frame_;
    DialogSeam *previous_;
    WidgetDialogs widgets_; // installs itself; the constructor's body takes over again
};

struct Case {
    Field field;
    Ending ending;
    Return way;
};
std::ostream &operator<<(std::ostream &os, const Case &c)
{
    static const char *fields[] = {"numeric", "long", "date"};
    static const char *endings[] = {"Tab", "Enter", "click away", "window closes", "Calculate"};
    static const char *ways[] = {"program activates", "window manager later", "nothing activates"};
    return os << fields[int(c.field)] << " / " << endings[int(c.ending)] << " / " << ways[int(c.way)];
}

class EntryAfterRefusalTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        area = new QMdiArea;
        frame.setCentralWidget(area);
        frame.resize(600, 500);
        registry.setMdiArea(area);
        registry.registerWindow<EntryWindow>("frmEntry");
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        window = static_cast<EntryWindow *>(registry.show("frmEntry"));
        QApplication::processEvents();
        gStored = gCalculated = -1;
    }
    void TearDown() override { registry.unloadAll(); }

    EntryEdit *edit() const
    {
        switch (GetParam().field) {
        case Field::Numeric: return window->amount;
        case Field::Long: return window->count;
        case Field::Date: return window->date;
        }
        return nullptr;
    }
    // Where a key typed now arrives: the focus widget, or while no window is
    // active, the frame's focus widget (as the windowing system delivers it).
    QWidget *keyTarget() const
    {
        if (QWidget *w = QApplication::focusWidget()) return w;
        return frame.focusWidget();
    }
    // A click as a desktop gives it: the press, the window activated by the
    // click, the release.
    void clickOn(QWidget *w)
    {
        QTest::mousePress(w, Qt::LeftButton);
        if (!frame.isActiveWindow()) {
            frame.activateWindow();
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&frame);
        }
        QTest::mouseRelease(w, Qt::LeftButton);
    }

    QMainWindow frame;
    QMdiArea *area = nullptr;
    WindowRegistry registry;
    EntryWindow *window = nullptr;
};

TEST_P(EntryAfterRefusalTest, NextEntryIsTakenAsAFirstOne)
{
    const Case c = GetParam();
    const bool isDate = c.field == Field::Date;
    // 31/12/2019 is day 43830 counted from 30/12/1899.
    const double expected = isDate ? 43830 : 300;
    DesktopDialogs dialogs(c.way, &frame);

    edit()->setFocus(Qt::TabFocusReason);
    edit()->selectAll();
    QTest::keyClicks(edit(), isDate ? "01032021" : "-5");
    QTest::keyClick(edit(), Qt::Key_Tab);
    ASSERT_EQ(dialogs.texts.size(), 1) << "the refusal's message";
    // Whatever activates the window has done so.
    if (c.way == Return::NothingActivates) {
        QTest::qWait(80);
    } else {
        EXPECT_TRUE(QTest::qWaitFor([this] { return frame.isActiveWindow(); }, 5000));
    }

    if (c.way != Return::NothingActivates) {
        EXPECT_TRUE(edit()->hasFocus()) << "the focus is visibly back in the edit";
    }
    QWidget *target = keyTarget();
    ASSERT_EQ(target, edit()) << "keys reach the edit";
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(target, isDate ? "31122019" : "300");

    switch (c.ending) {
    case Ending::Tab: QTest::keyClick(keyTarget(), Qt::Key_Tab); break;
    case Ending::Enter: QTest::keyClick(keyTarget(), Qt::Key_Return); break;
    case Ending::ClickAway: clickOn(window->other); break;
    case Ending::WindowCloses: registry.unloadWindow("frmEntry"); break;
    case Ending::CalculatePressed: clickOn(window->calculate); break;
    }
    QApplication::processEvents();

    EXPECT_EQ(dialogs.texts.size(), 1) << "no second message";
    EXPECT_EQ(gStored, expected);
    if (c.ending == Ending::CalculatePressed) {
        EXPECT_EQ(gCalculated, expected);
    }
    if (c.ending != Ending::WindowCloses) {
        EXPECT_FALSE(edit()->hasPendingEntry());
    }
}

std::vector<Case> allCases()
{
    std::vector<Case> out;
    for (Field f : {Field::Numeric, Field::Long, Field::Date})
        for (Ending e : {Ending::Tab, Ending::Enter, Ending::ClickAway, Ending::WindowCloses, Ending::CalculatePressed})
            for (Return r : {Return::ProgramActivates, Return::WindowManagerLater, Return::NothingActivates})
                out.push_back({f, e, r});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EditsEndingsAndReturns, EntryAfterRefusalTest, ::testing::ValuesIn(allCases()));

} // namespace
