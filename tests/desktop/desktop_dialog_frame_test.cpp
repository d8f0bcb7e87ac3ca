// A dialog opened over a cat at the top of the screen keeps its whole frame,
// title bar included, on the screen, so the user can still take hold of it.
#include "desktop_dialog_fixture.h"

namespace {

TEST_F(DialogsTest, ADialogOverACatAtTheTopKeepsItsTitleBarOnTheScreen) {
  // The cat stays within the top 74 rows, so a dialog centred over it would
  // reach above the screen.
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, kScreenHeight - 124, 0, 150, true}));
  const XId options = OpenOptions();
  ASSERT_NE(options, 0u) << run.Output();
  const XId frame = TopLevelOf(desktop, options);
  ASSERT_NE(frame, options) << "no manager's frame around the dialog";
  EXPECT_TRUE(WaitUntil(
      [&] {
        const ScreenRect outer = WindowRect(desktop, frame);
        const ScreenRect inner = WindowRect(desktop, options);
        return outer.y >= 0 && outer.x >= 0 && inner.y > outer.y;
      },
      3s))
      << "the title bar is off the screen at y " << WindowRect(desktop, frame).y;
  // And it stays there: nothing moves it back up.
  WaitUntil([] { return false; }, 500ms);
  EXPECT_GE(WindowRect(desktop, frame).y, 0);
}

}  // namespace
