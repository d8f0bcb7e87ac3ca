#include "tazu_run.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

std::string SettingsText(const TazuSettings& s) {
  return "[Setup]\nMode=" + std::to_string(s.mode) + "\nTop Margin=" + std::to_string(s.top) +
         "\nBottom Margin=" + std::to_string(s.bottom) + "\nLeft Margin=" + std::to_string(s.left) +
         "\nRight Margin=" + std::to_string(s.right) + "\nTimer=" + std::to_string(s.timer) + "\n";
}

namespace {

// The cat's timer is the program's first: the switch holds only that one.
std::vector<std::string> HoldingTheCat(std::vector<std::string> environment) {
  const std::string faults = "TAZU_FAULTS=", hold = "TimerNeverDue:1";
  for (std::string& variable : environment) {
    if (!variable.starts_with(faults)) continue;
    variable += "," + hold;
    return environment;
  }
  environment.push_back(faults + hold);
  return environment;
}

}  // namespace

bool TazuRun::Start(DesktopSession& desktop, const TazuSettings& settings,
                    const std::vector<std::string>& environment) {
  return StartWithFile(desktop, SettingsText(settings),
                       settings.still ? HoldingTheCat(environment) : environment);
}

bool TazuRun::StartWithFile(DesktopSession& desktop, const std::string& ini_text,
                            const std::vector<std::string>& environment) {
  if (!CopyProgram()) return false;
  std::ofstream(directory + "/tazu.ini") << ini_text;
  return Launch(desktop, environment);
}

bool TazuRun::StartWithFifo(DesktopSession& desktop) {
  return CopyProgram() && mkfifo((directory + "/tazu.ini").c_str(), 0600) == 0 &&
         Launch(desktop, {});
}

bool TazuRun::CopyProgram() {
  char pattern[] = "/tmp/tazu-run-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  directory = pattern;
  std::error_code error;
  std::filesystem::copy_file(TAZU_EXECUTABLE, directory + "/tazu", error);
  return !error;
}

bool TazuRun::Launch(DesktopSession& desktop, const std::vector<std::string>& environment) {
  std::vector<std::string> variables = {desktop.DisplayVariable()};
  variables.insert(variables.end(), environment.begin(), environment.end());
  std::vector<std::string> command = {directory + "/tazu"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  process = StartProcess(command, variables, directory + "/output.txt");
  return process.pid > 0;
}

std::string TazuRun::Output() const {
  std::ifstream file(directory + "/output.txt");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TazuRun::~TazuRun() {
  StopProcess(process);
  if (!directory.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
}
