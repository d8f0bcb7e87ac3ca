// Bitmaps with twins on a server (the fake of fake_server.h): the cat's
// drawing done on the server reads back as exactly the pixels the memory
// path draws, in every display mode's sequence of copies; a tick sends no
// pixels once the sheets are up; pixels move between memory and server only
// when something needs them there; twins go with their bitmaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_screen.h"
#include "fake_server.h"
#include "gdi_surfaces.h"
#include "platform/gdi/bitmap_residency.h"
#include "platform/gdi/window_context.h"
#include "platform/winapi.h"

namespace {

constexpr COLORREF kCyan = 0xFFFF00;
constexpr uint32_t kCyanPixel = 0x00FFFF;
constexpr int kCell = 4;  // cells of 4 by 4, two of them side by side

// A sheet whose cells have cyan pixels (the see-through colour) among others.
std::vector<uint32_t> SheetPixels() {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < 2 * kCell; ++x) {
      pixels.push_back((x + y) % 3 == 0 ? kCyanPixel
                                        : 0x102030u * static_cast<uint32_t>(x + 1) + y);
    }
  }
  return pixels;
}

// The same sheet kept as palette indices, as a loaded 8-bit file is.
HBITMAP PalettedSheet() {
  const std::vector<uint32_t> pixels = SheetPixels();
  std::vector<uint32_t> table;
  std::vector<uint8_t> indices;
  for (uint32_t pixel : pixels) {
    size_t index = 0;
    while (index < table.size() && table[index] != pixel) ++index;
    if (index == table.size()) table.push_back(pixel);
    indices.push_back(static_cast<uint8_t>(index));
  }
  return AdoptPalettedBitmap(2 * kCell, kCell, std::move(indices), std::move(table));
}

struct Cat {
  int scale = 1;
  bool composite = false;  // over the screen's pixels, through a mask
  TestSurface sheet, frame, background, sprite, mask;
  HDC display = nullptr;
  HWND window = nullptr;

  int Size() const { return kCell * scale; }
  ~Cat() {
    if (display != nullptr) DeleteDC(display);
  }
};

void Frame(HDC target, HDC source, DWORD op, int size) {
  ASSERT_TRUE(BitBlt(target, 0, 0, size, size, source, 0, 0, op));
}

void CopyCell(Cat& cat, HDC target, int image, bool mirrored) {
  const int x = image * kCell, size = cat.Size();
  if (mirrored) {
    ASSERT_TRUE(StretchBlt(target, 0, 0, size, size, cat.sheet.dc, x + kCell - 1, 0, -kCell, kCell,
                           SRCCOPY));
  } else if (cat.scale == 1) {
    ASSERT_TRUE(BitBlt(target, 0, 0, size, size, cat.sheet.dc, x, 0, SRCCOPY));
  } else {
    ASSERT_TRUE(StretchBlt(target, 0, 0, size, size, cat.sheet.dc, x, 0, kCell, kCell, SRCCOPY));
  }
}

// One tick's drawing as the program does it: the screen read at the new
// place (partly off the screen on some ticks), the cell over it through its
// mask, the frame into the window.
void Tick(Cat& cat, int tick) {
  const int size = cat.Size();
  const int image = tick % 2;
  const bool mirrored = tick / 2 % 2 == 1;
  if (cat.composite) {
    ASSERT_TRUE(
        BitBlt(cat.background.dc, 0, 0, size, size, cat.display, tick - 2, tick % 3, SRCCOPY));
    Frame(cat.frame.dc, cat.background.dc, SRCCOPY, size);
    CopyCell(cat, cat.sprite.dc, image, mirrored);
    SetBkColor(cat.sprite.dc, kCyan);
    Frame(cat.mask.dc, cat.sprite.dc, SRCCOPY, size);
    Frame(cat.frame.dc, cat.mask.dc, SRCAND, size);
    SetTextColor(cat.sprite.dc, 0xFFFFFF);
    SetBkColor(cat.sprite.dc, 0x000000);
    Frame(cat.sprite.dc, cat.mask.dc, SRCAND, size);
    Frame(cat.frame.dc, cat.sprite.dc, SRCPAINT, size);
  } else {
    CopyCell(cat, cat.frame.dc, image, mirrored);
  }
  HDC target = CreatePaintContext(cat.window, size, size, RECT{0, 0, size, size});
  ASSERT_TRUE(BitBlt(target, 0, 0, size, size, cat.frame.dc, 0, 0, SRCCOPY));
  FreeWindowContext(target);
}

void Select(TestSurface& surface, HBITMAP bitmap) {
  surface.bitmap = bitmap;
  surface.dc = CreateCompatibleDC(nullptr);
  surface.stock = SelectObject(surface.dc, bitmap);
}

void MakeCat(Cat& cat, bool paletted) {
  const int size = cat.Size();
  if (paletted) {
    Select(cat.sheet, PalettedSheet());
  } else {
    MakeColourSurface(cat.sheet, 2 * kCell, kCell, SheetPixels());
  }
  const std::vector<uint32_t> blank(static_cast<size_t>(size) * size, 0);
  MakeColourSurface(cat.frame, size, size, blank);
  MakeColourSurface(cat.background, size, size, blank);
  MakeColourSurface(cat.sprite, size, size, blank);
  MakeMonoSurface(cat.mask, size, size, std::vector<int>(blank.size(), 0));
  cat.display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  cat.window = AddFakeWindow(3, 2, size, size);
}

