// The executable's entry on platforms without Win32: the program starts in
// WinMain, as it does on Windows, and its result is the exit code. Before
// that, the desktop is asked whether it can show the cat at all, so that a
// missing display or shape extension is named plainly instead of surfacing
// as some later failure.
#include <string>

#include "platform/winapi.h"
#include "platform/x11/display_status.h"

namespace {

constexpr char kNoDisplay[] =
    "No X display to show the cat on. Set DISPLAY to a running X server "
    "(for instance one started with: Xvfb :1 &  then  DISPLAY=:1 tazu).";
constexpr char kNoShape[] =
    "The X server has no shape extension (XShape), which the cat's window needs.";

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

// The arguments after the program's name, space-separated, as Windows
// hands them over; the program reads none of them.
std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (!DesktopReady()) return 0;
  std::string command_line = CommandLine(argc, argv);
  return WinMain(nullptr, nullptr, command_line.data(), SW_SHOWNORMAL);
}
