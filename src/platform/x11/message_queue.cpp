#include "platform/x11/message_queue.h"

#include <poll.h>
#include <time.h>

#include <deque>

#include "platform/x11/end_signals.h"
#include "platform/x11/key_codes.h"
#include "platform/x11/native_window.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/window_stacking.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_events.h"

namespace {

struct QueueState {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  MSG typed{};  // WM_CHAR made by TranslateMessage, taken first
  bool has_typed = false;
  bool quit = false;
  int quit_code = 0;
  POINT pointer{};
  TimerTable timers;
};

QueueState& Queue() {
  static QueueState state;
  return state;
}

MSG MakeMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return {window, message, wparam, lparam, static_cast<DWORD>(NowMs()), Queue().pointer};
}

bool TakePaint(MSG* message) {
  for (NativeWindow* window : LiveWindows()) {
    if (window->invalid && IsVisible(*window)) {
      *message = MakeMessage(window, WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

bool TakeTimer(MSG* message) {
  const TimerEntry* timer = TakeDueTimer(Queue().timers, NowMs());
  if (timer == nullptr) return false;
  *message = MakeMessage(static_cast<HWND>(const_cast<void*>(timer->window)), WM_TIMER, timer->id,
                         reinterpret_cast<LPARAM>(timer->callback));
  return true;
}

bool TakeFrom(std::deque<MSG>& queue, MSG* message) {
  if (queue.empty()) return false;
  *message = queue.front();
  queue.pop_front();
  return true;
}

// Posted messages first, then input, the quit message, paints and timers
// last: a timer or a paint is made up only when nothing else is waiting.
bool TakeMessage(MSG* message) {
  QueueState& queue = Queue();
  if (queue.has_typed) {
    *message = queue.typed;
    queue.has_typed = false;
    return true;
  }
  if (TakeFrom(queue.posted, message) || TakeFrom(queue.input, message)) return true;
  if (queue.quit) {
    queue.quit = false;
    *message = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quit_code), 0);
    return true;
  }
  return TakePaint(message) || TakeTimer(message);
}

// Sends what is buffered, then sleeps until the X server has something for
// us or the next timer is due: one wakeup per tick, none between. False
// when nothing can ever arrive.
bool WaitForWork() {
  int64_t due = NextTimerDue(Queue().timers);
  for (int64_t next : {NextMapRetry(), NextStackingCheck()}) {
    if (next >= 0 && (due < 0 || next < due)) due = next;
  }
  int timeout = -1;
  if (due >= 0) {
    int64_t left = due - NowMs();
    timeout = left <= 0 ? 0 : left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left);
  }
  X11Connection* x = X11IfOpen();
  if (x == nullptr && timeout < 0) return false;
  if (x != nullptr) {
    // Xlib reads the connection after sending: what arrived meanwhile is
    // queued now and must not wait for the poll.
    XFlush(x->display);
    if (XEventsQueued(x->display, QueuedAlready) > 0) return true;
  }
  pollfd sources[2] = {{x ? ConnectionNumber(x->display) : -1, POLLIN, 0},
                       {EndSignalDescriptor(), POLLIN, 0}};
  if (poll(sources, 2, timeout) > 0 && (sources[0].revents & POLLIN) != 0) {
    XEventsQueued(x->display, QueuedAfterReading);
  }
  return true;
}

}  // namespace

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

TimerTable& LayerTimers() { return Queue().timers; }

void QueueInputMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  std::deque<MSG>& input = Queue().input;
  if (message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE &&
      input.back().hwnd == window) {
    input.back() = MakeMessage(window, message, wparam, lparam);
    return;
  }
  input.push_back(MakeMessage(window, message, wparam, lparam));
}

void ForgetWindowMessages(HWND window) {
  QueueState& queue = Queue();
  for (std::deque<MSG>* list : {&queue.posted, &queue.input}) {
    std::erase_if(*list, [window](const MSG& m) { return m.hwnd == window; });
  }
  if (queue.has_typed && queue.typed.hwnd == window) queue.has_typed = false;
}

void NotePointer(int screen_x, int screen_y) { Queue().pointer = {screen_x, screen_y}; }

bool NextMessage(MSG* message) {
  while (true) {
    ReadServerEvents();
    DeliverEndSignals();
    RetryUnansweredMaps(NowMs());
    CheckStackingIfDue(NowMs());
    if (TakeMessage(message)) return message->message != WM_QUIT;
    if (!WaitForWork()) {
      *message = MakeMessage(nullptr, WM_QUIT, 0, 0);
      return false;
    }
  }
}

bool RunNestedLoop(const bool& done) {
  MSG message;
  while (!done) {
    if (!NextMessage(&message)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

BOOL GetMessageA(MSG* message, HWND, UINT, UINT) {
  if (message == nullptr) return -1;
  return NextMessage(message) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || message->message != WM_KEYDOWN) return FALSE;
  unsigned char typed = TypedCharacter(message->lParam);
  if (typed == 0) return FALSE;
  QueueState& queue = Queue();
  queue.typed = MakeMessage(message->hwnd, WM_CHAR, typed, message->lParam & 0xFFFFFFFF);
  queue.has_typed = true;
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (message == nullptr) return 0;
  NativeWindow* window = LiveWindow(message->hwnd);
  if (message->message == WM_TIMER && message->lParam != 0) {
    auto callback = reinterpret_cast<TIMERPROC>(message->lParam);
    callback(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  if (window == nullptr || window->procedure == nullptr) return 0;
  return window->procedure(window, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exit_code) {
  Queue().quit = true;
  Queue().quit_code = exit_code;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window != nullptr && LiveWindow(window) == nullptr) return FALSE;
  Queue().posted.push_back(MakeMessage(window, message, wparam, lparam));
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  NativeWindow* record = LiveWindow(window);
  if (record == nullptr || record->procedure == nullptr) return 0;
  return record->procedure(record, message, wparam, lparam);
}
