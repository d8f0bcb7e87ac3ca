// Device contexts: what a new one holds, selecting bitmaps in and out, the
// two colours, who may delete what, window contexts, and that every record
// made is freed again.
#include <gtest/gtest.h>

#include <vector>

#include "fake_screen.h"
#include "gdi_surfaces.h"
#include "platform/gdi/window_context.h"
#include "platform/winapi.h"

namespace {

// Drives the context, bitmap and region calls through their handles alone and checks the return
// values, since those are how a caller learns of a refusal or gets the previous object or colour
// back. Each test builds its own objects, and the order of release is often part of what it
// checks. The fixture ties them together: the count of live records taken before a test must be
// met again after it, so a test has to free whatever it makes.
class Contexts : public ::testing::Test {
 protected:
  void SetUp() override { live_before_ = LiveGdiObjectCount(); }
  // Runs even when an ASSERT has left the test early, so a leak reported beside another failure
  // may only be the cleanup that was skipped.
  void TearDown() override { EXPECT_EQ(LiveGdiObjectCount(), live_before_) << "records leaked"; }

  int live_before_ = 0;
};

TEST_F(Contexts, NewMemoryContextHoldsAOnePixelMonochromeBitmap) {
  HDC context = CreateCompatibleDC(nullptr);
  ASSERT_NE(context, nullptr);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  // SelectObject returns what was selected before, so the first call on a new context is how the
  // test gets hold of its initial bitmap.
  HGDIOBJ stock = SelectObject(context, bitmap);
  ASSERT_NE(stock, nullptr);
  BITMAP description{};
  ASSERT_EQ(GetObjectA(stock, sizeof(description), &description), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(description.bmWidth, 1);
  EXPECT_EQ(description.bmHeight, 1);
  EXPECT_EQ(description.bmBitsPixel, 1);
  EXPECT_EQ(SelectObject(context, stock), bitmap);
  EXPECT_EQ(DeleteObject(stock), TRUE);  // shared by every context: never really deleted
  EXPECT_EQ(DeleteDC(context), TRUE);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

TEST_F(Contexts, ColoursStartBlackOnWhiteAndReturnThePreviousOne) {
  HDC context = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetTextColor(context, 0x123456), 0x000000u);
  EXPECT_EQ(SetBkColor(context, 0xFFFF00), 0xFFFFFFu);
  // Each setter hands back the value of the call before it: 0x123456 went in above and comes out
  // here, while the background keeps its own history.
  EXPECT_EQ(SetTextColor(context, 0xFFFFFF), 0x123456u);
  EXPECT_EQ(SetBkColor(context, 0x000000), 0xFFFF00u);
  // The failure value has its top byte set, so it can't be mistaken for white, 0xFFFFFF.
  EXPECT_EQ(SetBkColor(nullptr, 0), 0xFFFFFFFFu);
  EXPECT_EQ(SetTextColor(nullptr, 0), 0xFFFFFFFFu);
  DeleteDC(context);
}

TEST_F(Contexts, ABitmapLivesInOneContextAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 4, 4);
  HGDIOBJ stock = SelectObject(first, bitmap);
  EXPECT_EQ(SelectObject(first, bitmap), bitmap);  // already there
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_EQ(DeleteObject(bitmap), FALSE);  // still selected
  // Putting the first bitmap back is what frees this one for the second context.
  SelectObject(first, stock);
  EXPECT_NE(SelectObject(second, bitmap), nullptr);
  // Deleting the context lets go of its bitmap.
  EXPECT_EQ(DeleteDC(second), TRUE);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
  EXPECT_EQ(DeleteDC(first), TRUE);
}

TEST_F(Contexts, StaleAndForeignHandlesAreRefused) {
  HDC context = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  // A live handle of the wrong kind must fail just as a dead one does, so the kind of record is
  // checked and not only its existence.
  EXPECT_EQ(SelectObject(context, region), nullptr);
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(bitmap), bitmap), nullptr);
  EXPECT_EQ(DeleteObject(context), FALSE);
  EXPECT_EQ(DeleteDC(reinterpret_cast<HDC>(bitmap)), FALSE);
  EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(region)), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(reinterpret_cast<HDC>(region), 1, 1), nullptr);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
  EXPECT_EQ(DeleteObject(bitmap), FALSE);  // gone
  // Nothing was created since the deletion, so no new record can have taken over this handle.
  EXPECT_EQ(SelectObject(context, bitmap), nullptr);
  EXPECT_EQ(DeleteObject(region), TRUE);
  EXPECT_EQ(DeleteDC(context), TRUE);
  EXPECT_EQ(DeleteDC(context), FALSE);
  EXPECT_EQ(DeleteObject(nullptr), FALSE);
}

