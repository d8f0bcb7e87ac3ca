/*
 * Runs KeepUsedVisuals on screens built in memory, with no X server behind them. Each case's lists
 * become a FakeScreen, are trimmed in place and are read back as the ids left per depth. What
 * stays is the root visual and, at depth 32, one TrueColor visual, which may be the root itself.
 * FindVisual turns ids into entries of the lists before and after the trimming.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/x11/kept_visuals.h"

namespace {

struct ListedVisual {
  VisualID id;
  int visual_class;
};

struct ListedDepth {
  int depth;
  std::vector<ListedVisual> visuals;
};

// A screen as Xlib lays it out, each depth's list from the C allocator as
// Xlib's are.
struct FakeScreen {
  Screen screen{};
  std::vector<Depth> depths;

  FakeScreen(const std::vector<ListedDepth>& listed, VisualID root) {
    for (const ListedDepth& d : listed) {
      Depth depth{};
      depth.depth = d.depth;
      depth.nvisuals = static_cast<int>(d.visuals.size());
      if (!d.visuals.empty()) {
        // Zeroed memory leaves every field the case doesn't list at 0; a depth without visuals
        // keeps the null pointer from Depth{}.
        depth.visuals = static_cast<Visual*>(std::calloc(d.visuals.size(), sizeof(Visual)));
      }
      for (size_t v = 0; v < d.visuals.size(); ++v) {
        depth.visuals[v].visualid = d.visuals[v].id;
        depth.visuals[v].c_class = d.visuals[v].visual_class;
      }
      depths.push_back(depth);
    }
    screen.ndepths = static_cast<int>(depths.size());
    // The screen points into the vector's own array, so this waits until every depth is in: a
    // later push_back could move the array.
    screen.depths = depths.data();
    // The lookup walks the screen's lists, so it must come after they are attached.
    screen.root_visual = FindVisual(screen, root);
  }
  ~FakeScreen() {
    // Frees the lists as the trimming left them; free ignores the null of an emptied one.
    for (Depth& depth : depths) std::free(depth.visuals);
  }

  // Reads the same Depth array that screen.depths points to, so changes made through the screen
  // show here.
  std::vector<std::vector<VisualID>> Kept() const {
    std::vector<std::vector<VisualID>> kept;
    for (const Depth& depth : depths) {
      std::vector<VisualID> ids;
      for (int v = 0; v < depth.nvisuals; ++v) ids.push_back(depth.visuals[v].visualid);
      if (ids.empty()) {
        EXPECT_EQ(depth.visuals, nullptr) << "an emptied list is freed";
      }
      kept.push_back(ids);
    }
    return kept;
  }
};

struct KeptCase {
  const char* name;
  std::vector<ListedDepth> listed;
  VisualID root;
  std::vector<std::vector<VisualID>> kept;  // per depth, in order
};

TEST(X11KeptVisuals, KeepTheScreensOwnAndTheFirstTrueColorOfThirtyTwoBits) {
  const KeptCase cases[] = {
      {"a server with GL: many of each depth",
       {{24, {{0x21, TrueColor}, {0x22, DirectColor}, {0x23, TrueColor}}},
        {1, {}},
        {32, {{0x41, DirectColor}, {0x42, TrueColor}, {0x43, TrueColor}}}},
       0x21,
       {{0x21}, {}, {0x42}}},
      {"the screen's visual behind others of its depth",
       {{24, {{0x22, TrueColor}, {0x23, TrueColor}, {0x21, TrueColor}}}},
       0x21,
       {{0x21}}},
      {"no depth of 32 bits",
       {{24, {{0x21, TrueColor}}}, {8, {{0x81, PseudoColor}}}},
       0x21,
       {{0x21}, {}}},
      {"nothing to drop",
       {{24, {{0x21, TrueColor}}}, {32, {{0x41, TrueColor}}}},
       0x21,
       {{0x21}, {0x41}}},
      {"the screen's own of 32 bits serves for alpha",
       {{32, {{0x41, TrueColor}, {0x42, TrueColor}}}},
       0x41,
       {{0x41}}},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreen fake(c.listed, c.root);
    KeepUsedVisuals(fake.screen);
    EXPECT_EQ(fake.Kept(), c.kept);
    ASSERT_NE(fake.screen.root_visual, nullptr);
    // Where 0x21 was listed third of three, only one entry remains, so a root pointer left at the
    // old third slot would fail here.
    EXPECT_EQ(fake.screen.root_visual, FindVisual(fake.screen, c.root))
        << "the screen's visual is where its list now holds it";
  }
}

// 0x22 is found first, so its absence later comes from the trimming; 0x99 was never listed and
// gives null as well.
TEST(X11KeptVisuals, AVisualNoLongerKeptIsNotFound) {
  FakeScreen fake({{24, {{0x21, TrueColor}, {0x22, TrueColor}}}}, 0x21);
  ASSERT_NE(FindVisual(fake.screen, 0x22), nullptr);
  KeepUsedVisuals(fake.screen);
  EXPECT_EQ(FindVisual(fake.screen, 0x22), nullptr);
  EXPECT_EQ(FindVisual(fake.screen, 0x99), nullptr);
}

}  // namespace