// A screen with a different colour at every pixel.
void PatternedScreen() {
  ResetFakeScreen(16, 12, 0);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x)
      SetScreenPixel(x, y, 0x030507u * static_cast<uint32_t>(y * 16 + x));
  }
}

std::vector<uint32_t> Pixels(HBITMAP bitmap) {
  MakeMemoryCurrent(*LiveBitmap(bitmap));
  return PixelsOf(bitmap);
}

// Every pixel the drawing reached: the surfaces', the window's, the screen's.
std::vector<uint32_t> Everything(Cat& cat) {
  std::vector<uint32_t> all;
  for (TestSurface* surface : {&cat.frame, &cat.background, &cat.sprite, &cat.mask}) {
    const std::vector<uint32_t> pixels = Pixels(surface->bitmap);
    all.insert(all.end(), pixels.begin(), pixels.end());
  }
  for (int y = 0; y < cat.Size(); ++y) {
    for (int x = 0; x < cat.Size(); ++x) all.push_back(WindowPixel(cat.window, x, y));
  }
  all.insert(all.end(), TheFakeScreen().pixels.begin(), TheFakeScreen().pixels.end());
  return all;
}

struct Drawing {
  const char* what;
  int scale;
  bool composite, paletted;
};

std::vector<uint32_t> Draw(const Drawing& drawing, bool on_server, int ticks) {
  PatternedScreen();
  ResetFakeServer().draws = on_server;
  Cat cat;
  cat.scale = drawing.scale;
  cat.composite = drawing.composite;
  MakeCat(cat, drawing.paletted);
  for (int tick = 0; tick < ticks; ++tick) Tick(cat, tick);
  return Everything(cat);
}

TEST(Residency, DrawingOnTheServerGivesTheMemoryPathsPixels) {
  const Drawing drawings[] = {
      {"cells copied", 1, false, false},
      {"cells enlarged twice", 2, false, false},
      {"cells from a paletted sheet", 1, false, true},
      {"over the screen", 1, true, false},
      {"over the screen, enlarged", 2, true, false},
      {"over the screen, paletted", 3, true, true},
  };
  for (const Drawing& drawing : drawings) {
    SCOPED_TRACE(drawing.what);
    const std::vector<uint32_t> in_memory = Draw(drawing, false, 8);
    const std::vector<uint32_t> on_server = Draw(drawing, true, 8);
    EXPECT_EQ(on_server, in_memory);
    EXPECT_GT(TheFakeServer().copies, 0);
  }
}

// Once the sheet is up, a tick moves no pixels between memory and server:
// no upload, no read-back, the window drawn from the frame's twin.
TEST(Residency, ATickSendsNoPixelsOnceTheSheetIsUp) {
  for (bool composite : {false, true}) {
    SCOPED_TRACE(composite ? "over the screen" : "cells");
    PatternedScreen();
    FakeServer& server = ResetFakeServer();
    Cat cat;
    cat.composite = composite;
    MakeCat(cat, true);
    for (int tick = 0; tick < 4; ++tick) Tick(cat, tick);
    const FakeServer before = server;
    const int puts = TheFakeScreen().puts;
    for (int tick = 4; tick < 12; ++tick) Tick(cat, tick);
    EXPECT_EQ(server.uploads, before.uploads);
    EXPECT_EQ(server.read_backs, before.read_backs);
    EXPECT_EQ(server.window_copies, before.window_copies + 8);
    EXPECT_EQ(server.screen_reads, before.screen_reads + (composite ? 8 : 0));
    EXPECT_EQ(TheFakeScreen().puts, puts + 8);  // the fake's own window copies, none of ours
  }
}

// Memory is read back only when memory is read: a 1-bit read of a drawn
// frame, a keyed copy from pixels that came from nowhere in memory; and
// whatever memory then draws goes up again before the server uses it.
TEST(Residency, PixelsMoveOnlyWhenTheOtherSideNeedsThem) {
  PatternedScreen();
  FakeServer& server = ResetFakeServer();
  Cat cat;
  MakeCat(cat, false);
  Tick(cat, 1);
  EXPECT_EQ(server.uploads, 1);  // the sheet; the frame was overwritten whole
  EXPECT_EQ(server.read_backs, 0);

  struct {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[2];
  } info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kCell, kCell, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint8_t> bits(4 * kCell);
  ASSERT_NE(GetDIBits(nullptr, cat.frame.bitmap, 0, kCell, bits.data(),
                      reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS),
            0);
  EXPECT_EQ(server.read_backs, 1);

  // The background's twin holds the screen: keying it needs its pixels.
  ASSERT_TRUE(BitBlt(cat.background.dc, 0, 0, kCell, kCell, cat.display, 5, 5, SRCCOPY));
  SetBkColor(cat.background.dc, 0x050301);
  Frame(cat.mask.dc, cat.background.dc, SRCCOPY, kCell);
  EXPECT_EQ(server.read_backs, 2);

  // Drawn over whole in memory from the window, the frame needs nothing of
  // its twin, and goes up again when copied.
  Tick(cat, 0);
  HDC window = CreateWindowContext(cat.window, kCell, kCell);
  ASSERT_TRUE(BitBlt(cat.frame.dc, 0, 0, kCell, kCell, window, 0, 0, SRCCOPY));
  FreeWindowContext(window);
  EXPECT_EQ(server.read_backs, 2);
  const int uploads = server.uploads;
  Frame(cat.sprite.dc, cat.frame.dc, SRCCOPY, kCell);
  EXPECT_EQ(server.uploads, uploads + 1);
  EXPECT_EQ(Pixels(cat.sprite.bitmap), Pixels(cat.frame.bitmap));
}

