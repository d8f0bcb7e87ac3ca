#include "platform/x11/frame_fit.h"

#include <algorithm>

namespace {

// One axis: the frame's near edge at `before` from the client, its far edge
// at `after` past the client's `size`.
int FitAxis(int wanted, int size, long before, long after, int screen) {
  const long lowest = before;
  const long highest = std::max(lowest, static_cast<long>(screen) - size - after);
  return static_cast<int>(std::clamp(static_cast<long>(wanted), lowest, highest));
}

}  // namespace

ClientPlace FitFrameOnScreen(ClientPlace wanted, int width, int height, const FrameExtents& frame,
                             int screen_width, int screen_height) {
  return {FitAxis(wanted.x, width, frame.left, frame.right, screen_width),
          FitAxis(wanted.y, height, frame.top, frame.bottom, screen_height)};
}
