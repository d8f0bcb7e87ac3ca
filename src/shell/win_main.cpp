// The program's entry: start-up in its fixed order, then the message loop.
// Every start-up failure has shown its message and ends with 0 before the
// cat window is ever shown.
#include "base/failure.h"
#include "base/shared_state.h"
#include "dialogs/dialog_list.h"
#include "platform/program_start.h"
#include "render/character.h"
#include "render/regions.h"
#include "render/surfaces.h"
#include "script/action_model.h"
#include "script/script_loader.h"
#include "settings/display_scale.h"
#include "settings/settings.h"
#include "shell/command_actions.h"
#include "shell/full_screen_aside.h"
#include "shell/home_area.h"
#include "shell/main_window.h"

namespace {

constexpr int32_t kFrameSize = 50;
constexpr WORD kIcon = 101;
constexpr WORD kCatCursor = 108;

// The class is needed before anything can be shown; a desktop that cannot
// give the program windows at all ends start-up here.
int RegisterCatClass(HINSTANCE instance) {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  window_class.lpfnWndProc = MainWindowProc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIcon));
  window_class.hCursor = LoadCursorA(instance, MAKEINTRESOURCEA(kCatCursor));
  window_class.hbrBackground = nullptr;
  window_class.lpszClassName = kCatWindowClass;
  window_class.hIconSm = window_class.hIcon;
  if (RegisterClassExA(&window_class) != 0) return 1;
  ReportFailure(nullptr, "Fail to register the window class");
  return 0;
}

// Hidden, then stripped of caption and frame, then placed at the start
// position with its frame recomputed, so the client area is the whole window.
int CreateCatWindow(HINSTANCE instance) {
  window_width = frame_width;
  window_height = frame_height;
  main_window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kCatWindowClass, "Tazu",
                                WS_DLGFRAME, CW_USEDEFAULT, CW_USEDEFAULT, window_width,
                                window_height, nullptr, nullptr, instance, nullptr);
  if (main_window == nullptr) {
    ReportFailure(nullptr, "Fail to create the window");
    return 0;
  }
  const auto style = static_cast<DWORD>(GetWindowLongA(main_window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongA(main_window, GWL_EXSTYLE));
  SetWindowLongA(main_window, GWL_STYLE, static_cast<LONG>(style & ~(WS_CAPTION | WS_THICKFRAME)));
  SetWindowLongA(main_window, GWL_EXSTYLE, static_cast<LONG>(ex_style & ~WS_EX_APPWINDOW));
  SetWindowPos(main_window, nullptr, window_x, window_y, window_width, window_height,
               SWP_HIDEWINDOW | SWP_FRAMECHANGED | SWP_NOZORDER);
  return 1;
}

// The window is still hidden, so the screen copy shows the desktop alone.
void PrepareComposite() {
  current_region = CreateRectRgn(0, 0, frame_width, frame_height);
  SetWindowRgn(main_window, current_region, TRUE);
  BitBlt(background_surface, 0, 0, frame_width, frame_height, screen_context, window_x, window_y,
         SRCCOPY);
}

int PrepareDisplayMode() {
  switch (DrawingMode()) {
    case Composite:
      PrepareComposite();
      return 1;
    case RegionCache:
      if (!BuildRegionCache()) return 0;
      ApplyImageRegion();
      return 1;
    case RegionOnDemand:
      ApplyImageRegion();
      return 1;
    default:
      return 1;  // no shape until the first image change
  }
}

// The screen's dots per inch as the display reports them; a display that
// reports nothing usable is taken as the usual 96.
int32_t ReadScreenDpi() {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (screen == nullptr) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  DeleteDC(screen);
  return dpi > 0 ? dpi : 96;
}

int StartTimer() {
  if (SetTimer(main_window, kTickTimer, animation_context->tick_ms, nullptr) != 0) return 1;
  ReportFailure(nullptr, "Too many clocks or timers! Fail to set timer");
  return 0;
}

// The usual place, or the file the command line names.
int FindSettingsFile(const CommandOptions& options) {
  if (options.settings_file == nullptr) {
    LocateSettingsFile();
    return 1;
  }
  if (UseSettingsFile(options.settings_file)) return 1;
  ReportFailure(nullptr, "The settings file's name is too long");
  return 0;
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) != 0) {
    if (RouteDialogMessage(&message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

// The options are read first: help, version, autostart and usage errors are
// answered without a desktop and end there.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  const ProgramArguments arguments = GetProgramArguments();
  const CommandOptions options = ParseCommandLine(arguments.count, arguments.values);
  if (options.action != kStartCat) return RunCommandAction(options);
  if (!DesktopReady()) return 0;
  module_instance = instance;
  if (!RegisterCatClass(instance)) return 0;
  ReadScreenArea();
  if (!FindSettingsFile(options)) return 0;
  // The margins are checked against the frame's size on screen.
  display_scale = ChooseScale(ReadScaleKey(), ReadScreenDpi());
  frame_width = kFrameSize * display_scale;
  frame_height = kFrameSize * display_scale;
  ReadSettings();
  if (!LoadStartCharacter(options.character ? options.character : character_folder)) return 0;
  if (!CreateCatWindow(instance)) return 0;
  if (!CreateSurfaces(main_window)) return 0;
  if (!PrepareDisplayMode()) return 0;
  if (!StartTimer()) return 0;
  // Started while the user watches something full screen, the cat waits
  // out of sight; its first tick after that shows it.
  if (!StepAsideForFullScreen(main_window)) ShowWindow(main_window, show_command);
  UpdateWindow(main_window);
  // What only the start used (most of the program's code, its passing
  // memory) is handed back before the cat runs.
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
  return RunMessageLoop();
}
