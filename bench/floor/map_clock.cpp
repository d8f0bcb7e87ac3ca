// How long a program takes from its start to its first mapped window:
// watches the root of $DISPLAY for a child window being mapped (no window
// manager runs there, so the map happens when the program asks for it),
// starts COMMAND, prints the milliseconds to the first MapNotify, then ends
// the program and waits for it.
//   tazu-map-clock COMMAND [ARGUMENT...]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kPatienceMs = 20000;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// 1 when a MapNotify came before the patience ran out.
int WaitForMap(xcb_connection_t* c) {
  pollfd connection{xcb_get_file_descriptor(c), POLLIN, 0};
  const double give_up = NowMs() + kPatienceMs;
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
      std::free(event);
      if (mapped) return 1;
    }
    if (xcb_connection_has_error(c)) return 0;
    const double left = give_up - NowMs();
    if (left <= 0) return 0;
    poll(&connection, 1, static_cast<int>(left) + 1);
  }
}

// SIGTERM, then SIGKILL after a second: some programs' handlers of SIGTERM
// can hang (oneko's does, now and then).
void EndChild(pid_t child) {
  kill(child, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) return;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  int screen_number = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(c)) return 1;
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t selected =
      xcb_change_window_attributes_checked(c, screens.data->root, XCB_CW_EVENT_MASK, &mask);
  if (xcb_generic_error_t* error = xcb_request_check(c, selected)) {
    std::free(error);
    return 1;
  }
  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  if (child < 0) return 1;
  const int mapped = WaitForMap(c);
  const double took = NowMs() - start;
  EndChild(child);
  xcb_disconnect(c);
  if (!mapped) {
    std::fprintf(stderr, "tazu-map-clock: %s mapped no window\n", argv[1]);
    return 1;
  }
  std::printf("%.1f\n", took);
  return 0;
}
