#include "dialogs/dialog_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/shared_state.h"
#include "platform/fault/fault_injection.h"
#include "support/recorded_boxes.h"
#include "window_stand_ins.h"

namespace {

class DialogListTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearWindowCalls();
    ClearRecordedBoxes();
  }
  void TearDown() override {
    while (dialog_list != nullptr) UnregisterDialog(dialog_list->dialog);
    FaultSetPlan(nullptr);
    main_window = nullptr;
  }
};

// Copies the windows out in link order, so a comparison checks the links as well as the contents.
std::vector<HWND> Listed() {
  std::vector<HWND> windows;
  for (DialogNode* node = dialog_list; node != nullptr; node = node->next_node) {
    windows.push_back(node->dialog);
  }
  return windows;
}

TEST_F(DialogListTest, NewestDialogComesFirst) {
  DialogNode* first = RegisterDialog(FakeWindow(1));
  DialogNode* second = RegisterDialog(FakeWindow(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->next_node, first);
  EXPECT_EQ(first->next_node, nullptr);
  EXPECT_EQ(Listed(), (std::vector<HWND>{FakeWindow(2), FakeWindow(1)}));
}

// The list starts as 3, 2, 1, so the removals meet a node between two others, then the head, then
// the sole node left.
TEST_F(DialogListTest, UnregisterUnlinksHeadOrTail) {
  for (int i = 1; i <= 3; ++i) RegisterDialog(FakeWindow(i));
  UnregisterDialog(FakeWindow(2));
  EXPECT_EQ(Listed(), (std::vector<HWND>{FakeWindow(3), FakeWindow(1)}));
  UnregisterDialog(FakeWindow(3));
  EXPECT_EQ(Listed(), (std::vector<HWND>{FakeWindow(1)}));
  UnregisterDialog(FakeWindow(1));
  EXPECT_EQ(dialog_list, nullptr);
}

TEST_F(DialogListTest, UnregisterOfAnUnlistedWindowChangesNothing) {
  RegisterDialog(FakeWindow(1));
  UnregisterDialog(FakeWindow(9));
  EXPECT_EQ(Listed(), (std::vector<HWND>{FakeWindow(1)}));
}

TEST_F(DialogListTest, RouteWithAnEmptyListReturnsZero) {
  MSG message{};
  EXPECT_EQ(RouteDialogMessage(&message), 0);
  EXPECT_TRUE(RecordedWindowCalls().offered.empty());
}

TEST_F(DialogListTest, RouteStopsAtTheFirstDialogThatTakesTheMessage) {
  for (int i = 1; i <= 2; ++i) RegisterDialog(FakeWindow(i));
  // Window 2 is the head, so window 1 must not be offered the message at all.
  RecordedWindowCalls().taking_dialog = FakeWindow(2);
  MSG message{};
  EXPECT_EQ(RouteDialogMessage(&message), 1);
  EXPECT_EQ(RecordedWindowCalls().offered, (std::vector<HWND>{FakeWindow(2)}));
}

TEST_F(DialogListTest, RouteOffersEveryDialogWhenNoneTakesIt) {
  for (int i = 1; i <= 2; ++i) RegisterDialog(FakeWindow(i));
  MSG message{};
  EXPECT_EQ(RouteDialogMessage(&message), 0);
  EXPECT_EQ(RecordedWindowCalls().offered, (std::vector<HWND>{FakeWindow(2), FakeWindow(1)}));
}

TEST_F(DialogListTest, FailedAllocationLeavesTheDialogUnlistedAndEndsTheCatWindow) {
  main_window = FakeWindow(0);
  RegisterDialog(FakeWindow(1));
  // Set after the first registration, so that one succeeds and the next allocation is the one that
  // fails.
  FaultSetPlan("AllocOrQuit:1");
  EXPECT_EQ(RegisterDialog(FakeWindow(2)), nullptr);
  EXPECT_EQ(Listed(), (std::vector<HWND>{FakeWindow(1)}));
  EXPECT_EQ(RecordedTexts(), (std::vector<std::string>{"Out of memory"}));
  EXPECT_EQ(RecordedWindowCalls().destroyed, (std::vector<HWND>{FakeWindow(0)}));
}

}  // namespace