// Thousands of records made and deleted out of order: every live one is
// still found, every deleted one refused, and the count follows.
TEST_F(Contexts, ManyRecordsMadeAndDeletedOutOfOrderStayKnown) {
  const int before = LiveGdiObjectCount();
  std::vector<HRGN> regions;
  for (int i = 0; i < 3000; ++i) regions.push_back(CreateRectRgn(0, 0, i + 1, 1));
  std::vector<bool> live(regions.size(), true);
  // The uneven step deletes indices 0, 2, 5, 8, 11, then 14, 16, 19 and so on: five in every
  // fourteen, 1072 of the 3000, which leaves 1928 alive in scattered runs.
  for (size_t i = 0; i < regions.size(); i += i % 7 == 0 ? 2 : 3) {
    EXPECT_EQ(DeleteObject(regions[i]), TRUE);
    live[i] = false;
  }
  int alive = 0;
  for (size_t i = 0; i < regions.size(); ++i) {
    EXPECT_EQ(LiveRegion(regions[i]) != nullptr, live[i]) << i;
    alive += live[i] ? 1 : 0;
  }
  EXPECT_EQ(LiveGdiObjectCount(), before + alive);
  for (size_t i = 0; i < regions.size(); ++i) {
    if (live[i]) DeleteObject(regions[i]);
  }
  EXPECT_EQ(LiveGdiObjectCount(), before);
}

TEST_F(Contexts, DisplayContextIsForTheDisplayOnly) {
  ResetFakeScreen(4, 3, 0);
  EXPECT_EQ(CreateDCA("PRINTER", nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA(nullptr, nullptr, nullptr, nullptr), nullptr);
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  // Made compatible with the display, a bitmap has the screen's colours.
  HBITMAP bitmap = CreateCompatibleBitmap(display, 2, 2);
  BITMAP description{};
  GetObjectA(bitmap, sizeof(description), &description);
  EXPECT_EQ(description.bmBitsPixel, 32);
  EXPECT_EQ(SelectObject(display, bitmap), nullptr);
  DeleteObject(bitmap);
  EXPECT_EQ(DeleteDC(display), TRUE);
}

TEST_F(Contexts, WindowContextsComeAndGoThroughTheWindowingHalf) {
  ResetFakeScreen(4, 3, 0);
  HWND window = AddFakeWindow(0, 0);
  HDC context = CreateWindowContext(window, 4, 3);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(WindowOfContext(context), window);
  EXPECT_EQ(SetBkColor(context, 0), 0xFFFFFFu);
  // The refusal must also leave the context usable, as the calls below still rely on it.
  EXPECT_EQ(DeleteDC(context), FALSE);  // released by the windowing half only
  HBITMAP bitmap = CreateCompatibleBitmap(context, 2, 2);
  EXPECT_EQ(SelectObject(context, bitmap), nullptr);
  DeleteObject(bitmap);
  EXPECT_EQ(FreeWindowContext(context), 1);
  EXPECT_EQ(FreeWindowContext(context), 0);
  EXPECT_EQ(WindowOfContext(context), nullptr);
  // The next one starts afresh, whichever record it reuses.
  HDC again = CreateWindowContext(window, 4, 3);
  // The first context was left with a black background, so white here shows that its state was not
  // carried over.
  EXPECT_EQ(SetBkColor(again, 0), 0xFFFFFFu);
  HDC memory = CreateCompatibleDC(again);
  EXPECT_EQ(WindowOfContext(memory), nullptr);
  // Being made from a window's context does not make this one a window context, so DeleteDC has to
  // release it.
  EXPECT_EQ(FreeWindowContext(memory), 0);
  DeleteDC(memory);
  FreeWindowContext(again);
}

}  // namespace
