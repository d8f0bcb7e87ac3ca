#include "shell/dialog_openers.h"

#include "shell/shell_state.h"

// The dialogs themselves are not built yet: with no template and no
// procedure to create, a command that finds its dialog closed does nothing.
void OpenAboutDialog(HWND) {
  if (about_open != 0) return;
}

void OpenOptionsDialog(HWND) {
  if (options_open != 0) return;
}
