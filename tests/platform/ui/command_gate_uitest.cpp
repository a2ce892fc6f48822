// Every way a command is reached takes the figure still being typed first,
// as leaving the field with Tab would; a refused figure is told and the
// command does not run. The figure is typed and not left: no Tab, no click
// elsewhere before the command.
#include "platform/controls/numeric_edit.h"
#include "platform/controls/pending_entry.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/child_window.h"
#include "platform/ui/window_registry.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace rz;

namespace {

// What each command saw of the amount when it ran (kept outside the window,
// which the closing case unloads).
QStringList gRan;
double gSeen = -1;
double gAtClose = -1;

void ran(const QString &command, double amount)
{
    gRan << command;
    gSeen = amount;
}

// An amount with the widest range the program's edits use, a Calculate
// button with its Alt key, an option, a second tab, and a close that reads
// the amount.
class AmountWindow : public ChildWindow {
public:
    AmountWindow()
    {
        auto *layout = new QVBoxLayout(this);
        auto *tabs = new QTabWidget(this);
        tabs->setObjectName("tabs");
        auto *first = new QWidget;
        auto *firstLayout = new QVBoxLayout(first);
        amount = new NumericEdit(first);
        amount->setObjectName("amount");
        amount->setDisplayMask("## ### ### ##0.00");
        amount->setRange(-99999999, 99999999);
        firstLayout->addWidget(amount);
        option = new QRadioButton("&Yearly", first);
        firstLayout->addWidget(option);
        tabs->addTab(first, "&Figures");
        tabs->addTab(new QWidget, "&Notes");
        layout->addWidget(tabs);
        calculate = new QPushButton("&Calculate", this);
        calculate->setObjectName("cmdCalculate");
        ok = new QPushButton("OK", this);
        layout->addWidget(calculate);
        layout->addWidget(ok);
        setDefaultButton(ok);
        connect(calculate, &QPushButton::clicked, this, [this] { ran("Calculate", amount->value()); });
        connect(ok, &QPushButton::clicked, this, [this] { ran("OK", amount->value()); });
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ran("option", amount->value());
        });
        connect(tabs, &QTabWidget::currentChanged, this, [this] { ran("tab", amount->value()); });
        resize(360, 260);
    }

    NumericEdit *amount;
    QRadioButton *option;
    QPushButton *calculate;
    QPushButton *ok;

protected:
    void onUnload() override { gAtClose = amount->value(); }
};

enum class Way {
    ButtonClicked,
    ButtonAltKey,
    DefaultButtonEnter,
    MenuShortcut,
    MenuItemClicked,
    MenuItemByKeys,
    ToolbarButton,
    OptionClicked,
    TabClicked,
    TabAltKey,
    WindowClosed,
};

struct Case {
    Way way;
    const char *name;
    const char *command; // what the command records, "" for the closing
};

std::ostream &operator<<(std::ostream &os, const Case &c) { return os << c.name; }

class CommandGateTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        area = new QMdiArea;
        frame.setCentralWidget(area);
        QMenu *file = frame.menuBar()->addMenu("&File");
        save = file->addAction("&Save File");
        save->setShortcut(QKeySequence("Ctrl+S"));
        file->addAction("E&xit");
        QObject::connect(save, &QAction::triggered, &frame, [this] { ran("Save", window->amount->value()); });
        toolbar = frame.addToolBar("Toolbar");
        toolButton = toolbar->addAction("Print");
        QObject::connect(toolButton, &QAction::triggered, &frame, [this] { ran("Print", window->amount->value()); });
        frame.resize(700, 560);
        registry.setMdiArea(area);
        registry.registerWindow<AmountWindow>("frmAmount");
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        window = static_cast<AmountWindow *>(registry.show("frmAmount"));
        settle();
        gRan.clear();
        gSeen = gAtClose = -1;
    }
    void TearDown() override
    {
        registry.unloadAll();
        settle();
    }
    static void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Types the figure and stays in the field.
    void typeWithoutLeaving(const QString &text)
    {
        window->amount->setFocus(Qt::TabFocusReason);
        window->amount->selectAll();
        QTest::keyClicks(window->amount, text);
        ASSERT_TRUE(window->amount->hasPendingEntry());
    }

    void runCommand(Way way)
    {
        switch (way) {
        case Way::ButtonClicked:
            QTest::mouseClick(window->calculate, Qt::LeftButton);
            break;
        case Way::ButtonAltKey:
            QTest::keyClick(window->amount, Qt::Key_C, Qt::AltModifier);
            QTest::qWait(200); // the button shows itself pressed for a moment
            break;
        case Way::DefaultButtonEnter:
            QTest::keyClick(window->amount, Qt::Key_Return);
            break;
        case Way::MenuShortcut:
            QTest::keyClick(window->amount, Qt::Key_S, Qt::ControlModifier);
            break;
        case Way::MenuItemClicked: {
            QMenuBar *bar = frame.menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(save).center());
            break;
        }
        case Way::MenuItemByKeys: {
            // The menu opened by a click on its title, the item chosen by
            // its underlined letter.
            QMenuBar *bar = frame.menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            QTest::keyClick(popup, Qt::Key_S);
            break;
        }
        case Way::ToolbarButton:
            QTest::mouseClick(toolbar->widgetForAction(toolButton), Qt::LeftButton);
            break;
        case Way::OptionClicked:
            QTest::mouseClick(window->option, Qt::LeftButton, {}, QPoint(8, window->option->height() / 2));
            break;
        case Way::TabClicked: {
            QTabBar *bar = window->findChild<QTabWidget *>("tabs")->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
            break;
        }
        case Way::TabAltKey:
            QTest::keyClick(window->amount, Qt::Key_N, Qt::AltModifier);
            break;
        case Way::WindowClosed:
            window->subWindow()->close();
            break;
        }
        settle();
    }

    ScriptedDialogs dialogs;
    QMainWindow frame;
    QMdiArea *area = nullptr;
    QAction *save = nullptr;
    QToolBar *toolbar = nullptr;
    QAction *toolButton = nullptr;
    WindowRegistry registry;
    AmountWindow *window = nullptr;
};

