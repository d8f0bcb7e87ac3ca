/*
 * Checks what CreateSurfaces makes in each mode, how it reports a failure at each step, and what
 * DestroySurfaces leaves behind. A test sets the mode, and where needed a fault plan or other
 * sheets, before the call, because the mode decides which steps run and in what order. The results
 * are read from the renderer's shared handles and from the recorded message boxes and window
 * calls.
 */
#include "render/surfaces.h"

#include "render_fixture.h"

namespace {

// The fault text names a system function and which of its calls fails, so CreateCompatibleDC:3
// lets two calls succeed and fails the third. A number after # limits it to one resource.
struct SurfaceFailure {
  const char* name;
  int32_t mode;
  const char* faults;
  const char* text;
};

class SurfaceFailureTest : public RenderTest, public testing::WithParamInterface<SurfaceFailure> {};

// A failed step must return 0, set halted and show exactly one box, but leave the window alone.
TEST_P(SurfaceFailureTest, ReportsItsTextWithoutDestroyingAnyWindow) {
  const SurfaceFailure& c = GetParam();
  UseMode(c.mode);
  FaultSetPlan(c.faults);
  EXPECT_EQ(CreateSurfaces(main_window), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, c.text);
  EXPECT_EQ(RecordedBoxes()[0].caption, "Tazu");
  EXPECT_EQ(RecordedBoxes()[0].type, 48u);
  EXPECT_EQ(halted, 1);
  EXPECT_TRUE(RecordedWindowCalls().destroyed.empty());
}

// Several steps share one text, so the case name is what tells which step broke.
constexpr char kContext[] = "Fail to create the window device context";
constexpr char kPicture[] = "Insufficient memory to create bitmap image";
constexpr char kLoad[] = "Insufficient memory to load bitmap image";
constexpr char kMenu[] = "Insufficient memory to load pop-up menu";

// The call numbers follow the order of the steps within one mode. The sheet surface is the fifth
// device context in mode 0 but the third in mode 2, and the first GetObjectA concerns the colour
// sheet in mode 0 but the mask in mode 1. Adding, dropping or moving a step in CreateSurfaces
// shifts these numbers.
INSTANTIATE_TEST_SUITE_P(
    Steps, SurfaceFailureTest,
    testing::Values(
        SurfaceFailure{"WindowContext", 1, "GetWindowDC:1",
                       "Fail to identify the window device context"},
        SurfaceFailure{"DragCursor", 0, "LoadCursorA#109:1", "Fail to load the cursor image"},
        SurfaceFailure{"BackgroundSurface", 0, "CreateCompatibleDC:1", kContext},
        SurfaceFailure{"SpriteSurface", 0, "CreateCompatibleDC:2", kContext},
        SurfaceFailure{"MaskSurface", 0, "CreateCompatibleDC:3", kContext},
        SurfaceFailure{"ScreenContext", 0, "CreateDCA:1", kContext},
        SurfaceFailure{"CompositeFrameSurface", 0, "CreateCompatibleDC:4", kContext},
        SurfaceFailure{"CompositeSheetSurface", 0, "CreateCompatibleDC:5", kContext},
        SurfaceFailure{"MaskSheetSurface", 1, "CreateCompatibleDC:1", kContext},
        SurfaceFailure{"FrameSurface", 1, "CreateCompatibleDC:2", kContext},
        SurfaceFailure{"SheetSurface", 2, "CreateCompatibleDC:3", kContext},
        SurfaceFailure{"BackgroundPicture", 0, "CreateCompatibleBitmap:1", kPicture},
        SurfaceFailure{"SpritePicture", 0, "CreateCompatibleBitmap:2", kPicture},
        SurfaceFailure{"MaskPicture", 0, "CreateBitmap:1", kPicture},
        SurfaceFailure{"CompositeFramePicture", 0, "CreateCompatibleBitmap:3", kPicture},
        SurfaceFailure{"FramePicture", 1, "CreateCompatibleBitmap:1", kPicture},
        SurfaceFailure{"MaskSheet", 1, "LoadBitmapA#107:1", kLoad},
        SurfaceFailure{"MaskSheetSize", 1, "GetObjectA:1", kLoad},
        SurfaceFailure{"MaskSheetPixels", 2, "GetDIBits:1", kLoad},
        SurfaceFailure{"ColourSheet", 1, "LoadBitmapA#103:1", kLoad},
        SurfaceFailure{"ColourSheetSize", 1, "GetObjectA:2", kLoad},
        SurfaceFailure{"CompositeColourSheetSize", 0, "GetObjectA:1", kLoad},
        SurfaceFailure{"Menu", 0, "LoadMenuA:1", kMenu},
        SurfaceFailure{"SubMenu", 1, "GetSubMenu:1", kMenu}),
    [](const testing::TestParamInfo<SurfaceFailure>& info) {
      return std::string(info.param.name);
    });

// The mask bits come from AllocOrQuit, whose failure takes another path than the steps above: the
// box has its own text and type, and the cat window is destroyed.
TEST_F(RenderTest, NoMemoryForTheMaskBitsShowsOutOfMemoryAndEndsTheCatWindow) {
  UseMode(RegionCache);
  FaultSetPlan("AllocOrQuit:1");
  EXPECT_EQ(CreateSurfaces(main_window), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "Out of memory");
  EXPECT_EQ(RecordedBoxes()[0].type, 16u);
  EXPECT_EQ(RecordedWindowCalls().destroyed, (std::vector<HWND>{main_window}));
}

// Heights are in pixels and the width is 500, ten cells of 50. A height of 800 gives 16 rows or
// 160 cells, too few for the images; 850 gives 17 rows or 170 cells. The result is what
// CreateSurfaces must return.
struct SmallSheet {
  const char* name;
  int32_t mode;
  int colour_height;
  int mask_height;
  int result;
};

class SheetGridTest : public RenderTest, public testing::WithParamInterface<SmallSheet> {};

// Each sheet is tested against its own grid; the Composite mode never
// reads the mask.
TEST_P(SheetGridTest, FewerCellsThanImagesIsADataError) {
  const SmallSheet& c = GetParam();
  UseMode(c.mode);
  // Both sheets are replaced, so that a case with one short sheet fails because of that sheet
  // alone.
  InstallTestColourSheet(500, c.colour_height);
  InstallTestMaskSheet(500, c.mask_height, false);
  EXPECT_EQ(CreateSurfaces(main_window), c.result);
  if (c.result == 1) {
    EXPECT_TRUE(RecordedBoxes().empty());
  } else {
    EXPECT_EQ(RecordedTexts(),
              (std::vector<std::string>{"Unexpected error: Data error in bitmap image"}));
  }
}

// The two Composite rows mirror each other: a short mask passes, a short colour sheet does not.
// Sheets of 900 give 180 cells, which shows that spare cells are accepted.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetGridTest,
    testing::Values(SmallSheet{"ColourSheetOf160Cells", 1, 800, 850, 0},
                    SmallSheet{"MaskSheetOf160Cells", 2, 850, 800, 0},
                    SmallSheet{"CompositeIgnoresTheMask", 0, 850, 800, 1},
                    SmallSheet{"CompositeColourSheetOf160Cells", 0, 800, 850, 0},
                    SmallSheet{"LargerSheetsAreAccepted", 1, 900, 900, 1}),
    [](const testing::TestParamInfo<SmallSheet>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, RegionModesReadTheMaskIntoMemory) {
  UseMode(RegionCache);
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  // The grid is the sheet size divided by the cell size: 500 / 50 columns and 850 / 50 rows.
  EXPECT_EQ(sheet_columns, 10);
  EXPECT_EQ(sheet_rows, 17);
  EXPECT_EQ(mask_columns, 10);
  EXPECT_EQ(mask_rows, 17);
  // A row of 500 one-bit pixels takes 63 bytes, and bitmap rows are padded to a multiple of four,
  // which makes 64.
  EXPECT_EQ(mask_stride, 64);
  EXPECT_EQ(mask_inverted, 0);
  ASSERT_NE(mask_bits, nullptr);
  EXPECT_NE(mask_sheet_surface, nullptr);
  EXPECT_EQ(background_surface, nullptr);
  EXPECT_NE(popup_menu, nullptr);
  EXPECT_NE(drag_cursor, nullptr);
}

// The flag comes from the order of the palette, not from the pixels: this sheet shows the same
// cats as the usual one.
TEST_F(RenderTest, AMaskWithWhiteFirstIsInverted) {
  UseMode(RegionOnDemand);
  InstallTestMaskSheet(500, 850, true);
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  EXPECT_EQ(mask_inverted, 1);
}

// 7 is none of the named modes, yet it gets the mask bits and no screen context.
TEST_F(RenderTest, AnyModeButCompositeIsARegionMode) {
  UseMode(7);
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  EXPECT_NE(mask_bits, nullptr);
  EXPECT_EQ(screen_context, nullptr);
}

TEST_F(RenderTest, CompositeModeMakesItsWorkSurfacesAndNoMask) {
  UseMode(Composite);
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  EXPECT_NE(background_surface, nullptr);
  EXPECT_NE(sprite_surface, nullptr);
  EXPECT_NE(mask_surface, nullptr);
  EXPECT_NE(screen_context, nullptr);
  EXPECT_EQ(mask_bits, nullptr);
  EXPECT_EQ(mask_sheet_surface, nullptr);
}

// Where the desktop composites, the Composite mode neither reads the screen
// nor keys the cyan: it draws as RegionCache does.
TEST_F(RenderTest, CompositeOnACompositingDesktopDrawsAsTheRegionCache) {
  // The desktop's state must be set before CreateSurfaces, which picks its surfaces by the drawing
  // mode and not by the setting.
  RecordedWindowCalls().composition = true;
  UseMode(Composite);
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  EXPECT_EQ(DrawingMode(), RegionCache);
  EXPECT_EQ(active_settings.mode, Composite) << "the setting stays as the user chose it";
  EXPECT_NE(mask_bits, nullptr);
  EXPECT_EQ(screen_context, nullptr);
  EXPECT_EQ(background_surface, nullptr);
  // The desktop still composites here, so only the setting has changed between the two checks.
  UseMode(RegionOnDemand);
  EXPECT_EQ(DrawingMode(), RegionOnDemand) << "the region modes draw as they are";
}

// The cache is built as well, so that its two arrays are there to be released. The handles must
// end up null because TearDown calls DestroySurfaces a second time.
TEST_F(RenderTest, DestroySurfacesReleasesEverything) {
  UseMode(RegionCache);
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  ASSERT_EQ(BuildRegionCache(), 1);
  DestroySurfaces();
  EXPECT_EQ(frame_surface, nullptr);
  EXPECT_EQ(sheet_surface, nullptr);
  EXPECT_EQ(mask_sheet_surface, nullptr);
  EXPECT_EQ(mask_bits, nullptr);
  EXPECT_EQ(region_cache, nullptr);
  EXPECT_EQ(mirrored_region_cache, nullptr);
}

}  // namespace
