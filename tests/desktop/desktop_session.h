// A desktop of the tests' own: an X server (Xvfb, or Xorg with the dummy
// driver where monitors and resolutions must change) on a free display, and
// when asked a window manager (openbox, or one of the tests' own) and a
// compositing manager (xcompmgr).
// The tests talk to it through their own connection.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"

struct _XDisplay;

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

struct DesktopOptions {
  bool window_manager = false;
  bool compositor = false;
  bool shadows = false;      // the compositor draws shadows under windows (xcompmgr -c)
  int width = kScreenWidth;  // of the screen
  int height = kScreenHeight;
  // What the screen's size in millimetres implies; Xvfb's own default (100)
  // would make every font of the program a little larger than usual.
  int dpi = 96;
  // Instead of openbox, the tests' own manager that refuses every move
  // (refusing_manager.cpp), framing each window it shows when asked.
  bool refusing_manager = false;
  bool refusing_manager_frames = false;
  // Xorg with the dummy driver (as root, without a VT): its screen can be
  // resized and split into monitors with xrandr. Its screen starts as one
  // 1920 by 1440 monitor (the size and dpi above are Xvfb's).
  bool xorg_dummy = false;
  // Extensions the Xvfb server is started without (its -extension NAME).
  std::vector<std::string> without_extensions = {};
};

// Start's answer when Xorg with the dummy driver is missing or refuses to
// start here: the tests that need it skip.
inline constexpr char kNoXorgDummy[] = "Xorg with the dummy driver cannot start here";

struct DesktopSession {
  ChildProcess server;
  ChildProcess window_manager;
  ChildProcess compositor;
  std::string display_name;  // ":N"
  std::string log_directory;
  _XDisplay* display = nullptr;

  DesktopSession() = default;
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  ~DesktopSession() { Stop(); }

  // An empty string on success, otherwise what went wrong.
  std::string Start(const DesktopOptions& options);
  void Stop();
  // DISPLAY=... for the programs started on this desktop.
  std::string DisplayVariable() const { return "DISPLAY=" + display_name; }
  // Runs xrandr on this desktop with `arguments`; true when it succeeded.
  bool Xrandr(const std::vector<std::string>& arguments) const;
};
