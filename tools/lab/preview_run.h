// A simulated run drawn on a small virtual desktop: the run itself is the
// one `simulate` makes; its trace says where the cat is and what it shows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "lab/lab_commands.h"
#include "lab/preview_picture.h"
#include "lab/preview_sheet.h"
#include "lab/simulation.h"

inline constexpr uint32_t kDesktopColour = 0x004A7BA7;
inline constexpr uint32_t kDesktopGrid = 0x00547FAB;  // faint, one line per cat size

struct CatOnShow {
  int32_t x = 0;  // the window's top-left corner on the desktop
  int32_t y = 0;
  ShownImage image;
};

// Runs the built-in script as `simulate` does, with no events, and gives
// the cat after loading and after every tick: setup.ticks + 1 entries. The
// result is the command's exit code: kExitNotLoaded when the script does not
// load (its messages went to err), kExitUsage when the trace could not be
// kept in a temporary file.
int SimulateRun(const SimulationSetup& setup, std::vector<CatOnShow>& cats, std::FILE* err);

// The empty desktop, enlarged scale times.
Picture ComposeDesktop(int32_t width, int32_t height, int32_t scale);
// The desktop with the cat on it; the part of the cat off the desktop is cut.
Picture ComposeRunFrame(const Picture& desktop, const SpriteSheet& sheet, const CatOnShow& cat,
                        int32_t scale);

// The colours a run's frames hold.
std::vector<uint32_t> RunColours(const SpriteSheet& sheet);
