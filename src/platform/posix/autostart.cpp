// The desktop session's autostart list on Linux desktops: a desktop entry in
// $XDG_CONFIG_HOME/autostart (by default ~/.config/autostart), which every
// session that follows the XDG autostart convention starts at log-in.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/posix/config_home.h"
#include "platform/program_start.h"
#include "platform/winapi.h"

namespace {

// One argument of the entry's Exec key: quoted when it needs to be, with the
// quoting's escapes and then the string value's own (a backslash doubled).
// A '%' would start a field code: it is doubled.
std::string ExecArgument(const std::string& argument) {
  bool plain = !argument.empty();
  for (char c : argument) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '.' || c == '_' || c == '-' || c == '+';
    plain = plain && safe;
  }
  if (plain) return argument;
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

std::string ExecLine(const char* settings_file) {
  char program[4096];
  if (GetModuleFileNameA(nullptr, program, sizeof program) == 0) return {};
  std::string line = ExecArgument(program);
  if (settings_file != nullptr) line += " --settings " + ExecArgument(settings_file);
  return line;
}

void Describe(char* where, int where_size, const std::string& text) {
  std::snprintf(where, static_cast<size_t>(where_size), "%s", text.c_str());
}

int WriteEntry(const std::string& path, const std::string& exec) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return 0;
  std::fprintf(file,
               "[Desktop Entry]\nType=Application\nName=Tazu\n"
               "Comment=A cat that wanders over the desktop\nExec=%s\nIcon=tazu\n"
               "Terminal=false\nX-GNOME-Autostart-enabled=true\n",
               exec.c_str());
  return std::fclose(file) == 0 ? 1 : 0;
}

}  // namespace

int SetAutostart(int on, const char* settings_file, char* where, int where_size) {
  const std::string home = ConfigHome();
  if (home.empty()) {
    Describe(where, where_size, "neither XDG_CONFIG_HOME nor HOME is set");
    return 0;
  }
  const std::string directory = home + "/autostart";
  const std::string path = directory + "/tazu.desktop";
  Describe(where, where_size, path);
  if (!on) return unlink(path.c_str()) == 0 || access(path.c_str(), F_OK) != 0 ? 1 : 0;
  const std::string exec = ExecLine(settings_file);
  if (exec.empty()) {
    Describe(where, where_size, "the program's own path is unknown");
    return 0;
  }
  MakeDirectories(directory);
  return WriteEntry(path, exec);
}
