// An installed copy's settings go to $XDG_CONFIG_HOME/tazu/tazu.ini (by
// default ~/.config/tazu/tazu.ini). A copy is taken as installed when it
// sits in a directory named "bin" (every install prefix has one: /usr/bin,
// /usr/local/bin, ~/.local/bin) or in one it cannot write, unless a
// writable tazu.ini is already beside it. Writability alone would not do:
// run as root, a copy in /usr/bin could write there. Any other copy (a
// build, an unpacked folder) keeps its settings beside it.
#include "platform/settings_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/config_home.h"

namespace {

// The directory part of `path`, without its final separator; empty for a
// bare file name.
std::string DirectoryOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return {};
  return slash == path ? std::string("/") : std::string(path, slash);
}

// "<config home>/tazu/tazu.ini"; empty when there is no config home.
std::string PerUserPath() {
  const std::string home = ConfigHome();
  return home.empty() ? std::string() : home + "/tazu/tazu.ini";
}

bool EndsInBin(const std::string& directory) {
  return directory == "bin" || directory.ends_with("/bin");
}

// A bare file name has no directory to judge: it stays.
bool BesideTheExecutable(const char* path, const std::string& directory) {
  if (directory.empty() || access(path, W_OK) == 0) return true;
  return !EndsInBin(directory) && access(directory.c_str(), W_OK) == 0;
}

}  // namespace

std::string ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::string(home) + "/.config";
}

void MakeDirectories(const std::string& directory) {
  for (size_t end = 1; end <= directory.size(); ++end) {
    if (end < directory.size() && directory[end] != '/') continue;
    mkdir(directory.substr(0, end).c_str(), 0700);
  }
}

void PlaceSettingsFile(char* path) {
  if (BesideTheExecutable(path, DirectoryOf(path))) return;
  const std::string per_user = PerUserPath();
  if (per_user.empty() || per_user.size() >= static_cast<size_t>(kPathLength)) return;
  std::memcpy(path, per_user.c_str(), per_user.size() + 1);
}

// Only the per-user place is created, each missing directory on the way
// private to the user; beside the executable the directory exists.
void PrepareSettingsDirectory(const char* path) {
  const std::string per_user = PerUserPath();
  if (per_user.empty() || per_user != path) return;
  MakeDirectories(DirectoryOf(path));
}
