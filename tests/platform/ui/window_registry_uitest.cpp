/*
 * Drives the window registry through a main window with an MDI area: windows are made by name on
 * first access, shown, activated, closed and unloaded, and the windows' hooks for load, activate,
 * query unload, unload and key preview must fire where the tests expect. Probe windows write each
 * hook into a shared journal whose lines the tests count, and scripted dialogs stand in for
 * messages and beeps. Further cases cover numeric figures committed by closing, Enter or a
 * command, placement in twips and the busy cursor.
 */
#include "platform/controls/numeric_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/child_window.h"
#include "platform/ui/widget_dialogs.h"
#include "platform/ui/window_registry.h"
#include "platform/windows/window_hooks.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace rz;

namespace {

// What the probe windows did, in order ("frmA load", "frmA activate", ...).
QStringList &journal()
{
    // Static so it outlives every window and test; SetUp clears it, so each test's counts start at
    // zero.
    static QStringList lines;
    return lines;
}

class ProbeWindow : public ChildWindow {
public:
    ProbeWindow()
    {
        auto *layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        amount = new NumericEdit(this);
        amount->setRange(0, 100);
        other = new QPushButton("&Calculate", this);
        ok = new QPushButton("&OK", this);
        layout->addWidget(field);
        layout->addWidget(amount);
        layout->addWidget(other);
        layout->addWidget(ok);
        setDefaultButton(ok);
        QObject::connect(ok, &QPushButton::clicked, this, [this] { ++okClicks; });
        QObject::connect(other, &QPushButton::clicked, this, [this] { ++otherClicks; });
        resize(300, 200);
    }

