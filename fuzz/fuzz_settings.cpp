// Arbitrary bytes as tazu.ini: reading them must never crash, leak or hang,
// and a write into a copy must read back as written. The files are held in
// memory (memory_files.cpp), so inputs run fast enough to grow large.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/shared_state.h"
#include "memory_files.h"
#include "platform/winapi.h"
#include "settings/settings.h"

namespace {

struct Workspace {
  std::string file = "/fuzz/tazu.ini";
  std::string copy = "/fuzz/copy.ini";
};

int32_t ReadBack(const char* section, const char* key, const std::string& path) {
  return static_cast<int32_t>(GetPrivateProfileIntA(section, key, -12345, path.c_str()));
}

// The section and key come from the first input byte, so that the writes
// meet the file's own names as well as ours.
void CheckWrites(uint8_t choice, const std::string& copy) {
  static const char* const kSections[] = {"Setup", "setup", " S ", "x"};
  static const char* const kKeys[] = {"Timer", "top margin", "Mode", "k"};
  const char* section = kSections[choice & 3];
  const char* key = kKeys[(choice >> 2) & 3];
  if (!WritePrivateProfileStringA(section, key, "321", copy.c_str())) std::abort();
  if (ReadBack(section, key, copy) != 321) std::abort();
  if (!WritePrivateProfileStringA(section, key, nullptr, copy.c_str())) std::abort();
  if (ReadBack(section, key, copy) != -12345) std::abort();
  if (!WritePrivateProfileStringA(section, "Mode", "2", copy.c_str())) std::abort();
  if (!WritePrivateProfileStringA(section, nullptr, nullptr, copy.c_str())) std::abort();
  if (ReadBack(section, "Mode", copy) != -12345) std::abort();
}

bool SameSettings(const Settings& a, const Settings& b) {
  return a.mode == b.mode && a.timer == b.timer && a.margins.top == b.margins.top &&
         a.margins.left == b.margins.left && a.margins.bottom == b.margins.bottom &&
         a.margins.right == b.margins.right;
}

// Saving what was read into the copy, then reading the copy, gives the same.
void CheckSave(const std::string& copy) {
  std::snprintf(settings_path, kPathLength, "%s", copy.c_str());
  const Settings saved = saved_settings;
  if (!WriteSettings()) std::abort();
  ReadSettings();
  if (!SameSettings(active_settings, saved) || !SameSettings(saved_settings, saved)) std::abort();
  if (FindMemoryFile("/fuzz/taz000001.tmp") != nullptr) std::abort();  // left behind
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Workspace workspace;
  StoreMemoryFile(workspace.file, std::string(reinterpret_cast<const char*>(data), size));
  screen_width = 1024;
  screen_height = 768;
  frame_width = frame_height = 50;
  std::snprintf(settings_path, kPathLength, "%s", workspace.file.c_str());
  ReadSettings();
  if (!CheckMargins(active_settings.margins.top, active_settings.margins.left,
                    active_settings.margins.bottom, active_settings.margins.right)) {
    std::abort();
  }
  if (active_settings.timer <= 0 || active_settings.timer > kSlowestTimer ||
      active_settings.mode < 0 || active_settings.mode > 2) {
    std::abort();
  }
  ReadBack("Setup", "Timer", workspace.file);
  if (!CopyFileA(workspace.file.c_str(), workspace.copy.c_str(), FALSE)) std::abort();
  CheckWrites(size > 0 ? data[0] : 0, workspace.copy);
  CheckSave(workspace.copy);
  ClearMemoryFiles();
  return 0;
}
