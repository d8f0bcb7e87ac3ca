// The pop-up menu that is open, if any.
#pragma once

// Closes it without a choice and gives the pointer and keyboard back: a
// message box that opens meanwhile must be usable.
void CancelPopupMenu();
