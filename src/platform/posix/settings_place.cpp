// An installed copy lives in a directory its users cannot write; its
// settings then go to $XDG_CONFIG_HOME/tazu/tazu.ini (by default
// ~/.config/tazu/tazu.ini). A copy in a writable directory keeps its
// settings beside it.
#include "platform/settings_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The directory part of `path`, without its final separator; empty for a
// bare file name.
std::string DirectoryOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return {};
  return slash == path ? std::string("/") : std::string(path, slash);
}

// The base directory for per-user settings; empty when there is none. A
// relative XDG_CONFIG_HOME is invalid and ignored, as the convention says.
std::string ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::string(home) + "/.config";
}

// "<config home>/tazu/tazu.ini"; empty when there is no config home.
std::string PerUserPath() {
  const std::string home = ConfigHome();
  return home.empty() ? std::string() : home + "/tazu/tazu.ini";
}

}  // namespace

void PlaceSettingsFile(char* path) {
  const std::string directory = DirectoryOf(path);
  if (directory.empty() || access(directory.c_str(), W_OK) == 0) return;
  const std::string per_user = PerUserPath();
  if (per_user.empty() || per_user.size() >= static_cast<size_t>(kPathLength)) return;
  std::memcpy(path, per_user.c_str(), per_user.size() + 1);
}

// Only the per-user place is created, each missing directory on the way
// private to the user; beside the executable the directory exists.
void PrepareSettingsDirectory(const char* path) {
  const std::string per_user = PerUserPath();
  if (per_user.empty() || per_user != path) return;
  const std::string directory = DirectoryOf(path);
  for (size_t end = 1; end <= directory.size(); ++end) {
    if (end < directory.size() && directory[end] != '/') continue;
    mkdir(directory.substr(0, end).c_str(), 0700);
  }
}
