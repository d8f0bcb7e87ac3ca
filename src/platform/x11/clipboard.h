// Copy and paste through the X CLIPBOARD selection. What we copy is held
// by a small window of the layer's own, so it outlives the dialog it came
// from; other programs' text is fetched when pasted.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <string_view>

union _XEvent;

// The layer's own window that holds what we copied, made on first use.
struct ClipboardState {
  Window holder = 0;
  bool owned = false;
  std::string copied;
};

void CopyToClipboard(std::string_view text);
// The clipboard's text as UTF-8 (or Latin-1) bytes; empty when there is
// none or its owner does not answer in time.
std::string PasteFromClipboard();

// SelectionRequest and SelectionClear for the clipboard's window; true
// when the event was one of those.
bool HandleSelectionEvent(const _XEvent& event);