TEST_P(CommandGateTest, TheCommandComputesWithTheFigureTyped)
{
    const Case c = GetParam();
    for (const auto &[typed, value, drawn] :
         {std::tuple{"250", 250.0, "250.00"}, std::tuple{"99999999", 99999999.0, "99 999 999.00"},
          std::tuple{"-99999999", -99999999.0, "-99 999 999.00"}}) {
        SCOPED_TRACE(typed);
        if (c.way == Way::WindowClosed && !registry.loadedWindow("frmAmount")) {
            window = static_cast<AmountWindow *>(registry.show("frmAmount"));
            settle();
        }
        gRan.clear();
        gSeen = gAtClose = -1;
        typeWithoutLeaving(QString::fromLatin1(typed));
        runCommand(c.way);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
        if (c.way == Way::WindowClosed) {
            EXPECT_EQ(registry.loadedWindow("frmAmount"), nullptr);
            EXPECT_DOUBLE_EQ(gAtClose, value);
            continue;
        }
        EXPECT_EQ(gRan, QStringList{c.command});
        EXPECT_DOUBLE_EQ(gSeen, value);
        EXPECT_DOUBLE_EQ(window->amount->value(), value);
        EXPECT_FALSE(window->amount->hasPendingEntry());
        EXPECT_EQ(window->amount->text().trimmed(), QString::fromLatin1(drawn));
        if (c.way == Way::OptionClicked) window->option->setChecked(false);
        if (c.way == Way::TabClicked || c.way == Way::TabAltKey) {
            window->findChild<QTabWidget *>("tabs")->setCurrentIndex(0);
            settle();
        }
    }
}

TEST_P(CommandGateTest, ARefusedFigureIsToldAndTheCommandDoesNotRun)
{
    const Case c = GetParam();
    window->amount->setValue(40);
    typeWithoutLeaving("100000000"); // one above the largest figure allowed
    dialogs.answer(MsgAnswer::Ok);
    runCommand(c.way);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{window->amount->rangeMessage()});
    EXPECT_TRUE(gRan.isEmpty()) << gRan.join(",").toStdString();
    ASSERT_EQ(registry.loadedWindow("frmAmount"), window) << "the window stays open";
    EXPECT_DOUBLE_EQ(window->amount->value(), 40);
    // The field keeps what was typed, for correcting.
    EXPECT_EQ(window->amount->text(), "100000000");
    EXPECT_TRUE(window->amount->hasPendingEntry());
    EXPECT_FALSE(window->option->isChecked());
    EXPECT_EQ(window->findChild<QTabWidget *>("tabs")->currentIndex(), 0);

    // Corrected, the same command goes through.
    window->amount->setFocus(Qt::OtherFocusReason);
    window->amount->selectAll();
    QTest::keyClicks(window->amount, "75");
    gRan.clear();
    runCommand(c.way);
    if (c.way == Way::WindowClosed) {
        EXPECT_DOUBLE_EQ(gAtClose, 75);
    } else {
        EXPECT_EQ(gRan, QStringList{c.command});
        EXPECT_DOUBLE_EQ(gSeen, 75);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, CommandGateTest,
    ::testing::Values(Case{Way::ButtonClicked, "button clicked", "Calculate"},
                      Case{Way::ButtonAltKey, "button Alt key", "Calculate"},
                      Case{Way::DefaultButtonEnter, "default button by Enter", "OK"},
                      Case{Way::MenuShortcut, "menu shortcut", "Save"},
                      Case{Way::MenuItemClicked, "menu item clicked", "Save"},
                      Case{Way::MenuItemByKeys, "menu item by its letter", "Save"},
                      Case{Way::ToolbarButton, "toolbar button", "Print"},
                      Case{Way::OptionClicked, "option clicked", "option"},
                      Case{Way::TabClicked, "tab clicked", "tab"},
                      Case{Way::TabAltKey, "tab Alt key", "tab"},
                      Case{Way::WindowClosed, "window closed", ""}),
    [](const ::testing::TestParamInfo<Case> &info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(' ', '_');
        return name.toStdString();
    });

} // namespace
