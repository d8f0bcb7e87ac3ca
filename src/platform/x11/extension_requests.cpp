/*
 * Sends extension requests through XCB's core and waits for their replies. AskAboutExtensions
 * sends the lookups; KnowExtensions collects the answers and stores the shape flag and opcodes in
 * the connection. SendExtension and AskExtension share Send, which builds the pieces, and note
 * what went out; the number from AskExtension goes to WaitForReply.
 */
#include "platform/x11/extension_requests.h"

#include <sys/uio.h>
#include <xcb/xcbext.h>

#include "platform/x11/x11_connection.h"

namespace {

// XCB keeps the number it gives each record in the record: they live as
// long as the program. In XExtension's order, by the names the server
// knows them by.
xcb_extension_t records[] = {{"SHAPE", 0}, {"XFIXES", 0}, {"RENDER", 0}, {"RANDR", 0}};

uint8_t MajorOpcode(const X11Connection& x, XExtension extension) {
  return ServerHas(x, extension)
             ? xcb_get_extension_data(x.xcb, &ExtensionRecord(extension))->major_opcode
             : 0;
}

uint64_t Send(X11Connection& x, XExtension extension, uint8_t minor, std::span<uint8_t> head,
              WireBytes tail, bool reply) {
  // Two pieces before the request's own are XCB's (a length's prefix).
  iovec pieces[5] = {};
  // Only the tail's padding is worked out below, so the head's size must be a multiple of 4.
  pieces[2] = {head.data(), head.size()};
  pieces[3] = {const_cast<uint8_t*>(tail.data()), tail.size()};
  // A tail of 5 bytes gets 3, one of 8 gets 0 thanks to the outer remainder.
  pieces[4] = {nullptr, (4 - tail.size() % 4) % 4};  // XCB's own padding
  xcb_protocol_request_t request{};
  request.count = 3;
  request.ext = &ExtensionRecord(extension);
  request.opcode = minor;
  request.isvoid = reply ? 0 : 1;
  // Checked, the error of a request with a reply comes back to WaitForReply; without a reply it
  // arrives among the events.
  return xcb_send_request64(x.xcb, reply ? XCB_REQUEST_CHECKED : 0, pieces + 2, &request);
}

}  // namespace

xcb_extension_t& ExtensionRecord(XExtension extension) { return records[extension]; }

bool ServerHas(const X11Connection& x, XExtension extension) {
  const xcb_query_extension_reply_t* reply =
      xcb_get_extension_data(x.xcb, &ExtensionRecord(extension));
  return reply != nullptr && reply->present;
}

int FirstEvent(const X11Connection& x, XExtension extension) {
  return xcb_get_extension_data(x.xcb, &ExtensionRecord(extension))->first_event;
}

void AskAboutExtensions(X11Connection& x) {
  for (xcb_extension_t& record : records) xcb_prefetch_extension_data(x.xcb, &record);
}

void KnowExtensions(X11Connection& x) {
  // Waits for answers still on their way; XCB keeps them, so later lookups do not ask again.
  for (xcb_extension_t& record : records) xcb_get_extension_data(x.xcb, &record);
  x.has_shape = ServerHas(x, kShapeExtension);
  x.opcodes = {MajorOpcode(x, kShapeExtension), MajorOpcode(x, kXFixesExtension),
               MajorOpcode(x, kRenderExtension)};
}

xcb_void_cookie_t SendExtension(X11Connection& x, XExtension extension, uint8_t minor,
                                std::span<uint8_t> head, WireBytes tail) {
  const xcb_void_cookie_t cookie{
      static_cast<unsigned>(Send(x, extension, minor, head, tail, false))};
  // XCB gives 0 when the connection has failed, and then there is nothing to note.
  if (cookie.sequence != 0) NoteSent(x, cookie);
  return cookie;
}

uint64_t AskExtension(X11Connection& x, XExtension extension, uint8_t minor,
                      std::span<uint8_t> head, WireBytes tail) {
  const uint64_t number = Send(x, extension, minor, head, tail, true);
  // The note takes the low 32 bits; the caller gets all 64 for the wait.
  if (number != 0) NoteSent(x, {static_cast<unsigned>(number)});
  return number;
}

WireReply WaitForReply(X11Connection& x, uint64_t number) {
  WireReply reply;
  xcb_generic_error_t* error = nullptr;
  reply.held.reset(number == 0 ? nullptr : xcb_wait_for_reply64(x.xcb, number, &error));
  std::free(error);
  // The bytes point into held and last only as long as it does.
  if (reply.held != nullptr) reply.bytes = ReplyBytes(reply.held.get());
  return reply;
}
