// What kind of X server the program talks to, where that changes how the
// layer must work: Xwayland (an X server inside a Wayland compositor) keeps
// no screen to read, and its window managers may refuse moves.
#pragma once

// Looked up once, on first use.
struct DesktopKindState {
  bool known = false;
  bool xwayland = false;
};

// Whether the server is Xwayland: it has the XWAYLAND extension (newer
// servers), or its RandR outputs are named XWAYLAND0, XWAYLAND1...
bool UnderXwayland();
