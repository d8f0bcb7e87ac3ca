// What kind of X server the program talks to, where that changes how the
// layer must work: Xwayland (an X server inside a Wayland compositor) keeps
// no screen to read, and its window managers may refuse moves.
#pragma once

// Looked up once, on first use.
struct DesktopKindState {
  bool known = false;
  bool xwayland = false;
  bool manager_known = false;
  bool manager_places_as_asked = true;
};

// Whether the server is Xwayland: it has the XWAYLAND extension (newer
// servers), or its RandR outputs are named XWAYLAND0, XWAYLAND1...
bool UnderXwayland();

// Whether the window manager shows a managed window where the program put
// it. Weston's X window manager ("Weston WM") shows managed X windows where
// its shell places them, whatever the X server says of them; the others
// tried honour the program's place. Looked up once, when first asked.
bool ManagerPlacesAsAsked();
