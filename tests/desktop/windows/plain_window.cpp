// Another Windows program's window for the desktop tests under wine, in
// the tests' colour, with the title the command line gives, until the
// program is ended: a plain captioned window at the place given or
// maximized, or a borderless one of the primary monitor's size, as a game
// or a film player goes full screen.
//   plain_window X Y WIDTH HEIGHT TITLE
//   plain_window full TITLE
//   plain_window maximized TITLE
#include <windows.h>

#include <cstdlib>

namespace {

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND CreatePlainWindow(int argc, char** argv, const char* class_name) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (argc == 3 && lstrcmpA(argv[1], "full") == 0) {
    return CreateWindowExA(0, class_name, argv[2], WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                           GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
  }
  if (argc == 3 && lstrcmpA(argv[1], "maximized") == 0) {
    return CreateWindowExA(0, class_name, argv[2], WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, 0, 400,
                           300, nullptr, nullptr, instance, nullptr);
  }
  if (argc != 6) return nullptr;
  return CreateWindowExA(0, class_name, argv[5], WS_OVERLAPPEDWINDOW, std::atoi(argv[1]),
                         std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), nullptr,
                         nullptr, instance, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = PlainWindowProc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.hbrBackground = CreateSolidBrush(RGB(0x44, 0x66, 0x88));
  window_class.lpszClassName = "PlainWindow";
  if (RegisterClassA(&window_class) == 0) return 1;
  HWND window = CreatePlainWindow(argc, argv, window_class.lpszClassName);
  if (window == nullptr) return 2;
  const bool maximized = (GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE) != 0;
  ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
