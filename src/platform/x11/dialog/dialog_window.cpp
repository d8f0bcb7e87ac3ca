/*
 * Creates a dialog from its template and runs its window until it is destroyed. CreateDialogParamA
 * opens the font that sets the scale, makes the hidden window and its controls, sends
 * WM_INITDIALOG and only then shows the dialog. DialogWindowProc offers input to the dialog
 * procedure first and acts on it itself when the procedure returns 0. The DialogState is reached
 * through the window's internal pointer and deleted on WM_DESTROY. The procedure may destroy the
 * dialog while it runs, so the code looks the window up again before using the state.
 */
#include "platform/x11/dialog/dialog_window.h"

// CreateDialogParamA and the dialog window's own procedure.
#include <algorithm>
#include <cstdint>

#include "platform/x11/dialog/dialog_controls.h"
#include "platform/x11/dialog/dialog_font.h"
#include "platform/x11/dialog/dialog_input.h"
#include "platform/x11/dialog/dialog_paint.h"
#include "platform/x11/native_window.h"
#include "platform/x11/screen_areas.h"
#include "platform/x11/ui_text.h"
#include "platform/x11/ui_windows.h"
#include "platform/x11/window_classes.h"
#include "platform/x11/window_lifecycle.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/x11_connection.h"

namespace {

constexpr const char* kDialogClass = "TazuDialog";

LRESULT CALLBACK DialogWindowProc(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);

// DialogOf recognises a dialog by comparing this pointer, so it relies on getting the same record
// each time.
const WindowClassRecord* DialogClass() { return LayerClass(kDialogClass, DialogWindowProc); }

// The pointer is cleared before the delete, so DialogOf gives nullptr instead of a dead state.
// UiWindowClosed answers the UiWindowOpened in CreateDialogParamA.
void EndDialogState(NativeWindow& window, DialogState* dialog) {
  FreeDialogPaint(*dialog);
  window.internal = nullptr;
  delete dialog;
  UiWindowClosed();
}

// The face and the controls first, then the procedure's own painting on
// top; whatever it left unpainted needs no default painting after it.
void PaintDialog(HWND handle, DialogState& dialog) {
  PaintDialogFace(dialog);
  // On false the dialog is gone and its state must not be touched.
  if (!CallDialogProcedure(handle, WM_PAINT, 0, 0)) return;
  if (NativeWindow* window = LiveWindow(handle)) Validate(*window);
}

bool IsMouseMessage(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
         message == WM_LBUTTONDBLCLK;
}

LRESULT CALLBACK DialogWindowProc(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  NativeWindow* window = LiveWindow(handle);
  DialogState* dialog = DialogOf(handle);
  if (window == nullptr || dialog == nullptr)
    return DefWindowProcA(handle, message, wparam, lparam);
  // Taken before the general call to the procedure, because PaintDialog calls it itself once the
  // face is drawn.
  if (message == WM_PAINT) {
    PaintDialog(handle, *dialog);
    return 0;
  }
  if (message == WM_DESTROY) {
    // The procedure hears of the end while its state still exists; after the next line it does
    // not.
    dialog->procedure(handle, WM_DESTROY, wparam, lparam);
    EndDialogState(*window, dialog);
    return 0;
  }
  // Not passed on: the procedure's start-up message is WM_INITDIALOG, sent once the controls
  // exist.
  if (message == WM_CREATE) return 0;
  if (message == WM_CLOSE) {
    SendDialogCommand(*dialog, IDCANCEL);  // the close box
    return 0;
  }
  // A non-zero result means the procedure dealt with the message, and the built-in mouse and key
  // handling is skipped.
  if (dialog->procedure(handle, message, wparam, lparam) != 0) return 0;
  // The procedure may have ended the dialog; the comparison also catches a handle that now belongs
  // to another one.
  if (!LiveWindow(handle) || DialogOf(handle) != dialog) return 0;
  if (message == kPointerLeftMessage) ClearHover(*dialog);
  if (IsMouseMessage(message)) HandleDialogMouse(*dialog, message, wparam, lparam);
  if (message == WM_KEYDOWN) HandleDialogKey(*dialog, wparam, lparam);
  // For WM_ERASEBKGND, 1 says the background is done, since PaintDialogFace fills the face itself.
  return message == WM_ERASEBKGND ? 1 : 0;
}

int TemplateNumber(LPCSTR name) {
  // Win32 passes a numbered resource as a pointer no greater than 0xFFFF, so 0x65 means template
  // 101. A pointer to a real name is larger and gives 0.
  auto value = reinterpret_cast<uintptr_t>(name);
  return value <= 0xFFFF ? static_cast<int>(value) : 0;
}

// As Win32 places a dialog whose template asks for no centring: the
// template's corner taken from the owner's top-left (the screen's without
// an owner), kept on the screen. The dialog's own code may move it later.
void PlaceDialog(const NativeWindow* owner, const DialogTemplate& source, DialogBaseUnits base,
                 WindowSpec& request) {
  const RECT area = WorkAreaOf(OwnerMonitor(const_cast<NativeWindow*>(owner)));
  int left = (owner ? owner->x : area.left) + HorizontalPixels(source.x, base);
  int top = (owner ? owner->y : area.top) + VerticalPixels(source.y, base);
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
  // On an area from 0 to 800, a dialog 600 wide wanted at 300 moves to 200, and one 1000 wide
  // stays at 0.
  request.x = std::clamp(left, area.left, std::max(area.left, area.right - request.width));
  request.y = std::clamp(top, area.top, std::max(area.top, area.bottom - request.height));
}

HWND CreateDialogWindow(DialogState& dialog, HWND owner) {
  const DialogTemplate& source = *dialog.source;
  WindowSpec request;
  request.window_class = DialogClass();
  request.title = source.title;
  // Shown once initialised; a caption and a close box, never a size frame.
  request.style =
      (source.style | WS_POPUP | WS_CAPTION | WS_SYSMENU) & ~(WS_VISIBLE | WS_THICKFRAME);
  request.ex_style = source.ex_style;
  request.width = HorizontalPixels(source.width, dialog.base);
  request.height = VerticalPixels(source.height, dialog.base);
  // Comes after the width and height are set, because keeping the dialog on the screen depends on
  // them.
  PlaceDialog(LiveWindow(owner), source, dialog.base, request);
  request.owner = owner;
  request.role = WindowRole::kDialog;
  request.internal = &dialog;
  HWND handle = CreateNativeWindow(request);
  // From the start: a manager may give it the keyboard as soon as it maps.
  X11Connection* x = X11IfOpen();
  if (handle != nullptr && x != nullptr) {
    // XSelectInput replaces this client's whole event mask for the window, so the usual events are
    // named again beside the added one.
    XSelectInput(x->display, handle->xid, ShownEvents(*handle) | StructureNotifyMask);
  }
  return handle;
}

// WM_INITDIALOG may end the dialog (a failure destroys it and its owner).
bool InitialiseDialog(HWND handle, DialogState& dialog, LPARAM parameter) {
  int first = -1;
  for (size_t i = 0; i < dialog.controls.size() && first < 0; ++i) {
    if (dialog.controls[i]->style & WS_TABSTOP) first = static_cast<int>(i);
  }
  HWND first_window = first >= 0 ? dialog.controls[static_cast<size_t>(first)]->window : nullptr;
  INT_PTR focus_first =
      dialog.procedure(handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(first_window), parameter);
  // Only the address is compared, as the state may already be deleted; on false the caller must
  // use neither it nor the handle.
  if (!LiveWindow(handle) || DialogOf(handle) != &dialog) return false;
  // By the Win32 rule a non-zero answer asks for the default focus, and zero means the procedure
  // has chosen its own.
  if (focus_first != 0 && first >= 0) FocusControl(dialog, first, true);
  return true;
}

}  // namespace

