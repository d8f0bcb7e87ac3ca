// One run of the real program: a copy of the executable in a fresh
// directory with its own tazu.ini, started on a test desktop. The program is
// the Linux build, or the Windows one under wine when TAZU_TEST_WINE_EXE
// names its tazu.exe: each run then has its own copy of the wine prefix
// TAZU_TEST_WINE_PREFIX (made once by the stage), so runs side by side share
// no wine server.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"
#include "desktop_session.h"

struct TazuSettings {
  int mode = 1;
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  int timer = 150;
};

struct TazuRun {
  std::string directory;
  ChildProcess process;
  std::vector<std::string> arguments;  // given to the program after its name

  TazuRun() = default;
  TazuRun(const TazuRun&) = delete;
  TazuRun& operator=(const TazuRun&) = delete;
  ~TazuRun();

  // Copies the program, writes tazu.ini and starts it; false when it could
  // not be started.
  bool Start(DesktopSession& desktop, const TazuSettings& settings,
             const std::vector<std::string>& environment = {});
  // Starts with a tazu.ini of exactly this text.
  bool StartWithFile(DesktopSession& desktop, const std::string& ini_text,
                     const std::vector<std::string>& environment = {});
  // Starts with a FIFO as tazu.ini, which nothing ever writes.
  bool StartWithFifo(DesktopSession& desktop);
  // Starts another program on the same desktop as this one runs: under wine
  // in this run's prefix, so that both are windows of one wine server.
  ChildProcess StartBeside(DesktopSession& desktop, std::vector<std::string> command) const;
  // What the program wrote to standard output and standard error.
  std::string Output() const;
  // True when it ended within `timeout`; the exit code is then in process.
  bool Ended(std::chrono::milliseconds timeout) { return WaitForExit(process, timeout); }

 private:
  bool CopyProgram();
  bool Launch(DesktopSession& desktop, const std::vector<std::string>& environment);
};

std::string SettingsText(const TazuSettings& settings);

// The slowest tick the program takes: a larger Timer is mended to 150.
inline constexpr int kSlowestTimer = 1000;

// The test build's start for a cat that stands on one image, from a fixed
// seed, so that a test can aim at it.
std::vector<std::string> StillCatEnvironment();

// True when the program under test is tazu.exe under wine.
bool UnderWine();
