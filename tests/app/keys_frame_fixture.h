#pragma once
// The real frame on a fresh main database, every window and file command in
// place, active and ready for keys: what a user who works by keyboard meets.
#include "capital_gains/ui/cgt_window.h"
#include "engine/redozozav_engine.h"
#include "engine/schema/make_new_db.h"
#include "pages/page_test_support.h"
#include "pages/ui/income_window.h"
#include "shell/file_command_hooks.h"
#include "shell/ui/file_command_windows.h"
#include "shell/ui/frame_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace rz::testing {

class KeysFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        ASSERT_EQ(MAKENEWDB(g.gMainDbPath), 0);
        g.gSettingsDbPath = dir.filePath("SETTINGS.Mdb");
        Calculations::ResetAssessment();
        InstallFileCommands(*frame);
        frame->refreshAvailability();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override
    {
        if (frame) windows().unloadAll();
        PageTest::settle();
        SetFileCommandHooks({});
        FrameTest::TearDown();
    }
    // Lets every box come and go, and a second one come if one would.
    static void settleBoxes(int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i) {
            QTest::qWait(40);
            PageTest::settle();
        }
    }
    ChildWindow *fromMenu(const char *item, const char *name)
    {
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().loadedWindow(QString::fromLatin1(name));
    }
    template <class T> T *open(const char *item, const char *name)
    {
        fromMenu(item, name);
        return windows().get<T>(QString::fromLatin1(name));
    }
    // Income Details on one of its tabs.
    frmIncome *income(int tab)
    {
        auto *p = open<frmIncome>("Page2", "frmIncome");
        if (p) {
            p->SSIndexTab1->setCurrentIndex(tab);
            PageTest::settle();
        }
        return p;
    }
    // The capital-gains window, opened from Income Details as a user does.
    frmCGTCalcIncome *capitalGains()
    {
        frmIncome *p = income(2);
        if (!p) return nullptr;
        PageTest::click(p->cmdItemise[10]);
        return windows().get<frmCGTCalcIncome>("frmCGTCalcIncome");
    }
    ChildWindow *activeChild()
    {
        QMdiSubWindow *sub = windows().mdiArea()->activeSubWindow();
        return sub ? qobject_cast<ChildWindow *>(sub->widget()) : nullptr;
    }
};

} // namespace rz::testing
