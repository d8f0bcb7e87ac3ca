#include "tazu_run.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const char* WineExecutable() {
  const char* exe = std::getenv("TAZU_TEST_WINE_EXE");
  return exe != nullptr && exe[0] != '\0' ? exe : nullptr;
}

std::string WinePrefixOf(const std::string& directory) { return directory + "/prefix"; }

std::vector<std::string> WineVariables(const std::string& directory) {
  return {"WINEPREFIX=" + WinePrefixOf(directory), "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=mscoree,mshtml="};
}

// The prefix's files are hard links to the stage's prefix (wine only reads
// them), its registry files copies: the wine server of this run rewrites
// those.
bool CopyWinePrefix(const std::string& directory) {
  const char* source = std::getenv("TAZU_TEST_WINE_PREFIX");
  if (source == nullptr || source[0] == '\0') return false;
  const std::string target = WinePrefixOf(directory);
  if (RunCommand({"cp", "-al", source, target}, {}, 60s) != 0) return false;
  for (const char* file : {"system.reg", "user.reg", "userdef.reg"}) {
    std::error_code error;
    std::filesystem::remove(target + "/" + file, error);
    std::filesystem::copy_file(std::string(source) + "/" + file, target + "/" + file, error);
    if (error) return false;
  }
  return true;
}

}  // namespace

bool UnderWine() { return WineExecutable() != nullptr; }

std::string SettingsText(const TazuSettings& s) {
  return "[Setup]\nMode=" + std::to_string(s.mode) + "\nTop Margin=" + std::to_string(s.top) +
         "\nBottom Margin=" + std::to_string(s.bottom) + "\nLeft Margin=" + std::to_string(s.left) +
         "\nRight Margin=" + std::to_string(s.right) + "\nTimer=" + std::to_string(s.timer) + "\n";
}

bool TazuRun::Start(DesktopSession& desktop, const TazuSettings& settings,
                    const std::vector<std::string>& environment) {
  return StartWithFile(desktop, SettingsText(settings), environment);
}

bool TazuRun::StartWithFile(DesktopSession& desktop, const std::string& ini_text,
                            const std::vector<std::string>& environment) {
  char pattern[] = "/tmp/tazu-run-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  directory = pattern;
  const char* wine_exe = WineExecutable();
  const std::string program = directory + (wine_exe != nullptr ? "/tazu.exe" : "/tazu");
  std::error_code error;
  std::filesystem::copy_file(wine_exe != nullptr ? wine_exe : TAZU_EXECUTABLE, program, error);
  if (error) return false;
  std::ofstream(directory + "/tazu.ini") << ini_text;
  std::vector<std::string> variables = {desktop.DisplayVariable()};
  std::vector<std::string> argv = {program};
  if (wine_exe != nullptr) {
    if (!CopyWinePrefix(directory)) return false;
    const std::vector<std::string> wine = WineVariables(directory);
    variables.insert(variables.end(), wine.begin(), wine.end());
    argv.insert(argv.begin(), "wine");
  }
  variables.insert(variables.end(), environment.begin(), environment.end());
  process = StartProcess(argv, variables, directory + "/output.txt");
  return process.pid > 0;
}

std::string TazuRun::Output() const {
  std::ifstream file(directory + "/output.txt");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Under wine the prefix's server and its helpers (explorer, services) are
// ended with the program, before their prefix is removed.
TazuRun::~TazuRun() {
  StopProcess(process);
  if (directory.empty()) return;
  if (UnderWine()) {
    RunCommand({"wineserver", "-k"}, WineVariables(directory), 10s);
    RunCommand({"wineserver", "-w"}, WineVariables(directory), 10s);
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}
