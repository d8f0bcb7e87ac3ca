// What a window's Win32 styles mean to a window manager, as plain data the
// X side turns into properties (_MOTIF_WM_HINTS, _NET_WM_STATE, ...).
#pragma once

#include <cstdint>

#include "platform/winapi.h"

enum class WindowRole { kNormal, kUtility, kDialog, kPopupMenu };

struct StyleHints {
  uint32_t decorations = 0;  // _MOTIF_WM_HINTS decoration bits; 0 = none at all
  // _MOTIF_WM_HINTS function bits (what the manager's own buttons and menu
  // may do), for windows with a title bar; others leave the manager's default.
  bool limits_functions = false;
  uint32_t functions = 0;
  bool skip_taskbar = false;
  bool skip_pager = false;
  bool above = false;
  bool takes_focus = true;  // WM_HINTS input
  // A tool window without a title bar: an ornament on the desktop that only
  // the program moves (the cat's).
  bool ornament = false;
  WindowRole role = WindowRole::kNormal;
};

// Decoration bits of _MOTIF_WM_HINTS.
inline constexpr uint32_t kDecorBorder = 1u << 1;
inline constexpr uint32_t kDecorResizeHandle = 1u << 2;
inline constexpr uint32_t kDecorTitle = 1u << 3;
inline constexpr uint32_t kDecorMenu = 1u << 4;
inline constexpr uint32_t kDecorMinimize = 1u << 5;
inline constexpr uint32_t kDecorMaximize = 1u << 6;

// Function bits of _MOTIF_WM_HINTS.
inline constexpr uint32_t kFunctionResize = 1u << 1;
inline constexpr uint32_t kFunctionMove = 1u << 2;
inline constexpr uint32_t kFunctionMinimize = 1u << 3;
inline constexpr uint32_t kFunctionMaximize = 1u << 4;
inline constexpr uint32_t kFunctionClose = 1u << 5;

// The title bar's buttons share their bits with WS_GROUP and WS_TABSTOP;
// they mean the boxes only on a window that has a caption.
inline constexpr DWORD kMinimizeBoxStyle = 0x00020000;
inline constexpr DWORD kMaximizeBoxStyle = 0x00010000;
inline constexpr DWORD kNoActivateExStyle = 0x08000000;

StyleHints HintsForStyles(DWORD style, DWORD ex_style);

// Whether a window is made override-redirect from the start. Under Xwayland
// the managers place their X windows by rules of their own (weston shows
// them elsewhere than the X server says and answers no move), so there an
// ornament is kept from them; elsewhere it is left to the manager until it
// refuses a move (see move_watch.h).
bool StartsUnmanaged(const StyleHints& hints, bool under_xwayland);
