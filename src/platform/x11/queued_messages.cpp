/*
 * Hands out the layer's waiting messages one at a time, in a fixed order of kinds. Posted and
 * input messages wait in queues, whereas paints and timers are made up when taken, from the
 * windows' invalid flags and the timer table. Messages made here carry the loop's wake-up time and
 * the last pointer position noted.
 */
#include "platform/x11/queued_messages.h"

#include "platform/x11/clock.h"
#include "platform/x11/key_codes.h"
#include "platform/x11/native_window.h"
#include "platform/x11/x11_layer.h"

namespace {

MessageQueueState& Queue() { return Layer().queue; }

MSG MakeMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return {window, message, wparam, lparam, static_cast<DWORD>(LoopNow()), Queue().pointer};
}

// The same, made in the caller's record: a paint and a timer a tick are
// made up so, where a made message would be copied whole once more.
void MakeMessageIn(MSG* made, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  made->hwnd = window;
  made->message = message;
  made->wParam = wparam;
  made->lParam = lparam;
  made->time = static_cast<DWORD>(LoopNow());
  made->pt = Queue().pointer;
}

// The invalid flag is left set, so the same window gets WM_PAINT again on later calls until
// something else clears it. The oldest such window comes first.
bool TakePaint(MSG* message) {
  for (NativeWindow* window : LiveWindows()) {
    if (window->invalid && IsVisible(*window)) {
      MakeMessageIn(message, window, WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

bool TakeTimer(MSG* message) {
  const TimerEntry* timer = TakeDueTimer(Queue().timers, LoopNow());
  if (timer == nullptr) return false;
  MakeMessageIn(message, static_cast<HWND>(const_cast<void*>(timer->window)), WM_TIMER, timer->id,
                reinterpret_cast<LPARAM>(timer->callback));
  return true;
}

bool TakeFrom(std::deque<MSG>& queue, MSG* message) {
  if (queue.empty()) return false;
  *message = queue.front();
  queue.pop_front();
  return true;
}

}  // namespace

// Posted messages first, then input, the quit message, paints and timers
// last: a timer or a paint is made up only when nothing else is waiting.
bool TakeQueuedMessage(MSG* message) {
  MessageQueueState& queue = Queue();
  // A translated character goes ahead of everything queued, so WM_CHAR is taken before any later
  // key.
  if (queue.has_typed) {
    *message = queue.typed;
    queue.has_typed = false;
    return true;
  }
  if (TakeFrom(queue.posted, message) || TakeFrom(queue.input, message)) return true;
  // Cleared as it is taken, so one request to quit yields one WM_QUIT.
  if (queue.quit) {
    queue.quit = false;
    *message = QuitMessage(queue.quit_code);
    return true;
  }
  return TakePaint(message) || TakeTimer(message);
}

MSG QuitMessage(int exit_code) {
  return MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exit_code), 0);
}

TimerTable& LayerTimers() { return Queue().timers; }

int64_t LoopNow() {
  MessageQueueState& queue = Queue();
  // The clock is read only while `woke_ms` is negative. After that the same time serves message
  // stamps and timer checks until NoteWakeup changes it.
  if (queue.woke_ms < 0) queue.woke_ms = NowMs();
  return queue.woke_ms;
}

void NoteWakeup(int64_t now_ms) { Queue().woke_ms = now_ms; }

void QueueInputMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  std::deque<MSG>& input = Queue().input;
  // Successive moves over one window collapse into the latest. Only the last entry is replaced, so
  // a move queued before a button press keeps its place and its coordinates.
  if (message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE &&
      input.back().hwnd == window) {
    input.back() = MakeMessage(window, message, wparam, lparam);
    return;
  }
  input.push_back(MakeMessage(window, message, wparam, lparam));
}

// A handle is the address of the window's record, which a later window could be given again;
// messages left behind would then reach the wrong one.
void ForgetWindowMessages(HWND window) {
  MessageQueueState& queue = Queue();
  for (std::deque<MSG>* list : {&queue.posted, &queue.input}) {
    std::erase_if(*list, [window](const MSG& m) { return m.hwnd == window; });
  }
  if (queue.has_typed && queue.typed.hwnd == window) queue.has_typed = false;
}

void NotePointer(int screen_x, int screen_y) { Queue().pointer = {screen_x, screen_y}; }

BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || message->message != WM_KEYDOWN) return FALSE;
  unsigned char typed = TypedCharacter(message->lParam);
  if (typed == 0) return FALSE;
  MessageQueueState& queue = Queue();
  // There is one slot for a typed character: translating another key before it is taken replaces
  // it.
  queue.typed = MakeMessage(message->hwnd, WM_CHAR, typed, message->lParam & 0xFFFFFFFF);
  queue.has_typed = true;
  return TRUE;
}

void PostQuitMessage(int exit_code) {
  Queue().quit = true;
  Queue().quit_code = exit_code;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // A null window is accepted and queued as a message for no window in particular.
  if (window != nullptr && LiveWindow(window) == nullptr) return FALSE;
  Queue().posted.push_back(MakeMessage(window, message, wparam, lparam));
  return TRUE;
}
