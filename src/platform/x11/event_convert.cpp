#include "platform/x11/event_convert.h"

#include <X11/Xlibint.h>

#include <cstdint>

namespace {

// An event's serial from the 32 bits XCB keeps of its sequence number: the
// latest request number at or below the one to be sent next that ends in
// them (an event never tells of a request not yet made).
unsigned long WidenedSerial(Display* display, uint32_t low) {
  const uint64_t next = NextRequest(display);
  const uint64_t high = next & ~uint64_t{0xFFFFFFFF};
  uint64_t serial = high | low;
  if (serial > next && high != 0) serial -= uint64_t{1} << 32;
  return static_cast<unsigned long>(serial);
}

}  // namespace

bool ToXEvent(Display* display, xcb_generic_event_t* wire, XEvent* event) {
  const int type = wire->response_type & 0x7F;
  if (type == 0 || type == XCB_GE_GENERIC) return false;
  // The one public way to the converter: swapped out and straight back.
  auto convert = XESetWireToEvent(display, type, nullptr);
  XESetWireToEvent(display, type, convert);
  *event = XEvent{};
  if (!convert(display, event, reinterpret_cast<xEvent*>(wire))) return false;
  event->xany.serial = WidenedSerial(display, wire->full_sequence);
  return true;
}
