// The engine allocates nothing once the script is loaded. This program
// replaces the heap functions to count every allocation made while a
// counting window is open; it is not built with the sanitizers, which
// replace them too.
#include <gtest/gtest.h>

#include <span>

#include "base/random_source.h"
#include "engine/next_action.h"
#include "engine/tick_step.h"
#include "engine_fixture.h"
#include "script/script_loader.h"
#include "support/counting_heap.h"
#include "support/script_fixture.h"

namespace {

// The span points into the loaded model, so it must not be used after FreeScript. Of several
// equally long lists the first is returned, and with no candidates at all the span is empty.
std::span<ActionChoice> LongestNextList() {
  std::span<ActionChoice> longest;
  for (int32_t a = 0; a < animation_context->action_count; ++a) {
    Action& action = animation_context->actions[a];
    if (static_cast<size_t>(action.next_count) > longest.size()) {
      longest = {action.next, static_cast<size_t>(action.next_count)};
    }
  }
  return longest;
}

// Shows that the counter sees both malloc and new; without this, a count of 0 in the tests below
// would prove nothing.
TEST(AllocationCounter, SeesHeapAllocations) {
  // Calling through a volatile pointer stops the compiler from recognising malloc and removing the
  // call.
  void* (*volatile allocate)(size_t) = std::malloc;
  void* block = nullptr;
  EXPECT_EQ(AllocationsDuring([&] { block = allocate(16); }), 1);
  std::free(block);
  int* number = nullptr;
  EXPECT_EQ(AllocationsDuring([&] { number = new int(5); }), 1);
  delete number;
}

// Adds nothing to EngineTest; it only gives the test a suite name of its own.
class HandBuiltModel : public EngineTest {};

TEST_F(HandBuiltModel, TicksAndChoicesAllocateNothing) {
  SetImages(1, {1, 2, 3});
  ActionAt(1).step_x = -7;
  ActionAt(1).step_y = 3;
  SetList(1, ListKind::Next, {Entry(400, 1), Entry(300, 1, 1), Entry(300, 2)});
  SetList(1, ListKind::XBound, {Entry(1000, 2, 1)});
  SetList(2, ListKind::Next, {Entry(500, 1), Entry(500, 3, 1)});
  // Room for 900 pixels exists only near one side of the screen, so action 3 is often refused and
  // the redraw path runs too.
  ActionAt(3).room_x = -900;
  SetDislikes(2, {Dislike(1, 2, 20), Dislike(3, 0, 10, 1, 2)});
  ActionAt(1).same_ratio = 50;
  // The setters above fill vectors and do allocate, so the model is finished before counting
  // starts.
  EXPECT_EQ(AllocationsDuring([] {
              for (int tick = 0; tick < 20000; ++tick) TickStep();
            }),
            0);
}

TEST(BuiltinScript, TicksAndChoicesAllocateNothing) {
  SetStartupInputs();
  // A fixed start makes the long run take the same choices each time.
  random_state = 20240601;
  // ASSERT ends the test if loading fails, since the ticks need a loaded script.
  ASSERT_EQ(LoadScriptText(builtin_script), 1);
  EXPECT_EQ(AllocationsDuring([] {
              for (int tick = 0; tick < 100000; ++tick) TickStep();
            }),
            0);
  // Picks on the longest list are counted separately, as the run above may seldom reach it.
  const std::span<ActionChoice> list = LongestNextList();
  EXPECT_EQ(AllocationsDuring([&] {
              for (int pick = 0; pick < 1000; ++pick) PickNextAction(list);
            }),
            0);
  FreeScript();
}

}  // namespace
