/*
 * Checks the two ways a failure reaches the user: ReportFailure, which halts the program and
 * destroys windows, and AllocOrQuit, which reports a failed allocation. Message boxes and
 * destroyed windows are recorded instead of shown or closed, and the tests compare those records.
 * The halted flag and main window are globals, so the fixture resets both before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/failure.h"
#include "base/shared_state.h"
#include "platform/fault/fault_injection.h"
#include "support/recorded_boxes.h"
#include "window_stand_ins.h"

namespace {

class FailureReportTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearWindowCalls();
    ClearRecordedBoxes();
    halted = 0;
    main_window = nullptr;
  }
  void TearDown() override {
    FaultSetPlan(nullptr);
    halted = 0;
    main_window = nullptr;
  }
};

// The cat window in place, the window handed to ReportFailure, and the windows that must be
// destroyed, in that order.
struct ReportCase {
  const char* name;
  HWND cat_window;
  HWND given;
  std::vector<HWND> destroyed;
};

class ReportFailureTest : public FailureReportTest,
                          public testing::WithParamInterface<ReportCase> {};

TEST_P(ReportFailureTest, ShowsAWarningOwnedByTheCatWindowThenDestroys) {
  const ReportCase& c = GetParam();
  main_window = c.cat_window;
  ReportFailure(c.given, "Fail to identify the window for painting");
  EXPECT_EQ(halted, 1);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  const RecordedBox& box = RecordedBoxes()[0];
  // The owner is the cat window even when a dialog was given, and null when there is no cat window
  // yet.
  EXPECT_EQ(box.owner, c.cat_window);
  EXPECT_EQ(box.text, "Fail to identify the window for painting");
  EXPECT_EQ(box.caption, "Tazu");
  EXPECT_EQ(box.type, 48u);
  EXPECT_EQ(RecordedWindowCalls().destroyed, c.destroyed);
}

// A null given window means nothing is destroyed, even with a cat window present. When both are
// the same window, it must be destroyed once, not twice.
INSTANTIATE_TEST_SUITE_P(
    Windows, ReportFailureTest,
    testing::Values(
        ReportCase{"DuringStartUpNoWindowIsDestroyed", FakeWindow(0), nullptr, {}},
        ReportCase{"BeforeTheCatWindowExists", nullptr, nullptr, {}},
        ReportCase{"TheCatWindowIsDestroyedOnce", FakeWindow(0), FakeWindow(0), {FakeWindow(0)}},
        ReportCase{"ADialogGoesFirstThenTheCatWindow",
                   FakeWindow(0),
                   FakeWindow(4),
                   {FakeWindow(4), FakeWindow(0)}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(FailureReportTest, AllocOrQuitGivesABlock) {
  void* block = AllocOrQuit(64);
  ASSERT_NE(block, nullptr);
  // The block is released with free, so AllocOrQuit has to hand out memory from the malloc family.
  std::free(block);
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(FailureReportTest, FailedAllocationShowsOutOfMemoryAndEndsTheCatWindow) {
  main_window = FakeWindow(0);
  FaultSetPlan("AllocOrQuit:1");
  EXPECT_EQ(AllocOrQuit(64), nullptr);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].owner, FakeWindow(0));
  EXPECT_EQ(RecordedBoxes()[0].text, "Out of memory");
  EXPECT_EQ(RecordedBoxes()[0].caption, "Tazu");
  EXPECT_EQ(RecordedBoxes()[0].type, 16u);
  EXPECT_EQ(RecordedWindowCalls().destroyed, (std::vector<HWND>{FakeWindow(0)}));
  // Unlike ReportFailure, a failed allocation leaves the halted flag alone.
  EXPECT_EQ(halted, 0);
}

TEST_F(FailureReportTest, FailedAllocationBeforeTheCatWindowDestroysNothing) {
  FaultSetPlan("AllocOrQuit:1");
  EXPECT_EQ(AllocOrQuit(64), nullptr);
  EXPECT_EQ(RecordedTexts(), (std::vector<std::string>{"Out of memory"}));
  EXPECT_TRUE(RecordedWindowCalls().destroyed.empty());
}

}  // namespace
