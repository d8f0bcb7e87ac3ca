/*
 * Turns each entry of a dialog template into a record and an input-only X child window, then
 * answers the dialog item calls from the records. CreateControls builds both in template order, so
 * an index into dialog.controls means the same control for focus, Tab order and radio runs. Record
 * and window point at each other, which is how ControlOf gets from a handle back to the record. A
 * change of focus, check or text goes into the record first; InvalidateControl then marks the box
 * on the dialog's window, and PublishControl passes the new state on.
 */
#include "platform/x11/dialog/dialog_controls.h"

// The controls of a dialog: their records, made from the template, and the
// calls that read and change them.
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/dib_file.h"
#include "platform/resources/resource_table.h"
#include "platform/x11/dialog/dialog_caret.h"
#include "platform/x11/dialog/dialog_navigation.h"
#include "platform/x11/dialog/dialog_publish.h"
#include "platform/x11/dialog/dialog_window.h"
#include "platform/x11/native_window.h"
#include "platform/x11/window_classes.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

constexpr const char* kControlClass = "TazuDialogControl";

LRESULT CALLBACK ControlWindowProc(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  DialogControl* control = ControlOf(handle);
  DialogState* dialog = DialogOfControl(handle);
  if (control == nullptr || dialog == nullptr)
    return DefWindowProcA(handle, message, wparam, lparam);
  if (message == WM_TIMER) {
    BlinkCaret(*dialog);
    return 0;
  }
  if (message == BM_GETCHECK) return control->checked ? BST_CHECKED : BST_UNCHECKED;
  // Any value but BST_CHECKED clears the mark. Only this control changes: unlike CheckRadio, the
  // message leaves the rest of a radio group as it was.
  if (message == BM_SETCHECK) {
    SetCheck(*dialog, *control, wparam == BST_CHECKED);
    return 0;
  }
  return DefWindowProcA(handle, message, wparam, lparam);
}

const WindowClassRecord* ControlWindowClass() {
  return LayerClass(kControlClass, ControlWindowProc);
}

ControlKind KindOf(const DialogControlTemplate& source) {
  if (source.control_class == kEditControl) return ControlKind::kEdit;
  if (source.control_class == kStaticControl) {
    return (source.style & SS_TYPEMASK) == SS_BITMAP ? ControlKind::kPicture : ControlKind::kText;
  }
  switch (source.style & BS_TYPEMASK) {
    case BS_GROUPBOX:
      return ControlKind::kGroupBox;
    case BS_AUTORADIOBUTTON:
      return ControlKind::kRadio;
    // Default push buttons land here too; IsDefaultButton tells them apart later by the style kept
    // in the record.
    default:
      return ControlKind::kPushButton;
  }
}

// The picture takes the bitmap's own size, as SS_BITMAP does.
void LoadPicture(DialogControl& control) {
  DibPicture picture;
  // When the bitmap can't be read, the control keeps the template's box and gets no picture.
  if (!ReadDib(FindResourceData(kBitmapResource, control.source->bitmap), picture)) return;
  control.picture_width = picture.width;
  control.picture_height = picture.height;
  control.picture = std::move(picture.colors);
  control.box.width = picture.width;
  control.box.height = picture.height;
}

// An input-only child: it draws nothing and hears nothing (events go on to
// the dialog), but it gives the control a window of its own on the server.
Window CreateControlXWindow(X11Connection& x, const NativeWindow& dialog,
                            const DialogControl& control) {
  XSetWindowAttributes attributes{};
  unsigned long mask = 0;
  if (control.kind == ControlKind::kEdit) {
    // One text cursor serves every edit box: it is made for the first and kept in the layer.
    Cursor& text_cursor = Layer().cursors.edit_cursor;
    if (text_cursor == 0) text_cursor = XCreateFontCursor(x.display, XC_xterm);
    attributes.cursor = text_cursor;
    mask |= CWCursor;
  }
  // X refuses a window with a zero side, so an empty box still gets one pixel. Depth and border
  // width are 0 because an InputOnly window allows nothing else.
  Window xid = XCreateWindow(x.display, dialog.xid, control.box.x, control.box.y,
                             static_cast<unsigned>(std::max(1, control.box.width)),
                             static_cast<unsigned>(std::max(1, control.box.height)), 0, 0,
                             InputOnly, CopyFromParent, mask, &attributes);
  XMapWindow(x.display, xid);
  return xid;
}

