/*
 * Turns a window's Win32 style bits into the plain values of a StyleHints, by bit tests alone and
 * without any X call. HintsForStyles builds the struct through the two helpers, and
 * StartsUnmanaged needs nothing from it but the ornament flag.
 */
#include "platform/x11/style_hints.h"

namespace {

uint32_t DecorationsFor(DWORD style) {
  uint32_t decorations = 0;
  if (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) decorations |= kDecorBorder;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask is compared: a window with
  // WS_BORDER alone gets a border but no title or buttons.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    decorations |= kDecorTitle;
    if (style & WS_SYSMENU) decorations |= kDecorMenu;
    if (style & kMinimizeBoxStyle) decorations |= kDecorMinimize;
    if (style & kMaximizeBoxStyle) decorations |= kDecorMaximize;
  }
  if (style & WS_THICKFRAME) decorations |= kDecorResizeHandle;
  return decorations;
}

uint32_t FunctionsFor(DWORD style) {
  uint32_t functions = kFunctionMove;
  if (style & WS_SYSMENU) functions |= kFunctionClose;
  if (style & kMinimizeBoxStyle) functions |= kFunctionMinimize;
  if (style & kMaximizeBoxStyle) functions |= kFunctionMaximize;
  if (style & WS_THICKFRAME) functions |= kFunctionResize;
  return functions;
}

}  // namespace

StyleHints HintsForStyles(DWORD style, DWORD ex_style) {
  StyleHints hints;
  hints.decorations = DecorationsFor(style);
  hints.limits_functions = (style & WS_CAPTION) == WS_CAPTION;
  if (hints.limits_functions) hints.functions = FunctionsFor(style);
  bool tool = (ex_style & WS_EX_TOOLWINDOW) != 0;
  // WS_EX_APPWINDOW brings a tool window back to the taskbar and pager only; its role and ornament
  // flag below are still those of a tool window.
  hints.skip_taskbar = tool && !(ex_style & WS_EX_APPWINDOW);
  hints.skip_pager = hints.skip_taskbar;
  hints.above = (ex_style & WS_EX_TOPMOST) != 0;
  // A tool window without a title bar is an ornament on the desktop: it
  // never takes the keyboard from the user's window.
  bool captioned = (style & WS_CAPTION) == WS_CAPTION;
  hints.ornament = tool && !captioned;
  hints.takes_focus = !(ex_style & kNoActivateExStyle) && !hints.ornament;
  if (tool) hints.role = WindowRole::kUtility;
  return hints;
}

bool StartsUnmanaged(const StyleHints& hints, bool under_xwayland) {
  return under_xwayland && hints.ornament;
}
