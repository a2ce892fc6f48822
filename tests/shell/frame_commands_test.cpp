// Commands plugged into the frame by name, and the calculator search.
#include "shell/desktop_calculator.h"
#include "shell/frame_commands.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rz {
namespace {

TEST(FrameCommands, InstalledCommandRunsAndTellsTheFrame)
{
    ClearFrameCommands();
    int told = 0;
    SetFrameCommandListener([&] { ++told; });
    EXPECT_FALSE(RunFrameCommand(kCmdSave));
    int saves = 0;
    InstallFrameCommand(kCmdSave, [&] { ++saves; });
    EXPECT_TRUE(IsFrameCommandInstalled(kCmdSave));
    EXPECT_TRUE(RunFrameCommand(kCmdSave));
    EXPECT_EQ(1, saves);
    EXPECT_EQ(1, told);
    InstallFrameCommand(kCmdSave, nullptr);
    EXPECT_FALSE(IsFrameCommandInstalled(kCmdSave));
    SetFrameCommandListener(nullptr);
}

TEST(DesktopCalculator, OnlyAnExecutableFileAtAnAbsolutePathCounts)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plaincalc");
    const QString runnable = dir.filePath("runcalc");
    for (const QString &p : {plain, runnable}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    QFile::setPermissions(runnable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QString(), FindDesktopCalculator({dir.filePath("missing"), plain, "gnome-calculator", "./runcalc"}));
    EXPECT_EQ(runnable, FindDesktopCalculator({plain, runnable}));
    for (const QString &p : DesktopCalculatorPaths()) EXPECT_TRUE(p.startsWith("/usr/bin/")) << p.toStdString();
}

} // namespace
} // namespace rz
