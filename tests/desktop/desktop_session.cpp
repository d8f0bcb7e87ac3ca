#include "desktop_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Display numbers are tried from TAZU_TEST_DISPLAY (default 50) upwards, so
// tests running side by side each find their own.
int FirstDisplayNumber() {
  const char* first = std::getenv("TAZU_TEST_DISPLAY");
  return first != nullptr && first[0] != '\0' ? std::atoi(first) : 50;
}
constexpr int kDisplaysToTry = 40;

// X errors about windows that vanished meanwhile are expected while the
// tests look around a live desktop.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Reads what Xvfb writes to the pipe up to its newline; "" when it wrote
// nothing in time. Xvfb writes the number and the newline separately, and
// a pipe closed between the two makes it end at once: so the whole line is
// read before the pipe is closed.
std::string ReadDisplayLine(int fd) {
  std::string line;
  while (line.find('\n') == std::string::npos) {
    struct pollfd ready = {fd, POLLIN, 0};
    char chunk[16];
    if (poll(&ready, 1, 10000) != 1) return "";
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return "";
    line.append(chunk, static_cast<size_t>(got));
  }
  return line;
}

// A dummy video card with room for a large screen, and a monitor that
// takes any mode.
constexpr char kXorgConfig[] = R"(Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "m"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "s"
  Device "dummy"
  Monitor "m"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3200 1600
  EndSubSection
EndSection
)";

bool XorgDummyInstalled() {
  return RunCommand({"sh", "-c", "command -v Xorg"}) == 0 &&
         RunCommand({"sh", "-c", "ls /usr/lib/xorg/modules/drivers/dummy_drv.so"}) == 0;
}

std::vector<std::string> ServerCommand(const DesktopSession& session, const std::string& name,
                                       int fd, const DesktopOptions& options) {
  if (!options.xorg_dummy) {
    std::vector<std::string> command{
        "Xvfb",
        name,
        "-screen",
        "0",
        std::to_string(options.width) + "x" + std::to_string(options.height) + "x24",
        "-dpi",
        std::to_string(options.dpi),
        "-nolisten",
        "tcp",
        "-noreset",
        "-displayfd",
        std::to_string(fd)};
    for (const std::string& extension : options.without_extensions) {
      command.insert(command.end(), {"-extension", extension});
    }
    return command;
  }
  const std::string config = session.log_directory + "/xorg.conf";
  if (FILE* file = std::fopen(config.c_str(), "w")) {
    std::fputs(kXorgConfig, file);
    std::fclose(file);
  }
  return {"Xorg",
          name,
          "-displayfd",
          std::to_string(fd),
          "-noreset",
          "-nolisten",
          "tcp",
          "-config",
          config,
          "-configdir",
          session.log_directory,
          "-logfile",
          session.log_directory + "/xorg.log"};
}

// The server writes the display number to the pipe once it accepts
// connections, and nothing when the display was taken. -noreset keeps the
// server as it is when its last client leaves (wine's helpers come and go).
bool StartServer(DesktopSession& session, int number, const DesktopOptions& options) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string name = ":" + std::to_string(number);
  session.server = StartProcess(ServerCommand(session, name, fds[1], options), {},
                                session.log_directory + "/server.log", fds[1]);
  close(fds[1]);
  const std::string line = ReadDisplayLine(fds[0]);
  close(fds[0]);
  if (!line.empty() && std::atoi(line.c_str()) == number && !HasExited(session.server)) {
    session.display_name = name;
    return true;
  }
  StopProcess(session.server);
  return false;
}

// Xorg that failed for another reason than a display taken fails again. A
// display another server takes at the same moment leaves it no socket.
bool DisplayWasTaken(const DesktopSession& session) {
  return RunCommand({"grep", "-Eqs", "already active|Cannot establish any listening sockets",
                     session.log_directory + "/xorg.log", session.log_directory + "/server.log"}) ==
         0;
}

// The process at the other end of the connection: a server that died after
// starting leaves its display number to the next test's server, which must
// never be taken for ours.
bool ConnectedToOwnServer(Display* display, const ChildProcess& server) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  return getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.pid == server.pid;
}

