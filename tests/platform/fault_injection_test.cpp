// Fault switches: which call of a plan fails, per resource number, the plan
// from the environment, and that every memory-graphics call named by the
// start-up and paint failure paths checks its switch.
#include "platform/fault/fault_injection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fake_screen.h"
#include "gdi_surfaces.h"
#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/dib_file.h"
#include "platform/winapi.h"

namespace {

class FaultPlanTest : public ::testing::Test {
 protected:
  // A plan stays in force until another replaces it, so clearing it here keeps a leftover switch
  // from failing graphics calls in the tests that follow.
  void TearDown() override { FaultSetPlan(nullptr); }
};

// Asking the switch counts as a call, so each query moves the plan's count on. With "BitBlt:2" two
// queries give ".F", and another run of Outcomes carries on from the third call.
std::string Outcomes(const char* call, int count) {
  std::string outcomes;
  for (int i = 0; i < count; ++i) outcomes += FaultShouldFail(call) ? 'F' : '.';
  return outcomes;
}

TEST_F(FaultPlanTest, FailsTheNthCallOfEachEntry) {
  struct Case {
    const char* plan;
    const char* call;
    const char* outcomes;
  };
  // An entry is a call name and a one-based number, and it fails that one call. Names keep
  // separate counts, spaces around the parts are dropped, and letter case matters. An entry
  // without a whole number above zero is ignored, and good entries beside it still work.
  const Case cases[] = {
      {"", "BitBlt", "....."},
      {"BitBlt:2", "BitBlt", ".F..."},
      {"BitBlt:1,BitBlt:4", "BitBlt", "F..F."},
      {"CreateCompatibleDC:2,BitBlt:3", "BitBlt", "..F.."},
      {"CreateCompatibleDC:2,BitBlt:3", "CreateCompatibleDC", ".F..."},
      {" BitBlt : 2 ", "BitBlt", ".F..."},
      {"bitblt:1", "BitBlt", "....."},
      {"BitBlt", "BitBlt", "....."},
      {"BitBlt:0", "BitBlt", "....."},
      {"BitBlt:x", "BitBlt", "....."},
      {":1,BitBlt:-1,BitBlt:2x", "BitBlt", "....."},
      {"junk,,BitBlt:3", "BitBlt", "..F.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    FaultSetPlan(c.plan);
    EXPECT_EQ(Outcomes(c.call, 5), c.outcomes);
  }
}

TEST_F(FaultPlanTest, ResourceEntriesCountOnlyTheirNumber) {
  FaultSetPlan("LoadBitmapA#103:2,LoadBitmapA:4");
  // The unnumbered entry counts calls for any number and the numbered one just those for 103, so
  // both come due at the fourth call. The fifth, a third call for 103, shows that neither fires
  // twice.
  const int numbers[] = {107, 103, 110, 103, 103};
  std::string outcomes;
  for (int number : numbers) outcomes += FaultShouldFailResource("LoadBitmapA", number) ? 'F' : '.';
  // The 2nd call for 103 is the 4th call; the 4th call of any number too.
  EXPECT_EQ(outcomes, "...F.");
  // Neither a call without a number nor one for 108 uses up the entry: the count for 109 is still
  // zero when its own first call comes.
  FaultSetPlan("LoadCursorA#109:1");
  EXPECT_EQ(FaultShouldFail("LoadCursorA"), 0);  // a call for no resource
  EXPECT_EQ(FaultShouldFailResource("LoadCursorA", 108), 0);
  EXPECT_EQ(FaultShouldFailResource("LoadCursorA", 109), 1);
}

TEST_F(FaultPlanTest, SettingAPlanRestartsTheCounts) {
  // One call is used up under the first plan. If that count outlived the second FaultSetPlan, the
  // next outcomes would start with F instead of giving ".F.".
  FaultSetPlan("SetTimer:2");
  EXPECT_EQ(Outcomes("SetTimer", 1), ".");
  FaultSetPlan("SetTimer:2");
  EXPECT_EQ(Outcomes("SetTimer", 3), ".F.");
  FaultSetPlan(nullptr);
  EXPECT_EQ(Outcomes("SetTimer", 3), "...");
}

// Run in a fresh process, so the plan is read from the environment on the
// first check.
TEST(FaultEnvironment, PlanComesFromTazuFaults) {
  // In this style the child process starts the test program anew and runs this body up to the
  // statement under test, so the checks of the first EXPECT_EXIT leave no counts behind for the
  // second.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("TAZU_FAULTS", "AllocOrQuit:2,GetWindowDC:1", 1);
  // The child's result has to travel in its exit code, and 7 cannot be mistaken for an ordinary
  // end with 0 or 1.
  EXPECT_EXIT(
      std::exit(Outcomes("AllocOrQuit", 3) == ".F." && Outcomes("GetWindowDC", 2) == "F." ? 7 : 1),
      ::testing::ExitedWithCode(7), "");
  unsetenv("TAZU_FAULTS");
  EXPECT_EXIT(std::exit(Outcomes("AllocOrQuit", 3) == "..." ? 7 : 1), ::testing::ExitedWithCode(7),
              "");
}

// Each call is made twice with the same arguments under a plan that fails the first. The second
// must succeed, which shows that the switch caused the failure and not the arguments.
TEST_F(FaultPlanTest, EveryGraphicsCallChecksItsSwitch) {
  ResetFakeScreen(4, 4, 0);
  DibPicture picture;
  // LoadBitmapA needs a readable picture behind number 103, or its second call would fail as well.
  picture.width = picture.height = 1;
  picture.bits_per_pixel = 24;
  picture.colors = {0x123456};
  OverrideBitmapResource(103, WriteDib(picture, kDibUncompressed));
  TestSurface a, b;
  MakeColourSurface(a, 2, 2, {0, 0, 0, 0});
  MakeColourSurface(b, 2, 2, {0, 0, 0, 0});
  struct Case {
    const char* plan;
    std::function<bool()> call;  // true when the call succeeded
  };
  // Deletes what a successful call made, so a case leaves no object behind, and turns the handle
  // into the success flag.
  auto release = [](HGDIOBJ object) {
    if (object != nullptr) DeleteObject(object);
    return object != nullptr;
  };
  auto release_dc = [](HDC context) {
    if (context != nullptr) DeleteDC(context);
    return context != nullptr;
  };
  BITMAP description{};
  // GetDIBits writes a two-entry colour table behind the header for a 1-bit request, while
  // BITMAPINFO itself has room for one entry.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  // A row of two 1-bit pixels is padded to 4 bytes, so two rows need 8.
  uint8_t bits[8];
  const Case cases[] = {
      {"CreateCompatibleDC:1", [&] { return release_dc(CreateCompatibleDC(nullptr)); }},
      {"CreateDCA:1", [&] { return release_dc(CreateDCA("DISPLAY", nullptr, nullptr, nullptr)); }},
      {"CreateCompatibleBitmap:1", [&] { return release(CreateCompatibleBitmap(a.dc, 2, 2)); }},
      {"CreateBitmap:1", [&] { return release(CreateBitmap(2, 2, 1, 1, nullptr)); }},
      {"LoadBitmapA#103:1", [&] { return release(LoadBitmapA(nullptr, MAKEINTRESOURCEA(103))); }},
      {"GetObjectA:1", [&] { return GetObjectA(a.bitmap, sizeof(description), &description) > 0; }},
      {"GetDIBits:1",
       [&] {
         return GetDIBits(a.dc, a.bitmap, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info),
                          DIB_RGB_COLORS) > 0;
       }},
      {"BitBlt:1", [&] { return BitBlt(a.dc, 0, 0, 2, 2, b.dc, 0, 0, SRCCOPY) != FALSE; }},
      {"StretchBlt:1",
       [&] { return StretchBlt(a.dc, 0, 0, 2, 2, b.dc, 1, 0, -2, 2, SRCCOPY) != FALSE; }},
      {"CreateRectRgn:1", [&] { return release(CreateRectRgn(0, 0, 1, 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    FaultSetPlan(c.plan);
    EXPECT_FALSE(c.call());
    EXPECT_TRUE(c.call());
  }
  // A switch set for one resource number must leave loads of another number alone.
  FaultSetPlan("LoadBitmapA#107:1");
  EXPECT_TRUE(release(LoadBitmapA(nullptr, MAKEINTRESOURCEA(103))));
  // The fixture's TearDown clears the plan but not the picture put in place for 103.
  ClearBitmapOverrides();
}

}  // namespace