DialogState* DialogOf(HWND handle) {
  NativeWindow* window = LiveWindow(handle);
  // The class is checked before the cast, since internal points to a DialogState only in windows
  // of this class.
  if (window == nullptr || window->window_class != DialogClass()) return nullptr;
  return static_cast<DialogState*>(window->internal);
}

bool CallDialogProcedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  DialogState* dialog = DialogOf(handle);
  if (dialog == nullptr) return false;
  dialog->procedure(handle, message, wparam, lparam);
  return DialogOf(handle) == dialog;
}

HWND CreateDialogParamA(HINSTANCE, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM parameter) {
  const DialogTemplate* source = FindDialogTemplate(TemplateNumber(template_name));
  // These checks come before UiWindowOpened, so failing here leaves nothing to undo.
  if (source == nullptr || procedure == nullptr || X11Open() == nullptr) return nullptr;
  UiWindowOpened();
  const UiFont* font = OpenDialogFont(source->font_name, source->font_points);
  if (font == nullptr) {
    UiWindowClosed();
    return nullptr;
  }
  auto* dialog = new DialogState;
  dialog->source = source;
  dialog->procedure = procedure;
  dialog->font = font;
  dialog->base = FontBaseUnits(*font);
  HWND handle = CreateDialogWindow(*dialog, owner);
  if (handle == nullptr) {
    delete dialog;
    UiWindowClosed();
    return nullptr;
  }
  dialog->window = handle;
  if (!CreateControls(*dialog)) {
    // The window now holds the state, and WM_DESTROY deletes it and calls UiWindowClosed through
    // EndDialogState. Doing either here as well would do it twice.
    DestroyWindow(handle);
    return nullptr;
  }
  if (!InitialiseDialog(handle, *dialog, parameter)) return nullptr;
  if (source->style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  // Showing the window can run the procedure, so the handle is looked up once more and is nullptr
  // if the dialog has ended.
  return LiveWindow(handle);
}

// Our windows have no frame of their own: the client area is all of it.
BOOL GetClientRect(HWND handle, RECT* rect) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = {0, 0, window->width, window->height};
  return TRUE;
}
