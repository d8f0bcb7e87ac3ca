// Stand-ins for the window calls of the dialogs, so that their procedures
// run without a display. The memory graphics are the real ones; the dialog's
// client area is a plain buffer that also serves as the screen, with the
// dialog at its top-left corner. Controls are texts and check states kept
// by id. DestroyWindow sends WM_DESTROY to a dialog's procedure, and
// destroying an owner destroys the dialogs it owns first, as the platform's
// does.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/winapi.h"

// Template 104 at 7 by 16 pixels of dialog font: 255 by 193 dialog units.
inline constexpr int kClientWidth = 446;
inline constexpr int kClientHeight = 386;
inline constexpr uint32_t kDialogFace = 0xD4D0C8;  // 0x00RRGGBB

struct CreatedDialog {
  LPCSTR template_name;
  HWND owner;
  DLGPROC procedure;
  HWND dialog;
};

struct TimerCall {
  HWND window;
  UINT_PTR id;
  UINT period_ms;
};

struct DialogCalls {
  std::vector<CreatedDialog> created;  // CreateDialogParamA, in order
  std::vector<HWND> destroyed;         // DestroyWindow, in order
  std::map<int, std::string> texts;    // edit boxes by id
  std::map<int, int> checks;           // buttons by id
  std::vector<int> texts_set;          // SetDlgItemTextA's ids, in order
  std::vector<TimerCall> timers_set;
  std::vector<TimerCall> timers_killed;
  std::vector<RECT> invalidated;  // InvalidateRect, in order
  int updates = 0;                // UpdateWindow
  int paints = 0;                 // BeginPaint contexts handed out
  int dpi = 96;                   // what GetDeviceCaps answers
  std::vector<uint32_t> client = std::vector<uint32_t>(kClientWidth * kClientHeight, kDialogFace);
};

DialogCalls& RecordedDialogCalls();
// Forgets every call and every live window, and paints the client area
// with the dialog's face colour again.
void ClearDialogCalls();

// A handle that stands for a window; never dereferenced.
HWND FakeWindow(int number);

// The client pixel at (x, y), 0x00RRGGBB.
uint32_t ClientPixel(int x, int y);
