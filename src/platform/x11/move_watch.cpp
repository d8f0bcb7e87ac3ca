/*
 * Judges each reported place against a ring of the places asked for. The newest one clears the
 * refusals, an older one leaves them as they are, and an unknown one adds to them.
 */
#include "platform/x11/move_watch.h"

#include <algorithm>

namespace {

MovePlace Newest(const MoveWatch& watch) {
  // Adding the size keeps the index from going negative: with `next` at 0 it gives 15.
  return watch.asked[static_cast<size_t>((watch.next + kMovesRemembered - 1) % kMovesRemembered)];
}

bool AskedLately(const MoveWatch& watch, MovePlace place) {
  // Until the ring is full, the slots past `count` hold (0, 0), which would otherwise match a
  // window reported there.
  const auto end = watch.asked.begin() + watch.count;
  return std::find(watch.asked.begin(), end, place) != end;
}

}  // namespace

void StartMoveWatch(MoveWatch& watch) {
  watch = {};
  watch.checks_left = kMovesChecked;
}

void NoteMoveAsked(MoveWatch& watch, MovePlace place) {
  watch.asked[static_cast<size_t>(watch.next)] = place;
  watch.next = (watch.next + 1) % kMovesRemembered;
  watch.count = std::min(watch.count + 1, kMovesRemembered);
}

MoveNews NoteMoveReported(MoveWatch& watch, MovePlace place) {
  if (watch.count == 0 || place == Newest(watch)) {
    watch.refusals = 0;
    return MoveNews::kAsDesired;
  }
  if (AskedLately(watch, place)) return MoveNews::kLagging;
  ++watch.refusals;
  return MoveNews::kElsewhere;
}

MoveNews NoteMoveChecked(MoveWatch& watch, MovePlace place) {
  const MoveNews news = NoteMoveReported(watch, place);
  if (news == MoveNews::kAsDesired && watch.checks_left > 0) --watch.checks_left;
  return news;
}

bool WantsMoveCheck(const MoveWatch& watch) { return watch.checks_left > 0 && watch.count > 0; }

bool MovesTrusted(const MoveWatch& watch) { return watch.checks_left == 0 && watch.refusals == 0; }

bool MovesRefused(const MoveWatch& watch) { return watch.refusals >= kRefusalsToGiveUp; }
