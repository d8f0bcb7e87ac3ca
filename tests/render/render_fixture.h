// A loaded script, test sheets in place of the program's and the window
// stand-ins: what the renderer needs to run without a display.
#pragma once

#include <gtest/gtest.h>

#include "../shell/window_stand_ins.h"
#include "base/shared_state.h"
#include "platform/fault/fault_injection.h"
#include "render/regions.h"
#include "render/surfaces.h"
#include "script/script_loader.h"
#include "settings/settings.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"
#include "test_sheets.h"

class RenderTest : public testing::Test {
 protected:
  void SetUp() override {
    SetStartupInputs();
    ASSERT_EQ(LoadScript(), 1);
    InstallTestSheets();
    ClearRecordedBoxes();
    ClearWindowCalls();
    main_window = FakeWindow(0);
    halted = 0;
  }
  void TearDown() override {
    DestroySurfaces();
    FreeScript();
    RemoveTestSheets();
    FaultSetPlan(nullptr);
    ClearWindowCalls();
    main_window = nullptr;
    halted = 0;
  }
  void UseMode(int32_t mode) { active_settings.mode = mode; }
};
