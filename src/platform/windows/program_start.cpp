// The program's start on Windows: the C runtime has split the command line
// already, and a Windows desktop can always show the cat. The program is a
// windowed one, so text for the user goes to the console of whoever started
// it when there is one, and into a box otherwise.
#include "platform/program_start.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

ProgramArguments GetProgramArguments() {
  return {__argc > 0 ? __argc - 1 : 0, __argc > 0 ? __argv + 1 : __argv};
}

int DesktopReady() { return 1; }

namespace {

HANDLE ConsoleFor(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return handle;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
  handle = GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

void PrintForUser(int is_error, const char* text) {
  HANDLE console = ConsoleFor(is_error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD written = 0;
  const DWORD length = static_cast<DWORD>(std::strlen(text));
  if (console != nullptr && WriteFile(console, text, length, &written, nullptr)) return;
  MessageBoxA(nullptr, text, "Tazu", MB_OK | (is_error ? MB_ICONERROR : MB_ICONINFORMATION));
}
