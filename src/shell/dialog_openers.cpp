#include "shell/dialog_openers.h"

#include "base/shared_state.h"
#include "dialogs/about_dialog.h"
#include "dialogs/options_dialog.h"

// At most one of each: a command that finds its dialog open does nothing.
void OpenAboutDialog(HWND owner) {
  if (about_open != 0) return;
  CreateAboutDialog(owner);
}

void OpenOptionsDialog(HWND owner) {
  if (options_open != 0) return;
  CreateOptionsDialog(owner);
}
