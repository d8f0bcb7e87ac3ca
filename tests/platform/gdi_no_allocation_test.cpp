// Painting allocates nothing once the surfaces exist: the frame composition
// of the Composite mode, the mirrored cell copy and the copy into a window
// context handed out per paint. This program replaces the heap functions to
// count every allocation made while a counting window is open; it is not
// built with the sanitizers, which replace them too.
#include <gtest/gtest.h>

#include <vector>

#include "fake_screen.h"
#include "gdi_surfaces.h"
#include "platform/gdi/window_context.h"
#include "support/counting_heap.h"

namespace {

constexpr int kFrame = 50;

TEST(AllocationCounter, SeesHeapAllocations) {
  int* number = nullptr;
  EXPECT_EQ(AllocationsDuring([&] { number = new int(5); }), 1);
  delete number;
}

TEST(Painting, ComposingAndShowingFramesAllocatesNothing) {
  ResetFakeScreen(200, 100, 0x336699);
  HWND window = AddFakeWindow(30, 20);
  TestSurface sheet, background, frame, sprite, mask;
  std::vector<uint32_t> cells(500 * kFrame, 0x00FFFF);
  for (size_t i = 0; i < cells.size(); i += 3) cells[i] = 0x804020;
  MakeColourSurface(sheet, 500, kFrame, cells);
  MakeColourSurface(background, kFrame, kFrame, std::vector<uint32_t>(kFrame * kFrame, 7));
  MakeColourSurface(frame, kFrame, kFrame, std::vector<uint32_t>(kFrame * kFrame, 0));
  MakeColourSurface(sprite, kFrame, kFrame, std::vector<uint32_t>(kFrame * kFrame, 0));
  MakeMonoSurface(mask, kFrame, kFrame, std::vector<int>(kFrame * kFrame, 0));
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  auto paint = [&](int tick) {
    const int cell_x = (tick % 10) * kFrame;
    BitBlt(frame.dc, 0, 0, kFrame, kFrame, background.dc, 0, 0, SRCCOPY);
    if (tick % 2 == 0) {
      BitBlt(sprite.dc, 0, 0, kFrame, kFrame, sheet.dc, cell_x, 0, SRCCOPY);
    } else {
      StretchBlt(sprite.dc, 0, 0, kFrame, kFrame, sheet.dc, cell_x + kFrame - 1, 0, -kFrame, kFrame,
                 SRCCOPY);
    }
    SetBkColor(sprite.dc, 0xFFFF00);
    BitBlt(mask.dc, 0, 0, kFrame, kFrame, sprite.dc, 0, 0, SRCCOPY);
    BitBlt(frame.dc, 0, 0, kFrame, kFrame, mask.dc, 0, 0, SRCAND);
    SetTextColor(sprite.dc, 0xFFFFFF);
    SetBkColor(sprite.dc, 0x000000);
    BitBlt(sprite.dc, 0, 0, kFrame, kFrame, mask.dc, 0, 0, SRCAND);
    BitBlt(frame.dc, 0, 0, kFrame, kFrame, sprite.dc, 0, 0, SRCPAINT);
    HDC window_dc = CreateWindowContext(window, kFrame, kFrame);
    BitBlt(window_dc, 0, 0, kFrame, kFrame, frame.dc, 0, 0, SRCCOPY);
    BitBlt(window_dc, 0, 0, kFrame, kFrame, mask.dc, 0, 0, SRCAND);
    FreeWindowContext(window_dc);
    BitBlt(background.dc, 0, 0, kFrame, kFrame, display, tick % 100, 10, SRCCOPY);
  };
  paint(0);  // the first paint may size the buffers
  paint(1);
  EXPECT_EQ(AllocationsDuring([&] {
              for (int tick = 0; tick < 1000; ++tick) paint(tick);
            }),
            0);
  DeleteDC(display);
}

}  // namespace
