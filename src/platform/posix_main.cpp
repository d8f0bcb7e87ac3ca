// The executable's entry on platforms without Win32: the program starts in
// WinMain, as it does on Windows, and its result is the exit code. WinMain
// asks here for its arguments and, before it starts a cat, whether the
// desktop can show one at all, so that a missing display or shape extension
// is named plainly instead of surfacing as some later failure.
#include <cstdio>

#include "platform/program_start.h"
#include "platform/winapi.h"
#include "platform/x11/display_status.h"
#include "platform/x11/end_signals.h"

namespace {

constexpr char kNoDisplay[] =
    "No X display to show the cat on. Set DISPLAY to a running X server "
    "(for instance one started with: Xvfb :1 &  then  DISPLAY=:1 tazu).";
constexpr char kNoShape[] =
    "The X server has no shape extension (XShape), which the cat's window needs.";

ProgramArguments given_arguments{0, nullptr};

}  // namespace

ProgramArguments GetProgramArguments() { return given_arguments; }

// With no display the box's text goes to standard error.
int DesktopReady() {
  switch (QueryDisplayStatus()) {
    case DisplayStatus::kReady:
      return 1;
    case DisplayStatus::kNoDisplay:
      MessageBoxA(nullptr, kNoDisplay, "Tazu", MB_OK | MB_ICONWARNING);
      return 0;
    case DisplayStatus::kNoShapeExtension:
      MessageBoxA(nullptr, kNoShape, "Tazu", MB_OK | MB_ICONWARNING);
      return 0;
  }
  return 0;
}

void PrintForUser(int is_error, const char* text) {
  std::FILE* stream = is_error ? stderr : stdout;
  std::fputs(text, stream);
  std::fflush(stream);
}

// The command line goes to WinMain as Windows hands it over, unread: the
// arguments are taken from GetProgramArguments.
int main(int argc, char** argv) {
  given_arguments = {argc - 1, argv + 1};
  WatchEndSignals();
  char no_command_line[] = "";
  return WinMain(nullptr, nullptr, no_command_line, SW_SHOWNORMAL);
}
