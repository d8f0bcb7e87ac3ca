/*
 * Keeps the layer's idea of a managed window's place in step with what the manager or server
 * reports, and stops leaving the window to the manager once its moves count as refused. Places
 * asked for are noted in window.moves; reports and the round-trip check are both judged against
 * them and end in FollowNews. Windows that are not managed are left alone.
 */
#include "platform/x11/window_unmanaged.h"

#include "platform/x11/native_window.h"
#include "platform/x11/window_lifecycle.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/x11_connection.h"

namespace {

// The news judged, the layer's place follows it, and a plain refusal takes
// the window from the manager.
void FollowNews(NativeWindow& window, MoveNews news, MovePlace place) {
  if (news == MoveNews::kLagging) return;
  if (place.x != window.x || place.y != window.y) {
    window.x = place.x;
    window.y = place.y;
    InvalidateWhole(window);
  }
  if (MovesRefused(window.moves)) ShowUnmanaged(window);
}

}  // namespace

void WatchMoves(NativeWindow& window) {
  if (window.managed) StartMoveWatch(window.moves);
}

void NoteAskedPlace(NativeWindow& window) {
  if (window.managed) NoteMoveAsked(window.moves, {window.x, window.y});
}

void NoteReportedPlace(NativeWindow& window, MovePlace place) {
  if (!window.managed) return;
  FollowNews(window, NoteMoveReported(window.moves, place), place);
}

void CheckAnsweredMove(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr || !window.managed || !window.mapped) return;
  if (!WantsMoveCheck(window.moves)) return;
  MovePlace place;
  Window child = 0;
  if (!XTranslateCoordinates(x->display, window.xid, x->root, 0, 0, &place.x, &place.y, &child)) {
    return;
  }
  FollowNews(window, NoteMoveChecked(window.moves, place), place);
  // Asked again because FollowNews may just have called ShowUnmanaged. Once the moves are trusted,
  // the event mask goes back to that of a shown window.
  if (window.managed && MovesTrusted(window.moves)) {
    SelectEvents(*x, window.xid, ShownEvents(window));
  }
}
