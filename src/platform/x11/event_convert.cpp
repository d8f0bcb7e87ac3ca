#include "platform/x11/event_convert.h"

#include <X11/Xlibint.h>

uint64_t WidenedRequestNumber(uint64_t latest_made, uint32_t low) {
  const uint64_t high = latest_made & ~uint64_t{0xFFFFFFFF};
  uint64_t number = high | low;
  if (number > latest_made && high != 0) number -= uint64_t{1} << 32;
  return number;
}

uint64_t NearestRequestNumber(uint64_t near, uint32_t low) {
  const uint64_t number = (near & ~uint64_t{0xFFFFFFFF}) | low;
  const uint64_t half = uint64_t{1} << 31;
  if (number + half < near) return number + (uint64_t{1} << 32);
  if (number > near + half && number >= (uint64_t{1} << 32)) return number - (uint64_t{1} << 32);
  return number;
}

uint64_t XlibRequestNumber(Display* display) { return X_DPY_GET_REQUEST(display); }

bool XlibHoldsRequests(Display* display) { return display->bufptr != display->buffer; }

bool ToXEvent(Display* display, uint64_t latest_made, xcb_generic_event_t* wire, XEvent* event) {
  const int type = wire->response_type & 0x7F;
  if (type == 0 || type == XCB_GE_GENERIC) return false;
  // The one public way to the converter: swapped out and straight back.
  auto convert = XESetWireToEvent(display, type, nullptr);
  XESetWireToEvent(display, type, convert);
  // A converter takes the serial from the display's last request read,
  // widening the event's 16 bits from it, and warns when they seem to go
  // back; with XCB reading, that count is the replies' alone. So it is set
  // to the event's own for the conversion, and put back.
  const uint64_t serial = WidenedRequestNumber(latest_made, wire->full_sequence);
  const uint64_t replies_read = X_DPY_GET_LAST_REQUEST_READ(display);
  X_DPY_SET_LAST_REQUEST_READ(display, serial);
  *event = XEvent{};
  const bool made = convert(display, event, reinterpret_cast<xEvent*>(wire)) != 0;
  X_DPY_SET_LAST_REQUEST_READ(display, replies_read);
  return made;
}
