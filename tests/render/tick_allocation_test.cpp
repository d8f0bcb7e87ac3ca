// In the Composite mode a tick, with the move and the paint that follow it,
// allocates nothing: the surfaces made at start-up are all it uses. This
// program replaces the heap functions to count allocations; it is not built
// with the sanitizers, which replace them too.
#include "engine/drag.h"
#include "engine/tick_step.h"
#include "render/painting.h"
#include "render_fixture.h"
#include "base/random_source.h"
#include "support/counting_heap.h"

namespace {

TEST_F(RenderTest, CompositeTicksMovesAndPaintsAllocateNothing) {
  UseMode(Composite);
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  window_width = window_height = 50;
  // A cat that wanders from a known place: one seeded from the clock may
  // nap through the whole count.
  SeedRandom(8);
  SetPosition(300, 500);
  // The first moves and paints let the layer set up what it keeps.
  for (int tick = 0; tick < 500; ++tick) {
    HandleTick(main_window);
    PaintCatWindow(main_window);
  }
  // A cat that rested all along has not read the screen yet: one move by a
  // pixel, inward, lets the layer make its screen buffer before counting.
  const int32_t old_x = window_x, old_y = window_y;
  SetPosition(old_y, old_x > MovementLimits().left ? old_x - 1 : old_x + 1);
  MoveAndRepaint(main_window, old_x, old_y, 1);
  PaintCatWindow(main_window);
  int32_t moves = 0;
  EXPECT_EQ(AllocationsDuring([&] {
              for (int tick = 0; tick < 5000; ++tick) {
                const int32_t x = window_x, y = window_y;
                HandleTick(main_window);
                moves += x != window_x || y != window_y;
                PaintCatWindow(main_window);
              }
            }),
            0);
  EXPECT_GT(moves, 100) << "the cat hardly moved";
}

}  // namespace
