#pragma once
// The entry pages in the real frame: a main database of its own, a new
// assessment, the page windows registered and the file commands installed.
#include "engine/redozozav_engine.h"
#include "engine/schema/make_new_db.h"
#include "pages/ui/page_windows.h"
#include "shell/file_command_hooks.h"
#include "shell/ui/file_command_windows.h"
#include "shell/ui/frame_fixture.h"

namespace rz::testing {

class PagesInFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        ASSERT_EQ(MAKENEWDB(g.gMainDbPath), 0);
        Calculations::ResetAssessment();
        pages::RegisterPageWindows(windows());
        InstallFileCommands(*frame);
        frame->refreshAvailability();
    }
    void TearDown() override
    {
        SetFileCommandHooks({});
        FrameTest::TearDown();
    }
};

} // namespace rz::testing
