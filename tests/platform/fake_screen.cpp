/*
 * Keeps one screen buffer and a list of windows with buffers of their own, and answers the native
 * put and read calls from them. A put goes to the window's buffer and to the screen, clipped to
 * each separately, while SetScreenPixel changes the screen alone, so the two can differ.
 * ResetFakeScreen comes first, since it sizes the screen and drops earlier windows. Puts and reads
 * are counted before any check, so refused calls count too.
 */
#include "fake_screen.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/gdi/native_surfaces.h"

namespace {

struct FakeWindow {
  int x, y, width, height;
  std::vector<uint32_t> own;  // 0x00RRGGBB, top-down
};

// Adding a window may move the elements, so a pointer from Find holds only until the next
// AddFakeWindow or reset.
std::vector<FakeWindow>& Windows() {
  static std::vector<FakeWindow> windows;
  return windows;
}

// Windows are numbered from 1 and handed out as that number.
FakeWindow* Find(HWND window) {
  const uintptr_t number = reinterpret_cast<uintptr_t>(window);
  // With two windows, 2 gives index 1 and 3 gives null. Numbering restarts after a reset, so an
  // old handle may then name a new window.
  if (number == 0 || number > Windows().size()) return nullptr;
  return &Windows()[number - 1];
}

bool OnScreen(int x, int y, int width, int height) {
  const FakeScreen& screen = TheFakeScreen();
  // Right and bottom edges are exclusive: on a screen 8 wide, x 6 with width 2 fits and width 3
  // does not. An empty rectangle counts as outside.
  return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= screen.width &&
         y + height <= screen.height;
}

bool InWindow(const FakeWindow& window, int x, int y, int width, int height) {
  return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= window.width &&
         y + height <= window.height;
}

// Unchecked: the caller keeps x and y inside the window.
uint32_t& OwnPixel(FakeWindow& window, int x, int y) {
  return window.own[static_cast<size_t>(y) * window.width + x];
}

}  // namespace

FakeScreen& TheFakeScreen() {
  static FakeScreen screen;
  return screen;
}

FakeScreen& ResetFakeScreen(int width, int height, uint32_t colour) {
  FakeScreen& screen = TheFakeScreen();
  // Also zeroes the counters and clears the failure switches; the object stays the same, so
  // references to it remain valid.
  screen = FakeScreen{};
  screen.width = width;
  screen.height = height;
  screen.pixels.assign(static_cast<size_t>(width) * height, colour);
  Windows().clear();
  return screen;
}

HWND AddFakeWindow(int x, int y, int width, int height) {
  FakeWindow window{x, y, width, height,
                    std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Parts of the window beyond the screen keep the zero the vector was filled with.
      if (OnScreen(x + column, y + row, 1, 1)) {
        OwnPixel(window, column, row) = ScreenPixel(x + column, y + row);
      }
    }
  }
  Windows().push_back(std::move(window));
  // The size after the push is the new window's number, so the first handle is 1 and never null.
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(Windows().size()));
}

uint32_t WindowPixel(HWND window, int x, int y) { return OwnPixel(*Find(window), x, y); }

uint32_t ScreenPixel(int x, int y) {
  const FakeScreen& screen = TheFakeScreen();
  return screen.pixels[static_cast<size_t>(y) * screen.width + x];
}

void SetScreenPixel(int x, int y, uint32_t colour) {
  FakeScreen& screen = TheFakeScreen();
  screen.pixels[static_cast<size_t>(y) * screen.width + x] = colour;
}

bool NativePutPixels(HWND window, int x, int y, int width, int height, const uint32_t* pixels,
                     int stride) {
  FakeScreen& screen = TheFakeScreen();
  ++screen.puts;
  FakeWindow* target = Find(window);
  if (screen.fail_puts || target == nullptr || width <= 0 || height <= 0) return false;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (InWindow(*target, x + column, y + row, 1, 1)) {
        OwnPixel(*target, x + column, y + row) = pixels[row * stride + column];
      }
      // x and y are relative to the window: for one standing at (10, 5), a put at (2, 1) reaches
      // the screen at (12, 6).
      const int screen_x = target->x + x + column, screen_y = target->y + y + row;
      if (OnScreen(screen_x, screen_y, 1, 1)) {
        SetScreenPixel(screen_x, screen_y, pixels[row * stride + column]);
      }
    }
  }
  return true;
}

bool NativeReadWindow(HWND window, int x, int y, int width, int height, uint32_t* pixels,
                      int stride) {
  FakeScreen& screen = TheFakeScreen();
  ++screen.reads;
  FakeWindow* source = Find(window);
  // Unlike a put, a read is not clipped: the whole rectangle must fit, or the buffer is left
  // untouched.
  if (screen.fail_reads || source == nullptr || !InWindow(*source, x, y, width, height)) {
    return false;
  }
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      pixels[row * stride + column] = OwnPixel(*source, x + column, y + row);
    }
  }
  return true;
}

bool NativeReadScreen(int x, int y, int width, int height, uint32_t* pixels, int stride) {
  FakeScreen& screen = TheFakeScreen();
  ++screen.reads;
  if (screen.fail_reads || !OnScreen(x, y, width, height)) return false;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      pixels[row * stride + column] = ScreenPixel(x + column, y + row);
    }
  }
  return true;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  const FakeWindow* target = Find(window);
  if (target == nullptr || point == nullptr) return FALSE;
  point->x += target->x;
  point->y += target->y;
  return TRUE;
}

int GetSystemMetrics(int index) {
  if (index == SM_CXSCREEN) return TheFakeScreen().width;
  if (index == SM_CYSCREEN) return TheFakeScreen().height;
  return 0;
}
