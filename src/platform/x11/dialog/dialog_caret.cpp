#include "platform/x11/dialog/dialog_caret.h"

// The blinking caret of the focused edit box, on a timer of the box's own
// window so that the dialog procedure never sees its ticks.
#include "platform/x11/clock.h"
#include "platform/x11/dialog/dialog_controls.h"
#include "platform/x11/native_window.h"
#include "platform/x11/queued_messages.h"

namespace {

constexpr uint32_t kCaretBlinkMs = 530;  // the desktop's usual half period
constexpr UINT_PTR kCaretTimer = 0xCA7E;

DialogControl* FocusedEdit(const DialogState& dialog) {
  if (dialog.focus < 0) return nullptr;
  DialogControl* control = dialog.controls[static_cast<size_t>(dialog.focus)].get();
  return control->kind == ControlKind::kEdit ? control : nullptr;
}

}  // namespace

bool CaretShown(const DialogState& dialog) { return dialog.active && dialog.caret_on; }

// The layer's own timer table directly: the caret is no timer the program
// asked for, so SetTimer's fault switch does not count it.
void RestartCaret(DialogState& dialog) {
  DialogControl* edit = FocusedEdit(dialog);
  NativeWindow* blinking = dialog.active && edit != nullptr ? edit->window : nullptr;
  if (dialog.caret_timer != nullptr && dialog.caret_timer != blinking) {
    StopTimer(LayerTimers(), dialog.caret_timer, kCaretTimer);
  }
  dialog.caret_timer = blinking;
  bool was_shown = CaretShown(dialog);
  dialog.caret_on = true;
  if (blinking != nullptr) {
    StartTimer(LayerTimers(), blinking, kCaretTimer, kCaretBlinkMs, nullptr, NowMs());
  }
  if (edit != nullptr && was_shown != CaretShown(dialog)) InvalidateControl(dialog, *edit);
}

void BlinkCaret(DialogState& dialog) {
  DialogControl* edit = FocusedEdit(dialog);
  if (edit == nullptr || !dialog.active) return;
  dialog.caret_on = !dialog.caret_on;
  InvalidateControl(dialog, *edit);
}
