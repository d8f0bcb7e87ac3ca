// A server without some of the extensions the program speaks to (RENDER,
// RandR): the program asks the server which it has and sends no request of
// one it lacks (which would end its connection). The cat still walks,
// shaped exactly as its images, inside its margins on the one monitor the
// whole screen then is. (Xvfb started without XFIXES aborts when a client
// leaves; the shape tests take the program's way without XFixes regions
// with the XFixesQueryVersion fault switch.)
#include <ostream>
#include <string>
#include <vector>

#include "desktop_fixture.h"

namespace {

struct MissingCase {
  const char* name;
  int mode;
  std::vector<std::string> without;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class MissingExtensionTest : public DesktopTest, public testing::WithParamInterface<MissingCase> {};

// A narrow field makes the cat turn often, so both facings are seen; a
// fast timer keeps it changing images. A look that falls between a new
// shape and its paint matches no image: the cat is watched until enough
// looks have matched.
TEST_P(MissingExtensionTest, TheCatWalksShapedAsItsImagesInsideItsMargins) {
  ASSERT_FALSE(CatImages().empty()) << "the program has no sheets";
  DesktopOptions options;
  options.without_extensions = GetParam().without;
  ASSERT_TRUE(StartDesktop(options));
  for (const std::string& name : options.without_extensions) {
    ASSERT_FALSE(HasExtension(desktop, name)) << name;
  }
  const TazuSettings settings{GetParam().mode, 300, 420, 300, 420, 10};
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, settings, {"TAZU_SEED=1"}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  int matched = 0, mirrored = 0, normal = 0, outside = 0, looks = 0;
  WaitUntil(
      [&] {
        ++looks;
        const ShapeSnapshot snapshot = TakeShapeSnapshot(desktop, cat);
        const CatImage* image = MatchShapeSnapshot(snapshot);
        if (image == nullptr) return false;
        ++matched;
        (image->mirrored ? mirrored : normal) += 1;
        outside += InsideLimits(snapshot.rect, settings) ? 0 : 1;
        return matched >= 20 && mirrored > 0 && normal > 0;
      },
      90s);
  EXPECT_GE(matched, 20) << "of " << looks << " looks\n" << run.Output();
  EXPECT_GT(mirrored, 0) << "the cat never turned in " << looks << " looks";
  EXPECT_GT(normal, 0);
  EXPECT_EQ(outside, 0);
  EXPECT_FALSE(HasExited(run.process)) << run.Output();
}

std::string CaseName(const testing::TestParamInfo<MissingCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Servers, MissingExtensionTest,
    testing::Values(MissingCase{"RegionCacheWithoutRender", 1, {"RENDER"}},
                    MissingCase{"RegionOnDemandWithoutRandr", 2, {"RANDR"}},
                    MissingCase{"RegionOnDemandWithoutEither", 2, {"RENDER", "RANDR"}}),
    CaseName);

}  // namespace
