// Programs the desktop tests start: the X server, the window manager, the
// compositor, xdotool and the cat itself.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;

struct ChildProcess {
  pid_t pid = -1;
  bool exited = false;
  int exit_code = -1;  // the exit status, or 128 + the signal that ended it
};

// Starts `argv` with the environment plus `extra_environment` (NAME=VALUE
// entries replace the inherited ones). Output goes to `output_path` when
// given, otherwise to /dev/null. `keep_fd` stays open in the child.
ChildProcess StartProcess(const std::vector<std::string>& argv,
                          const std::vector<std::string>& extra_environment = {},
                          const std::string& output_path = "", int keep_fd = -1);

// True once the process has ended (its exit code is then set); waits at most
// `timeout`.
bool WaitForExit(ChildProcess& child, std::chrono::milliseconds timeout);
bool HasExited(ChildProcess& child);

// Ends a process that is still running: SIGTERM, then SIGKILL.
void StopProcess(ChildProcess& child);

// Runs a short command to its end; its exit code, or -1 when it did not end
// within `timeout` (it is killed then).
int RunCommand(const std::vector<std::string>& argv,
               const std::vector<std::string>& extra_environment = {},
               std::chrono::milliseconds timeout = 10s);

// Polls `condition` every few milliseconds until it holds or `timeout` ends.
template <class Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    struct timespec pause = {0, 5'000'000};
    nanosleep(&pause, nullptr);
  }
}