bool HasSelectionOwner(Display* display, const char* selection) {
  return XGetSelectionOwner(display, XInternAtom(display, selection, False)) != 0;
}

// openbox says it runs by setting the supporting-manager check on the root.
bool WindowManagerRuns(Display* display) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                     &format, &count, &left, &data);
  const bool runs = data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return runs;
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// openbox announces itself before it has finished starting, and a window
// mapped in between stays unmapped; so a probe window is mapped (again
// and again) until the manager shows it.
bool WindowManagerManages(Display* display) {
  Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  bool managed = false;
  for (int attempt = 0; attempt < 50 && !managed; ++attempt) {
    XMapWindow(display, probe);
    XSync(display, False);
    managed = WaitUntil([&] { return IsMapped(display, probe); }, 200ms);
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  return managed;
}

std::string StartManagers(DesktopSession& session, const DesktopOptions& options) {
  const std::string display = session.DisplayVariable();
  if (options.window_manager) {
    session.window_manager = StartProcess({"openbox", "--sm-disable"}, {display},
                                          session.log_directory + "/openbox.log");
    if (!WaitUntil([&] { return WindowManagerRuns(session.display); }, 10s) ||
        !WindowManagerManages(session.display)) {
      return "openbox did not start";
    }
  }
  if (options.refusing_manager) {
    std::vector<std::string> command{TAZU_REFUSING_MANAGER};
    if (options.refusing_manager_frames) command.push_back("--frame");
    session.window_manager =
        StartProcess(command, {display}, session.log_directory + "/refusing_manager.log");
    if (!WaitUntil([&] { return WindowManagerRuns(session.display); }, 10s) ||
        !WindowManagerManages(session.display)) {
      return "the refusing manager did not start";
    }
  }
  if (options.compositor) {
    std::vector<std::string> command = {"xcompmgr"};
    if (options.shadows) command.push_back("-c");
    session.compositor = StartProcess(command, {display}, session.log_directory + "/xcompmgr.log");
    if (!WaitUntil([&] { return HasSelectionOwner(session.display, "_NET_WM_CM_S0"); }, 10s)) {
      return "xcompmgr did not start";
    }
  }
  return "";
}

}  // namespace

// A server that says it is ready but takes no connection, or whose display
// another server answers, is given up for the next display number.
std::string DesktopSession::Start(const DesktopOptions& options) {
  char pattern[] = "/tmp/tazu-desktop-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return "no temporary directory";
  log_directory = pattern;
  XSetErrorHandler(IgnoreErrors);
  const int first = FirstDisplayNumber();
  if (options.xorg_dummy && !XorgDummyInstalled()) return kNoXorgDummy;
  for (int number = first; number < first + kDisplaysToTry && display == nullptr; ++number) {
    if (!StartServer(*this, number, options)) {
      if (options.xorg_dummy && !DisplayWasTaken(*this)) return kNoXorgDummy;
      continue;
    }
    WaitUntil([&] { return (display = XOpenDisplay(display_name.c_str())) != nullptr; }, 2s);
    if (display != nullptr && !ConnectedToOwnServer(display, server)) {
      XCloseDisplay(display);
      display = nullptr;
    }
    if (display == nullptr) StopProcess(server);
  }
  if (display == nullptr) return "no display could be started";
  if (options.xorg_dummy &&
      (!Xrandr({"--output", "DUMMY0", "--mode", "1920x1440"}) || !Xrandr({"--fb", "1920x1440"}))) {
    return "xrandr could not set the dummy screen's mode";
  }
  return StartManagers(*this, options);
}

bool DesktopSession::Xrandr(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command{"xrandr", "-display", display_name};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunCommand(command) == 0;
}

void DesktopSession::Stop() {
  StopProcess(compositor);
  StopProcess(window_manager);
  if (display != nullptr) XCloseDisplay(display);
  display = nullptr;
  StopProcess(server);
  // TAZU_KEEP_DESKTOP_LOGS keeps the servers' and managers' logs to look at.
  if (!log_directory.empty() && std::getenv("TAZU_KEEP_DESKTOP_LOGS") == nullptr) {
    RunCommand({"rm", "-rf", log_directory});
    log_directory.clear();
  }
}