// Needs dialog.window to exist already, as the parent on the server and as the owner. Returns
// nullptr when no X connection is open, before anything is allocated.
NativeWindow* CreateControlWindow(DialogState& dialog, DialogControl& control) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return nullptr;
  auto* window = new NativeWindow;
  window->window_class = ControlWindowClass();
  window->procedure = ControlWindowClass()->procedure;
  window->style = control.style;
  window->owner = dialog.window;
  // A plain pointer to the record: the record must stay at this address for as long as the window
  // can be looked up.
  window->internal = &control;
  window->x = control.box.x;
  window->y = control.box.y;
  window->width = std::max(1, control.box.width);
  window->height = std::max(1, control.box.height);
  window->xid = CreateControlXWindow(*x, *dialog.window, control);
  window->mapped = true;
  // From here on LiveWindow can find the handle; the record holds only a plain pointer to it.
  LiveWindows().push_back(window);
  return window;
}

// The record points into the template, which must therefore outlive it. LoadPicture comes last
// because it needs the source pointer and replaces the size just worked out from dialog units; the
// X window is made afterwards and so gets the bitmap's size.
std::unique_ptr<DialogControl> MakeControl(DialogState& dialog,
                                           const DialogControlTemplate& source) {
  auto control = std::make_unique<DialogControl>();
  control->source = &source;
  control->kind = KindOf(source);
  control->id = source.id;
  control->style = source.style;
  control->box = UnitsToPixels(source.x, source.y, source.width, source.height, dialog.base);
  if (control->kind == ControlKind::kEdit) {
    EditSetText(control->edit, source.caption);
  } else {
    control->text = source.caption;
  }
  if (control->kind == ControlKind::kPicture) LoadPicture(*control);
  return control;
}

DialogControl* FindControl(HWND dialog, int id) {
  DialogState* state = DialogOf(dialog);
  if (state == nullptr) return nullptr;
  // When several controls share an id, the first in template order is found.
  for (const auto& control : state->controls) {
    if (control->id == id) return control.get();
  }
  return nullptr;
}

// Boils the controls down to what the navigation rules look at, one entry per control in the same
// order, so the indices those rules return fit dialog.controls. The last trait is true for a
// control that is visible and not disabled.
std::vector<ControlTraits> TraitsOf(const DialogState& dialog) {
  std::vector<ControlTraits> traits;
  for (const auto& control : dialog.controls) {
    traits.push_back({(control->style & WS_TABSTOP) != 0, (control->style & WS_GROUP) != 0,
                      control->kind == ControlKind::kRadio,
                      (control->style & WS_VISIBLE) && !(control->style & WS_DISABLED)});
  }
  return traits;
}

}  // namespace

bool CreateControls(DialogState& dialog) {
  for (const DialogControlTemplate& source : dialog.source->controls) {
    // The record is stored before its window is made, since the window keeps its address. The
    // vector may grow later, but it moves only the unique_ptrs, not the records. On failure the
    // records made so far stay in the dialog.
    dialog.controls.push_back(MakeControl(dialog, source));
    DialogControl& control = *dialog.controls.back();
    control.window = CreateControlWindow(dialog, control);
    if (control.window == nullptr) return false;
    PublishControl(dialog, control);
  }
  return true;
}

DialogControl* ControlOf(HWND handle) {
  NativeWindow* window = LiveWindow(handle);
  // The class is compared before the cast, as static_cast can't tell whether another kind of
  // window keeps something else in this field.
  if (window == nullptr || window->window_class != ControlWindowClass()) return nullptr;
  return static_cast<DialogControl*>(window->internal);
}

DialogState* DialogOfControl(HWND handle) {
  NativeWindow* window = LiveWindow(handle);
  // ControlOf is null for a dead handle, so the owner is read only from a live control window.
  return ControlOf(handle) ? DialogOf(window->owner) : nullptr;
}

bool IsPushButton(const DialogControl& control) { return control.kind == ControlKind::kPushButton; }

