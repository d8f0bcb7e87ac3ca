/*
 * Turns each pointer or key action into one xdotool run on the test's desktop, true only when that
 * run returns 0.
 */
#include "desktop_input.h"

#include <vector>

namespace {

bool Xdotool(DesktopSession& desktop, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // The display variable directs xdotool to this desktop rather than whichever display the tests
  // inherited.
  return RunCommand(command, {desktop.DisplayVariable()}) == 0;
}

}  // namespace

bool MovePointer(DesktopSession& desktop, int x, int y) {
  return Xdotool(desktop, {"mousemove", std::to_string(x), std::to_string(y)});
}

// The button stays down after this returns, so moves before the matching ReleaseButton drag.
bool PressButton(DesktopSession& desktop, int button) {
  return Xdotool(desktop, {"mousedown", std::to_string(button)});
}

bool ReleaseButton(DesktopSession& desktop, int button) {
  return Xdotool(desktop, {"mouseup", std::to_string(button)});
}

// Repeated clicks 80 ms apart, well inside the double-click time.
bool ClickButton(DesktopSession& desktop, int button, int repeat) {
  return Xdotool(desktop, {"click", "--repeat", std::to_string(repeat), "--delay", "80",
                           std::to_string(button)});
}

// Presses and releases in one run, leaving no key held.
bool PressKey(DesktopSession& desktop, const std::string& key) {
  return Xdotool(desktop, {"key", key});
}
