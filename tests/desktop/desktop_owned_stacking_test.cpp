// A dialog stays above the cat that owns it, also when the cat, kept on top
// of every other window, raises itself over one raised later: with a window
// manager and on a bare server, where the layer does the keeping itself.
#include <algorithm>

#include "desktop_dialog_fixture.h"

namespace {

class OwnedStackingTest : public DialogsTest, public testing::WithParamInterface<bool> {};

int IndexOf(const std::vector<XId>& order, XId window) {
  return static_cast<int>(std::find(order.begin(), order.end(), window) - order.begin());
}

TEST_P(OwnedStackingTest, TheAboutDialogStaysAboveTheCatOverALaterWindow) {
  ASSERT_TRUE(StartDesktop({GetParam(), false}));
  ASSERT_TRUE(run.Start(desktop, {1, 0, 0, 0, 0, kSlowestTimer}, StillCatEnvironment()));
  cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const XId about = OpenAbout();
  ASSERT_NE(about, 0u) << run.Output();
  const ScreenRect rect = WindowRect(desktop, cat);
  const XId plain = CreatePlainWindow(desktop, {rect.x - 20, rect.y - 20, 120, 120}, 0x336699);
  RaiseWindow(desktop, TopLevelOf(desktop, plain));
  const auto stacked = [&] {
    const std::vector<XId> order = StackingOrder(desktop);
    const int plain_at = IndexOf(order, TopLevelOf(desktop, plain));
    const int cat_at = IndexOf(order, TopLevelOf(desktop, cat));
    const int about_at = IndexOf(order, TopLevelOf(desktop, about));
    return plain_at < cat_at && cat_at < about_at;
  };
  EXPECT_TRUE(WaitUntil(stacked, 3s)) << "bottom to top, not the window, the cat, the dialog";
  // And it stays so: nothing raises the cat over its dialog afterwards.
  WaitUntil([] { return false; }, 500ms);
  EXPECT_TRUE(stacked());
}

INSTANTIATE_TEST_SUITE_P(Desktops, OwnedStackingTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Managed" : "Bare");
                         });

}  // namespace
