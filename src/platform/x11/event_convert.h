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

// The request number nearest `near` (within 2^31 either side) that ends in
// `low`: for a request XCB just sent, whose number Xlib, counting its own,
// may be behind or ahead of by a few.
uint64_t NearestRequestNumber(uint64_t near, uint32_t low);

// What Xlib counts and holds of the requests, read from the display.
// The number of the latest request Xlib made or, when it last took the
// connection's writing end back from XCB, XCB had made.
uint64_t XlibRequestNumber(Display* display);
// Whether Xlib holds requests not yet handed to the connection.
bool XlibHoldsRequests(Display* display);

// Makes an XEvent of an event as it came, with the converter the display
// holds for its type (the core's, or an extension's that also keeps its own
// state up to date, as RandR's and the keyboard's do), and the serial of the
// request it follows (`latest_made`: the latest request's number, made
// through either library). False for what no handler takes: errors (every
// request's error is harmless to the layer, those of requests sent through
// XCB come here), generic events, and events a converter keeps to itself.
bool ToXEvent(Display* display, uint64_t latest_made, xcb_generic_event_t* wire, XEvent* event);
