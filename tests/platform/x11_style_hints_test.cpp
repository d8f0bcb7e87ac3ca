/*
 * Turns Win32 style and extended-style bits into window manager hints and compares the result
 * field by field. HintsForStyles takes nothing but the two bit sets, and StartsUnmanaged then
 * takes those hints with a flag for Xwayland, so the tests need no display and share no state. The
 * table tests name each row, and the name is printed when a row fails.
 */
#include <gtest/gtest.h>

#include "platform/x11/style_hints.h"

namespace {

// The cat window as start-up leaves it: the dialog frame and caption bits
// stripped, a top-most tool window.
TEST(X11StyleHints, TheCatWindowIsABareTopmostOrnament) {
  // WS_CAPTION contains the WS_DLGFRAME bit, so the mask leaves no style bit set and the window
  // gets no decorations.
  DWORD style = WS_DLGFRAME & ~(WS_CAPTION | WS_THICKFRAME);
  StyleHints hints = HintsForStyles(style, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  EXPECT_EQ(hints.decorations, 0u);
  EXPECT_FALSE(hints.limits_functions);
  EXPECT_TRUE(hints.skip_taskbar);
  EXPECT_TRUE(hints.skip_pager);
  EXPECT_TRUE(hints.above);
  EXPECT_FALSE(hints.takes_focus);
  EXPECT_TRUE(hints.ornament);
  EXPECT_EQ(hints.role, WindowRole::kUtility);
}

// Only an ornament, and only under Xwayland, is kept from the manager from
// the start; a captioned tool window (a palette the user drags) never is.
TEST(X11StyleHints, OnlyAnOrnamentUnderXwaylandStartsUnmanaged) {
  struct Case {
    const char* what;
    DWORD style, ex_style;
    bool xwayland, unmanaged;
  };
  // The first two rows differ only in the Xwayland flag. The third is a tool window under Xwayland
  // too, but its caption makes it no ornament.
  const Case cases[] = {
      {"the cat under Xwayland", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, true, true},
      {"the cat on an X server", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, false, false},
      {"captioned tool window", WS_CAPTION, WS_EX_TOOLWINDOW, true, false},
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartsUnmanaged(HintsForStyles(c.style, c.ex_style), c.xwayland), c.unmanaged)
        << c.what;
  }
}

TEST(X11StyleHints, StylesMapToDecorationsAndStates) {
  struct Case {
    const char* what;
    DWORD style, ex_style;
    uint32_t decorations;
    bool skip_taskbar, above, takes_focus;
  };
  // WS_CAPTION is two bits, one of them WS_DLGFRAME. A dialog frame alone therefore gives a border
  // without a title, and the title needs both bits. The minimise box shares its bit with WS_GROUP,
  // so it counts only beside a caption.
  const Case cases[] = {
      {"plain pop-up", WS_POPUP, 0, 0, false, false, true},
      {"dialog frame only", WS_DLGFRAME, 0, kDecorBorder, false, false, true},
      {"captioned box", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
       kDecorBorder | kDecorTitle | kDecorMenu, false, false, true},
      {"resizable window", WS_CAPTION | WS_THICKFRAME | kMinimizeBoxStyle, 0,
       kDecorBorder | kDecorTitle | kDecorResizeHandle | kDecorMinimize, false, false, true},
      {"group bit without caption is no box", WS_POPUP | kMinimizeBoxStyle, 0, 0, false, false,
       true},
      {"captioned tool window takes focus", WS_CAPTION, WS_EX_TOOLWINDOW,
       kDecorBorder | kDecorTitle, true, false, true},
      {"tool window shown in the task bar", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, 0, false,
       false, false},
      {"top-most normal window", WS_CAPTION, WS_EX_TOPMOST, kDecorBorder | kDecorTitle, false, true,
       true},
      {"no-activate window", WS_CAPTION, kNoActivateExStyle, kDecorBorder | kDecorTitle, false,
       false, false},
  };
  for (const Case& c : cases) {
    StyleHints hints = HintsForStyles(c.style, c.ex_style);
    EXPECT_EQ(hints.decorations, c.decorations) << c.what;
    EXPECT_EQ(hints.skip_taskbar, c.skip_taskbar) << c.what;
    // The pager hint follows the task bar hint, so both are compared with the same column.
    EXPECT_EQ(hints.skip_pager, c.skip_taskbar) << c.what;
    EXPECT_EQ(hints.above, c.above) << c.what;
    EXPECT_EQ(hints.takes_focus, c.takes_focus) << c.what;
  }
}

TEST(X11StyleHints, ATitleBarLimitsTheManagersFunctionsToTheStyles) {
  // Caption and system menu alone allow moving and closing; the thick frame and the two boxes
  // below add resizing, minimising and maximising.
  StyleHints box = HintsForStyles(WS_POPUP | WS_CAPTION | WS_SYSMENU, 0);
  EXPECT_TRUE(box.limits_functions);
  EXPECT_EQ(box.functions, kFunctionMove | kFunctionClose);
  StyleHints full = HintsForStyles(
      WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | kMinimizeBoxStyle | kMaximizeBoxStyle, 0);
  EXPECT_EQ(full.functions, kFunctionMove | kFunctionClose | kFunctionResize | kFunctionMinimize |
                                kFunctionMaximize);
}

}  // namespace
