#pragma once
// Shared start for engine tests: no windows, no display hooks, a fresh reset.
// Qt printers before GoogleTest, so that failures print QStrings as text.
#include "support/qt_printers.h"

#include "engine/redozozav_engine.h"
#include "platform/windows/window_hooks.h"

#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rz::SetWindowHooks(nullptr);
        rz::SetAssessmentDisplayHooks({});
        Calculations::ResetAssessment();
    }
    void TearDown() override
    {
        rz::SetWindowHooks(nullptr);
        rz::SetAssessmentDisplayHooks({});
    }
};

template <typename Param>
class EngineTestP : public EngineTest, public ::testing::WithParamInterface<Param> {};
