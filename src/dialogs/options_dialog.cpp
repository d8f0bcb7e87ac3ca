#include "dialogs/options_dialog.h"

#include <cstdio>

#include "base/shared_state.h"
#include "dialogs/dialog_list.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/options_entries.h"
#include "settings/settings.h"

namespace {

constexpr WORD kOptionsTemplate = 113;
constexpr char kCaption[] = "Tazu";
constexpr char kNotSavedFormat[] = "Could not save the settings to %s";
constexpr WPARAM kOkCommand = IDOK;
constexpr WPARAM kCancelCommand = IDCANCEL;

// Boxes in the order of MarginEntry, buttons in the order of ModeButton.
constexpr int kMarginBoxes[kMarginEntryCount] = {1002, 1004, 1003, 1005};
constexpr int kSpeedBox = 1007;
constexpr int kModeButtons[kModeButtonCount] = {1000, 1001, 1006};

void ShowError(HWND dialog, const char* text) {
  MessageBoxA(dialog, text, kCaption, MB_OK | MB_ICONERROR);
}

int32_t MarginValue(const Margins& margins, int entry) {
  switch (entry) {
    case kTopEntry:
      return margins.top;
    case kBottomEntry:
      return margins.bottom;
    case kLeftEntry:
      return margins.left;
    default:
      return margins.right;
  }
}

void ShowNumber(HWND dialog, int box, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetDlgItemTextA(dialog, box, text);
}

// A saved mode outside 0 to 2 leaves all three buttons cleared.
void ShowSavedSettings(HWND dialog) {
  for (int button = 0; button < kModeButtonCount; ++button) {
    const bool checked = saved_settings.mode == kButtonModes[button];
    SendMessageA(GetDlgItem(dialog, kModeButtons[button]), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  for (int entry = 0; entry < kMarginEntryCount; ++entry) {
    ShowNumber(dialog, kMarginBoxes[entry], MarginValue(saved_settings.margins, entry));
  }
  ShowNumber(dialog, kSpeedBox, saved_settings.timer);
}

INT_PTR InitOptionsDialog(HWND dialog, HWND owner) {
  options_open = 1;
  PlaceBesideOwner(dialog, owner);
  // Without memory the cat window, and this dialog with it, are gone.
  if (RegisterDialog(dialog) == nullptr) return 1;
  ShowSavedSettings(dialog);
  return 1;
}

void ReadEntries(HWND dialog, OptionsEntries& entries) {
  for (int entry = 0; entry < kMarginEntryCount; ++entry) {
    GetDlgItemTextA(dialog, kMarginBoxes[entry], entries.margins[entry], kEntryBufferSize);
  }
  GetDlgItemTextA(dialog, kSpeedBox, entries.speed, kEntryBufferSize);
  for (int button = 0; button < kModeButtonCount; ++button) {
    entries.checked[button] =
        SendDlgItemMessageA(dialog, kModeButtons[button], BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
}

// WriteSettings writes saved_settings, so the new values go there first and
// the old ones come back when the file could not be written.
int SaveSettings(HWND dialog, const Settings& chosen) {
  const Settings previous = saved_settings;
  saved_settings = chosen;
  if (WriteSettings()) return 1;
  saved_settings = previous;
  char text[kPathLength + sizeof kNotSavedFormat];
  std::snprintf(text, sizeof text, kNotSavedFormat, settings_path);
  ShowError(dialog, text);
  return 0;
}

INT_PTR CloseOptionsDialog(HWND dialog) {
  DestroyWindow(dialog);
  UnregisterDialog(dialog);
  options_open = 0;
  return 1;
}

// A bad entry or a failed save keeps the dialog open with the text as typed.
INT_PTR PressOk(HWND dialog) {
  OptionsEntries entries{};
  ReadEntries(dialog, entries);
  Settings chosen{};
  if (const char* problem = CheckOptionsEntries(entries, saved_settings, &chosen)) {
    ShowError(dialog, problem);
    return 1;
  }
  if (SettingsDiffer(chosen, saved_settings) && !SaveSettings(dialog, chosen)) return 1;
  return CloseOptionsDialog(dialog);
}

// Destroyed with the cat window rather than closed: unlisted all the same,
// so the message loop never offers a message to a window that is gone.
void ForgetOptionsDialog(HWND dialog) {
  UnregisterDialog(dialog);
  options_open = 0;
}

}  // namespace

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      return InitOptionsDialog(dialog, reinterpret_cast<HWND>(lparam));
    case WM_COMMAND:
      if (wparam == kOkCommand) return PressOk(dialog);
      if (wparam == kCancelCommand) return CloseOptionsDialog(dialog);
      return 0;
    case WM_DESTROY:
      ForgetOptionsDialog(dialog);
      return 0;
    default:
      return 0;
  }
}

void CreateOptionsDialog(HWND owner) {
  CreateDialogParamA(module_instance, MAKEINTRESOURCEA(kOptionsTemplate), owner, OptionsDialogProc,
                     reinterpret_cast<LPARAM>(owner));
}
