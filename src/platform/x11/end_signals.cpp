#include "platform/x11/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/x11/native_window.h"

namespace {

int signal_pipe[2] = {-1, -1};

// Only what is safe in a handler: one write, errno kept for the code it
// interrupted. A full pipe already holds a wakeup.
void NoteEndSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(signal_pipe[1], &byte, 1);
  errno = saved;
}

bool TakeSignalBytes() {
  bool any = false;
  char bytes[16];
  while (read(signal_pipe[0], bytes, sizeof bytes) > 0) any = true;
  return any;
}

}  // namespace

// No SA_RESTART: a poll under way returns at once and the wait looks again.
void WatchEndSignals() {
  if (signal_pipe[0] >= 0 || pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

int EndSignalDescriptor() { return signal_pipe[0]; }

// The layer's own windows (boxes, menus) close with their owners.
void DeliverEndSignals() {
  if (signal_pipe[0] < 0 || !TakeSignalBytes()) return;
  bool sent = false;
  for (NativeWindow* window : LiveWindows()) {
    if (window->owner != nullptr || window->internal != nullptr) continue;
    PostMessageA(window, WM_ENDSESSION, TRUE, 0);
    sent = true;
  }
  if (!sent) PostQuitMessage(0);
}
