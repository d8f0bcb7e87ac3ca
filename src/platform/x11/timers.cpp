// SetTimer and KillTimer on the layer's timer table. WM_TIMER is made by the
// message queue when a timer is due and nothing else is waiting.
#include "platform/fault/fault_injection.h"
#include "platform/x11/clock.h"
#include "platform/x11/native_window.h"
#include "platform/x11/queued_messages.h"

namespace {

UINT_PTR next_thread_timer = 0x7FFF;  // ids for timers without a window

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period_ms, TIMERPROC callback) {
  if (FaultShouldFail("SetTimer")) return 0;
  if (window != nullptr && LiveWindow(window) == nullptr) return 0;
  if (window == nullptr && id == 0) id = ++next_thread_timer;
  if (!StartTimer(LayerTimers(), window, id, period_ms, callback, NowMs())) return 0;
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  return StopTimer(LayerTimers(), window, id) ? TRUE : FALSE;
}