    QLineEdit *field;
    NumericEdit *amount;
    QPushButton *other;
    QPushButton *ok;
    int okClicks = 0;
    int otherClicks = 0;
    bool refuseUnload = false;
    QString note; // state that a fresh instance must not have
    QList<int> previewedKeys;
    double amountAtEnter = -1;

protected:
    void onLoad() override { journal() << windowName() + " load"; }
    void onActivate() override { journal() << windowName() + " activate"; }
    // refuseUnload set to true cancels any unload request, whether from the close box or from the
    // registry.
    void onQueryUnload(bool &cancel, UnloadMode) override { cancel = refuseUnload; }
    void onUnload() override { journal() << windowName() + " unload"; }
    // Records every key previewed and returns true only for F12, which swallows it before the
    // focused widget; for Return it also notes the amount, showing whether the typed figure was
    // committed before preview.
    bool onKeyPreview(QKeyEvent *event) override
    {
        previewedKeys << event->key();
        if (event->key() == Qt::Key_Return) amountAtEnter = amount->value();
        return event->key() == Qt::Key_F12;
    }
};

class OwnWindow : public ProbeWindow {
public:
    // Not an MDI child: the registry shows it as a window of its own, which showModal makes modal.
    bool isMdiChild() const override { return false; }
};

class WindowRegistryTest : public ::testing::Test {
protected:
    // Each test starts with a fresh MDI area as the frame's central widget, three registered
    // names, frmOwn being the non-child kind, and the frame active, so focus and activation behave
    // as on screen.
    void SetUp() override
    {
        journal().clear();
        area = new QMdiArea;
        frame.setCentralWidget(area);
        frame.resize(900, 700);
        registry.setMdiArea(area);
        registry.registerWindow<ProbeWindow>("frmA");
        registry.registerWindow<ProbeWindow>("frmB");
        registry.registerWindow<OwnWindow>("frmOwn");
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    // registry.window makes and loads the window on first use and gives nullptr for an unknown
    // name; the cast holds because every registered name makes a ProbeWindow or a subclass.
    ProbeWindow *probe(const QString &name) { return static_cast<ProbeWindow *>(registry.window(name)); }
    int count(const QString &line) const { return static_cast<int>(journal().count(line)); }
    // processEvents alone can leave deleteLater'd objects alive; flushing DeferredDelete destroys
    // them, so QPointers and the area's list show a window as gone.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Members are destroyed in reverse order: the registry first, then the frame with its area,
    // and the scripted dialogs last, so they stay installed while windows are torn down.
    ScriptedDialogs dialogs;
    QMainWindow frame;
    QMdiArea *area = nullptr;
    WindowRegistry registry;
};

TEST_F(WindowRegistryTest, OneInstancePerWindowCreatedAndLoadedOnFirstAccess)
{
    EXPECT_FALSE(IsWindowLoaded("frmA"));
    ProbeWindow *first = probe("frmA");
    ProbeWindow *again = probe("frmA");
    EXPECT_EQ(first, again);
    EXPECT_EQ(count("frmA load"), 1);
    EXPECT_TRUE(IsWindowLoaded("frmA"));
    EXPECT_FALSE(first->isVisible()) << "loading does not show";
    EXPECT_EQ(registry.window("frmUnknown"), nullptr);
}

TEST_F(WindowRegistryTest, ReloadAfterUnloadStartsFresh)
{
    QPointer<ProbeWindow> first = probe("frmA");
    first->note = "typed before";
    UnloadWindow("frmA");
    EXPECT_FALSE(IsWindowLoaded("frmA"));
    settle();
    EXPECT_TRUE(first.isNull()) << "an unloaded window is destroyed";
    ProbeWindow *second = probe("frmA");
    // A fresh instance lacks the note set on the old one, and load has run twice against one
    // unload.
    EXPECT_TRUE(second->note.isEmpty());
    EXPECT_EQ(count("frmA load"), 2);
    EXPECT_EQ(count("frmA unload"), 1);
}

TEST_F(WindowRegistryTest, CloseBoxRunsTheUnloadRoutine)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    ASSERT_NE(a->subWindow(), nullptr);
    // The unload routine runs within the close itself, before settle; only the sub-window's
    // removal from the area waits for the deferred deletion.
    a->subWindow()->close();
    EXPECT_EQ(count("frmA unload"), 1);
    EXPECT_FALSE(registry.isLoaded("frmA"));
    settle();
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(WindowRegistryTest, OkThatUnloadsItselfRunsTheUnloadRoutineOnce)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    // OK unloads its own window from within its click handler; the unload routine must still run
    // just once.
    QObject::connect(a->ok, &QPushButton::clicked, a, [a] { a->unloadMe(); });
    QTest::mouseClick(a->ok, Qt::LeftButton);
    EXPECT_EQ(count("frmA unload"), 1);
    settle();
    EXPECT_FALSE(registry.isLoaded("frmA"));
}

TEST_F(WindowRegistryTest, CloseBoxTakesAFigureStillBeingTypedBeforeTheUnloadRoutine)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    double atUnload = -1;
    QObject::connect(a, &ChildWindow::unloaded, a, [&] { atUnload = a->amount->value(); });
    a->amount->setFocus();
    a->amount->selectAll();
    // 64 is within the range 0 to 100, so the close box commits it silently and the unloaded
    // handler sees it.
    QTest::keyClicks(a->amount, "64");
    a->subWindow()->close();
    EXPECT_EQ(atUnload, 64);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Closed by the user, the window takes the figure as Tab would: a refused one
// is told and the window stays, the figure there to correct.
TEST_F(WindowRegistryTest, RefusedFigureKeepsTheWindowOpenWhenTheUserClosesIt)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    a->amount->setFocus();
    a->amount->selectAll();
    // 640 is outside 0 to 100: closing shows the range message once, the window stays, the value
    // stays 0 and the text is kept to correct. Backspace makes it 64, in range, so the second
    // close unloads.
    QTest::keyClicks(a->amount, "640");
    dialogs.answer(MsgAnswer::Ok);
    a->subWindow()->close();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{a->amount->rangeMessage()});
    EXPECT_TRUE(registry.isLoaded("frmA"));
    EXPECT_EQ(count("frmA unload"), 0);
    EXPECT_EQ(a->amount->value(), 0);
    EXPECT_EQ(a->amount->text(), "640");

    QTest::keyClick(a->amount, Qt::Key_Backspace);
    a->subWindow()->close();
    EXPECT_EQ(count("frmA unload"), 1);
}

