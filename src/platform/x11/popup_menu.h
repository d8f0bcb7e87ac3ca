// The pop-up menu that is open, if any.
#pragma once

struct MenuSession;

// The session of the menu on show, while TrackPopupMenu waits for a choice.
struct PopupMenuState {
  MenuSession* open = nullptr;
};

// Closes it without a choice and gives the pointer and keyboard back: a
// message box that opens meanwhile must be usable.
void CancelPopupMenu();
