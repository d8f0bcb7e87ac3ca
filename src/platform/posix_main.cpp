// The executable's entry on platforms without Win32: the program starts in
// WinMain, as it does on Windows, and its result is the exit code.
#include <string>

#include "platform/winapi.h"

namespace {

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
  std::string command_line = CommandLine(argc, argv);
  return WinMain(nullptr, nullptr, command_line.data(), SW_SHOWNORMAL);
}