// Unloaded by the program (another window's OK, the program ending), the
// window drops a refused figure without a word.
TEST_F(WindowRegistryTest, RefusedFigureIsDroppedSilentlyWhenTheProgramUnloadsTheWindow)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    a->amount->setFocus();
    a->amount->selectAll();
    QTest::keyClicks(a->amount, "640");
    // An unload by the program returns true and drops 640 without a message, leaving the value at
    // 0.
    EXPECT_TRUE(registry.unloadWindow("frmA"));
    EXPECT_EQ(a->amount->value(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(count("frmA unload"), 1);
}

TEST_F(WindowRegistryTest, QueryUnloadCanKeepTheWindow)
{
    registry.show("frmA");
    probe("frmA")->refuseUnload = true;
    // With the refusal set, both the close box and unloadWindow leave the window loaded and
    // visible, and unloadWindow returns false.
    probe("frmA")->subWindow()->close();
    EXPECT_FALSE(registry.unloadWindow("frmA"));
    EXPECT_TRUE(registry.isLoaded("frmA"));
    EXPECT_EQ(count("frmA unload"), 0);
    EXPECT_TRUE(probe("frmA")->isVisible());
}

TEST_F(WindowRegistryTest, ProgramExitUnloadsEveryWindow)
{
    registry.show("frmA");
    registry.show("frmB");
    EXPECT_TRUE(registry.unloadAll());
    EXPECT_EQ(count("frmA unload"), 1);
    EXPECT_EQ(count("frmB unload"), 1);
    EXPECT_TRUE(registry.loadedNames().isEmpty());
}

TEST_F(WindowRegistryTest, ActivationFiresWhenAChildBecomesTheActiveChild)
{
    registry.show("frmA");
    EXPECT_EQ(count("frmA activate"), 1);
    registry.show("frmB");
    EXPECT_EQ(count("frmB activate"), 1);
    // Switching back to frmA fires its activation again; showing the window that is already active
    // does not.
    area->setActiveSubWindow(probe("frmA")->subWindow());
    EXPECT_EQ(count("frmA activate"), 2);
    registry.show("frmA"); // already the active child
    EXPECT_EQ(count("frmA activate"), 2);
}

// A window disabled while another it opened is in use (a page behind its
// calculator) is never made the active window nor left in front of it,
// whether its frame takes the focus or is clicked.
TEST_F(WindowRegistryTest, ADisabledWindowIsNeverActivatedTheTopmostEnabledOneIs)
{
    registry.show("frmA");
    registry.show("frmB");
    probe("frmA")->setEnabled(false);
    journal().clear();
    QMdiSubWindow *disabled = probe("frmA")->subWindow();
    QMdiSubWindow *enabled = probe("frmB")->subWindow();

    // Focusing the disabled window's frame, and below clicking mid-width 5 pixels from its top,
    // must both leave frmB active and last in stacking order.
    disabled->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(area->activeSubWindow(), enabled);
    QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stack.last(), enabled);

    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(disabled->width() / 2, 5));
    settle();
    EXPECT_EQ(area->activeSubWindow(), enabled);
    stack = area->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stack.last(), enabled);
    EXPECT_EQ(count("frmA activate"), 0);
    // frmB was the active child all along: no activation of its own either.
    EXPECT_EQ(count("frmB activate"), 0);

    // Once enabled again, making it the active sub-window fires its activation as usual.
    probe("frmA")->setEnabled(true);
    area->setActiveSubWindow(disabled);
    EXPECT_EQ(count("frmA activate"), 1);
}

TEST_F(WindowRegistryTest, ActivationDoesNotFireWhenAMessageBoxCloses)
{
    // Installed over the fixture's scripted dialogs; destroying it at the end of the test puts the
    // scripted ones back.
    WidgetDialogs real; // a real modal box takes the focus from the frame
    registry.show("frmA");
    ASSERT_EQ(count("frmA activate"), 1);
    bool boxSeen = false;
    // Fires inside MsgBox's modal loop, where the box is the active modal widget, and accepts it.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxSeen = true;
            box->accept();
        }
    });
    EXPECT_EQ(MsgBox("Saved."), MsgAnswer::Ok);
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    settle();
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(count("frmA activate"), 1);
    // Some desktops make the area report its child again when the frame gets
    // the focus back, after reporting none while the box was up.
    emit area->subWindowActivated(nullptr);
    // Re-emitting none and then frmA imitates those desktops; activations must stay at one.
    emit area->subWindowActivated(probe("frmA")->subWindow());
    EXPECT_EQ(count("frmA activate"), 1);
}

TEST_F(WindowRegistryTest, ActivationDoesNotFireWhenTheFocusComesBackFromAWindowOfItsOwn)
{
    registry.show("frmA");
    registry.show("frmOwn"); // the help browser is such a window
    EXPECT_EQ(count("frmOwn activate"), 1);
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    // Focus back from frmOwn re-reports frmA as the active child; that must not count as an
    // activation, though switching from frmB back to frmA afterwards does.
    emit area->subWindowActivated(probe("frmA")->subWindow());
    settle();
    EXPECT_EQ(count("frmA activate"), 1);
    registry.show("frmB");
    area->setActiveSubWindow(probe("frmA")->subWindow());
    EXPECT_EQ(count("frmA activate"), 2);
}

TEST_F(WindowRegistryTest, ShowPlacesTheWindowAtATwipsPosition)
{
    // 600 twips at fifteen to a pixel places the sub-window 40 pixels down, and topTwips reports
    // the 600 back.
    registry.show("frmA", QPoint(0, 600));
    EXPECT_EQ(probe("frmA")->subWindow()->pos(), QPoint(0, 40));
    EXPECT_EQ(probe("frmA")->topTwips(), 600);
}

TEST_F(WindowRegistryTest, ShowingAMinimisedWindowOnlyBeeps)
{
    registry.show("frmA");
    // Showing a minimised window is refused with one beep, and it stays minimised.
    probe("frmA")->subWindow()->showMinimized();
    registry.show("frmA");
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(probe("frmA")->subWindow()->isMinimized());
}

