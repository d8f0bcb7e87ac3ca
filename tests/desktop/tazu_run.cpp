/*
 * Gives each run of the tested program a fresh directory under /tmp, starts the program there on a
 * test desktop, and stops it and removes the directory at the end. The public starters copy the
 * program, then put tazu.ini beside it, then launch. CopyProgram sets `directory`, from which the
 * later steps, Output and the destructor build their paths. Whether wine is used is read from the
 * environment again at each step, so that variable must keep its value while a run lives.
 */
#include "tazu_run.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// An empty variable counts as unset and selects the Linux build.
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
// those under drive_c), the files at its top copies: the registry and the
// update stamp, which wine rewrites in place.
bool CopyWinePrefix(const std::string& directory) {
  const char* source = std::getenv("TAZU_TEST_WINE_PREFIX");
  if (source == nullptr || source[0] == '\0') return false;
  const std::string target = WinePrefixOf(directory);
  // The target must not exist yet: cp would otherwise put the copy inside it, one level too deep.
  // Hard links also need source and target on one file system.
  if (RunCommand({"cp", "-al", source, target}, {}, 60s) != 0) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(source, error)) {
    if (!entry.is_regular_file()) continue;
    const std::string copy = target + "/" + entry.path().filename().string();
    // The link has to go first: copy_file refuses a target that exists, and a write in place
    // through the link would reach the stage's own prefix.
    std::filesystem::remove(copy, error);
    std::filesystem::copy_file(entry.path(), copy, error);
    if (error) return false;
  }
  // An unreadable source gives an empty loop, and its error is caught here.
  return !error;
}

std::string ProgramPath(const std::string& directory) {
  return directory + (UnderWine() ? "/tazu.exe" : "/tazu");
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
  if (!CopyProgram()) return false;
  // The unnamed stream is closed at the end of this statement, so the text is on file before the
  // program starts.
  std::ofstream(directory + "/tazu.ini") << ini_text;
  return Launch(desktop, environment);
}

bool TazuRun::StartWithFifo(DesktopSession& desktop) {
  // A blocking open for reading waits on such a FIFO until a writer comes.
  return CopyProgram() && mkfifo((directory + "/tazu.ini").c_str(), 0600) == 0 &&
         Launch(desktop, {});
}

bool TazuRun::CopyProgram() {
  char pattern[] = "/tmp/tazu-run-XXXXXX";
  // mkdtemp fills in the X's in place, hence the writable array. On failure `directory` stays
  // empty, which tells the destructor that there is nothing to remove.
  if (mkdtemp(pattern) == nullptr) return false;
  directory = pattern;
  std::error_code error;
  const char* wine_exe = WineExecutable();
  std::filesystem::copy_file(wine_exe != nullptr ? wine_exe : TAZU_EXECUTABLE,
                             ProgramPath(directory), error);
  return !error && (wine_exe == nullptr || CopyWinePrefix(directory));
}

bool TazuRun::Launch(DesktopSession& desktop, const std::vector<std::string>& environment) {
  std::vector<std::string> variables = {desktop.DisplayVariable()};
  std::vector<std::string> command = {ProgramPath(directory)};
  if (UnderWine()) {
    const std::vector<std::string> wine = WineVariables(directory);
    variables.insert(variables.end(), wine.begin(), wine.end());
    command.insert(command.begin(), "wine");
  }
  variables.insert(variables.end(), environment.begin(), environment.end());
  command.insert(command.end(), arguments.begin(), arguments.end());
  process = StartProcess(command, variables, directory + "/output.txt");
  return process.pid > 0;
}

ChildProcess TazuRun::StartBeside(DesktopSession& desktop,
                                  std::vector<std::string> command) const {
  std::vector<std::string> variables = {desktop.DisplayVariable()};
  if (UnderWine()) {
    const std::vector<std::string> wine = WineVariables(directory);
    variables.insert(variables.end(), wine.begin(), wine.end());
    command.insert(command.begin(), "wine");
  }
  return StartProcess(command, variables);
}

// Reads the file anew at each call, so a running program's output so far is seen; a missing file
// gives an empty string.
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
    // -k tells the server to end, -w waits until it has.
    RunCommand({"wineserver", "-w"}, WineVariables(directory), 10s);
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

std::vector<std::string> StillCatEnvironment() { return {"TAZU_SEED=1", "TAZU_STILL=1"}; }
