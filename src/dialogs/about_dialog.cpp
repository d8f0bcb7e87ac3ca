#include "dialogs/about_dialog.h"

#include "base/failure.h"
#include "base/shared_state.h"
#include "dialogs/about_scene.h"
#include "dialogs/dialog_animation.h"
#include "dialogs/dialog_list.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/film_strip.h"
#include "render/character.h"
#include "render/surfaces.h"
#include "script/action_model.h"
#include "settings/display_scale.h"

namespace {

constexpr WORD kAboutTemplate = 104;
constexpr UINT_PTR kSceneTimer = 1;
constexpr WPARAM kOkCommand = IDOK;
constexpr int kNameText = 1010;
constexpr int kCreditText = 1011;
constexpr WPARAM kCancelCommand = IDCANCEL;

constexpr char kNoWindowContext[] = "Fail to identify the dialog window";
constexpr char kNoTimer[] = "Too many clocks or timers! Fail to set timer";

void PlaceScene() {
  AboutScene& s = about_scene;
  s.scene_x = UnitsToPixels(scene_x_units, s.client_width, about_width_units);
  s.scene_y = UnitsToPixels(scene_y_units, s.client_height, about_height_units);
}

// The steps that need the window's context, which the caller releases.
const char* PrepareScene(HWND dialog, HDC window_context) {
  AboutScene& s = about_scene;
  if (const char* failure = CreateSceneSurfaces(window_context)) return failure;
  RECT client{};
  GetClientRect(dialog, &client);
  s.client_width = client.right;
  s.client_height = client.bottom;
  s.picture_scale = ScaleForDpi(GetDeviceCaps(window_context, LOGPIXELSX));
  const auto period = static_cast<UINT>(animation_context->dialog_tick_ms);
  if (SetTimer(dialog, kSceneTimer, period, nullptr) == 0) return kNoTimer;
  PlaceScene();
  PickDialogAction();
  s.scene_unpainted = 1;
  return nullptr;
}

// Any failure ends the program: ReportFailure destroys the dialog and the
// cat window.
// A character's name and credit line stand in for ours.
void ShowCharacterCredits(HWND dialog) {
  if (character_name[0] == '\0') return;
  SetDlgItemTextA(dialog, kNameText, character_name);
  SetDlgItemTextA(dialog, kCreditText, character_credit);
}

INT_PTR InitAboutDialog(HWND dialog, HWND owner) {
  about_open = 1;
  ShowCharacterCredits(dialog);
  PlaceBesideOwner(dialog, owner);
  // Without memory the cat window, and this dialog with it, are gone.
  if (RegisterDialog(dialog) == nullptr) return 1;
  ClearSceneObjects();
  HDC window_context = GetWindowDC(dialog);
  if (window_context == nullptr) {
    ReportFailure(dialog, kNoWindowContext);
    return 1;
  }
  const char* failure = PrepareScene(dialog, window_context);
  ReleaseDC(dialog, window_context);
  if (failure != nullptr) ReportFailure(dialog, failure);
  return 1;
}

// The holes scroll on every tick; the cat moves on only once the scene
// has been painted, so its first image is always seen.
void TickScene(HWND dialog) {
  AboutScene& s = about_scene;
  if (halted) return;
  if (s.scene_unpainted == 0) AdvanceDialogFrame();
  s.strip_offset = NextStripOffset(s.strip_offset);
  // The rectangles in the scene's own pixels, then enlarged with it.
  const ScenePlace place = {0, 0, SheetCellWidth(), SheetCellHeight(), s.hole_width, s.film_height};
  const LONG k = s.picture_scale;
  for (const RECT& in_scene : SceneRepaintRects(place)) {
    const RECT rect = {s.scene_x + in_scene.left * k, s.scene_y + in_scene.top * k,
                       s.scene_x + in_scene.right * k, s.scene_y + in_scene.bottom * k};
    InvalidateRect(dialog, &rect, FALSE);
  }
  UpdateWindow(dialog);
}

INT_PTR CloseAboutDialog(HWND dialog) {
  DestroyWindow(dialog);
  UnregisterDialog(dialog);
  about_open = 0;
  return 1;
}

// Also when the dialog goes with the cat window rather than being closed:
// it is unlisted, so the message loop never offers a message to a window
// that is gone.
void EndAboutDialog(HWND dialog) {
  KillTimer(dialog, kSceneTimer);
  DestroySceneSurfaces();
  UnregisterDialog(dialog);
  about_open = 0;
}

}  // namespace

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      return InitAboutDialog(dialog, reinterpret_cast<HWND>(lparam));
    case WM_COMMAND:
      if (wparam == kOkCommand || wparam == kCancelCommand) return CloseAboutDialog(dialog);
      return 0;
    case WM_PAINT:
      PaintAboutDialog(dialog);
      return 0;
    case WM_TIMER:
      TickScene(dialog);
      return 0;
    case WM_DESTROY:
      EndAboutDialog(dialog);
      return 0;
    default:
      return 0;
  }
}

void CreateAboutDialog(HWND owner) {
  CreateDialogParamA(module_instance, MAKEINTRESOURCEA(kAboutTemplate), owner, AboutDialogProc,
                     reinterpret_cast<LPARAM>(owner));
}
