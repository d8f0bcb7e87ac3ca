// Figures of a simulated run for judging the behaviour: how often each
// action starts and how long it lasts, naps, blinks, time at the screen's
// limits, running against walking and tumbles. Naps, blinks, gaits and
// tumbles are told by the images on show (poses.md), so they mean the same
// for any script drawn on this sheet.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "lab/lab_startup.h"
#include "lab/simulation.h"
#include "script/action_model.h"

// A spell of other images this short between two sleeping ones is a stir
// within one nap (an ear twitch, a stretch, turning over), not a wake-up.
inline constexpr int32_t kNapStirTicks = 20;

struct ActionTally {
  int64_t starts = 0;
  int64_t ticks = 0;
};

// Where a run is in its nap and blink, between two lines.
struct StatsProgress {
  bool napping = false;
  int32_t nap_ticks = 0;   // the nap so far, stirs included
  int32_t stir_ticks = 0;  // awake since the last sleeping image
  int32_t stirs = 0;
  int32_t blink_pair = -1;  // the resting pose whose blink was seen last
  int32_t open_frames = 0;  // its open-eyed frames since
  int32_t last_image = 0;
};

struct RunFigures {
  int32_t timer_ms = 150;
  int32_t runs = 0;
  int64_t ticks = 0;  // ticks after loading, over all runs
  std::array<ActionTally, kActionCount> actions{};
  std::vector<int32_t> naps;  // ticks, each counted from the first sleeping image to the last
  int64_t nap_stirs = 0;
  std::vector<int32_t> blink_gaps;  // open-eyed frames between two blinks of one resting pose
  int64_t side_ticks = 0;           // at the left or right limit
  int64_t top_bottom_ticks = 0;     // at the top or bottom limit
  int64_t run_ticks = 0;
  int64_t walk_ticks = 0;
  int64_t tumbles = 0;
  // The run under way.
  LabScreen screen;
  StatsProgress progress;
};

// Starts a run on screen (its limits are the cat's).
void BeginStatsRun(RunFigures& stats, const LabScreen& screen);
// Counts one trace line; tick 0 (after loading) only sets the scene.
void AddStatsLine(RunFigures& stats, const TraceLine& line);
// Ends the run: a nap still under way counts as it stands.
void EndStatsRun(RunFigures& stats);

// The figures as text, for people.
void WriteStats(std::FILE* out, const RunFigures& stats);
