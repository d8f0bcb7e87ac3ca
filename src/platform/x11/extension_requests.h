// The extensions the layer speaks to (SHAPE, XFixes, RENDER, RandR), with
// XCB's core alone: our own records of them (a name, and the slot XCB
// numbers its answer about the extension in), requests laid out by the
// caller and sent with xcb_send_request, replies waited for and handed over
// as bytes for extension_replies.h to read. No extension library is loaded.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "platform/x11/extension_replies.h"

struct X11Connection;

enum XExtension { kShapeExtension, kXFixesExtension, kRenderExtension, kRandrExtension };

// XCB's record of the extension, for xcb_get_extension_data.
xcb_extension_t& ExtensionRecord(XExtension extension);
// Whether the server has the extension (asked when the connection opened:
// a request of one the server lacks would end the connection).
bool ServerHas(const X11Connection& x, XExtension extension);
// The code of the extension's first event (the server has it).
int FirstEvent(const X11Connection& x, XExtension extension);

// The opening of the connection asks about every extension at once, so
// that the answers come with the atoms' (AskAboutExtensions before them,
// KnowExtensions after), and no tick waits for a lookup.
void AskAboutExtensions(X11Connection& x);
void KnowExtensions(X11Connection& x);

// A request's fixed part as the protocol lays it out (XCB's request
// records serve as layouts); XCB fills in its opcodes and length.
template <typename Request>
std::span<uint8_t> RequestHead(Request& request) {
  return {reinterpret_cast<uint8_t*>(&request), sizeof request};
}

// Sends a request of an extension the server has: `head`, then `tail`
// padded to 4 bytes (XCB takes a long one with BIG-REQUESTS). Without a
// reply: the cookie, noted as sent (NoteSent).
xcb_void_cookie_t SendExtension(X11Connection& x, XExtension extension, uint8_t minor,
                                std::span<uint8_t> head, WireBytes tail = {});
// With a reply: the request's number, for WaitForReply.
uint64_t AskExtension(X11Connection& x, XExtension extension, uint8_t minor,
                      std::span<uint8_t> head, WireBytes tail = {});

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
// A reply as XCB read it; no bytes after an error or a lost connection
// (the error is thrown away, as for any request of ours).
struct WireReply {
  std::unique_ptr<void, FreeReply> held;
  WireBytes bytes;
};
WireReply WaitForReply(X11Connection& x, uint64_t number);