bool IsDefaultButton(const DialogControl& control) {
  return IsPushButton(control) && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

PixelBox EditTextArea(const DialogControl& control) {
  constexpr int kInset = 3;  // border and padding
  const PixelBox& b = control.box;
  // A box of 100 by 20 at (10, 10) gives a text area of 94 by 18 at (13, 11). Very small boxes
  // still give one pixel each way.
  return {b.x + kInset, b.y + 1, std::max(1, b.width - 2 * kInset), std::max(1, b.height - 2)};
}

void InvalidateControl(DialogState& dialog, const DialogControl& control) {
  NativeWindow* window = LiveWindow(dialog.window);
  if (window == nullptr) return;
  // A little margin: focus and default outlines reach just outside.
  const PixelBox& b = control.box;
  // The area is given by its edges, not by its size: a box of 100 by 20 at (10, 10) marks from (8,
  // 8) to (112, 32).
  InvalidateArea(*window, {b.x - 2, b.y - 2, b.x + b.width + 2, b.y + b.height + 2});
}

// An index out of range, such as the -1 of a search that found nothing, changes nothing. The new
// index is stored before either control is published, so both are published with the focus already
// moved, and RestartCaret picks its edit box by it.
void FocusControl(DialogState& dialog, int index, bool select_all) {
  if (index < 0 || index >= static_cast<int>(dialog.controls.size())) return;
  int previous = dialog.focus;
  dialog.focus = index;
  DialogControl& now = *dialog.controls[static_cast<size_t>(index)];
  if (select_all && now.kind == ControlKind::kEdit) EditSelectAll(now.edit);
  if (previous >= 0 && previous != index) {
    DialogControl& before = *dialog.controls[static_cast<size_t>(previous)];
    InvalidateControl(dialog, before);
    PublishControl(dialog, before);
  }
  InvalidateControl(dialog, now);
  PublishControl(dialog, now);
  RestartCaret(dialog);
}

void SetCheck(DialogState& dialog, DialogControl& control, bool checked) {
  // Setting the same state again neither repaints nor publishes, so CheckRadio can go over a whole
  // run and touch only what changes.
  if (control.checked == checked) return;
  control.checked = checked;
  InvalidateControl(dialog, control);
  PublishControl(dialog, control);
}

// An automatic radio button checks itself and clears the others of its run.
void CheckRadio(DialogState& dialog, int index) {
  std::vector<ControlTraits> traits = TraitsOf(dialog);
  // The run ends before run.end. With a run of 2 to 5 and index 3, control 3 is checked and 2 and
  // 4 are cleared.
  RadioRun run = RadioRunOf(traits, index);
  for (int i = run.first; i < run.end; ++i) {
    SetCheck(dialog, *dialog.controls[static_cast<size_t>(i)], i == index);
  }
}

int NextFocus(const DialogState& dialog, bool backward) {
  return NextTabStop(TraitsOf(dialog), dialog.focus, backward);
}

int NextRadio(const DialogState& dialog, bool backward) {
  return NextRadioInGroup(TraitsOf(dialog), dialog.focus, backward);
}

HWND GetDlgItem(HWND dialog, int id) {
  DialogControl* control = FindControl(dialog, id);
  return control ? control->window : nullptr;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  DialogControl* control = FindControl(dialog, id);
  if (buffer == nullptr || size <= 0) return 0;
  // Emptied before the control is looked at, so an unknown id leaves the caller an empty string
  // and not old contents.
  buffer[0] = '\0';
  if (control == nullptr) return 0;
  const std::string& text =
      control->kind == ControlKind::kEdit ? control->edit.text : control->text;
  // One byte is kept for the terminator: "Cancel" into a buffer of 5 becomes "Canc", and 4 is
  // returned.
  size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<UINT>(count);
}

// A null text empties the control. An edit box keeps its text in its edit state, which EditSetText
// resets; the other kinds keep a plain string.
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  DialogControl* control = FindControl(dialog, id);
  DialogState* state = DialogOf(dialog);
  if (control == nullptr || state == nullptr) return FALSE;
  if (control->kind == ControlKind::kEdit) {
    EditSetText(control->edit, text ? text : "");
  } else {
    control->text = text ? text : "";
  }
  InvalidateControl(*state, *control);
  PublishControl(*state, *control);
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessageA(GetDlgItem(dialog, id), message, wparam, lparam);
}
