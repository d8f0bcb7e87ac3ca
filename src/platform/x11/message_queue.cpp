#include "platform/x11/message_queue.h"

#include <poll.h>

#include "platform/posix/working_set.h"
#include "platform/x11/clock.h"
#include "platform/x11/end_signals.h"
#include "platform/x11/native_window.h"
#include "platform/x11/queued_messages.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/window_stacking.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_events.h"

namespace {

int64_t NextDue() {
  int64_t due = NextTimerDue(LayerTimers());
  for (int64_t next : {NextMapRetry(), NextStackingCheck()}) {
    if (next >= 0 && (due < 0 || next < due)) due = next;
  }
  return due;
}

int TimeoutUntil(int64_t due, int64_t now) {
  if (due < 0) return -1;
  const int64_t left = due - now;
  return left <= 0 ? 0 : left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left);
}

// Sends what is buffered, then sleeps until the X server has something for
// us, the next timer is due or an end signal came: one wakeup per tick, none
// between, and each source is read only when poll() says it has something.
// The clock is read once, before the sleep: a sleep that ran out lasted at
// least its timeout. False when nothing can ever arrive.
bool WaitForWork() {
  const int64_t now = NowMs();
  const int timeout = TimeoutUntil(NextDue(), now);
  NoteWakeup(now);
  X11Connection* x = X11IfOpen();
  if (x == nullptr && timeout < 0) return false;
  if (x != nullptr) {
    SendNow(*x);
    // A reply waited for, or the write, may have brought events along.
    if (ReadEventWaiting(*x)) return true;
  }
  NoteMessageLoopWait();
  pollfd sources[2] = {{x ? ConnectionDescriptor(*x) : -1, POLLIN, 0},
                       {EndSignalDescriptor(), POLLIN, 0}};
  const int ready = poll(sources, 2, timeout);
  if (ready == 0) NoteWakeup(now + timeout);
  if (ready <= 0) return true;
  NoteWakeup(NowMs());
  if (sources[0].revents != 0) ReadConnection(*x);
  if (sources[1].revents != 0) DeliverEndSignals();
  return true;
}

}  // namespace

bool NextMessage(MSG* message) {
  while (true) {
    ReadServerEvents();
    RetryUnansweredMaps(LoopNow());
    CheckStackingIfDue(LoopNow());
    if (TakeQueuedMessage(message)) return message->message != WM_QUIT;
    if (!WaitForWork()) {
      *message = QuitMessage(0);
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

LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  NativeWindow* record = LiveWindow(window);
  if (record == nullptr || record->procedure == nullptr) return 0;
  return record->procedure(record, message, wparam, lparam);
}
