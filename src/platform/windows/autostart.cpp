// The desktop session's autostart list on Windows: the value "Tazu" under
// the user's Run key, the program's quoted path and its options.
#include <windows.h>

#include <cstdio>

#include "platform/program_start.h"

namespace {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kValueName[] = "Tazu";

int WriteValue(HKEY key, const char* settings_file) {
  char program[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  if (length == 0 || length >= sizeof program) return 0;
  char command[3 * MAX_PATH];
  const int written =
      settings_file == nullptr
          ? std::snprintf(command, sizeof command, "\"%s\"", program)
          : std::snprintf(command, sizeof command, "\"%s\" --settings \"%s\"", program,
                          settings_file);
  if (written <= 0 || written >= static_cast<int>(sizeof command)) return 0;
  return RegSetValueExA(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command),
                        static_cast<DWORD>(written + 1)) == ERROR_SUCCESS;
}

}  // namespace

// Taking out a value that is not there is no failure.
int SetAutostart(int on, const char* settings_file, char* where, int where_size) {
  std::snprintf(where, static_cast<size_t>(where_size), "HKCU\\%s, value %s", kRunKey, kValueName);
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return 0;
  }
  LONG removed = ERROR_SUCCESS;
  const int done = on ? WriteValue(key, settings_file)
                      : ((removed = RegDeleteValueA(key, kValueName)) == ERROR_SUCCESS ||
                         removed == ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  return done;
}
