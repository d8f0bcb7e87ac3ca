// One dialog window and its controls, as the layer keeps them. The dialog
// is a NativeWindow of the layer's dialog class; each control is a record
// of its own (so GetDlgItem can hand out a window handle), backed by an
// input-only child window that carries its place and its published state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/ui_templates.h"
#include "platform/winapi.h"
#include "platform/x11/dialog/dialog_units.h"
#include "platform/x11/dialog/edit_model.h"

struct NativeWindow;
struct UiFont;

enum class ControlKind { kPushButton, kRadio, kEdit, kText, kGroupBox, kPicture };

struct DialogControl {
  NativeWindow* window = nullptr;
  const DialogControlTemplate* source = nullptr;
  ControlKind kind = ControlKind::kText;
  int id = kNoControlId;
  DWORD style = 0;
  PixelBox box;
  std::string text;  // caption; an edit box keeps its text in `edit`
  bool checked = false;
  EditModel edit;
  // SS_BITMAP: the picture's pixels, 0x00RRGGBB rows top-down.
  int picture_width = 0;
  int picture_height = 0;
  std::vector<uint32_t> picture;
};

struct DialogState {
  NativeWindow* window = nullptr;
  const DialogTemplate* source = nullptr;
  DLGPROC procedure = nullptr;
  const UiFont* font = nullptr;
  DialogBaseUnits base;
  std::vector<std::unique_ptr<DialogControl>> controls;
  int focus = -1;                       // index of the control with the keyboard focus
  int hot = -1;                         // the button under the pointer
  int pressed = -1;                     // the button the left button went down on
  bool selecting = false;               // dragging a selection in the focused edit box
  bool active = false;                  // the dialog has the keyboard
  bool caret_on = true;                 // the blinking caret's phase
  NativeWindow* caret_timer = nullptr;  // the edit box whose blink timer runs
  unsigned long face_buffer = 0;        // the X pixmap the face is drawn in, reused
};
