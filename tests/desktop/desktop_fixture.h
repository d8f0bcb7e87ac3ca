// What the desktop tests share: a fresh desktop per test, the program on
// it, and the look-ups most tests make.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cat_sheets.h"
#include "desktop_input.h"
#include "desktop_session.h"
#include "tazu_run.h"
#include "x_probe.h"

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class DesktopTest : public testing::Test {
 protected:
  DesktopSession desktop;

  // Skips what cannot apply to the program under test (see the table).
  void SetUp() override;

  // Starts the desktop; false (and a failure) when there is none.
  bool StartDesktop(const DesktopOptions& options = {});
  // The cat's window once it is viewable; 0 after `timeout`.
  XId WaitForCat(std::chrono::milliseconds timeout = 10s);
  // A message box of the program once one is viewable; 0 after `timeout`.
  XId WaitForBox(std::chrono::milliseconds timeout = 10s);
  // What a box says (the layer publishes its text on the box window).
  std::string BoxText(XId box);
  // Closes a box with the keyboard, as a user presses Enter.
  void AnswerBox(XId box);
  // A point on the screen over an opaque (input-taking) pixel of the cat,
  // and one over a transparent pixel inside its 50 by 50 square.
  std::optional<ScreenPoint> OpaquePoint(XId cat);
  std::optional<ScreenPoint> TransparentPoint(XId cat);
  // Clicks `button` `clicks` times on an opaque point of the cat, with the
  // server held from the look to the last release, so that even a walking
  // cat is still where the click lands. The point clicked, or none.
  std::optional<ScreenPoint> ClickCat(XId cat, int button, int clicks = 1);
  // True once `window` no longer exists. A program's windows that it did
  // not destroy itself go when the server reads its closed connection,
  // which may come after the test has seen the process end.
  bool WaitDestroyed(XId window) {
    return WaitUntil([&] { return !Exists(desktop, window); }, 5s);
  }
};

// One cat on a desktop with a window manager: by default the test build's
// still cat (it stands on one image until it is picked up and put down),
// from a fixed seed, so that a test aims at a cat that holds still.
class CatOnDesktopTest : public DesktopTest {
 protected:
  TazuRun run;
  XId cat = 0;
  bool still_cat = true;    // false: the built-in script, walking
  bool composited = false;  // true: a compositing manager runs too

  std::vector<std::string> CatEnvironment() const {
    if (still_cat) return StillCatEnvironment();
    return {"TAZU_SEED=1"};
  }
  void StartCat(const TazuSettings& settings) {
    ASSERT_TRUE(StartDesktop({true, composited}));
    ASSERT_TRUE(run.Start(desktop, settings, CatEnvironment()));
    cat = WaitForCat();
    ASSERT_NE(cat, 0u) << run.Output();
  }
};

// The image on show, when shape and pixels agree on one; checked under a
// server grab so that both are seen at the same moment.
struct ShapeSnapshot {
  ScreenRect rect;
  std::vector<ScreenRect> bounding;
  std::vector<ScreenRect> input;
  Pixels window;
};
ShapeSnapshot TakeShapeSnapshot(DesktopSession& desktop, XId cat);
// The images whose opaque pixels, enlarged by `scale`, are exactly the
// snapshot's shape and whose colours the window shows there; null when none.
const CatImage* MatchShapeSnapshot(const ShapeSnapshot& snapshot, int scale = 1);

bool InsideLimits(const ScreenRect& rect, const TazuSettings& settings);
