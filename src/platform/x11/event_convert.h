// Events as XCB reads them made into Xlib's XEvents, for the layer's
// handlers (Xlib makes its requests on the same connection, XCB reads it).
#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdint>

// The number of the request an event follows, from the 32 bits XCB keeps of
// it and the number of the latest request made: the latest number up to
// that one that ends in those bits (an event never follows a request not
// yet made).
uint64_t WidenedRequestNumber(uint64_t latest_made, uint32_t low);

// Makes an XEvent of an event as it came, with the converter the display
// holds for its type (the core's, or an extension's that also keeps its own
// state up to date, as RandR's and the keyboard's do), and the serial of the
// request it follows. False for what no handler takes: errors (every
// request's error is harmless to the layer), generic events, and events a
// converter keeps to itself.
bool ToXEvent(Display* display, xcb_generic_event_t* wire, XEvent* event);