TEST_F(WindowRegistryTest, EnterPressesTheDefaultButtonInsideAnMdiChild)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    a->field->setFocus();
    // Enter in a line edit presses the default button although the window is an MDI child rather
    // than a dialog.
    QTest::keyClick(a->field, Qt::Key_Return);
    EXPECT_EQ(a->okClicks, 1);

    a->other->setFocus(); // a focused button takes Enter itself
    QTest::keyClick(a->other, Qt::Key_Return);
    EXPECT_EQ(a->otherClicks, 1);
    EXPECT_EQ(a->okClicks, 1);
}

TEST_F(WindowRegistryTest, EnterCommitsATypedAmountBeforeTheDefaultButton)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    double seenByOk = -1;
    QObject::connect(a->ok, &QPushButton::clicked, a, [&] { seenByOk = a->amount->value(); });
    a->amount->setFocus();
    a->amount->selectAll();
    QTest::keyClicks(a->amount, "55");
    QTest::keyClick(a->amount, Qt::Key_Return);
    // 55 was committed before OK's click handler read the value.
    EXPECT_EQ(seenByOk, 55);

    a->amount->selectAll();
    // 555 is out of range: Enter shows one range message and OK is not pressed again.
    QTest::keyClicks(a->amount, "555");
    QTest::keyClick(a->amount, Qt::Key_Return);
    EXPECT_EQ(a->okClicks, 1) << "a refused entry does not press OK";
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(WindowRegistryTest, KeyPreviewSeesKeysOnceAndCanSwallowThem)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    a->field->setFocus();
    QTest::keyClick(a->field, Qt::Key_X);
    QTest::keyClick(a->field, Qt::Key_F12);
    // Each key is previewed once; F12 is swallowed, so the field receives only x.
    EXPECT_EQ(a->previewedKeys, (QList<int>{Qt::Key_X, Qt::Key_F12}));
    EXPECT_EQ(a->field->text(), "x");
}

TEST_F(WindowRegistryTest, KeyPreviewOfEnterSeesTheAmountJustTyped)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    a->amount->setFocus();
    a->amount->selectAll();
    QTest::keyClicks(a->amount, "12");
    QTest::keyClick(a->amount, Qt::Key_Return);
    // Preview of Return recorded 12, so the typed figure is committed before preview runs, and OK
    // is still pressed afterwards.
    EXPECT_EQ(a->amountAtEnter, 12);
    EXPECT_EQ(a->okClicks, 1);
}

TEST_F(WindowRegistryTest, CommandsThatLeaveTheFocusAloneCanFinishTheEntry)
{
    registry.show("frmA");
    ProbeWindow *a = probe("frmA");
    a->amount->setFocus();
    a->amount->selectAll();
    QTest::keyClicks(a->amount, "77");
    // Typing alone does not commit: the value stays 0 until CommitFocusedEntry, which returns true
    // once 77 is taken.
    EXPECT_EQ(a->amount->value(), 0);
    EXPECT_TRUE(EntryEdit::CommitFocusedEntry()); // what a toolbar command does first
    EXPECT_EQ(a->amount->value(), 77);
}

TEST_F(WindowRegistryTest, ModalWindowReturnsWhenItIsHidden)
{
    // Runs once showModal has entered its modal loop; hiding the window ends that loop, so
    // showModal returns with the window still loaded but hidden.
    QTimer::singleShot(0, [&] {
        ProbeWindow *own = probe("frmOwn");
        EXPECT_TRUE(own->isWindow());
        EXPECT_TRUE(own->isModal());
        own->hide();
    });
    registry.showModal("frmOwn");
    EXPECT_TRUE(registry.isLoaded("frmOwn"));
    EXPECT_FALSE(probe("frmOwn")->isVisible());
    EXPECT_EQ(count("frmOwn activate"), 1);
    registry.unloadWindow("frmOwn");
    EXPECT_EQ(count("frmOwn unload"), 1);
}

TEST_F(WindowRegistryTest, HourglassDoesNotStack)
{
    // Three busy calls set one wait cursor and a single SetBusy(false) removes it, so the calls do
    // not stack.
    SetBusy(true);
    SetBusy(true);
    SetBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(IsBusy());

    SetBusy(false); // normal without busy first is harmless
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QApplication::setOverrideCursor(Qt::WaitCursor); // left over by someone else
    SetBusy(true);
    SetBusy(false);
    // Even a wait cursor set outside SetBusy is gone after SetBusy(true) and SetBusy(false).
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowRegistryTest, ShowLeavesTheHourglassOff)
{
    registry.show("frmA");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
