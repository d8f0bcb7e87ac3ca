// No server: everything is drawn in memory. Every function of
// server_surfaces.h is here and nothing else, so that a program linking a
// server of its own (the X11 half, a test's fake) never takes this file
// from the library.
#include "platform/gdi/server_surfaces.h"

bool ServerDraws() { return false; }
uint32_t ServerNewTwin(const GdiBitmap&) { return 0; }
bool ServerUpload(uint32_t, const GdiBitmap&, int, int, int, int) { return false; }
bool ServerReadBack(uint32_t, GdiBitmap&) { return false; }
void ServerFreeTwin(uint32_t) {}
bool ServerCopy(const ServerCopyOp&) { return false; }
bool ServerCopyToWindow(HWND, int, int, int, int, uint32_t, int, int) { return false; }
ServerResult ServerReadScreen(uint32_t, int, int, int, int, int, int) {
  return ServerResult::kNotHere;
}
