// Counts the bytes X clients send their server: listens as display LISTEN
// on its unix socket, passes every connection through to display SERVER
// both ways, and on SIGUSR1 prints how many bytes the clients have sent so
// far and in how many bursts (two decimal numbers a line). A burst is what
// the clients send after at least 30 ms of silence, so a program that
// ticks every 125 ms sends one burst on each tick that sends anything.
// scripts/desktop-bench.sh reads it twice, before and after the measured
// time.
//   tazu-x-bytes LISTEN SERVER
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kMostClients = 16;
constexpr double kBurstGapMs = 30;
volatile sig_atomic_t asked = 0;

void Ask(int) { asked = 1; }

sockaddr_un DisplaySocket(const char* display) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", display);
  return address;
}

int Listen(const char* display) {
  sockaddr_un address = DisplaySocket(display);
  unlink(address.sun_path);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, kMostClients) != 0) {
    return -1;
  }
  return fd;
}

int Connect(const char* display) {
  sockaddr_un address = DisplaySocket(display);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Bytes passed one way, and the bursts they came in.
struct Flow {
  unsigned long long bytes = 0;
  unsigned long long bursts = 0;
  double last_ms = -1e9;
};

void Count(Flow& flow, ssize_t got) {
  const double now = NowMs();
  if (now - flow.last_ms >= kBurstGapMs) ++flow.bursts;
  flow.last_ms = now;
  flow.bytes += static_cast<unsigned long long>(got);
}

// Copies what is readable on `from` to `to`; 0 when either side is done.
int Pass(int from, int to, Flow& flow) {
  char buffer[65536];
  ssize_t got = read(from, buffer, sizeof buffer);
  if (got <= 0) return got < 0 && errno == EINTR;
  Count(flow, got);
  for (ssize_t sent = 0; sent < got;) {
    ssize_t n = write(to, buffer + sent, static_cast<size_t>(got - sent));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;
    sent += n;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LISTEN SERVER\n", argv[0]);
    return 2;
  }
  int listener = Listen(argv[1]);
  if (listener < 0) {
    std::perror("tazu-x-bytes: listen");
    return 1;
  }
  struct sigaction action {};
  action.sa_handler = Ask;
  sigaction(SIGUSR1, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // fds[0] listens; then pairs: client, server.
  pollfd fds[1 + 2 * kMostClients];
  int count = 1;
  fds[0] = {listener, POLLIN, 0};
  Flow sent, received;
  for (;;) {
    if (asked) {
      asked = 0;
      std::printf("%llu %llu\n", sent.bytes, sent.bursts);
      std::fflush(stdout);
    }
    if (poll(fds, static_cast<nfds_t>(count), -1) < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    for (int i = 1; i < count; i += 2) {
      bool open = true;
      if (fds[i].revents) open = Pass(fds[i].fd, fds[i + 1].fd, sent);
      if (open && fds[i + 1].revents) open = Pass(fds[i + 1].fd, fds[i].fd, received);
      if (open) continue;
      close(fds[i].fd);
      close(fds[i + 1].fd);
      fds[i] = fds[count - 2];
      fds[i + 1] = fds[count - 1];
      count -= 2;
      i -= 2;
    }
    if ((fds[0].revents & POLLIN) && count < 1 + 2 * kMostClients) {
      int client = accept(listener, nullptr, nullptr), server = Connect(argv[2]);
      if (client >= 0 && server >= 0) {
        fds[count++] = {client, POLLIN, 0};
        fds[count++] = {server, POLLIN, 0};
      } else {
        if (client >= 0) close(client);
        if (server >= 0) close(server);
      }
    }
  }
}
