#pragma once
// A frame on a program folder of its own, with scripted dialogs and a clean
// set of plugged-in commands, and a probe window to stand in for windows
// other subsystems register.
#include "engine/assessment_variables.h"
#include "printing/print_target.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/child_window.h"
#include "platform/ui/window_registry.h"
#include "shell/frame_commands.h"
#include "platform/application/program_folder.h"
#include "shell/shell_variables.h"
#include "shell/startup_road.h"
#include "shell/ui/mdi_form.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace rz::testing {

class ProbeWindow : public ChildWindow {
public:
    ProbeWindow() { resize(300, 200); }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb", "ZN2020 HELP.pdf"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
        SetProgramFolder(dir.path());
        g = AssessmentVariables();
        // The settings database as start-up leaves it: with its unit-trust table.
        g.gSettingsDbPath = dir.filePath("SETTINGS.Mdb");
        EnsureSettingsDatabase();
        gExitNoPrompt = 0;
        gDisclaimerAccepted = 0;
        gStoredVerNum = 0;
        gViewAbout.reset();
        ClearFrameCommands();
        SetFrameCloseHooks({});
        frame = std::make_unique<MDIForm1>();
        frame->setPopupsBlocking(false);
        frame->resize(1200, 900);
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        gExitNoPrompt = 1;
        frame.reset();
        QApplication::processEvents();
        ClearFrameCommands();
        SetFrameCloseHooks({});
        MDIForm1::SetUrlOpener(nullptr);
        MDIForm1::SetProgramStarter(nullptr);
        MDIForm1::SetCalculatorCandidates(std::nullopt);
        SetProgramFolder({});
        g = AssessmentVariables();
        gExitNoPrompt = 0;
    }

    WindowRegistry &windows() { return frame->windows(); }
    // Leaves an open menu, and then the menu bar, by Escape as a user does.
    void escapeFromTheMenus()
    {
        for (int i = 0; i < 3 && (QApplication::activePopupWidget() || frame->menuBar()->activeAction()); ++i) {
            QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : frame->menuBar();
            QTest::keyClick(target, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
    void registerProbe(const QString &name)
    {
        windows().registerWindow<ProbeWindow>(name);
        frame->refreshAvailability();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MDIForm1> frame;
};

} // namespace rz::testing