// A sheet goes up as its cells are first used, a tile at a time, not
// whole at the first copy.
TEST(Residency, ASheetGoesUpAsItsCellsAreUsed) {
  PatternedScreen();
  FakeServer& server = ResetFakeServer();
  TestSurface sheet, frame;
  MakeColourSurface(sheet, 256, 64, std::vector<uint32_t>(256 * 64, 0x123456));
  MakeColourSurface(frame, kCell, kCell, std::vector<uint32_t>(kCell * kCell, 0));
  ASSERT_TRUE(BitBlt(frame.dc, 0, 0, kCell, kCell, sheet.dc, 10, 10, SRCCOPY));
  EXPECT_EQ(server.uploaded_pixels, 64 * 64);
  ASSERT_TRUE(BitBlt(frame.dc, 0, 0, kCell, kCell, sheet.dc, 20, 20, SRCCOPY));  // the same tile
  EXPECT_EQ(server.uploaded_pixels, 64 * 64);
  ASSERT_TRUE(StretchBlt(frame.dc, 0, 0, kCell, kCell, sheet.dc, 129, 0, -kCell, kCell, SRCCOPY));
  EXPECT_EQ(server.uploaded_pixels, 3 * 64 * 64);  // the mirrored cell spans two tiles
  EXPECT_EQ(Pixels(frame.bitmap), std::vector<uint32_t>(kCell * kCell, 0x123456));
}

// A loaded picture goes up whole when it is selected, before any copy.
TEST(Residency, APictureGoesUpWholeWhenSelected) {
  PatternedScreen();
  FakeServer& server = ResetFakeServer();
  HBITMAP picture = PalettedSheet();
  LiveBitmap(picture)->picture = true;  // as LoadBitmapA marks what it loads
  TestSurface sheet;
  Select(sheet, picture);
  EXPECT_EQ(server.uploaded_pixels, 2 * kCell * kCell);
  server.draws = false;
  TestSurface other;
  HBITMAP later = PalettedSheet();
  LiveBitmap(later)->picture = true;
  Select(other, later);  // no server drawing: nothing goes up
  EXPECT_EQ(server.uploaded_pixels, 2 * kCell * kCell);
}

// The server stopping drawing (a window with alpha came) leaves the twins
// readable: the drawing goes on in memory from their pixels.
TEST(Residency, DrawingGoesOnInMemoryWhenTheServerStops) {
  const Drawing drawing{"over the screen", 2, true, false};
  const std::vector<uint32_t> in_memory = Draw(drawing, false, 6);
  PatternedScreen();
  FakeServer& server = ResetFakeServer();
  Cat cat;
  cat.scale = 2;
  cat.composite = true;
  MakeCat(cat, false);
  for (int tick = 0; tick < 3; ++tick) Tick(cat, tick);
  server.draws = false;
  for (int tick = 3; tick < 6; ++tick) Tick(cat, tick);
  EXPECT_GT(server.read_backs, 0);
  EXPECT_EQ(Everything(cat), in_memory);
}

// A refused screen read fails the copy and leaves the background as it
// was, as a refused read in memory does.
TEST(Residency, ARefusedScreenReadFailsTheCopy) {
  PatternedScreen();
  FakeServer& server = ResetFakeServer();
  Cat cat;
  cat.composite = true;
  MakeCat(cat, false);
  Tick(cat, 0);
  const std::vector<uint32_t> before = Pixels(cat.background.bitmap);
  server.refuse_screen = true;
  EXPECT_FALSE(BitBlt(cat.background.dc, 0, 0, kCell, kCell, cat.display, 7, 7, SRCCOPY));
  EXPECT_EQ(Pixels(cat.background.bitmap), before);
}

TEST(Residency, TwinsGoWithTheirBitmaps) {
  PatternedScreen();
  ResetFakeServer();
  {
    Cat cat;
    cat.composite = true;
    MakeCat(cat, true);
    for (int tick = 0; tick < 4; ++tick) Tick(cat, tick);
    EXPECT_GE(LiveTwins(), 5);  // the surfaces' and the sheet's key mask
  }
  EXPECT_EQ(LiveTwins(), 0);
}

}  // namespace
