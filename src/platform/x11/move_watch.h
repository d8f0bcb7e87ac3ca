// Whether a window manager lets the program put its window where it asks.
// A manager tells where a window went (ConfigureNotify) some time after
// each request, so a notice may still be about an earlier request: only a
// place the program never asked for lately counts against the manager, and
// only several such notices in a row, with no request honoured between
// them, mean it refuses.
//
// A window that hears nothing from the manager after a request (weston's
// manager says nothing when it refuses) is looked at now and then: before
// each of its first moves after it is shown, when the previous one had time
// to take effect. Once the manager has put it where asked that many times,
// the manager is trusted for the rest of the showing, and the window need
// not hear of each move (each notice would wake the program once more per
// move).
#pragma once

#include <array>

struct MovePlace {
  int x = 0;
  int y = 0;
  bool operator==(const MovePlace&) const = default;
};

inline constexpr int kMovesRemembered = 16;
inline constexpr int kRefusalsToGiveUp = 3;
inline constexpr int kMovesChecked = 8;

struct MoveWatch {
  std::array<MovePlace, kMovesRemembered> asked{};  // a ring, newest at `next` - 1
  int next = 0;
  int count = 0;
  int refusals = 0;  // notices in a row of a place never asked for
  int checks_left = 0;
};

enum class MoveNews {
  kAsDesired,  // where the program last asked (or nothing was asked)
  kLagging,    // where it asked before: the manager has not caught up yet
  kElsewhere,  // somewhere it never asked lately
};

// The window was shown: what came before says nothing of this showing.
void StartMoveWatch(MoveWatch& watch);
void NoteMoveAsked(MoveWatch& watch, MovePlace place);
// Judges one notice of where the window is.
MoveNews NoteMoveReported(MoveWatch& watch, MovePlace place);
// The same for where the layer found the window itself, when it looked.
// Only a place as desired uses up a look.
MoveNews NoteMoveChecked(MoveWatch& watch, MovePlace place);
bool WantsMoveCheck(const MoveWatch& watch);
bool MovesTrusted(const MoveWatch& watch);
bool MovesRefused(const MoveWatch& watch);
