// The About scene's cat: one dialog animation action, chosen at random when
// the dialog opens and played over and over.
#pragma once

#include <cstdint>

// dialog_action := a random draw modulo the number of dialog actions;
// dialog_frame := 0.
void PickDialogAction();
// The next image of the chosen action, back to the first after the last.
void AdvanceDialogFrame();
// The image number on show: 1 to 170 as drawn, negative when mirrored.
int32_t CurrentDialogImage();
