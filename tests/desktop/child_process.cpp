/*
 * Starts child programs with fork and exec, and follows them by polling. StartProcess prepares the
 * arguments and environment in the parent and returns a ChildProcess; HasExited collects its
 * status without blocking, and the waiting and stopping functions are built on it. Once the exited
 * flag is set, the pid is not waited for or signalled again.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace {

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The name keeps its equals sign, so an inherited HOME= entry is replaced by HOME=/tmp but not
    // by HOMEPAGE=x.
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& e : extra) replaced = replaced || e.rfind(name, 0) == 0;
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

// The pointers reach into the texts, which must outlive them unchanged; exec needs the closing
// null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child, between fork and exec: only async-signal-safe calls.
// A test that dies (a timeout, a crash) takes its children with it.
[[noreturn]] void BecomeChild(char** argv, char** envp, const char* output, int keep_fd) {
  // A process group of its own keeps signals sent to the test's group, such as a terminal's
  // Ctrl-C, from reaching the child.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  int out = open(output, O_WRONLY | O_CREAT | O_APPEND, 0644);
  int in = open("/dev/null", O_RDONLY);
  if (in >= 0) dup2(in, 0);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != keep_fd) close(fd);
  }
  execvpe(argv[0], argv, envp);
  // Reached only when exec failed; _exit skips the exit handlers and buffered output that fork
  // copied from the parent.
  _exit(127);
}

void Record(ChildProcess& child, int status) {
  child.exited = true;
  child.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ChildProcess StartProcess(const std::vector<std::string>& argv,
                          const std::vector<std::string>& extra_environment,
                          const std::string& output_path, int keep_fd) {
  // Built before the fork, since allocating memory in the child is not async-signal-safe.
  std::vector<std::string> arguments = argv;
  std::vector<std::string> environment = Environment(extra_environment);
  std::vector<char*> argument_pointers = Pointers(arguments);
  std::vector<char*> environment_pointers = Pointers(environment);
  const std::string output = output_path.empty() ? "/dev/null" : output_path;
  ChildProcess child;
  child.pid = fork();
  if (child.pid == 0) {
    BecomeChild(argument_pointers.data(), environment_pointers.data(), output.c_str(), keep_fd);
  }
  return child;
}

bool HasExited(ChildProcess& child) {
  // A failed fork leaves pid -1 and counts as ended, which also keeps StopProcess from passing -1
  // to kill, where it means every process the caller may signal.
  if (child.exited || child.pid <= 0) return true;
  int status = 0;
  if (waitpid(child.pid, &status, WNOHANG) != child.pid) return false;
  Record(child, status);
  return true;
}

bool WaitForExit(ChildProcess& child, std::chrono::milliseconds timeout) {
  return WaitUntil([&child] { return HasExited(child); }, timeout);
}

void StopProcess(ChildProcess& child) {
  if (HasExited(child)) return;
  kill(child.pid, SIGTERM);
  if (WaitForExit(child, 3s)) return;
  kill(child.pid, SIGKILL);
  WaitForExit(child, 3s);
}

int RunCommand(const std::vector<std::string>& argv,
               const std::vector<std::string>& extra_environment,
               std::chrono::milliseconds timeout) {
  ChildProcess child = StartProcess(argv, extra_environment);
  if (WaitForExit(child, timeout)) return child.exit_code;
  StopProcess(child);
  return -1;
}
