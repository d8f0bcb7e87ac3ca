/*
 * Gathers figures from the trace of one or more runs and prints them. Each run goes through
 * BeginStatsRun, AddStatsLine for its lines in order, and EndStatsRun; the totals add up over the
 * runs while the progress part starts afresh. Naps and blinks span many lines, so their state is
 * kept in progress until an image settles how they end. WriteStats only reads the totals.
 */
#include "lab/run_stats.h"

#include <algorithm>
#include <numeric>

namespace {

// Closed-eyed sleeping poses: curled, lying on the paws, on the back,
// loaf dozing, stretched on the side.
constexpr int16_t kSleepImages[] = {61, 62, 76, 77, 81, 82, 86, 87, 149, 150};

// An entry's index in kBlinkPairs is what progress.blink_pair holds.
struct BlinkPair {
  int16_t open;
  int16_t closed;
};
// The resting poses that have a blink of their own.
constexpr BlinkPair kBlinkPairs[] = {{3, 37}, {4, 38}, {24, 36}, {118, 119}, {143, 144}};

constexpr int16_t kRunImages[] = {11, 12, 13, 14};
constexpr int16_t kWalkImages[] = {5, 6, 7, 8, 9, 10};
constexpr int16_t kTumbleStarts[] = {158, 161};

template <size_t N>
bool OneOf(const int16_t (&images)[N], int32_t image) {
  return std::find(std::begin(images), std::end(images), image) != std::end(images);
}

// Looks up closed-eyed images only; an open-eyed one gives -1 like any other, and CountBlink tests
// for it separately.
int32_t BlinkOf(int32_t image) {
  for (int32_t k = 0; k < static_cast<int32_t>(std::size(kBlinkPairs)); ++k) {
    if (kBlinkPairs[k].closed == image) return k;
  }
  return -1;
}

// Stir ticks still pending are dropped, so a nap ends at its last sleeping image. Without a nap
// under way nothing is recorded.
void CloseNap(RunFigures& stats) {
  StatsProgress& p = stats.progress;
  if (p.napping) {
    stats.naps.push_back(p.nap_ticks);
    stats.nap_stirs += p.stirs;
  }
  p.napping = false;
  p.nap_ticks = p.stir_ticks = p.stirs = 0;
}

void CountNap(RunFigures& stats, int32_t image) {
  StatsProgress& p = stats.progress;
  if (OneOf(kSleepImages, image)) {
    // Sleep has come back, so the waking spell was a stir and its ticks join the nap: 30 asleep, 5
    // awake and 10 asleep make one nap of 45 ticks with 1 stir.
    if (p.napping && p.stir_ticks > 0) {
      p.nap_ticks += p.stir_ticks;
      ++p.stirs;
    }
    p.napping = true;
    p.stir_ticks = 0;
    // Twenty waking ticks in a row are still a stir; the 21st closes the nap. The counter moves
    // only during a nap.
    ++p.nap_ticks;
  } else if (p.napping && ++p.stir_ticks > kNapStirTicks) {
    CloseNap(stats);
  }
}

// A gap is counted only while the cat holds the one pose from blink to blink.
void CountBlink(RunFigures& stats, int32_t image) {
  StatsProgress& p = stats.progress;
  int32_t blink = BlinkOf(image);
  if (blink >= 0) {
    // A closed image held for several ticks is one blink, counted at its first tick.
    bool onset = image != p.last_image;
    // Images 38, then 4 for 12 ticks, then 38 again record a gap of 12. The first blink after a
    // change of pose records none, as blink_pair does not match yet.
    if (onset && blink == p.blink_pair && p.open_frames > 0)
      stats.blink_gaps.push_back(p.open_frames);
    if (onset) p.open_frames = 0;
    p.blink_pair = blink;
  } else if (p.blink_pair >= 0 && kBlinkPairs[p.blink_pair].open == image) {
    ++p.open_frames;
  } else {
    // Another image breaks the hold. The old open_frames may stay, since the next blink's onset
    // clears it.
    p.blink_pair = -1;
  }
}

void CountPlace(RunFigures& stats, const TraceLine& line) {
  const LabScreen& s = stats.screen;
  // x and y are the top-left corner of a 50-pixel frame, so on a screen 1000 wide without margins
  // the right limit is 950. Places beyond a limit count too, and a corner counts in both figures.
  const int32_t left = s.margins.left, right = s.width - 50 - s.margins.right;
  const int32_t top = s.margins.top, bottom = s.height - 50 - s.margins.bottom;
  if (line.x <= left || line.x >= right) ++stats.side_ticks;
  if (line.y <= top || line.y >= bottom) ++stats.top_bottom_ticks;
}

void CountImage(RunFigures& stats, int32_t image) {
  if (OneOf(kRunImages, image)) ++stats.run_ticks;
  if (OneOf(kWalkImages, image)) ++stats.walk_ticks;
  // Counts the change to a start image, not the ticks it stays on show.
  if (OneOf(kTumbleStarts, image) && image != stats.progress.last_image) ++stats.tumbles;
}

double Seconds(const RunFigures& stats, int64_t ticks) {
  return static_cast<double>(ticks) * stats.timer_ms / 1000.0;
}

double Percent(int64_t part, int64_t whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// Takes a copy to sort, so the caller's list keeps its order. An even count averages the middle
// two: 3 and 4 give 3.5; an empty list gives 0.
double Median(std::vector<int32_t> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  if (n == 0) return 0.0;
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double Mean(const std::vector<int32_t>& values) {
  if (values.empty()) return 0.0;
  // The 0.0 makes the sum a double; with an integer 0 it would be added up in int and could
  // overflow.
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

int32_t Longest(const std::vector<int32_t>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void WriteNaps(std::FILE* out, const RunFigures& stats) {
  const std::vector<int32_t>& naps = stats.naps;
  // Mean and median are converted here because Seconds takes whole ticks and would cut their
  // fractions.
  std::fprintf(out, "naps: %zu, mean %.1f s, median %.1f s, longest %.1f s; %lld stirs\n",
               naps.size(), Mean(naps) * stats.timer_ms / 1000.0,
               Median(naps) * stats.timer_ms / 1000.0, Seconds(stats, Longest(naps)),
               static_cast<long long>(stats.nap_stirs));
}

void WriteBlinks(std::FILE* out, const RunFigures& stats) {
  const std::vector<int32_t>& gaps = stats.blink_gaps;
  int32_t shortest = gaps.empty() ? 0 : *std::min_element(gaps.begin(), gaps.end());
  auto in_range =
      std::count_if(gaps.begin(), gaps.end(), [](int32_t g) { return g >= 8 && g <= 20; });
  std::fprintf(out,
               "blinks: %zu gaps, median %.1f frames, mean %.1f, shortest %d, longest %d; "
               "%.0f %% of 8 to 20\n",
               gaps.size(), Median(gaps), Mean(gaps), shortest, Longest(gaps),
               Percent(in_range, static_cast<int64_t>(gaps.size())));
}

void WriteActions(std::FILE* out, const RunFigures& stats) {
  double hours = Seconds(stats, stats.ticks) / 3600.0;
  int seen = 0;
  for (const ActionTally& tally : stats.actions) seen += tally.ticks > 0 ? 1 : 0;
  std::fprintf(out, "actions: %d of %d seen\n", seen, kActionCount);
  std::fprintf(out, "action  starts  an hour  ticks a start  time\n");
  for (int32_t k = 0; k < kActionCount; ++k) {
    const ActionTally& tally = stats.actions[k];
    if (tally.ticks == 0) continue;
    // An action can have ticks but no start, as when its frame 0 fell on tick 0, which is not
    // tallied.
    double per_start = tally.starts > 0 ? static_cast<double>(tally.ticks) / tally.starts : 0.0;
    std::fprintf(out, "%6d  %6lld  %7.1f  %13.1f  %4.1f %%\n", k + 1,
                 static_cast<long long>(tally.starts), hours > 0 ? tally.starts / hours : 0.0,
                 per_start, Percent(tally.ticks, stats.ticks));
  }
}

}  // namespace

// Progress left from the run before is thrown away, so EndStatsRun must come first to keep its
// last nap. Runs gathered together need the same timer, because all ticks are converted with the
// latest one.
void BeginStatsRun(RunFigures& stats, const LabScreen& screen) {
  stats.screen = screen;
  stats.timer_ms = screen.timer;
  stats.progress = {};
  ++stats.runs;
}

void AddStatsLine(RunFigures& stats, const TraceLine& line) {
  if (line.tick > 0) {
    ++stats.ticks;
    // Actions are numbered from 1 to kActionCount, and the index is not checked.
    ActionTally& tally = stats.actions[line.action - 1];
    ++tally.ticks;
    // Every choice starts its action at frame 0, and nothing else does.
    if (line.frame == 0) ++tally.starts;
    CountNap(stats, line.image);
    CountBlink(stats, line.image);
    CountPlace(stats, line);
    CountImage(stats, line.image);
  }
  // Has to follow the counting, which compares with the image before. It is set on tick 0 too, so
  // an image already on show after loading is no new blink or tumble.
  stats.progress.last_image = line.image;
}

// Closing the nap here also keeps it from running on into the next run.
void EndStatsRun(RunFigures& stats) { CloseNap(stats); }

void WriteStats(std::FILE* out, const RunFigures& stats) {
  double seconds = Seconds(stats, stats.ticks);
  std::fprintf(out, "ticks: %lld of %d ms in %d runs (%.1f min)\n",
               static_cast<long long>(stats.ticks), stats.timer_ms, stats.runs, seconds / 60.0);
  WriteNaps(out, stats);
  WriteBlinks(out, stats);
  std::fprintf(out, "edges: %.1f %% at a side limit, %.1f %% at the top or bottom limit\n",
               Percent(stats.side_ticks, stats.ticks),
               Percent(stats.top_bottom_ticks, stats.ticks));
  std::fprintf(out, "running: %.1f %% of locomotion (%lld running, %lld walking ticks)\n",
               Percent(stats.run_ticks, stats.run_ticks + stats.walk_ticks),
               static_cast<long long>(stats.run_ticks), static_cast<long long>(stats.walk_ticks));
  // With no ticks the hours are 0, and the rate is printed as 0 instead of being divided.
  double hours = seconds / 3600.0;
  std::fprintf(out, "tumbles: %lld, %.1f an hour\n", static_cast<long long>(stats.tumbles),
               hours > 0 ? stats.tumbles / hours : 0.0);
  WriteActions(out, stats);
}
