/*
 * Opens the connection if needed, then reports the first thing missing: display, then shape
 * extension.
 */
#include "platform/x11/display_status.h"

#include "platform/x11/x11_connection.h"

DisplayStatus QueryDisplayStatus() {
  X11Connection* x = X11Open();
  if (x == nullptr) return DisplayStatus::kNoDisplay;
  if (!x->has_shape) return DisplayStatus::kNoShapeExtension;
  return DisplayStatus::kReady;
}
