// Another Windows program's window for the desktop tests under wine: a
// plain captioned window in the tests' colour, at the place and with the
// title the command line gives, until the program is ended.
//   plain_window X Y WIDTH HEIGHT TITLE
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = PlainWindowProc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.hbrBackground = CreateSolidBrush(RGB(0x44, 0x66, 0x88));
  window_class.lpszClassName = "PlainWindow";
  if (RegisterClassA(&window_class) == 0) return 1;
  HWND window = CreateWindowExA(0, window_class.lpszClassName, argv[5], WS_OVERLAPPEDWINDOW,
                                std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                                std::atoi(argv[4]), nullptr, nullptr, window_class.hInstance,
                                nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
