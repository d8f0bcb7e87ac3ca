// Judging a manager's notices of where a window went against the moves the
// program asked for.
#include <gtest/gtest.h>

#include <vector>

#include "platform/x11/move_watch.h"

namespace {

// A move the program asks for, a notice of the window's place, and a look at that place. Only the
// last two yield news.
enum Step { kAsk, kReport, kCheck };

struct Event {
  Step step;
  MovePlace place;
};

// Three places never asked for, with no honoured move between them, are enough for a refusal in
// these cases. An honoured move starts the count anew, so two before it and one after are not a
// refusal; lag leaves the count as it was, so two before it and one after are.
TEST(MoveWatch, OnlyPlacesNeverAskedForInARowMeanARefusal) {
  struct Case {
    const char* what;
    std::vector<Event> events;
    MoveNews last_news;
    bool refused;
  };
  const Case cases[] = {
      {"honoured", {{kAsk, {10, 10}}, {kReport, {10, 10}}}, MoveNews::kAsDesired, false},
      {"nothing asked yet: the manager's place stands",
       {{kReport, {5, 5}}},
       MoveNews::kAsDesired,
       false},
      {"a notice of an earlier move is lag",
       {{kAsk, {10, 10}}, {kAsk, {20, 10}}, {kReport, {10, 10}}},
       MoveNews::kLagging,
       false},
      {"a manager that keeps its own place",
       {{kAsk, {10, 10}},
        {kReport, {0, 0}},
        {kAsk, {20, 10}},
        {kReport, {0, 0}},
        {kAsk, {30, 10}},
        {kReport, {0, 0}}},
       MoveNews::kElsewhere,
       true},
      {"one move honoured between refusals forgives them",
       {{kAsk, {10, 10}},
        {kReport, {0, 0}},
        {kAsk, {20, 10}},
        {kReport, {0, 0}},
        {kAsk, {30, 10}},
        {kReport, {30, 10}},
        {kAsk, {40, 10}},
        {kReport, {0, 0}}},
       MoveNews::kElsewhere,
       false},
      {"lag between refusals neither counts nor forgives",
       {{kAsk, {10, 10}},
        {kReport, {0, 0}},
        {kAsk, {20, 10}},
        {kReport, {0, 0}},
        {kAsk, {30, 10}},
        {kReport, {20, 10}},
        {kReport, {0, 0}}},
       MoveNews::kElsewhere,
       true},
      {"looks at the window count as notices do",
       {{kAsk, {10, 10}}, {kCheck, {1, 1}}, {kCheck, {1, 1}}, {kCheck, {1, 1}}},
       MoveNews::kElsewhere,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveWatch watch;
    StartMoveWatch(watch);
    // Holds the news of the latest notice or look; asking for a move leaves it unchanged.
    MoveNews news = MoveNews::kAsDesired;
    for (const Event& event : c.events) {
      if (event.step == kAsk) NoteMoveAsked(watch, event.place);
      if (event.step == kReport) news = NoteMoveReported(watch, event.place);
      if (event.step == kCheck) news = NoteMoveChecked(watch, event.place);
    }
    EXPECT_EQ(news, c.last_news);
    EXPECT_EQ(MovesRefused(watch), c.refused);
  }
}

// Lag is told only as far back as the moves remembered: older places count
// as never asked for.
TEST(MoveWatch, RemembersTheLatestMovesOnly) {
  MoveWatch watch;
  StartMoveWatch(watch);
  // The bound is inclusive, so one move more than can be remembered is asked for and only place 0
  // drops out. Place 1 is then the oldest still known.
  for (int i = 0; i <= kMovesRemembered; ++i) NoteMoveAsked(watch, {i, 0});
  EXPECT_EQ(NoteMoveReported(watch, {1, 0}), MoveNews::kLagging);
  EXPECT_EQ(NoteMoveReported(watch, {0, 0}), MoveNews::kElsewhere);
}

// A manager that honours moves is looked at for the first few only, and
// then trusted; one that refuses is looked at until the refusal is plain.
TEST(MoveWatch, LooksAtTheFirstMovesOfEachShowing) {
  MoveWatch watch;
  StartMoveWatch(watch);
  EXPECT_FALSE(WantsMoveCheck(watch)) << "nothing asked yet";
  int looks = 0;
  // Each look finds the window where it was asked to be and uses up one of the kMovesChecked
  // looks. The remaining two thirds of the moves go by without one.
  for (int move = 0; move < 3 * kMovesChecked; ++move) {
    NoteMoveAsked(watch, {move, 0});
    if (!WantsMoveCheck(watch)) continue;
    NoteMoveChecked(watch, {move, 0});
    ++looks;
  }
  EXPECT_EQ(looks, kMovesChecked);
  EXPECT_TRUE(MovesTrusted(watch));
  // Starting again gives the full number of looks back, though the manager was trusted before.
  StartMoveWatch(watch);
  NoteMoveAsked(watch, {1, 1});
  NoteMoveAsked(watch, {2, 2});
  // The latest wish is {2, 2}, so {1, 1} is an earlier move still arriving, and the look isn't
  // used up.
  NoteMoveChecked(watch, {1, 1});
  EXPECT_EQ(watch.checks_left, kMovesChecked) << "lag proves nothing";
  StartMoveWatch(watch);
  NoteMoveAsked(watch, {5, 5});
  // One request is enough here: every look that finds the window elsewhere counts, and looks must
  // stay wanted until the last one needed.
  for (int look = 0; look < kRefusalsToGiveUp; ++look) {
    ASSERT_TRUE(WantsMoveCheck(watch));
    NoteMoveChecked(watch, {0, 0});
  }
  EXPECT_TRUE(MovesRefused(watch));
  EXPECT_FALSE(MovesTrusted(watch));
}

}  // namespace
